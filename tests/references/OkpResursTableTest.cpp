// The resources by product code on demo base M with a small RESURSY0.DBF, its
// classifier and units planted: the working copy cleaned, the position's list
// added once a code, the cells stored in their packed forms, Save over the
// base's table as one undo step (each write failed in turn leaves it), Cancel
// back to the table as it was, and the re-sort in the order of TSTPO_IND.

#include "references/OkpResursTable.h"

#include "copypaste/TForm1ProductCodes.h"
#include "core/AlwaysReadOnly.h"
#include "core/ClGetKod.h"
#include "core/DeclaredTable.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/CopyPasteState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "references/Scripts.h"
#include "references/ui/TfEditRes.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/TestUi.h"
#include "support/WindowInput.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace testing_support;
using Column = OkpResursTable::Column;

namespace {

// One row of the resource table as a test compares it: the text fields decoded, the packed ones as
// raw bytes.
struct Stored {
    QString norm, okp, naim, edIzm, rash;
    QByteArray kodOkp, rashPacked, kei;
};

// Fixture that replaces the classifier, the units and the resource table of the demo base with
// small known ones. The editor works on a copy, so tests compare what it shows with what stands in
// the file at path.
class OkpResurs : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('M');
        base = QFileInfo(state().Base.BaseFile(u"nb.ini").str()).absolutePath();
        dop = root + QStringLiteral("/dop-test");
        QDir().mkpath(dop);
        // Three units, the middle one without a text: the editor's list has to skip it and still
        // pair "м" with its own code, 12 18, not with the one before.
        core_test::makeDeclaredTable(dop + QStringLiteral("/EI2.DBF"), schema::TableId::Ei2,
                                     {{{"ED_IZ", core_test::oem(QStringLiteral("шт"))}, {"KEI", "\x12\x16"}},
                                      {{"ED_IZ", ""}, {"KEI", "\x12\x17"}},
                                      {{"ED_IZ", core_test::oem(QStringLiteral("м"))}, {"KEI", "\x12\x18"}}},
                                     true, QStringLiteral("M"));
        // Both tables are closed before their files are removed and made anew, as an open table
        // would go on working with the old file.
        state().OKP_Table.Close();
        state().MtsnTable.Close();
        QFile::remove(base + QStringLiteral("/okp0000.dbf"));
        // "5550000000" packed: 55 50 00 00 00 -> AA A5 55 55 55.
        core_test::makeDeclaredTable(
            base + QStringLiteral("/okp0000.dbf"), schema::TableId::Okp0000,
            {{{"KOD_OKP", "\xAA\xA5\x55\x55\x55"}, {"NAIM", core_test::oem(QStringLiteral("Задвижка"))}}}, true,
            QStringLiteral("M"));
        // Two rows are real and three are there for the clean-up: the placeholder, a name that
        // begins with a blank and an empty name. Е3.1-3-8 comes first on disk, so record order and
        // norm order differ and a test can tell them apart.
        plantRows({{u"Е3.1-3-8", "2222222222", u"Кабель"},
                   {u"Е3.1-3-7", "1234567890", u"#Труба стальная"},
                   {u"Е3.1-3-7", "", u"<...введите значение...>"},
                   {u"Е3.1-3-7", "", u" пробел впереди"},
                   {u"Е3.1-3-7", "", u""}});
    }
    MainWindowState& state() { return part<MainWindowState>(); }
    ClGetKod::Parts split(const QString& code)
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(*state().CommonDll, QStringLiteral("M")).SplitKod(code, 'M', false, p))
            << code.toStdString();
        return p;
    }
    struct Plant {
        const char16_t* norm;
        const char* okp;
        const char16_t* naim;
    };
    // Makes the table anew from a norm, a product code and a name for each row. The key parts come
    // from splitting the norm code; the packed product code, consumption and unit stay empty until
    // the editor stores them. It also sets path, which every later comparison reads.
    void plantRows(const QList<Plant>& rows)
    {
        QList<core_test::Row> out;
        for (const Plant& r : rows) {
            const ClGetKod::Parts p = split(QString::fromUtf16(r.norm));
            out << core_test::Row{{"NORM", core_test::oem(QString::fromUtf16(r.norm))},
                                  {"TIP", p.tip},
                                  {"SBOR", p.sbor},
                                  {"TABL", p.tabl},
                                  {"POZ", p.poz},
                                  {"OKP_", r.okp},
                                  {"NAIM", core_test::oem(QString::fromUtf16(r.naim))}};
        }
        path = base + QStringLiteral("/Resursy0.dbf");
        QFile::remove(path);
        core_test::makeDeclaredTable(path, schema::TableId::Resursy0, out, true, QStringLiteral("M"));
    }
    // The rows of a table in record order, read apart from the editor.
    static QList<Stored> read(const QString& file)
    {
        // A table object of its own sees what is in the file and not what an editor holds unsaved.
        // No index is chosen, so the rows come in record order.
        dbf::Table t;
        t.SetTableName(file);
        t.Open();
        QList<Stored> out;
        for (t.First(); !t.Eof(); t.Next())
            out << Stored{t.FieldByName("NORM").AsText(),   t.FieldByName("OKP_").AsText(),
                          t.FieldByName("NAIM").AsText(),   t.FieldByName("ED_IZ").AsText(),
                          t.FieldByName("RASH_").AsText(),  t.FieldByName("KOD_OKP").AsString(),
                          t.FieldByName("RASH").AsString(), t.FieldByName("KEI").AsString()};
        return out;
    }
    static QStringList names(const QList<Stored>& rows)
    {
        QStringList out;
        for (const Stored& s : rows)
            out << s.naim;
        return out;
    }
    std::unique_ptr<OkpResursTable> prepared()
    {
        // A failed Prepare is noted, yet the editor is still handed back, and the test goes on
        // with it.
        auto t = std::make_unique<OkpResursTable>(*state().CommonDll, u'M');
        EXPECT_TRUE(t->Prepare(base, dop));
        return t;
    }

    QString base, dop, path;
};

} // namespace

