// The contents chooser through the modal runner on a generated base of kind
// G: the wizard's collection step with "Далее", "Назад", Esc and the close
// button, contents mode with its switches, opening at a node, a second
// activation, and the popup on the kinds of nodes.
#include "collections/TForm1ChooseSbornik.h"
#include "collections/TForm1SbornikUpkeep.h"
#include "collections/ui/SbornikDialogs.h"
#include "collections/ui/TAddNewSbornikDialog1.h"
#include "collections/ui/TOglavlenieDialog1.h"
#include "collections/ui/TSelectSbornikDialogID.h"
#include "contents/ContentsKeys.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/WIniFile.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/BaseTable.h"

#include "GeneratedChooserBase.h"
#include "support/RecordingNavigator.h"
#include "support/ScriptedProtocols.h"
#include "support/StandInPorts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

namespace {

// Opens without the Text flag, so no line ends are translated and two snapshots of a file can be
// compared byte for byte.
QByteArray fileBytesOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// GoogleTest builds a new fixture object for each test, so the ids are looked up again and the
// recorded protocols and view start fresh. A test that runs the wizard step goes through choose();
// the others build TSelectSbornikDialogID directly and call its handlers.
class ChooserID : public ::testing::Test, public GeneratedChooserBase {
protected:
    // The table scan can use the generated base and the three id members because base classes and
    // members are built before the constructor body runs.
    ChooserID() : GeneratedChooserBase('G')
    {
        // A collection and a table.
        dbf::Table t;
        t.SetTableName(testing_support::baseTable(base, schema::TableId::NTabl));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            // Records of any other growth letter are passed over even when their VID would match,
            // so the ids kept come from this one level of records.
            if (t.FieldByName("ROST").AsString() != growth::Letter(0))
                continue;
            const QByteArray vid = t.FieldByName("VID").AsString();
            // A reference picks the slot to fill: VID "T" goes to table, "S" to sbornik, any other
            // value to other. With records S, T, T the first fills sbornik, the second fills
            // table, and the third is ignored because table is no longer empty.
            QByteArray& id = vid == "T" ? table : vid == "S" ? sbornik : other;
            // The first match wins. A slot stays empty when the base has no such record, which is
            // why some tests assert that their id is not empty before using it.
            if (id.isEmpty())
                id = kniga::chopBlanks(t.FieldByName("ID").AsString());
        }
        // This switch decides which dialog the wizard step opens. It is on by default here; the
        // test of the plain chooser turns it off again before calling choose().
        view.checked[QStringLiteral("ExtendedModeForSbornikItem1")] = true;
    }

    // Runs the whole wizard step and returns its result. The dialog opens inside this call, so the
    // scripted answer has to be queued with ui.dialogs.expect beforehand.
    int choose()
    {
        TForm1Controls controls(form, view);
        SbornikDialogs dialogs(form, nullptr, chooser());
        return TForm1ChooseSbornik(form, view, controls).RunSbornikChooser(dialogs);
    }
    // The cast is unchecked. It holds because the callers use it only in answers queued under the
    // name "TSelectSbornikDialogID".
    static TSelectSbornikDialogID& id(QDialog& d) { return static_cast<TSelectSbornikDialogID&>(d); }
    // The protocols above the collection choice; no window.
    ContentsChooserPorts chooser() { return {protocols, {}}; }

    // Handed to dialogs through chooser(). Tests then read the counter checks and the list shown
    // to see which way a name check ended.
    testing_support::RecordingProtocols protocols;
    RecordingView view;
    // The ids are raw bytes from the table with the blanks cut off. SbornikState keeps its ID as
    // Unicode text, so comparing the two needs CodePage::toOem or fromOem.
    QByteArray sbornik, table, other;
};

