#pragma once
// "Дополнительные параметры расценки": the ordinal number and its letter,
// the percentage of auxiliary materials, the product, OKPD2 and conversion
// codes and three flags of a position (mode 0) or of every position of the
// collection (mode 1, without the ordinal number). Edits a copy of the
// values; OK hands them back as typed.

#include "edits/EditingDialogPort.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TDopParametersDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TDopParametersDialog1(QWidget* owner = nullptr);

    void SetParams(const EditingDialogPort::DopParameters& values);
    EditingDialogPort::DopParameters GetParams() const;

    QLineEdit* NumberPosEdit1 = nullptr;
    QLineEdit* ExtentionPosEdit1 = nullptr;
    QLineEdit* ProcentMaterialsEdit1 = nullptr;
    QLineEdit* KodOKPEdit1 = nullptr;
    QLineEdit* KPrivEdit1 = nullptr;
    QLineEdit* KodOKPD2Edit1 = nullptr;
    QCheckBox* UchetX40InC4CheckBox1 = nullptr;
    QCheckBox* UchetX40InTR4CheckBox1 = nullptr;
    QCheckBox* UchetNR_SPCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    EditingDialogPort::DopParameters m_values;
};
