#pragma once
// "Замена цен у ресурсов": one pair of a correspondence confirmed: the
// resource of the open base above, that of the source base below, their
// names with the differences red, the source unit red when the units do not
// match (EIexTable), the reduction coefficient and the new price (source
// price times it, to cents). "Принять" (and Enter in the field) ends with 1,
// "Пропустить" (and Esc) with 2, "Прервать процедуру" with 3.
//
// The coefficient is a typed number other than 0 ("," read as "."): an
// empty, non-numeric or zero text is refused with a box and the field keeps
// the focus, so a blank stored coefficient is shown empty and must be filled.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace soot {
class EIexTable;
}

class TSootResursDialog1 : public QDialog {
    Q_OBJECT
public:
    enum Result { Accept = 1, Skip = 2, Abort = 3 };

    TSootResursDialog1(const soot::EIexTable& units, QWidget* owner = nullptr);

    // Texts are shown after one blank; a reference price of -1000 hides the
    // reference pair. A coefficient of 0 (a blank KV_) shows an empty field.
    void SetParams(const QString& baseName, const QString& sourceBaseName, const QString& referenceText,
                   const QString& kod, const QString& sourceKod, const QString& unit, const QString& sourceUnit,
                   const QString& naim, const QString& sourceNaim, long double price, long double sourcePrice,
                   long double referencePrice, long double koef);
    long double GetKPriv() const { return m_koef; }
    // The result of the last run (0 before): Accept, Skip or Abort.
    int Outcome() const { return m_outcome; }
    int Execute();

    QLineEdit* KodEdit1 = nullptr;
    QLineEdit* Kod2Edit1 = nullptr;
    QLabel* NBNamePanel1 = nullptr;
    QLabel* NBName2Panel1 = nullptr;
    QLabel* EdIzmPanel1 = nullptr;
    QLabel* EdIzm2Panel1 = nullptr;
    QLabel* CenaPanel1 = nullptr;
    QLabel* Cena2Panel1 = nullptr;
    QLabel* NBNameGosEtalPanel1 = nullptr;
    QLabel* CenaGosEtalPanel1 = nullptr;
    QTextEdit* NBNameRichEdit1 = nullptr;
    QTextEdit* NBName2RichEdit1 = nullptr;
    QLineEdit* KPrivEdit1 = nullptr;
    QLabel* CenaNewPanel1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* AbortButton1 = nullptr;
    bool UnitsMatch() const { return m_unitsMatch; }

    void OkButton1Click();
    void KPrivEdit1Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finish(int result);

    const soot::EIexTable& m_units;
    long double m_koef = 1;
    long double m_sourcePrice = 0;
    bool m_unitsMatch = true;
    int m_outcome = 0;
};