TEST_F(ChooserID, TheWizardStepAnswersByHowItWasLeft)
{
    // A reference into the form's own state, so the checks after choose() see what the chooser
    // wrote there.
    SbornikState& sbornikState = PartOf<SbornikState>(form);
    ASSERT_FALSE(table.isEmpty());
    // Each row gives a node to select, a way to leave and the expected answer: 1 for going on, 0
    // for going back or Esc, -1 for closing.
    const struct {
        const char* name;
        QByteArray node;
        // The dialog comes in as a parameter because it exists only while the chooser runs, long
        // after this table is built.
        std::function<void(TSelectSbornikDialogID&)> leave;
        int result;
    } cases[] = {
        {"Далее on a collection", sbornik, [](TSelectSbornikDialogID& d) { d.NextButton1->click(); }, 1},
        {"Далее on a table", table, [](TSelectSbornikDialogID& d) { d.NextButton1->click(); }, 1},
        {"Назад", table, [](TSelectSbornikDialogID& d) { d.PrevButton1->click(); }, 0},
        {"Esc", table, [](TSelectSbornikDialogID& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
        {"close button", table, [](TSelectSbornikDialogID& d) { d.CancelButton1->click(); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is emptied and then marked, so values from an earlier accepted row cannot
        // satisfy the checks of this one. The mark "before" shows whether the record was touched.
        sbornikState.CurSbornik = {};
        sbornikState.CurSbornik.KodSbornika = QStringLiteral("before");
        // This answer plays the user while the dialog is open. Capturing c by reference is fine
        // because choose() runs it within the same pass of the loop.
        ui.dialogs.expect("TSelectSbornikDialogID", [&c](QDialog& d) {
            TSelectSbornikDialogID& dialog = id(d);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Расширенный выбор сборника"));
            EXPECT_EQ(dialog.NextButton1->text(), QStringLiteral("Далее"));
            // The node is selected before leaving because the accept button follows the selection
            // and is disabled on a category or group.
            EXPECT_TRUE(dialog.KnigaID.GotoNodeID(c.node));
            EXPECT_TRUE(dialog.NextButton1->isEnabled());
            c.leave(dialog);
            return dialog.result();
        });
        EXPECT_EQ(choose(), c.result);
        if (c.result == 1) {
            EXPECT_EQ(CodePage::toOem(sbornikState.CurSbornik.ID), c.node);
            EXPECT_EQ(sbornikState.CurSbornik.Vid, c.node == table ? QStringLiteral("T") : QStringLiteral("S"));
            EXPECT_FALSE(sbornikState.CurSbornik.TIP.isEmpty());
            EXPECT_FALSE(sbornikState.CurSbornik.KodSbornika.isEmpty());
            // The prefix is the code with a hyphen added: code Е777 would give Е777-.
            EXPECT_EQ(sbornikState.CurSbornik.KodPrefix, sbornikState.CurSbornik.KodSbornika + u'-');
            EXPECT_FALSE(sbornikState.CurSbornik.Naim.contains(u':'));
            EXPECT_FALSE(sbornikState.CurSbornik.ParentID.isEmpty());
        } else {
            // The mark has to survive both kinds of refusal, 0 and -1.
            EXPECT_EQ(sbornikState.CurSbornik.KodSbornika, QStringLiteral("before")) << "the current collection stays";
        }
    }
}

TEST_F(ChooserID, WithoutTheExtendedModeTheCollectionChooserRuns)
{
    view.checked[QStringLiteral("ExtendedModeForSbornikItem1")] = false;
    ui.dialogs.expect("TSelectSbornikDialog1", [](QDialog&) { return int(QDialog::Rejected); });
    // The result is not looked at; what matters is which dialog was opened, and that it was the
    // only one.
    choose();
    EXPECT_EQ(ui.dialogs.shown(), QStringList({"TSelectSbornikDialog1"}));
}

TEST_F(ChooserID, TheWizardAcceptsNoCategoryOrGroup)
{
    TSelectSbornikDialogID dialog(form, chooser());
    // No modal runner is involved here, so the test makes the activation call itself. Nodes are
    // selected only after it.
    dialog.FormActivate();
    // With no current collection set, activation lands on a group node, which is the case this
    // test needs.
    ASSERT_TRUE(dialog.KnigaID.IsSelectedGroupSbornik());
    EXPECT_FALSE(dialog.NextButton1->isEnabled());
    // Enter and the direct handler call both get past the disabled button, where click() would do
    // nothing. The handler itself must therefore refuse the node.
    QTest::keyClick(dialog.Edit1, Qt::Key_Return);
    dialog.NextButton1Click();
    EXPECT_EQ(dialog.WizardResult, 0);
}

TEST_F(ChooserID, ContentsModeFollowsItsSwitches)
{
    SbornikState& sbornikState = PartOf<SbornikState>(form);
    TSelectSbornikDialogID dialog(form, chooser());
    // The second switch picks the caption: true gives "Принять", false, as further down, gives
    // "Применить оглавление к тек. позиции НБ". The fourth, set to true further down, enables the
    // button on any node.
    dialog.SetMode(1, true, false, false);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Оглавление"));
    EXPECT_EQ(dialog.NextButton1->text(), QStringLiteral("Принять"));
    // The dialog is never shown here, so isVisible() would be false for every child. isHidden()
    // tells whether this button was hidden on purpose.
    EXPECT_TRUE(dialog.PrevButton1->isHidden());
    // Set before activation, so the loop shows that neither activation nor a later change of
    // selection turns the button back on.
    dialog.SetAcceptEnabled(false);
    dialog.FormActivate();
    // The empty id stands for the node that activation selected. The table comes last on purpose:
    // it stays selected for the Enter key below.
    for (const QByteArray& node : {QByteArray(), sbornik, table}) {
        if (!node.isEmpty()) {
            ASSERT_TRUE(dialog.KnigaID.GotoNodeID(node));
        }
        EXPECT_FALSE(dialog.NextButton1->isEnabled()) << node.constData();
    }
    // Enter in the code box still takes a table.
    QTest::keyClick(dialog.Edit1, Qt::Key_Return);
    EXPECT_EQ(dialog.WizardResult, 1);
    EXPECT_EQ(dialog.GetAcceptedID(), table);
    EXPECT_EQ(dialog.SelectedRec.ID, table);

    // Accepting in this mode also puts the table into the form's current collection.
    EXPECT_EQ(CodePage::toOem(sbornikState.CurSbornik.ID), table);
    // Cleared because a dialog opens at the node of CurSbornik.ID. Left in place, it would bring
    // the next dialogs to the table instead of a category.
    sbornikState.CurSbornik.ID.clear();
    TSelectSbornikDialogID always(form, chooser());
    always.SetMode(1, true, false, true);
    always.FormActivate();
    // The same kind of node keeps the wizard's button disabled, so only the mode switch can
    // explain the enabled button.
    ASSERT_TRUE(always.KnigaID.IsSelectedGroupSbornik());
    EXPECT_TRUE(always.NextButton1->isEnabled()) << "any node";

    TSelectSbornikDialogID apply(form, chooser());
    apply.SetMode(1, false, false, false);
    EXPECT_EQ(apply.NextButton1->text(), QStringLiteral("Применить оглавление к тек. позиции НБ"));
    apply.FormActivate();
    EXPECT_FALSE(apply.NextButton1->isEnabled()) << "a category";
    ASSERT_TRUE(apply.KnigaID.GotoNodeID(sbornik));
    EXPECT_TRUE(apply.NextButton1->isEnabled());
}

TEST_F(ChooserID, ItOpensAtTheNodeOfCurSbornikAndLeavesTheRecordAlone)
{
    SbornikState& sbornikState = PartOf<SbornikState>(form);
    sbornikState.CurSbornik.ID = CodePage::fromOem(table);
    // Made-up values that match no real record. They are checked before FormActivate, so it is the
    // constructor that is shown to leave them alone.
    sbornikState.CurSbornik.TIP = "X";
    sbornikState.CurSbornik.TABL = "abc";
    TSelectSbornikDialogID dialog(form, chooser());
    EXPECT_EQ(sbornikState.CurSbornik.TIP, "X");
    EXPECT_EQ(sbornikState.CurSbornik.TABL, "abc");
    dialog.FormActivate();
    EXPECT_EQ(dialog.KnigaID.GetSelectedID(), table);
    EXPECT_FALSE(dialog.Memo1->toPlainText().isEmpty());

    // A second activation keeps the tree, collapses its collections and starts from 0.
    dialog.NextButton1Click();
    // The result has to be 1 first, otherwise the reset to 0 by the second activation would prove
    // nothing.
    EXPECT_EQ(dialog.WizardResult, 1);
    // Called without a parent, rowCount() counts only the top-level nodes, so unfolded branches do
    // not affect it. Filling the tree a second time would raise it.
    const int rows = dialog.KnigaID.Model()->rowCount();
    sbornikState.CurSbornik.ID.clear();
    dialog.FormActivate();
    EXPECT_EQ(dialog.WizardResult, 0);
    EXPECT_EQ(dialog.KnigaID.Model()->rowCount(), rows);
    // The list box holds one entry for each top-level node of the tree.
    EXPECT_EQ(dialog.ListBox1->count(), rows);
}

TEST_F(ChooserID, ThePopupFollowsTheSelectedNode)
{
    TSelectSbornikDialogID dialog(form, chooser());
    dialog.FormActivate();
    ASSERT_TRUE(dialog.KnigaID.GotoNodeID(table));
    // The menu items take their state from the selected node in this handler, so it has to be
    // called again after each change of selection.
    dialog.PopupMenu1Popup();
    EXPECT_EQ(dialog.DeleteItem1->text(), QStringLiteral("Удалить \"Таблица\""));
    EXPECT_FALSE(dialog.AddItem1->isEnabled());
    EXPECT_FALSE(dialog.PasteItem1->isEnabled());
    EXPECT_FALSE(dialog.SortTableItem1->isEnabled());
    EXPECT_TRUE(dialog.CutItem1->isEnabled());
    EXPECT_TRUE(dialog.NoVisibleZeroPositionItem1->isChecked());

    // A cut table can be pasted under its collection.
    dialog.CutItem1Click();
    ASSERT_TRUE(dialog.KnigaID.GotoNodeID(sbornik));
    dialog.PopupMenu1Popup();
    // Paste was disabled on the table before the cut; it takes both the cut and a fitting target
    // node to enable it.
    EXPECT_TRUE(dialog.PasteItem1->isEnabled());
    EXPECT_TRUE(dialog.SortTableItem1->isEnabled());
    // The number covers all actions of the submenu, so an entry added to or removed from it has to
    // be matched here.
    EXPECT_EQ(dialog.AddItem1->actions().size(), 11);
}

TEST_F(ChooserID, DeletingANodeAsksFirst)
{
    ASSERT_FALSE(other.isEmpty());
    TSelectSbornikDialogID dialog(form, chooser());
    dialog.FormActivate();
    ASSERT_TRUE(dialog.KnigaID.GotoNodeID(other));
    // The name is read while the node still exists, because the question quotes it in both passes.
    const QString naim = dialog.KnigaID.GetSelectedNaim();
    // "No" has to come first: "Yes" removes the node, and the second pass could no longer select
    // it.
    for (const auto answer : {ui::MsgResult::No, ui::MsgResult::Yes}) {
        ASSERT_TRUE(dialog.KnigaID.GotoNodeID(other));
        ui.messages.expect(QStringLiteral("Удалить позицию оглавления \"") + naim + u'"', answer);
        dialog.DeleteItem1Click();
        // The changed flag stays false after "No" and turns true only after "Yes".
        EXPECT_EQ(dialog.IsContentsChanged(), answer == ui::MsgResult::Yes);
    }
    EXPECT_FALSE(dialog.KnigaID.GotoNodeID(other)) << "gone";
}

TEST_F(ChooserID, SavesAndChecksRunThroughTheModalRunnerAndTheProtocolHooks)
{
    TSelectSbornikDialogID dialog(form, chooser());
    dialog.FormActivate();
    const QString copy = dir.file("copy.dbf");
    // Stands in for the user in the file dialog: it picks the target path and accepts. It is
    // queued before the menu action because the dialog opens inside trigger().
    ui.dialogs.expect("SaveDialog1", [&copy](QDialog& d) {
        auto& files = static_cast<QFileDialog&>(d);
        EXPECT_EQ(files.defaultSuffix(), QStringLiteral("dbf"));
        files.selectFile(copy);
        return int(QDialog::Accepted);
    });
    dialog.SaveNTablItem1->trigger();
    // Opening the copy as a table and counting its records shows more than the file's existence
    // would.
    dbf::Table t;
    t.SetTableName(copy);
    t.Open();
    EXPECT_GT(t.RecordCount(), 0u);
    t.Close();

    const QString text = dir.file("tree.txt");
    ui.dialogs.expect("SaveDialog1", [&text](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(text);
        return int(QDialog::Accepted);
    });
    QTest::keyClick(&dialog, Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QFileInfo(text).size() > 0);

    // Creates the folder that will hold the protocol, not the protocol itself, so that the check
    // can write its file.
    QDir().mkpath(QFileInfo(dialog.ProtocolFile()).path());
    dialog.CheckNameOglavlItem1->trigger();
    // Correct names end in one call counted in checks and nothing in shown; names with findings do
    // the reverse, as the next test shows.
    EXPECT_EQ(protocols.checks, 1) << "the generated names are correct";
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dialog.ProtocolFile()));
}

// The check of the names hands what it found to the protocols it was given:
// a name starting with a small letter puts the protocol file in the protocol
// window; a protocol that cannot be written shows neither.
TEST_F(ChooserID, TheCheckOfTheNamesShowsItsFindingsThroughTheProtocolsHandedOver)
{
    ASSERT_FALSE(other.isEmpty());
    dbf::Table t;
    t.SetTableName(testing_support::baseTable(base, schema::TableId::NTabl));
    t.Open();
    bool renamed = false;
    // The flag is tested only after t.Next(), so the renamed record has already been posted when
    // the cursor moves on.
    for (t.First(); !t.Eof() && !renamed; t.Next()) {
        if (kniga::chopBlanks(t.FieldByName("ID").AsString()) != other)
            continue;
        t.Edit();
        dbf::Field& f = TForm1SbornikUpkeep::NameField(t);
        // The name may sit in one of two columns with different encodings. NAIM_W takes ANSI bytes
        // and the other one OEM, so the codec follows the field that NameField returned.
        f.SetAsText(QStringLiteral("раздел без заглавной"), f.FieldName().compare(u"NAIM_W", Qt::CaseInsensitive) == 0
                                                                ? dbf::TextCodec::Ansi
                                                                : dbf::TextCodec::Oem);
        t.Post();
        renamed = true;
    }
    t.Close();
    ASSERT_TRUE(renamed);

    // Built only after the rename is posted and the table closed, so the dialog works on the
    // changed name.
    TSelectSbornikDialogID dialog(form, chooser());
    dialog.FormActivate();
    // A folder where the protocol goes: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(dialog.ProtocolFile()));
    // The message is queued before the check is started, because the failed write reports it
    // during trigger().
    ui.messages.expect(QStringLiteral("Не удалось записать файл"));
    dialog.CheckNameOglavlItem1->trigger();
    EXPECT_EQ(protocols.checks, 0) << "no protocol written";
    EXPECT_TRUE(protocols.shown.isEmpty());

    // Frees the path for a real file. rmdir() removes only an empty folder, so its success also
    // shows that nothing was put inside.
    ASSERT_TRUE(QDir().rmdir(dialog.ProtocolFile()));
    dialog.CheckNameOglavlItem1->trigger();
    // Still 0 after a successful write: with findings the protocol file is shown instead of the
    // check being reported as passed.
    EXPECT_EQ(protocols.checks, 0);
    EXPECT_EQ(protocols.shown, QStringList{dialog.ProtocolFile()});
    QFile protocol(dialog.ProtocolFile());
    ASSERT_TRUE(protocol.open(QIODevice::ReadOnly));
    // The protocol is written in the ANSI code page, so its bytes are decoded before searching for
    // Russian text.
    EXPECT_TRUE(CodePage::fromAnsi(protocol.readAll()).contains(QStringLiteral("Некорректное начало наименования")));
}

TEST_F(ChooserID, TheParametersDialogOfATableKeepsItsKind)
{
    TSelectSbornikDialogID dialog(form, chooser());
    dialog.FormActivate();
    ASSERT_TRUE(dialog.KnigaID.GotoNodeID(table));
    ui.dialogs.expect("TOglavlenieDialog1", [](QDialog& d) {
        auto& p = static_cast<TOglavlenieDialog1&>(d);
        EXPECT_FALSE(p.ComboBox1->isEnabled());
        EXPECT_EQ(p.ComboBox1->currentText(), QStringLiteral("Таблица"));
        EXPECT_EQ(p.PrefTableLabel1->text(), QStringLiteral("Префикс таблицы:"));
        EXPECT_EQ(p.KodTableLabel1->text(), QStringLiteral("Код таблицы:"));
        // This choice is read back from the table below as Razryv equal to 2.
        p.RazryvPosleRadioButton1->setChecked(true);
        // Emptied first, so that the text found after the key press can only come from that key.
        p.RazryvTTEdit1->clear();
        QTest::keyClick(p.RazryvTTEdit1, Qt::Key_A);
        EXPECT_TRUE(p.RazryvTTEdit1->text().isEmpty()) << "letters are refused";
        return int(QDialog::Accepted);
    });
    dialog.OglavlParametersItem1Click();
    EXPECT_TRUE(dialog.IsContentsChanged());
    // Saving the parameters must not lose the selection.
    EXPECT_EQ(dialog.KnigaID.GetSelectedID(), table);
    TSelectSbornikIDOps::OglavlParams p;
    // Reads the record back through a separate object, so the values come from what was stored and
    // not from the dialog's controls.
    ASSERT_TRUE(TSelectSbornikIDOps(form).ReadOglavlParams(table, p));
    EXPECT_EQ(p.Razryv, 2);
    EXPECT_EQ(p.ReserveLines, 0);
    EXPECT_EQ(p.Vid, 'T');

    ASSERT_TRUE(dialog.KnigaID.GotoNodeID(sbornik));
    ui.dialogs.expect("TOglavlenieDialog1", [](QDialog& d) {
        auto& p = static_cast<TOglavlenieDialog1&>(d);
        EXPECT_EQ(p.PrefTableLabel1->text(), QStringLiteral("Префикс сборника:"));
        EXPECT_EQ(p.KodTableLabel1->text(), QStringLiteral("Код сборника:"));
        return int(QDialog::Rejected);
    });
    // Taken after the accepted change above, so the comparison covers the cancelled dialog alone.
    const auto before = fileBytesOf(base + "/ZEN/n_tabl.dbf");
    dialog.OglavlParametersItem1Click();
    EXPECT_EQ(fileBytesOf(base + "/ZEN/n_tabl.dbf"), before) << "Cancel writes nothing";
}

TEST_F(ChooserID, CollectionsAreAddedAndDeletedFromTheWizard)
{
    TSelectSbornikDialogID dialog(form, chooser());
    dialog.FormActivate();
    ui.dialogs.expect("TAddNewSbornikDialog1", [](QDialog& d) {
        auto& add = static_cast<TAddNewSbornikDialog1&>(d);
        add.KodSbornikEdit1->setText(QStringLiteral("Е777"));
        add.Memo1->setPlainText(QStringLiteral("Новый сборник"));
        // The button is clicked after both fields are filled, and the result it sets goes back to
        // the runner as the user's answer.
        add.AddButton1->click();
        return add.result();
    });
    dialog.AddSbornikButton1->click();
    ASSERT_TRUE(dialog.KnigaID.IsSelectedSbornik()) << dialog.KnigaID.GetSelectedText().toStdString();
    EXPECT_TRUE(dialog.KnigaID.GetSelectedText().contains(QStringLiteral("Новый сборник")));
    EXPECT_TRUE(dialog.IsContentsChanged());
    EXPECT_TRUE(dialog.DeleteSbornikButton1->isEnabled());
    // Kept now because the id can no longer be read from the selection once the collection is
    // deleted.
    const QByteArray added = dialog.KnigaID.GetSelectedID();

    // "No" to the second question changes nothing; two "Yes" delete it.
    ui.messages.expect(QStringLiteral("Удалить сборник Е777?"), ui::MsgResult::Yes);
    // The two questions are queued in the order in which they are asked; a "Yes" to the first
    // alone must not delete anything.
    ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить сборник Е777?"), ui::MsgResult::No);
    dialog.DeleteSbornikButton1->click();
    // Besides showing that the collection is still there, this selects it again for the next click
    // on the delete button.
    EXPECT_TRUE(dialog.KnigaID.GotoNodeID(added));
    ui.messages.expect(QStringLiteral("Удалить сборник Е777?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить сборник Е777?"), ui::MsgResult::Yes);
    dialog.DeleteSbornikButton1->click();
    EXPECT_FALSE(dialog.KnigaID.GotoNodeID(added));
    dbf::Table t;
    t.SetTableName(base + "/ZEN/n_knig.dbf");
    t.Open();
    // The table is searched as well as the tree, since a node could vanish from the view while its
    // record stayed. The id compared is TIP followed by SBOR.
    for (t.First(); !t.Eof(); t.Next())
        EXPECT_NE(t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString(), added);
}

TEST_F(ChooserID, OpenSbornikOnTheContentsBookMovesTheTreeAndKeepsTheCurrentCollection)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    KnigaState& knigaState = PartOf<KnigaState>(form);
    SbornikState& sbornikState = PartOf<SbornikState>(form);
    // Declared in the test body and handed to KnigaID by address, so KnigaID has to be closed
    // before this goes out of scope.
    kniga::HeadlessTreeView port;
    knigaState.KnigaID = std::make_shared<WKnigaID>(*state.CommonDll, QStringLiteral("G"));
    WKnigaID::Options o;
    o.ShowPositions = false;
    knigaState.KnigaID->Init(&port, QStringLiteral("G"), state.Install.PathNB, o);
    knigaState.KnigaID->Fill();
    ASSERT_TRUE(knigaState.KnigaID->GotoNodeID(sbornik));
    // Puts the main window on the contents book, where the click opens the contents dialog instead
    // of the collection chooser.
    view.pages[QStringLiteral("KnigaPageControl1")] = 1;
    // Marks the current collection, so that any overwriting by the contents dialog would be
    // noticed.
    sbornikState.CurSbornik.KodSbornika = QStringLiteral("kept");
    // Refusal comes first because accepting moves the tree to the table, while both passes expect
    // the dialog to open at the collection.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        ui.dialogs.expect("TSelectSbornikDialogID", [&](QDialog& d) {
            TSelectSbornikDialogID& dialog = id(d);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Оглавление"));
            EXPECT_EQ(dialog.NextButton1->text(), QStringLiteral("Принять"));
            EXPECT_EQ(dialog.KnigaID.GetSelectedID(), sbornik) << "opened at the tree's node";
            EXPECT_EQ(dialog.KnigaTreeView1->contextMenuPolicy(), Qt::NoContextMenu);
            if (!accept) {
                dialog.CancelButton1->click();
                return dialog.result();
            }
            EXPECT_TRUE(dialog.KnigaID.GotoNodeID(table));
            dialog.NextButton1->click();
            return dialog.result();
        });
        TForm1Controls controls(form, view);
        SbornikDialogs dialogs(form, nullptr, chooser());
        // On the contents book the collection chooser is not run.
        testing_support::RecordingNavigator views;
        testing_support::StandInSbornikChooser sborniki;
        TForm1ChooseSbornik(form, view, controls).OpenSbornik1Click(dialogs, {views, sborniki});
        // Moving within the contents must not ask the main window to go to another view.
        EXPECT_TRUE(views.calls.isEmpty());
        // The main tree follows the dialog only on acceptance: table after "Принять", still
        // sbornik after closing.
        EXPECT_EQ(knigaState.KnigaID->GetSelectedID(), accept ? table : sbornik);
        EXPECT_EQ(sbornikState.CurSbornik.KodSbornika, QStringLiteral("kept"));
        EXPECT_TRUE(sbornikState.CurSbornik.ID.isEmpty());
    }
    // The form's state still holds this object when the test body ends, while the port it was
    // given is a local variable, so it is closed here.
    knigaState.KnigaID->Close();
}