TEST_F(OkpResurs, TheWorkingCopyIsCleanedAndTheTableLeftAsItWas)
{
    const QByteArray before = readFile(path);
    auto t = prepared();
    // The clean-up touches only the working copy: the base's file keeps its bytes, and the editor
    // does not count the clean-up as a change to be saved.
    EXPECT_EQ(readFile(path), before);
    EXPECT_FALSE(t->Changed());
    ASSERT_EQ(t->Norms().size(), 2);
    EXPECT_EQ(t->Norms()[0].Text(), QStringLiteral("Е3.1-3-7")) << "in TIP, SBOR, TABL, POZ order";
    EXPECT_EQ(t->Norms()[1].Text(), QStringLiteral("Е3.1-3-8"));
    const QList<quint32> rows = t->Rows(t->Norms()[0].norm);
    // Of the four rows of Е3.1-3-7 only the tube is left, and its name has lost the "#".
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(t->Text(rows[0], Column::Naim), QStringLiteral("Труба стальная"));
    EXPECT_EQ(t->Units(), (QStringList{QStringLiteral("шт"), QStringLiteral("м")})) << "an empty unit skipped";
    // The search ignores the case of the first letter. "Е3.1-3" is the beginning of a norm, so it
    // is found with prefix set and gives -1 without it.
    const struct {
        const char* text;
        bool prefix;
        int found;
    } finds[] = {{"е3.1-3", true, 0}, {"Е3.1-3-8", false, 1}, {"Е3.1-3", false, -1}, {"Е9", true, -1}};
    for (const auto& f : finds)
        EXPECT_EQ(t->FindNorm(QString::fromUtf8(f.text), f.prefix), f.found) << f.text;
}

