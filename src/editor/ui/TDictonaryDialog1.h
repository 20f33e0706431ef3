#pragma once
// "Словарь наименований (префиксов)": the name dictionary of the open base.
// The list holds the whole texts of the entries in text order; typing into
// the search edit goes to the first entry that begins with the typed text.
// Entries are added, changed and deleted under one write guard each, and the
// list can be saved as a text file (1251, CR LF). After OK, Accepted is set
// and KodNaim holds the chosen code.

#include "domain/WNameDictionary.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class MainWindowState;
class TForm1;

// "Общая часть наименования": the text of one entry.
class TNewNaimDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TNewNaimDialog1(QWidget* owner = nullptr);
    void SetText(const QString& text, bool adding);
    // The text trimmed, without line breaks.
    QString GetText() const;

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* AddButton1 = nullptr;
};

class TDictonaryDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TDictonaryDialog1(TForm1& form, QWidget* owner = nullptr);

    // Loads the list from the open base's dictionary and goes to KodNaim.
    void FormActivate();
    void FindByEdit();
    void UpdateButtons();
    void ShowCurrentName();
    void AddNameButton1Click();
    void EditNameButton1Click();
    void DeleteNameButton1Click();
    void SaveToFileItem1Click();
    void OkButton1Click();
    // Writes the case setting back and searches again.
    void RegisterCheckBox1Click();
    void PopupMenu1Popup();
    // F2 changes, F3 goes to the search, Ins adds and Del deletes (without
    // Ctrl and Shift, outside the search), Ctrl+Enter accepts; true when
    // the key was one of these.
    bool FormKeyUp(int key, Qt::KeyboardModifiers modifiers);
    // The code of the entry whose whole text is the text, added when there is
    // none; empty for an empty text or a failed write.
    QByteArray AddNameRows(const QString& text);

    // Shows the dictionary on the entry whose whole text is the text (the
    // first entry when there is none); nothing is written.
    void ShowOnText(const QString& text);
    // The code of the entry whose whole text is the text; empty when none.
    QByteArray FindName(const QString& text) const { return m_names.FindName(text); }
    // The code of the current entry; empty when the list is empty.
    QByteArray CurrentKod() const;
    // How many positions of the base refer to an entry.
    int UsageCount(const QByteArray& code) const;

    // The export file chosen by the user; empty: cancelled.
    std::function<QString()> ChooseExportFile;

    QListWidget* DBGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* RegisterCheckBox1 = nullptr;
    QPushButton* AddNameButton1 = nullptr;
    QPushButton* EditNameButton1 = nullptr;
    QPushButton* DeleteNameButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* AddNameItem1 = nullptr;
    QAction* EditNameItem1 = nullptr;
    QAction* DeleteNameItem1 = nullptr;
    QAction* SaveToFileItem1 = nullptr;

    int NextKodNumber = 1;
    QString LastNaim;
    QByteArray KodNaim = QByteArray(3, char(254));
    bool Accepted = false;

private:
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fillList(const QByteArray& current);
    // Writes a new entry; its code, empty after a failure.
    QByteArray addEntry(const QString& text);
    // Runs one guarded write of the dictionary; false after a failure.
    bool write(const std::function<void()>& save);

    TForm1& m_form;
    MainWindowState& m_state;
    WNameDictionary m_names;
};

// The dictionary of the window, whose chosen code the position editor shares;
// set by InstallEditor.
extern TDictonaryDialog1* DictonaryDialog1;
