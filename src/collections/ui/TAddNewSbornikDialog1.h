#pragma once
// "Создание нового сборника" / "Создание новой таблицы" / "Редактирование
// таблицы": the code and name of a new collection or of a new or edited
// table, and a table's unit (multiplicity, measure of ei_1.dbf, extension of
// ei_2.dbf). It checks the input and that the collection or table does not
// exist yet, and writes nothing: its caller reads GetValues() after OK.
//
// A run: SetMode, SetTableValues when editing, FormActivate (false: the
// dialog closed itself, Cancel), ui::execDialog. The unit tables are open
// from FormActivate to the dialog's end, when the unit codes are taken.

#include "core/WDbfFile.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TForm1;

class TAddNewSbornikDialog1 : public QDialog {
    Q_OBJECT
public:
    struct Values {
        QString Kod;
        QByteArray TIP, SBOR, TABL;
        QString Name;
        QByteArray KEI;
        QString KEI_0;           // the power of ten, "0" to "5"
        QByteArray KEI_1, KEI_2; // KEI of ei_1.dbf and ei_2.dbf, as stored
    };

    explicit TAddNewSbornikDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TAddNewSbornikDialog1() override;

    // Base type code, base folder (stored form), 0 collection / 1 table,
    // 0 new / 1 editing.
    void SetMode(const QString& baseType, const QString& baseFolder, int tableMode, int editMode);
    void SetTableValues(const QString& kod, const QString& name, const QString& kei0, const QByteArray& kei1,
                        const QByteArray& kei2);
    Values GetValues() const;

    // Fills the unit lists and the boxes; false when a unit table could not
    // be opened (its box has said so): the dialog is then done with Cancel.
    bool FormActivate();
    // Closes with OK only for input that passes every check.
    void AddButton1Click();
    void accept() override;
    void KratnostComboBox1Change();
    void SelectEdIzm(const QString& kei0, const QByteArray& kei1, const QByteArray& kei2);

    // The number of "0" in a multiplicity text ("1000" gives "3").
    static QString GetKratnostKod(const QString& kratnost);
    // KEI of the first row whose name is `name` (ED_IZ_W, else ED_IZ in 866).
    static QByteArray GetKeiByName(dbf::Table& units, const QString& name);

    void done(int result) override;

    QLabel* Label1 = nullptr;
    QLineEdit* KodSbornikEdit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* EdIzmGroupBox1 = nullptr;
    QLineEdit* EdIzmEdit1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* KratnostComboBox1 = nullptr;
    QComboBox* IzmeritelComboBox1 = nullptr;
    QComboBox* RaschirenieComboBox1 = nullptr;
    QPushButton* AddButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void warn(const QString& text);
    bool unitsUsed() const;
    QString unitName(dbf::Table& units) const;
    void fillUnits(QComboBox* box, dbf::Table& units);
    void selectByKei(QComboBox* box, dbf::Table* units, const QByteArray& kei);
    void closeUnits();

    TForm1& m_form;
    QString m_baseType, m_baseFolder;
    int m_tableMode = 0, m_editMode = 0;
    Values m_values;
    WDbfFile::TablePtr m_ei1, m_ei2;
};