TEST_F(OkpResurs, TheListAddsTheCodesNotThereOnceAndTheirPackedForms)
{
    auto t = prepared();
    const QList<OkpResursTable::Item> list = {{QStringLiteral("1234567890"), QStringLiteral("шт"), QStringLiteral("2")},
                                              {QStringLiteral("555"), QStringLiteral("М"), QStringLiteral("1.5")},
                                              {QStringLiteral("555"), QStringLiteral("М"), QStringLiteral("1.5")}};
    // Of the three items one is added: 1234567890 is already in the norm, and the second 555
    // repeats the first.
    EXPECT_EQ(t->AddList(QStringLiteral("Е3.1-3-7"), list, true), 1);
    EXPECT_TRUE(t->Changed());
    const QList<quint32> rows = t->Rows(t->Norms()[0].norm);
    ASSERT_EQ(rows.size(), 2);
    // A short code is filled up with zeros on the right to ten digits. That full code finds the
    // classifier's entry, whose name comes in marked with "#".
    EXPECT_EQ(t->Text(rows[1], Column::Kod), QStringLiteral("5550000000"));
    EXPECT_EQ(t->Text(rows[1], Column::Naim), QStringLiteral("#Задвижка"));
    // A norm without rows takes the whole list, a code repeated too.
    EXPECT_EQ(t->AddList(QStringLiteral("Е3.1-3-9"), list, false), 3);
    EXPECT_EQ(t->Rows(CodePage::toOem(u"Е3.1-3-9")).size(), 3);
    ASSERT_TRUE(t->Save(*form));
    // Two rows kept, one added to Е3.1-3-7 and three to Е3.1-3-9 make six; the one without a name
    // is dropped on Save, which leaves five.
    const QList<Stored> saved = read(path);
    // 1234567890 is not in the classifier: its row of Е3.1-3-9 has no name and goes.
    ASSERT_EQ(saved.size(), 5);
    // Added rows follow the old ones on disk, so index 2 is the first of them, after the cable and
    // the tube.
    const Stored& s = saved[2];
    EXPECT_EQ(s.norm, QStringLiteral("Е3.1-3-7"));
    EXPECT_EQ(s.naim, QStringLiteral("Задвижка")) << "the mark taken off by the clean-up";
    // Fourteen digits 55500000000000; "1.5" and nine blanks: 1. 5_ __ __ __ __.
    EXPECT_EQ(s.kodOkp, QByteArray("\xAA\xA5\x55\x55\x55\x55\x55"));
    EXPECT_EQ(s.rashPacked, QByteArray("\x64\xA1\x11\x11\x11\x11"));
    EXPECT_EQ(s.rash, QStringLiteral("1.5"));
    EXPECT_EQ(s.edIzm, QStringLiteral("М")) << "a row from the list keeps its unit text";
    // The unit's code is found although the list wrote a capital "М" and the units table has a
    // small one.
    EXPECT_EQ(s.kei, QByteArray("\x12\x18"));
    EXPECT_EQ(saved[1].naim, QStringLiteral("Труба стальная"));
    for (int i : {3, 4}) {
        EXPECT_EQ(saved[i].norm, QStringLiteral("Е3.1-3-9")) << i;
        EXPECT_EQ(saved[i].okp, QStringLiteral("5550000000")) << i;
    }
}

TEST_F(OkpResurs, CellsAreStoredInTheirPackedForms)
{
    auto t = prepared();
    const quint32 rec = t->Rows(t->Norms()[1].norm).front();
    // The code is shown with ten digits but packed with fourteen: "123" becomes 12300000000000,
    // that is 67 85 and then 55 to the end, each digit taking a half-byte of its value plus 5.
    t->StoreCell(rec, Column::Kod, QStringLiteral("123"));
    // An empty consumption is stored as "---" and not as blanks, so its packed form begins with
    // the half-bytes of three dashes, 33 3, before the 1s of the blanks.
    t->StoreCell(rec, Column::Rash, QString());
    t->StoreUnit(rec, QStringLiteral("кг"));
    EXPECT_EQ(t->Text(rec, Column::Kod), QStringLiteral("1230000000"));
    EXPECT_EQ(t->Text(rec, Column::Rash), QStringLiteral("---"));
    EXPECT_EQ(t->Text(rec, Column::EdIzm), QStringLiteral("шт")) << "a unit not in the list: the first";
    // The unit is trimmed and matched without regard to case, and the cell then takes the spelling
    // of the units table.
    t->StoreUnit(rec, QStringLiteral(" М "));
    EXPECT_EQ(t->Text(rec, Column::EdIzm), QStringLiteral("м"));
    ASSERT_TRUE(t->Save(*form));
    // The first record on disk is the cable of Е3.1-3-8, although its norm is second in the
    // editor's list.
    const Stored s = read(path)[0];
    EXPECT_EQ(s.kodOkp, QByteArray("\x67\x85\x55\x55\x55\x55\x55")) << "12300000000000";
    EXPECT_EQ(s.rashPacked, QByteArray("\x33\x31\x11\x11\x11\x11")) << "\"---\"";
    EXPECT_EQ(s.kei, QByteArray("\x12\x18"));
}

