#pragma once
// The table chooser "Выбор таблицы": the tables of one collection (their
// base rows in ZEN\n_tabl.dbf) with code, full name and unit, find by typed
// code, and the chosen table's key handed back after "Далее". Shown from the
// collection chooser's F4. Tables are added, edited, deleted, copied and
// pasted here (the writes are TForm1SbornikUpkeep's); the copy buffer lives as
// long as the dialog, through runs on other collections.

#include "collections/TablesOfSbornik.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TForm1;

class TSelectTableDialog1 : public QDialog {
    Q_OBJECT
public:
    TSelectTableDialog1(TForm1& form, QWidget* owner = nullptr);

    // The base type letter, the base folder and the collection (stored forms).
    void SetParams(char tipNB, const QString& pathNB, const QByteArray& tip, const QByteArray& sbor);
    // The table chosen by the last "Далее" (Tabl empty before the first).
    void GetSelected(QByteArray& tip, QByteArray& sbor, QByteArray& tabl) const;
    bool IsModified() const { return Modified; }

    // Lists the collection's tables (also run when the dialog is shown).
    void FormActivate();
    void NextButton1Click();
    // Selects the first table at or after a typed code; false for an empty text.
    bool FindTable(const QString& typed);
    // The name and unit of the current table.
    void Table1AfterScroll();
    // A key typed into the find box: upper case, Latin keys of code letters
    // as the Cyrillic letters on them, "/" as ".".
    static QChar MapKey(QChar typed);

    // ---- table upkeep ----
    void AddTableButton1Click();
    void EditTableButton1Click();
    void DeleteTableButton1Click();
    void CopyItem1Click();
    void PasteItem1Click();
    void EnableCommands();
    // A new table of the collection through "Создание новой таблицы"; its
    // code, name and new ID. False when nothing was written.
    bool AddTable(const QString& baseType, const QString& baseFolder, QString& kod, QString& name, QByteArray& id);
    // A table's name and unit through "Редактирование таблицы", its rows
    // written anew with the rest of what they held. False when nothing was written.
    bool EditTable(const QString& baseType, const QString& baseFolder, const QByteArray& tip, const QByteArray& sbor,
                   const QByteArray& tabl, QString& kod, QString& name);

    bool HasCopy = false;
    QString CopyKod;
    QByteArray CopyKei, CopyKei0, CopyKei1, CopyKei2;
    QString CopyName;

    TablesOfSbornik Tables;
    QByteArray Tip, Sbor, Tabl;
    bool Modified = false;

    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* EdIzmEdit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* AddTableButton1 = nullptr;
    QPushButton* EditTableButton1 = nullptr;
    QPushButton* DeleteTableButton1 = nullptr;
    QPushButton* PrevButton1 = nullptr;
    QPushButton* NextButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* AddTableItem1 = nullptr;
    QAction* EditTableItem1 = nullptr;
    QAction* DeleteTableItem1 = nullptr;
    QAction* CopyItem1 = nullptr;
    QAction* PasteItem1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int currentRow() const;
    // Lists the tables again and goes to the code.
    void refill(const QString& kod);
    bool question(const QString& text);

    TForm1& m_form;
    bool m_activated = false;
};

// The instance created at start-up (null before, and in tests that make their own).
extern TSelectTableDialog1* SelectTableDialog1;
