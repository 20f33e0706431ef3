#pragma once
// The element editor of the book of transport calculations: an element by
// its tariff table, distance (">>" asks the route program), extra charge, or
// a carriage norm chosen by hand; "Принять" and F3 calculate its tariff in
// the element's region (CalcElement), "Принять" then closes with it.

#include "transport/TransportCalcBook.h"
#include "transport/TransportElementReads.h"

#include <QDialog>

class QComboBox;
class ResursChooser;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TForm1;

class TTransportCalcEditDialog1 : public QDialog {
    Q_OBJECT
public:
    // resources picks the carriage norm.
    TTransportCalcEditDialog1(TForm1& form, ResursChooser& resources, QWidget* owner = nullptr);

    // mode: 1 edit, 2 add; the calculation gives number, representative,
    // class and region; the widths come from the book's table.
    void SetParams(int mode, const KtrHeader& calc, const KtrElement& element, const TransportCalcBook& book);
    // The two lists loaded, "*" regions resolved; false (the editor then
    // closes) when a table cannot be read.
    bool FormActivate();
    // Each enabled number box (share, distance, coefficient) holds a number
    // (core/ui/NumberBox.h), put back as its checked text; false at the
    // first refusal, shown.
    bool NumbersTaken();
    // NumbersTaken, then the tariff.
    bool CalcElement();
    // The price of a carriage norm in the element's region (RAYON and
    // RAYON_X, "*" resolved by FormActivate), as CalcElement reads it.
    transport::NormPrice GetNormaCena(const QString& kod) const;
    KtrElement GetParams() const;
    bool IsCalculated() const { return m_calculated; }

    void OkButton1Click();
    void RunButton1Click() { CalcElement(); }
    void RouteButton1Click();
    void SelectNormaFromNBSpeedButton1Click();
    void SetEnabledControls();
    void VidTransportComboBox1Change();
    void NadbavkiComboBox1Change();

    QLineEdit* NumberEdit1 = nullptr;
    QLineEdit* NameEdit1 = nullptr;
    QLineEdit* DolyaPostavkiEdit1 = nullptr;
    QLineEdit* GroupEdit1 = nullptr;
    QLineEdit* RepKodEdit1 = nullptr;
    QComboBox* VidTransportComboBox1 = nullptr;
    QLineEdit* DistanceEdit1 = nullptr;
    QToolButton* RouteButton1 = nullptr;
    QComboBox* TarifTableComboBox1 = nullptr;
    QComboBox* NadbavkiComboBox1 = nullptr;
    QLabel* ProcentNadbavkiPanel1 = nullptr;
    QRadioButton* AutoSelectPerevozkaRadioButton1 = nullptr;
    QRadioButton* HandleSelectPerevozkaRadioButton1 = nullptr;
    QLineEdit* HandleNormaEdit1 = nullptr;
    QToolButton* SelectNormaFromNBSpeedButton1 = nullptr;
    QLineEdit* KoeffPerevozkaEdit1 = nullptr;
    QLabel* ClassGruzaPanel1 = nullptr;
    QLabel* TarifPanel1 = nullptr;
    QLabel* KodPerevozkiPanel1 = nullptr;
    QLabel* MassaB_Panel1 = nullptr;
    QLabel* EdIzm_MassaB_Panel1 = nullptr;
    QLabel* TransportRashodPredstavitelPanel1 = nullptr;
    QPushButton* RunButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool ReadPerevozki();

    TForm1& m_form;
    ResursChooser& m_resources;
    KtrElement m_element;
    QString m_varNadbav, m_varPerev, m_tarif;
    QString m_rayon, m_rayonX;
    QString m_category; // "А", "Т" or a blank
    bool m_calculated = false;
    bool m_activated = false;
    QList<transport::stNadbavki> m_nadbavki;
    QList<transport::stPerevozki> m_perevozki;
    QList<QWidget*> m_autoControls, m_handControls;
};