TEST_F(OkpResurs, CancelGoesBackToTheCommitPointAndAddedRowsWithoutNamesGoOnSave)
{
    auto t = prepared();
    // Taken as a copy, since the list of norms changes under the steps that follow.
    const OkpResursTable::Norm norm = t->Norms()[1];
    const quint32 added = t->AddRow(norm);
    EXPECT_EQ(t->Text(added, Column::Naim), OkpResursTable::Placeholder());
    t->AddNorm(QStringLiteral("е3.1-3-20"));
    EXPECT_EQ(t->FindNorm(QStringLiteral("Е3.1-3-20"), false), 0) << "no parts: first";
    // The new norm went to the front and moved the others on by one, so index 2 is now Е3.1-3-8,
    // which was at 1; its first row is the cable.
    t->DeleteRow(t->Rows(t->Norms()[2].norm).front());
    // Read after three edits in the editor: they have not reached this file yet, and Cancel must
    // not bring them there.
    const QByteArray before = readFile(path);
    t->Cancel();
    EXPECT_FALSE(t->Changed());
    EXPECT_EQ(readFile(path), before) << "Cancel writes nothing";
    EXPECT_EQ(t->Norms().size(), 2);
    EXPECT_EQ(t->Rows(norm.norm).size(), 1);
    // The row is left with its placeholder name, so Save drops it and the file ends with the two
    // real rows only.
    t->AddRow(norm);
    ASSERT_TRUE(t->Save(*form));
    EXPECT_EQ(names(read(path)), (QStringList{QStringLiteral("Кабель"), QStringLiteral("Труба стальная")}));
}

TEST_F(OkpResurs, SaveIsOneUndoStepAndEachFailedWriteLeavesTheTable)
{
    part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    // The bytes from before the editor opens are what one undo has to bring back in full.
    const QByteArray before = readFile(path);
    auto t = prepared();
    t->StoreCell(t->Rows(t->Norms()[1].norm).front(), Column::Naim, QStringLiteral("Кабель медный"));
    ui.messages.onUnexpected = [](const QString&) {}; // the failure box of each failed run
    // No step after a failure is given, so the same editor is asked to save again each time. The
    // edit therefore has to outlive every failed Save for the last one to write it.
    failEachWrite([&] { return FileBytes{{path, readFile(path)}}; }, [&] { return t->Save(*form); });
    EXPECT_EQ(names(read(path)), (QStringList{QStringLiteral("Кабель медный"), QStringLiteral("Труба стальная")}));
    EXPECT_FALSE(t->Changed());
    undo.UndoItem1Click();
    EXPECT_EQ(readFile(path), before);
    dbf::stopChangeLog();
    part<CopyPasteState>().UndoState.Logs.clear();
    part<CopyPasteState>().UndoState.WalkLog.reset();
}

// A Save that fails at any write leaves the working copy as the user left
// it: the added row with its placeholder, the classifier's name with its
// "#"; the Save that succeeds takes both off the base's table and the copy.
TEST_F(OkpResurs, AFailedSaveLeavesTheWorkingCopyWithItsPlaceholdersAndMarks)
{
    auto t = prepared();
    const OkpResursTable::Norm norm = t->Norms()[0]; // Е3.1-3-7: Труба стальная
    t->AddRow(norm);
    ASSERT_EQ(t->AddList(QStringLiteral("Е3.1-3-7"),
                         {{QStringLiteral("555"), QStringLiteral("М"), QStringLiteral("1.5")}}, true),
              1);
    // Reads the working copy and not the file, as it is the copy that must come through a failed
    // Save unchanged.
    auto namesOf = [&] {
        QStringList out;
        for (quint32 rec : t->Rows(norm.norm))
            out << t->Text(rec, Column::Naim);
        return out;
    };
    const QStringList edited = namesOf();
    ASSERT_EQ(edited, (QStringList{QStringLiteral("Труба стальная"), OkpResursTable::Placeholder(),
                                   QStringLiteral("#Задвижка")}));
    ui.messages.onUnexpected = [](const QString&) {}; // the failure box of each failed run
    // The last callable runs after each failed Save: the placeholder row and the "#" are still
    // there, and the editor still counts as changed, so the user can try again.
    failEachWrite(
        [&] {
            return FileBytes{{path, readFile(path)}};
        },
        [&] { return t->Save(*form); },
        [&] {
            EXPECT_EQ(namesOf(), edited);
            EXPECT_TRUE(t->Changed());
        });
    // After the Save that succeeds the editor shows what was written: the row with the placeholder
    // is gone and the mark is off the name.
    EXPECT_EQ(namesOf(), (QStringList{QStringLiteral("Труба стальная"), QStringLiteral("Задвижка")}));
    EXPECT_FALSE(t->Changed());
    EXPECT_EQ(names(read(path)),
              (QStringList{QStringLiteral("Кабель"), QStringLiteral("Труба стальная"), QStringLiteral("Задвижка")}));
}

