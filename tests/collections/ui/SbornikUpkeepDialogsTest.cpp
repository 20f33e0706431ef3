// Adding, deleting and renaming collections and tables through the choosers
// and their dialogs, on a generated base of kind "G".
#include "collections/TForm1Sbornik.h"
#include "collections/TForm1SbornikUpkeep.h"
#include "collections/ui/TAddNewSbornikDialog1.h"
#include "collections/ui/TInputNormaDialog1.h"
#include "collections/ui/TSelectSbornikDialog1.h"
#include "collections/ui/TSelectTableDialog1.h"
#include "contents/ContentsKeys.h"
#include "core/ClGetKod.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/grid/ui/GridView.h"
#include "support/BaseSnapshot.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"
#include "tools/BaseGenerator.h"

#include "GeneratedChooserBase.h"
#include "TypeKeys.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

using testing_support::TempDir;
using Key = TForm1SbornikUpkeep::Key;

namespace {

// Works the upkeep commands of the choosers on a fresh generated base and checks the result twice:
// in the dialog and in the DBF files behind it. The helpers split the work: keyOf turns a typed
// code into its stored key, rowsOf reads the rows of that key from disk, and answerNew queues the
// reply to the next entry dialog. A reply has to be queued before the button or action that opens
// the dialog, because the click runs it to its end. Counts are compared with a value taken at the
// start, since the generated base already holds collections and tables.
class Dialogs : public ::testing::Test, public GeneratedChooserBase {
protected:
    Dialogs() : GeneratedChooserBase('G') {}

    // Rows of a key in a table of the base, by ROST.
    std::map<QByteArray, QString> rowsOf(const char* relative, const Key& key) const
    {
        // Keyed by ROST, so size() tells how many rows a name takes, and begin() is the row with
        // the lowest ROST. Two rows with the same ROST would count once.
        std::map<QByteArray, QString> rows;
        // A cursor of its own, opened anew at each call, so the answer comes from the file and not
        // from what a chooser has in memory.
        dbf::Table t;
        t.SetTableName(base + u'/' + QLatin1StringView(relative));
        t.Open();
        // TIP must match exactly, SBOR and TABL after chopBlanks, so padding makes no difference.
        // An empty TABL in the key accepts the rows of the whole collection. The text is decoded
        // as Ansi if the table has NAIM_W, otherwise as Oem.
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("TIP").AsString() == key.TIP &&
                kniga::chopBlanks(t.FieldByName("SBOR").AsString()) == kniga::chopBlanks(key.SBOR) &&
                (key.TABL.isEmpty() ||
                 kniga::chopBlanks(t.FieldByName("TABL").AsString()) == kniga::chopBlanks(key.TABL)))
                rows[t.FieldByName("ROST").AsString()] = TForm1SbornikUpkeep::NameField(t).AsText(
                    t.FindField("NAIM_W") ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem);
        return rows;
    }
    Key keyOf(const QString& code)
    {
        Key k;
        // The program's own parser makes the key, so it has the same form as the stored fields.
        // For a plain collection code the tests leave TABL out when they search.
        TForm1Sbornik(form).ParseKodSbornika(code, k.TIP, k.SBOR, k.TABL, QString());
        return k;
    }
    // Scripts the next new-collection-or-table dialog: code, name, then "Принять".
    void answerNew(const QString& code, const QString& name,
                   const std::function<void(TAddNewSbornikDialog1&)>& more = {})
    {
        // Captured by value: the handler runs after this helper has returned, when its reference
        // parameters may be gone.
        ui.dialogs.expect("TAddNewSbornikDialog1", [=](QDialog& d) {
            auto& dialog = static_cast<TAddNewSbornikDialog1&>(d);
            // A null code leaves the box as the dialog filled it; an empty but non-null string
            // would clear it.
            if (!code.isNull())
                dialog.KodSbornikEdit1->setText(code);
            dialog.Memo1->setPlainText(name);
            // The extra step runs after both boxes are filled and before the add button, so it can
            // still change what is submitted.
            if (more)
                more(dialog);
            dialog.AddButton1->click();
            return dialog.result();
        });
    }
};

