#pragma once
// "Дополнительные параметры расценки": the ordinal number and its letter,
// the two Х40 flags, the percentage of auxiliary materials, the product code
// with its conversion coefficient, the OKPD2 code and the overheads flag of a
// position (mode 0) or of every position of the collection (mode 1). The
// boxes a person may change follow the type letter and the mode
// (TForm1Attributes::DopControls). Edits a copy of the values; OK hands them
// back, a box that was disabled or hidden with the value it was given.

#include "edits/EditingDialogPort.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TDopParametersDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TDopParametersDialog1(QWidget* owner = nullptr);

    // The OKPD2 book behind "...": from the typed code, true with the chosen
    // one. Without it the button stays disabled.
    using OKPD2Book = std::function<bool(const QString& code, QString& chosen)>;
    void SetOKPD2Book(OKPD2Book book);

    void SetParams(const EditingDialogPort::DopParameters& values);
    EditingDialogPort::DopParameters GetParams() const;

    QLineEdit* NumberPosEdit1 = nullptr;
    QLineEdit* ExtentionPosEdit1 = nullptr;
    QLabel* NumberPosLabel1 = nullptr;
    QLabel* ExtentionPosLabel1 = nullptr;
    QCheckBox* UchetX40InC4CheckBox1 = nullptr;
    QCheckBox* UchetX40InTR4CheckBox1 = nullptr;
    QLabel* ProcentMaterialsLabel1 = nullptr;
    QLabel* ProcentMaterialsLabel2 = nullptr;
    QLineEdit* ProcentMaterialsEdit1 = nullptr;
    QLabel* KodOKPLabel1 = nullptr;
    QLineEdit* KodOKPEdit1 = nullptr;
    QLabel* KPrivLabel1 = nullptr;
    QLineEdit* KPrivEdit1 = nullptr;
    QLineEdit* KodOKPD2Edit1 = nullptr;
    QToolButton* OKPD2SpeedButton1 = nullptr;
    QCheckBox* UchetNR_SPCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    void OKPD2SpeedButton1Click();
    // The number boxes (refused as the position editor refuses), then the
    // length check of a machine's product code; false keeps the dialog open.
    bool FormCloseQuery();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    // The number boxes under the rules of m_values.
    void declareNumbers();

    EditingDialogPort::DopParameters m_values;
    OKPD2Book m_book;
};