TEST_F(OkpResurs, TheResortWritesEveryRowInTagOrderAndLeavesNoOtherFile)
{
    plantRows(
        {{u"Е3.1-3-8", "2222222222", u"в"}, {u"Е3.1-3-7", "3333333333", u"б"}, {u"Е3.1-3-7", "1111111111", u"а"}});
    // KOD_OKP of the planted rows is empty: the order of equal norms is the table's.
    {
        auto t = prepared();
        // The packed codes are filled in through the editor, because the sort within one norm goes
        // by them: "а" has 1111111111 and must come before "б" with 3333333333.
        t->StoreCell(t->Rows(CodePage::toOem(u"Е3.1-3-7")).at(0), Column::Kod, QStringLiteral("3333333333"));
        t->StoreCell(t->Rows(CodePage::toOem(u"Е3.1-3-7")).at(1), Column::Kod, QStringLiteral("1111111111"));
        ASSERT_TRUE(t->Save(*form));
    }
    // The list is taken after the Save and compared after the re-sort, so a working file that the
    // sort left behind in the base's folder would show.
    const QStringList files = QDir(base).entryList(QDir::Files);
    // Called with the editor already destroyed by the end of the block above, so nothing else in
    // the test has the table in use.
    ASSERT_TRUE(OkpResursTable::Resort(*form, path, QStringLiteral("TSTPO_IND")));
    EXPECT_EQ(names(read(path)), (QStringList{QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")}));
    EXPECT_EQ(QDir(base).entryList(QDir::Files), files);
}

namespace {

// Adds the window itself: the command is run on a given position with the dialog scripted, and the
// closing task that re-sorts the table is kept where both the command and the closing of the base
// can use it.
class OkpResursWindow : public OkpResurs {
protected:
    void SetUp() override
    {
        OkpResurs::SetUp();
        // The editor's units are those of the dictionaries folder.
        QDir().mkpath(NativePath::fromStored(state().Install.PathDop).file(u"Dop").str());
        // QFile::copy does not overwrite, so the installation's units table has to go before the
        // planted one can take its place.
        QFile::remove(NativePath::fromStored(state().Install.PathDop).file(u"Dop\\Ei2.dbf").str());
        QFile::copy(dop + QStringLiteral("/EI2.DBF"),
                    NativePath::fromStored(state().Install.PathDop).file(u"Dop").str() + QStringLiteral("/EI2.DBF"));
        // The world owns the task, and the pointer only refers to it. The editor is handed this
        // same object, which is how a later CloseNormBase can know whether there is anything to
        // sort.
        closing = &world->provide<ClosingTasks>(std::make_unique<OkpResursClosing>(*form));
    }
    // The command on the position `code` with `list`; `steps` act on the window.
    void run(const QString& code, const QList<OkpResursTable::Item>& list, const std::function<void(TfEditRes&)>& steps)
    {
        PartOf<PositionState>(*form).Normativ.Kod = code;
        // The script is queued before the command, since the command shows the dialog modally and
        // returns only when it is closed.
        runner.expect(QStringLiteral("TfEditRes"), [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            QApplication::processEvents();
            steps(static_cast<TfEditRes&>(d));
            QApplication::processEvents();
            return d.result();
        });
        ResursOKP1Click(*form, view, *controls, list, *closing, nullptr);
    }
    static void editCell(TfEditRes& e, int row, int column, const QString& typed)
    {
        e.DBGrid2->setCurrentCell(row, column);
        // A double click opens the editor over the cell. The unit column, number 2, has the combo
        // box, while the other columns share the one line edit.
        doubleClickOn(e.DBGrid2->viewport(), e.DBGrid2->visualItemRect(e.DBGrid2->item(row, column)).center());
        QWidget* editor = column == 2 ? static_cast<QWidget*>(e.EDCB) : e.EditPole;
        ASSERT_TRUE(editor->isVisible());
        if (column == 2)
            e.EDCB->lineEdit()->selectAll();
        else
            e.EditPole->selectAll();
        // The old text is selected first, so the typed one replaces it and is not added to it.
        // Return then stores the cell.
        typeText(typed);
        pressKey(Qt::Key_Return);
    }
    // Declared before the reference to its runner: members are initialised in the order they are
    // declared, and runner is bound to a part of scripts.
    ScriptedRunner scripts;
    ui::ScriptedDialogs& runner = scripts.runner;
    OkpResursClosing* closing = nullptr;
};

} // namespace

TEST_F(OkpResursWindow, TheGridsListIsAddedAfterTheQuestionEditedInPlaceSavedAndResortedAtClosing)
{
    const QList<OkpResursTable::Item> list = {{QStringLiteral("555"), QStringLiteral("м"), QStringLiteral("2")},
                                              {QStringLiteral("7"), QStringLiteral("шт"), QStringLiteral("1")}};
    // The question names the norm and the number of items in the list. Yes adds them all; the
    // refusal is tested further below.
    ui.messages.expect(QStringLiteral("Код норматива Е3.1-3-9 не найден. добавить записи: 2 ?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Сохранить все изменения?"), ui::MsgResult::Yes);
    run(QStringLiteral("Е3.1-3-9"), list, [&](TfEditRes& e) {
        ASSERT_EQ(e.DBGrid1->rowCount(), 3);
        EXPECT_EQ(e.DBGrid1->item(e.CurrentNorm(), 0)->text(), QStringLiteral("Е3.1-3-9"));
        ASSERT_EQ(e.DBGrid2->rowCount(), 2);
        // 555 is in the classifier, so its name comes in with "#" on a yellow ground; 7 is not
        // there and gets the placeholder, which the user has to replace before saving.
        EXPECT_EQ(e.DBGrid2->item(0, 1)->text(), QStringLiteral("#Задвижка"));
        EXPECT_EQ(e.DBGrid2->item(0, 1)->background().color(), QColor(Qt::yellow));
        EXPECT_EQ(e.DBGrid2->item(1, 1)->text(), OkpResursTable::Placeholder());
        EXPECT_TRUE(e.SaveBB->isEnabled());
        editCell(e, 1, 1, QStringLiteral("Кран шаровой"));
        EXPECT_EQ(e.Memo1->toPlainText(), QStringLiteral("Кран шаровой"));
        editCell(e, 1, 3, QStringLiteral("1,5пx"));
        EXPECT_EQ(e.DBGrid2->item(1, 3)->text(), QStringLiteral("1.5П")) << "a comma a point, п capital, x dropped";
        // The letter is dropped and the two digits are filled up with zeros to ten.
        editCell(e, 1, 0, QStringLiteral("7a8"));
        EXPECT_EQ(e.DBGrid2->item(1, 0)->text(), QStringLiteral("7800000000"));
        editCell(e, 1, 2, QStringLiteral("кг"));
        EXPECT_EQ(e.DBGrid2->item(1, 2)->text(), QStringLiteral("шт")) << "not in the list: the first unit";
        clickOn(e.SaveBB);
        // With the changes saved the button goes grey, and leaving the window below asks nothing
        // more.
        EXPECT_FALSE(e.SaveBB->isEnabled());
        EXPECT_EQ(e.DBGrid2->item(0, 1)->text(), QStringLiteral("Задвижка"));
        clickOn(e.ExitSB);
    });
    EXPECT_EQ(ui.messages.pending(), 0);
    QList<Stored> rows = read(path);
    // Two planted rows and two added ones. The file is still in the order of adding, as Save does
    // not sort.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[3].naim, QStringLiteral("Кран шаровой"));
    EXPECT_EQ(rows[3].rash, QStringLiteral("1.5П"));
    EXPECT_EQ(rows[3].okp, QStringLiteral("7800000000"));
    EXPECT_EQ(rows[3].kodOkp, QByteArray("\xCD\x55\x55\x55\x55\x55\x55")) << "78000000000000";
    EXPECT_EQ(rows[3].kei, QByteArray("\x12\x16"));
    EXPECT_TRUE(state().MtsnTable.Active()) << "the window's dataset opened again";
    // The closing re-sorts: Е3.1-3-7 (the tube) before Е3.1-3-8, then Е3.1-3-9 by code (555, 78).
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    EXPECT_EQ(names(read(path)), (QStringList{QStringLiteral("Труба стальная"), QStringLiteral("Кабель"),
                                              QStringLiteral("Задвижка"), QStringLiteral("Кран шаровой")}));
}

TEST_F(OkpResursWindow, TheItemIsEnabledOnABaseOfKindMAndAClosingWithoutTheEditorDoesNotSort)
{
    EditingDialogs dialogs(*form, nullptr, {});
    TForm1ProductCodes(*form, view).SpravochnikiItem1Click(dialogs);
    EXPECT_TRUE(view.enabled.value(QStringLiteral("ResursOKP1")));
    // No editor was run in this test, so closing the base has no reason to sort and the file must
    // keep its bytes, with Е3.1-3-8 still in front.
    const QByteArray before = readFile(path);
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    EXPECT_EQ(readFile(path), before);
}

// Opened and left without a Save, or with a Save that failed, the editor
// leaves the base's table to the closing as it is: no re-sort, no undo step.
TEST_F(OkpResursWindow, AnEditorLeftWithoutASaveLeavesTheClosingNothingToSort)
{
    const QByteArray before = readFile(path);
    // Nothing was changed, so leaving asks no question, and the closing gets no order to sort.
    run(QStringLiteral("Е3.1-3-8"), {}, [&](TfEditRes& e) { clickOn(e.ExitSB); });
    EXPECT_TRUE(state().MtsnTable.Active());
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    EXPECT_EQ(readFile(path), before) << "Кабель (Е3.1-3-8) stays before the tube (Е3.1-3-7)";
}

// A working copy that cannot be cleaned (its first write fails) is one box;
// the window opens empty and the main window's dataset is read again.
TEST_F(OkpResursWindow, AWorkingCopyThatCannotBeCleanedIsOneBoxAndTheDatasetComesBack)
{
    const QByteArray before = readFile(path);
    ui.messages.expect(QStringLiteral("Ошибка при открытии базы!"));
    {
        // The faulty file system is declared before the scope that installs it, so on leaving the
        // block the scope ends first and takes it out while it still exists.
        dbf::FaultyFileSystem faulty;
        dbf::ScopedFileSystem scope(&faulty);
        // Armed for the first write, which here is the clean-up of the working copy. The fired()
        // check after the run proves that the fault was reached and that the box did not come from
        // something else.
        faulty.arm(dbf::FaultyFileSystem::Fault::Error, 1);
        EXPECT_NO_THROW(run(QStringLiteral("Е3.1-3-8"), {}, [&](TfEditRes& e) {
            EXPECT_EQ(e.DBGrid1->rowCount(), 0);
            clickOn(e.ExitSB);
        }));
        EXPECT_TRUE(faulty.fired());
    }
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(state().MtsnTable.Active()) << "the window's dataset opened again";
    EXPECT_EQ(readFile(path), before);
}

// On a base opened read-only the editor, which writes the base, is not offered.
TEST_F(OkpResursWindow, TheItemIsDisabledOnABaseOpenedReadOnly)
{
    // Both folders are read before Forget and given back after it, so that the base is set up
    // again with the read-only mode already switched on.
    const QString baseFolder = state().Base.BaseFolder().str(), dictFolder = state().Base.DictFolder().str();
    OpenBaseMode::SetAlwaysReadOnly(true);
    state().Base.Forget();
    state().Base.SetFolders(baseFolder, dictFolder);
    ASSERT_TRUE(state().Base.ReadOnly());
    ASSERT_TRUE(state().O_POZ_Table.Open());
    EditingDialogs dialogs(*form, nullptr, {});
    TForm1ProductCodes(*form, view).SpravochnikiItem1Click(dialogs);
    // The flag is static and outlives the test, so it is put back as soon as the command has run.
    OpenBaseMode::SetAlwaysReadOnly(false);
    EXPECT_FALSE(view.enabled.value(QStringLiteral("ResursOKP1")));
}

TEST_F(OkpResursWindow, TheListRefusedAddsNothingYetTheClosingAsks)
{
    const QByteArray before = readFile(path);
    ui.messages.expect(QStringLiteral("Код норматива Е3.1-3-9 не найден. добавить записи: 1 ?"), ui::MsgResult::No);
    // Refusing the list adds no rows, but the editor still counts as changed and asks on closing.
    // No here and Ok to the warning let it close with nothing written.
    ui.messages.expect(QStringLiteral("В файл были внесены изменения!"), ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Все последние изменения будут утеряны!"), ui::MsgResult::Ok);
    run(QStringLiteral("Е3.1-3-9"), {{QStringLiteral("555"), QStringLiteral("м"), QStringLiteral("2")}},
        [&](TfEditRes& e) {
            // Still the two planted norms: the refused code does not appear even as an empty one.
            EXPECT_EQ(e.DBGrid1->rowCount(), 2);
            pressKey(Qt::Key_Escape);
        });
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(readFile(path), before);
}

TEST_F(OkpResursWindow, ClosingWithChangesAsksAndNoTakesThemBackUnlessTheWarningIsCancelled)
{
    const QByteArray before = readFile(path);
    ui.messages.expect(QStringLiteral("Удалить в норме: \nЕ3.1-3-8 наименование: \nКабель"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("В файл были внесены изменения!\n             Сохранить?"), ui::MsgResult::No);
    // Cancelling the warning keeps the window open with the deletion still unsaved, so the next
    // attempt asks both questions again; only then does Ok let it go.
    ui.messages.expect(QStringLiteral("Все последние изменения будут утеряны!"), ui::MsgResult::Cancel);
    ui.messages.expect(QStringLiteral("В файл были внесены изменения!"), ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Все последние изменения будут утеряны!"), ui::MsgResult::Ok);
    run(QStringLiteral("Е3.1-3-8"), {}, [&](TfEditRes& e) {
        EXPECT_EQ(e.DBGrid1->item(e.CurrentNorm(), 0)->text(), QStringLiteral("Е3.1-3-8"));
        EXPECT_FALSE(e.SaveBB->isEnabled()) << "nothing added without a list";
        // The minus button deletes the current row, so one has to be chosen first.
        e.DBGrid2->setCurrentCell(0, 1);
        clickOn(e.MinusSB);
        EXPECT_EQ(e.DBGrid1->rowCount(), 1) << "the norm's only row gone";
        clickOn(e.ExitSB);
        EXPECT_TRUE(e.isVisible()) << "the warning cancelled";
        clickOn(e.ExitSB);
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(ui.messages.pending(), 0);
    // The deletion was made in the working copy alone, so giving it up leaves the file's bytes
    // untouched.
    EXPECT_EQ(readFile(path), before);
}

TEST_F(OkpResursWindow, TheSearchFieldGoesToANormAndOffersToAddOneThatIsNotThere)
{
    // Return on an unknown code asks whether to add it. The first answer keeps the list as it is,
    // the second adds the norm, and the third box is the one on leaving, where Yes saves.
    ui.messages.expect(QStringLiteral("Данного кода норматива нет в базе. Добавить?"), ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Данного кода норматива нет в базе. Добавить?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("В файл были внесены изменения!"), ui::MsgResult::Yes);
    run(QString(), {}, [&](TfEditRes& e) {
        // The position has no code here, so the window starts on the first norm.
        EXPECT_EQ(e.CurrentNorm(), 0);
        e.LE1->setFocus();
        typeText(QStringLiteral("е3.1-3-8"));
        EXPECT_EQ(e.CurrentNorm(), 1) << "as typed, upper-cased";
        e.LE1->clear();
        e.LE1->setFocus();
        // The search runs with each letter: "Е3.1-3-" moves to Е3.1-3-7, and the final 5 matches
        // nothing and leaves the row there. After No the field shows that norm's code.
        typeText(QStringLiteral("Е3.1-3-5"));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(e.LE1->text(), QStringLiteral("Е3.1-3-7"))
            << "No: the current norm, which \"Е3.1-3-\" found as it was typed";
        e.LE1->setFocus();
        e.LE1->setText(QStringLiteral("Е3.1-3-5"));
        pressKey(Qt::Key_Return);
        ASSERT_EQ(e.DBGrid1->rowCount(), 3);
        EXPECT_EQ(e.DBGrid1->item(e.CurrentNorm(), 0)->text(), QStringLiteral("Е3.1-3-5"));
        // The new norm has one row with the placeholder. Without a real name Save would drop it,
        // and Е3.1-3-5 would not reach the file.
        editCell(e, 0, 1, QStringLiteral("Муфта"));
        clickOn(e.ExitSB);
    });
    EXPECT_EQ(names(read(path)),
              (QStringList{QStringLiteral("Кабель"), QStringLiteral("Труба стальная"), QStringLiteral("Муфта")}));
}

TEST(OkpResursOfGrid, TheRowsAfterTheTitleWhoseCodeBeginsWithOGiveCodeUnitAndConsumption)
{
    QTableWidget grid(4, 4);
    // Column 0 holds the code, 2 the consumption and 3 the unit. The title "Обоснование" begins
    // with "О" as well, so it has to be passed over for its place in the first row and not for its
    // letter.
    const QStringList rows[] = {
        {QStringLiteral("Обоснование"), QString(), QStringLiteral("Расход"), QString()},
        {QStringLiteral("О1234567890"), QStringLiteral("Насос"), QStringLiteral("2"), QStringLiteral("шт")},
        {QStringLiteral("С101-0001"), QStringLiteral("Песок"), QStringLiteral("3"), QStringLiteral("м3")},
        {QStringLiteral("о555"), QString(), QStringLiteral("1.5"), QStringLiteral("м")}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            grid.setItem(r, c, new QTableWidgetItem(rows[r][c]));
    const QList<OkpResursTable::Item> list = OkpResursOfGrid(grid);
    // A small "о" counts too, and the letter is cut off the code: "о555" gives 555, while the "С"
    // row is left out.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].kod, QStringLiteral("1234567890"));
    EXPECT_EQ(list[0].edIzm, QStringLiteral("шт"));
    EXPECT_EQ(list[0].rash, QStringLiteral("2"));
    EXPECT_EQ(list[1].kod, QStringLiteral("555"));
    EXPECT_EQ(list[1].rash, QStringLiteral("1.5"));
}