TEST_F(Dialogs, TheNewCollectionDialogRefusesBadInputAndStays)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    // Each case has one fault, with the other box valid, so the warning can be tied to its cause.
    // Blanks alone count as no code, and blanks around a line break as no name. Е4-5 and Е1234567
    // are refused for their form, while Е02 is well formed and fails because the base already has
    // it.
    const struct {
        const char16_t* code;
        const char16_t* name;
        const char* warning;
    } cases[] = {
        {u"  ", u"Имя", "Не введен шифр!"},     {u"Е45", u" \n ", "Не введено наименование!"},
        {u"Е4-5", u"Имя", "задан неправильно"}, {u"Е1234567", u"Имя", "задан неправильно"},
        {u"Е02", u"Имя", "уже существует"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        // A new dialog for each case, so that no text or result carries over from the one before.
        TAddNewSbornikDialog1 dialog(form);
        dialog.SetMode("G", state.Install.PathNB, 0, 0);
        ASSERT_TRUE(dialog.FormActivate());
        EXPECT_EQ(dialog.windowTitle(), "Создание нового сборника");
        dialog.KodSbornikEdit1->setText(QString::fromUtf16(c.code));
        dialog.Memo1->setPlainText(QString::fromUtf16(c.name));
        ui.messages.expect(QString::fromUtf8(c.warning));
        dialog.AddButton1Click();
        EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
        // Nothing left pending means the expected warning really was shown.
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    TAddNewSbornikDialog1 dialog(form);
    dialog.SetMode("G", state.Install.PathNB, 0, 0);
    ASSERT_TRUE(dialog.FormActivate());
    // The Latin t typed on the keyboard becomes Cyrillic Е, giving Е45, a code the base does not
    // have yet.
    typeKeys(dialog.KodSbornikEdit1, QStringLiteral("t45"));
    EXPECT_EQ(dialog.KodSbornikEdit1->text(), "Е45");
    dialog.Memo1->setPlainText(QStringLiteral("  Новый\r\nсборник  "));
    dialog.AddButton1Click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const TAddNewSbornikDialog1::Values v = dialog.GetValues();
    // The outer blanks are cut and the line break is dropped without a blank in its place, so the
    // two words run together.
    EXPECT_EQ(v.Name, "Новыйсборник");
    EXPECT_EQ(v.TIP + v.SBOR, keyOf(QStringLiteral("Е45")).TIP + keyOf(QStringLiteral("Е45")).SBOR);
}

TEST_F(Dialogs, TheTableDialogTakesItsUnitFromTheUnitTables)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    // The code is the power of ten of the multiplier: 1000 gives 3 and 100000 gives 5. An empty
    // text stands for one unit and gives 0.
    for (const auto& [text, kod] : std::vector<std::pair<QString, QString>>{{"", "0"}, {"1000", "3"}, {"100000", "5"}})
        EXPECT_EQ(TAddNewSbornikDialog1::GetKratnostKod(text), kod);
    TAddNewSbornikDialog1 dialog(form);
    // The last two arguments choose the task: 1, 1 edits a table here, while 0, 0 above created a
    // collection. Mode and values are both set before FormActivate, which fills the boxes from
    // them.
    dialog.SetMode("G", state.Install.PathNB, 1, 1);
    dialog.SetTableValues(QStringLiteral("Е01-01-001"), QStringLiteral("Имя"), QStringLiteral("3"), {}, {});
    ASSERT_TRUE(dialog.FormActivate());
    EXPECT_EQ(dialog.windowTitle(), "Редактирование таблицы");
    EXPECT_FALSE(dialog.KodSbornikEdit1->isEnabled());
    // The multiplier code 3 passed in above is shown as 1000.
    EXPECT_EQ(dialog.KratnostComboBox1->currentText(), "1000");
    ASSERT_GT(dialog.IzmeritelComboBox1->count(), 0);
    dialog.IzmeritelComboBox1->setCurrentIndex(dialog.IzmeritelComboBox1->count() - 1);
    // Index 2 is the multiplier 100, so the unit text starts with "100 " and KEI_0 comes back as
    // 2.
    dialog.KratnostComboBox1->setCurrentIndex(2);
    EXPECT_TRUE(dialog.EdIzmEdit1->text().startsWith("100 " + dialog.IzmeritelComboBox1->currentText()));
    dialog.reject();
    // The values are still readable after reject(), so a caller has to look at the result before
    // using them.
    const TAddNewSbornikDialog1::Values v = dialog.GetValues();
    EXPECT_EQ(v.KEI, "!");
    EXPECT_EQ(v.KEI_0, "2");
    EXPECT_FALSE(v.KEI_1.isEmpty());
    EXPECT_FALSE(v.KEI_2.isEmpty());

    // A units table that cannot be opened closes the dialog.
    QFile::remove(base + "/ei_2.dbf");
    // Made after the units file was removed, so its activation meets the missing table.
    // FormActivate then returns false and the result is Rejected.
    TAddNewSbornikDialog1 broken(form);
    broken.SetMode("G", state.Install.PathNB, 1, 0);
    ui.messages.expect("не найден");
    EXPECT_FALSE(broken.FormActivate());
    EXPECT_EQ(broken.result(), int(QDialog::Rejected));
}