// The group panel's width is kept when "Далее" or "Назад" ends the wizard
// step; Esc and the close button leave the settings as they were.
TEST_F(ChooserID, NextAndBackKeepTheGroupPanelsWidthEscapeAndCloseDoNot)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const struct {
        const char* name;
        std::function<void(TSelectSbornikDialogID&)> leave;
        // Whether the width should be found in the settings file afterwards.
        bool kept;
    } cases[] = {
        {"Далее", [](TSelectSbornikDialogID& d) { d.NextButton1->click(); }, true},
        {"Назад", [](TSelectSbornikDialogID& d) { d.PrevButton1->click(); }, true},
        {"Esc", [](TSelectSbornikDialogID& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"close button", [](TSelectSbornikDialogID& d) { d.CancelButton1->click(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without a settings file. Otherwise the width written by "Далее" would
        // still be found in the Esc row and look as if Esc had kept it.
        QFile::remove(state.GetIniFileName());
        ui.dialogs.expect("TSelectSbornikDialogID", [this, &c](QDialog& d) {
            TSelectSbornikDialogID& dialog = id(d);
            // A collection is selected so that "Далее" is enabled and its click really ends the
            // step.
            EXPECT_TRUE(dialog.KnigaID.GotoNodeID(sbornik));
            c.leave(dialog);
            return dialog.result();
        });
        choose();
        // Starts empty, and an empty value after the read is taken to mean that no width was
        // stored.
        QString width;
        WIniFile().ReadString(state.GetIniFileName(), QStringLiteral("SelectTable"), QStringLiteral("GroupSborWidth"),
                              width);
        EXPECT_EQ(!width.isEmpty(), c.kept);
    }
}

} // namespace
