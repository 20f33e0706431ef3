#pragma once
// The collection chooser "Выбор сборника": book variant 1 of the open base
// (WKniga) in the tree KnigaTreeView1 — the categories, their collections
// and, with ViewTableCheckBox1 ticked, each collection's tables when it is
// expanded — and the code box Edit1, where a code typed in either keyboard
// layout selects the best collection or table. The book is built once per
// base folder; later runs on the same base find every collection collapsed.
// Result: 1 a collection or table was chosen and CurSbornik set (only then),
// 0 back (also Esc), -1 cancel. No table stays open after a run.
// Collections are added (Ins) and deleted (Del) here, and the name of the
// selected collection or table is stored as it is typed into Memo1.

#include "collections/TForm1SbornikUpkeep.h"
#include "collections/ui/ContentsChooserPorts.h"
#include "contents/WKniga.h"
#include "platform/base/Publisher.h"
#include "platform/grid/ui/Chooser.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QAction;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QWidget;
class TSelectTableDialog1;
class QLineEdit;
class QPushButton;
class QTreeView;
class TForm1;

class TSelectSbornikDialog1 : public QDialog {
    Q_OBJECT
public:
    TSelectSbornikDialog1(TForm1& form, QWidget* owner = nullptr);

    // Shows the book of the open base with the collection chosen last selected.
    void FormActivate();
    // "Далее": only for a collection or a table.
    void NextButton1Click();
    // The book again with or without tables, the selected code kept.
    void ViewTableCheckBox1Click();
    // F4: the table chooser of the selected collection; a table chosen there
    // is selected in the tree when the tables are shown.
    void TableButton1Click();
    // "&Закрыть все": every node collapsed, the node under the selection shown.
    void CloseAllItem1Click();
    // The first category whose caption is the selected line.
    void ListBox1Click();
    // Every category's caption, in tree order.
    void FillGroupList();
    // Section "SelectTable" of the settings: the tables view and the group
    // panel's width (read at the first run, written on "Далее" and "Назад").
    void LoadSettings();
    void SaveSettings();

    // "Ins - Добавить сборник": a new collection, bound into the contents by
    // its type; the book is built again with it selected.
    void AddSbornikButton1Click();
    // "Del - Удалить сборник": the selected collections with everything that
    // belongs to them, after two questions; ZEN\o_poz.dbf packed after.
    void DeleteSbornikButton1Click();
    // The two questions before collections are deleted; true on Yes to both.
    static bool AskDeleteSborniki(TForm1& form, const QList<TForm1SbornikUpkeep::Key>& keys, const QString& caption);
    // Empties CurSbornik when it is among the deleted collections; true then.
    static bool ForgetDeletedCurrent(TForm1& form, const QList<TForm1SbornikUpkeep::Key>& keys);
    using Host = ChooserWindow;
    // After collections were deleted: ZEN\o_poz.dbf packed, through the
    // window's cursors and with its collection listed again when window is
    // given.
    static void SbornikiDeleted(TForm1& form, const Host* window, bool currentGone);
    // The name box: the typed name stored when it differs from the stored one.
    void Memo1Changed();
    // Only a choice: no collection is added or deleted, no name stored and
    // no table chooser offered (the chooser over a base other than the open one).
    void SetChooseOnly(bool only);
    // The window the chooser was made for (unset in tests that need none).
    std::optional<Host> Window;
    // Set when contents rows were written (the contents tree is read again).
    bool ContentsChanged = false;

    WKniga Kniga;
    int ChoiceResult = 0;
    QTreeView* KnigaTreeView1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* ViewTableCheckBox1 = nullptr;
    QPushButton* PrevButton1 = nullptr;
    QPushButton* NextButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* TableButton1 = nullptr;
    QPushButton* AddSbornikButton1 = nullptr;
    QPushButton* DeleteSbornikButton1 = nullptr;
    QWidget* GroupSborPanel1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* CloseAllItem1 = nullptr;
    QAction* OpenAllGroupItem1 = nullptr; // the book built again, every category open
    QAction* AddSbornikItem1 = nullptr;
    QAction* DeleteSbornikItem1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Binds and fills the book for the open base; false without one.
    bool fillKniga();
    void SetSbornikFromKniga();
    bool acceptChoice();
    void FindByKod(const QString& text);
    void UpdateNextButton();
    bool sbornikOrTableSelected() const;
    // The first collection in tree order (the first node when there is none).
    void selectFirstSbornik();
    // Next for a collection whose tables are not to be chosen, or for a table.
    void acceptIfLeaf(bool materialToo);

    // The node's group in the list, its name in the box, the buttons.
    void KnigaTreeView1Change();
    // Colours and bold texts of the levels and the group list.
    void applyLook();
    TSelectTableDialog1& tableDialog();

    TForm1& m_form;
    std::unique_ptr<grid::ChooserSteps> m_steps;
    QString m_lastBaseFolder;
    // A change of the collections or the contents (a command's, an undo's)
    // makes the next showing read the book again.
    Subscription m_contentsChanges;
    bool m_settingsRead = false;
    bool m_chooseOnly = false;
    TSelectTableDialog1* m_ownTables = nullptr;
    // The book built anew, `kod` selected (the first node when not found).
    void PrepareView(const QString& kod);
    // The name shown in Memo1 as stored; edits are compared with it.
    QString m_shownName;
    bool m_showingName = false;
};

// The instance created at start-up (null before, and in tests that make their own).
extern TSelectSbornikDialog1* SelectSbornikDialog1;