TEST_F(Dialogs, TheCollectionChooserAddsRenamesAndDeletesCollections)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    TSelectSbornikDialog1 chooser(form);
    chooser.FormActivate();
    // Add: the new collection is selected in the book built again.
    answerNew(QStringLiteral("Е45"), QStringLiteral("Новый сборник"));
    chooser.AddSbornikButton1->click();
    EXPECT_EQ(chooser.Kniga.GetSelectedKod(), "Е45");
    EXPECT_TRUE(chooser.ContentsChanged);
    const Key key = keyOf(QStringLiteral("Е45"));
    // A short name fits in one row, so exactly one row of the new key is expected.
    ASSERT_EQ(rowsOf("ZEN/n_knig.dbf", {key.TIP, key.SBOR, {}}).size(), 1u);

    // Rename: typed into the name box, stored and shown in the node.
    const int changes = state.ChangeCount;
    chooser.Memo1->setFocus();
    // With the whole text selected the first key replaces the old name, so the box ends up with
    // just the typed word.
    chooser.Memo1->selectAll();
    typeKeys(chooser.Memo1, QStringLiteral("Другое"));
    EXPECT_EQ(rowsOf("ZEN/n_knig.dbf", {key.TIP, key.SBOR, {}}).begin()->second.trimmed(), "Другое");
    EXPECT_EQ(chooser.Kniga.GetSelectedNaim(), "Другое");
    // The name is stored at each keystroke: Другое has six letters, so the counter rises by 6.
    EXPECT_EQ(state.ChangeCount, changes + 6);
    chooser.Memo1->setPlainText(QStringLiteral("Другое"));
    EXPECT_EQ(state.ChangeCount, changes + 6) << "the same text is not written again";

    // Delete: "No" to the second question keeps it, "Yes" twice deletes it.
    ui.messages.expect("Удалить сборник Е45?", ui::MsgResult::Yes);
    ui.messages.expect("Вы уверены", ui::MsgResult::No);
    chooser.DeleteSbornikButton1->click();
    // The first Yes alone deletes nothing; the row is still in the file.
    EXPECT_EQ(rowsOf("ZEN/n_knig.dbf", {key.TIP, key.SBOR, {}}).size(), 1u);
    // Set just before the real deletion, so it does not swallow stray boxes in the steps above.
    ui.messages.onUnexpected = [](const QString&) {}; // tables of the list the base lacks
    ui.messages.expect("Удалить сборник Е45?", ui::MsgResult::Yes);
    ui.messages.expect("Вы уверены", ui::MsgResult::Yes);
    chooser.DeleteSbornikButton1->click();
    EXPECT_TRUE(rowsOf("ZEN/n_knig.dbf", {key.TIP, key.SBOR, {}}).empty());
    EXPECT_TRUE(rowsOf("ZEN/n_tabl.dbf", {key.TIP, key.SBOR, {}}).empty());
    EXPECT_NE(chooser.Kniga.GetSelectedKod(), "Е45");
}

// Choosing only (another base's collections): Ins, Del and the name box
// write nothing, and the add and delete commands are not offered.
TEST_F(Dialogs, TheChooseOnlyCollectionChooserWritesNothing)
{
    TSelectSbornikDialog1 chooser(form);
    chooser.SetChooseOnly(true);
    chooser.FormActivate();
    // Without a selected collection the delete key would have nothing to act on, and an unchanged
    // base would prove little.
    ASSERT_TRUE(chooser.Kniga.IsSelectedSbornik() || chooser.Kniga.IsSelectedTable());
    // Taken after activation, so that just the commands below are measured.
    const testing_support::BaseSnapshot before = testing_support::BaseSnapshot::Take(base);
    // isHidden() tells an explicit hide even though the dialog is not on screen; isVisible() would
    // be false for each button in that case.
    EXPECT_TRUE(chooser.AddSbornikButton1->isHidden());
    EXPECT_TRUE(chooser.DeleteSbornikButton1->isHidden());
    EXPECT_TRUE(chooser.TableButton1->isHidden()) << "the table chooser edits tables";
    EXPECT_FALSE(chooser.DeleteSbornikItem1->isEnabled());
    EXPECT_TRUE(chooser.Memo1->isReadOnly());
    for (const int k : {int(Qt::Key_Insert), int(Qt::Key_Delete), int(Qt::Key_F4)}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(chooser.KnigaTreeView1, &press);
    }
    // The handlers are called directly, since a hidden button does not stop a key or another
    // command from reaching them. No dialog reply is queued, so none may open.
    chooser.AddSbornikButton1Click();
    chooser.DeleteSbornikButton1Click();
    chooser.TableButton1Click(); // would show the table chooser
    // Read-only stops the user but not setPlainText, so the text does change and whatever listens
    // to it must itself refuse to store it.
    chooser.Memo1->setPlainText(QStringLiteral("Другое"));
    EXPECT_TRUE(testing_support::CompareSnapshots(before, testing_support::BaseSnapshot::Take(base)).empty());
    EXPECT_FALSE(chooser.ContentsChanged);
}

TEST_F(Dialogs, TheTableChooserAddsEditsCopiesPastesAndDeletesTables)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    TSelectTableDialog1 tables(form);
    const Key collection = keyOf(QStringLiteral("Е01"));
    // Tells the chooser which base and collection to list, so it comes before FormActivate.
    tables.SetParams('G', state.Install.PathNB, collection.TIP, collection.SBOR);
    tables.FormActivate();
    const int before = tables.Tables.RowCount();
    ASSERT_GT(before, 0);
    // There is nothing to paste until a table has been copied.
    EXPECT_FALSE(tables.PasteItem1->isEnabled());

    // Add.
    answerNew(QStringLiteral("Е01-09-099"), QString(101, u'н'));
    tables.AddTableButton1->click();
    EXPECT_TRUE(tables.Modified);
    ASSERT_EQ(tables.Tables.RowCount(), before + 1);
    const int row = grid::CurrentRow(*tables.DBGrid1);
    QByteArray tip, sbor, tabl;
    // The key is taken from the current grid row, which must be the added table, and is used again
    // after the edit.
    ASSERT_TRUE(tables.Tables.KeyOfRow(row, tip, sbor, tabl));
    EXPECT_EQ(tables.Tables.NameOfRow(row), QString(101, u'н'));
    const Key added{tip, sbor, tabl};
    // A name of 101 letters does not fit in one row, so it is split over two rows with different
    // ROST values.
    EXPECT_EQ(rowsOf("ZEN/n_tabl.dbf", added).size(), 2u);

    // Edit: the name again, the code box disabled.
    ui.dialogs.expect("TAddNewSbornikDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TAddNewSbornikDialog1&>(d);
        // The code cannot be changed while editing, so the key noted above still finds the table
        // afterwards.
        EXPECT_FALSE(dialog.KodSbornikEdit1->isEnabled());
        EXPECT_EQ(dialog.Memo1->toPlainText(), QString(101, u'н'));
        dialog.Memo1->setPlainText(QStringLiteral("Исправленная"));
        dialog.AddButton1->click();
        return dialog.result();
    });
    tables.EditTableButton1->click();
    // The shorter name needs one row. The second row of the old name must be gone, or its text
    // would be read as a continuation.
    EXPECT_EQ(rowsOf("ZEN/n_tabl.dbf", added).size(), 1u);
    EXPECT_EQ(tables.Tables.NameOfRow(grid::CurrentRow(*tables.DBGrid1)), "Исправленная");

    // Copy, paste onto an existing code (refused), then onto a new one.
    tables.CopyItem1->trigger();
    EXPECT_TRUE(tables.PasteItem1->isEnabled());
    // Only queues the code to be typed; the dialog runs when the paste action is triggered after
    // it.
    auto paste = [this](const QString& code) {
        ui.dialogs.expect("TInputNormaDialog1", [code](QDialog& d) {
            auto& dialog = static_cast<TInputNormaDialog1&>(d);
            EXPECT_EQ(dialog.windowTitle(), "Создание новой таблицы");
            dialog.Kod_Edit1->setText(code);
            dialog.OkButton1->click();
            return dialog.result();
        });
    };
    paste(QStringLiteral("Е01-09-099"));
    ui.messages.expect("уже существует");
    tables.PasteItem1->trigger();
    // The refused paste adds nothing, so the count is still the one reached by the first addition.
    EXPECT_EQ(tables.Tables.RowCount(), before + 1);
    paste(QStringLiteral("Е01-09-098"));
    tables.PasteItem1->trigger();
    EXPECT_EQ(tables.Tables.RowCount(), before + 2);
    // After a paste the copied code moves on to the new table, so a further paste would start from
    // Е01-09-098.
    EXPECT_EQ(tables.CopyKod, "Е01-09-098");
    EXPECT_EQ(tables.Tables.NameOfRow(grid::CurrentRow(*tables.DBGrid1)), "Исправленная");

    // Delete the current one after two questions.
    ui.messages.onUnexpected = [](const QString&) {};
    // The question names the pasted table, which shows that the paste left it as the current row.
    ui.messages.expect("Удалить таблицу Е01-09-098?", ui::MsgResult::Yes);
    ui.messages.expect("Вы уверены", ui::MsgResult::Yes);
    tables.DeleteTableButton1->click();
    // One added and one pasted make before + 2; deleting the pasted one leaves before + 1.
    EXPECT_EQ(tables.Tables.RowCount(), before + 1);
    tables.reject();
}

TEST_F(Dialogs, TheCodeDialogRefusesMalformedCodesAndExistingRates)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    // The positions table is opened through the state, as the duplicate check looks codes up in
    // the open base.
    state.Base.SetFolders(state.Install.PathNB, state.Install.PathNB);
    OpenBase::Options o;
    o.index = QStringLiteral("TSTPR_IND");
    ASSERT_TRUE(state.O_POZ_Table2.Open(o));
    QString existing;
    {
        dbf::Table& t = *state.O_POZ_Table2;
        t.First();
        // The code is put together from the first stored record, so it is certain to exist
        // whatever the generator wrote.
        ClGetKod::Parts parts{t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                              t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()};
        ASSERT_TRUE(ClGetKod(*state.CommonDll, "G").MakeKod(parts, 'G', existing));
    }
    // The duplicate check of the open base's look-ups, its box under the dialog's caption.
    const auto duplicateChecks = [this] {
        // Goes through the boxes shown so far at each call, so later calls can prove that no
        // further duplicate box appeared.
        QStringList boxes;
        for (const ui::MessageRequest& r : ui.messages.shown())
            if (r.text.contains(QStringLiteral("уже существует в нормативной базе")))
                boxes << r.caption;
        return boxes;
    };
    TInputNormaDialog1 dialog(form);
    // The last argument tells the two uses apart: false asks for a rate code, true for a table
    // code.
    PrepareInputNormaDialog(dialog, existing, "G", false);
    EXPECT_EQ(dialog.windowTitle(), "Ввод новой расценки");
    // The button belongs to rate entry and is hidden again once the dialog is prepared for a
    // table.
    EXPECT_FALSE(dialog.EmkostiSpeedButton1->isHidden());
    ui.messages.expect("уже существует в нормативной базе");
    dialog.OkButton1->click();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(duplicateChecks(), QStringList{QStringLiteral("Ввод новой расценки")});
    EXPECT_TRUE(ui.messages.shown().back().text.contains(existing));
    // A malformed rate code is named; a malformed table code keeps the dialog open quietly.
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // One dialog serves both modes, so each preparation must replace the caption, code and
        // buttons of the one before.
        PrepareInputNormaDialog(dialog, QStringLiteral("Е01-"), "G", mode == 1);
        if (mode == 0)
            ui.messages.expect("Код ресурса Е01- задан неправильно!");
        dialog.OkButton1->click();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    // The last box still carries the rate caption: table mode ran second and showed none.
    EXPECT_EQ(ui.messages.shown().back().caption, "Ввод новой расценки");
    EXPECT_TRUE(dialog.EmkostiSpeedButton1->isHidden());
    // The blanks around the code are cut before the check, and the code read back below has none.
    PrepareInputNormaDialog(dialog, QStringLiteral(" Е01-09-098 "), "G", true);
    dialog.OkButton1->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // The one box counted is from the rate entry above.
    EXPECT_EQ(duplicateChecks().size(), 1) << "a table code is not checked for a duplicate";
    QString kod;
    PositionKey key;
    ReadInputNormaDialog(dialog, kod, key);
    EXPECT_EQ(kod, "Е01-09-098");
    EXPECT_EQ(key.tip, CodePage::toOem(u"Е"));
    // Closes the tables opened through the state while the form that owns it is still alive.
    state.Base.CloseAll();
}

} // namespace
