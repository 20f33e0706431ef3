// The table of the correspondence editor on demo base G against a copy of it
// as the source base, from which two materials are removed: the columns of
// a record (codes, names, units, coefficient, status, editor, date) with
// their marks, the five orders, the search, the coefficient typed, the code
// edit, the deletion, the clearing of statuses (each one undo step), a table
// without the priority fields widened on opening, and the check of codes.

#include "SootPairFixture.h"

#include "correspondence/SootResursTable.h"
#include "support/FailEachWrite.h"

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/BaseSnapshot.h"
#include "support/PositionRows.h"
#include "support/TestUi.h"
#include "support/UndoDemoFixture.h"
#include "tools/TableWriter.h"

#include <QDir>
#include <QFile>

using namespace testing_support;

using namespace correspondence_test;

namespace {

// Drives the correspondence table over dbf files on disk. A test writes the pair records, opens
// the table in one of its orders, then checks the cells shown, the values stored, or the undo
// steps left behind. Rows are positions in the current order, so an edit can move a record; tests
// that edit and then look again go through the record number. Boxes are answered from a script,
// and the number still pending shows whether an expected one was raised. Where a file is rewritten
// within a test, the open table is released first.
class SootResurs : public SootPairFixture {};

// The cells used here are 0 and 1 for the old code and its name, 3 and 4 for the new code and its
// name, 6 for the coefficient, 7 for the status, 8 for the editor and 9 for the date. Pink marks a
// difference between the two sides, red a code that its base lacks.
TEST_F(SootResurs, EachRecordShowsBothSidesWithWhatDiffersOrIsMissingMarked)
{
    write(kPairs);
    auto t = open();
    ASSERT_EQ(t->Count(), 4);
    // Sorted by the old code: find each record by its old code text.
    auto rowOf = [&](const QString& oldCode) {
        for (int r = 0; r < t->Count(); ++r)
            if (t->RowAt(r).cells[0].text == oldCode)
                return r;
        // The -1 goes straight into RowAt, so the codes asked for must be among the pairs written.
        return -1;
    };
    const SootResursTable::Row& same = t->RowAt(rowOf(codeOf(0)));
    EXPECT_EQ(same.cells[1].text, materials[0].name);
    EXPECT_EQ(same.cells[4].text, materials[0].name);
    EXPECT_FALSE(same.cells[0].pink);
    EXPECT_FALSE(same.cells[0].red);
    EXPECT_FALSE(same.cells[1].pink);
    EXPECT_FALSE(same.cells[2].pink);
    EXPECT_EQ(same.cells[6].text, "1");
    EXPECT_EQ(same.cells[7].text, QStringLiteral("Заменен"));
    EXPECT_EQ(same.status, SootResursTable::StatusColour::Green);
    EXPECT_TRUE(same.baseRecord);
    EXPECT_FALSE(same.cells[8].red);
    EXPECT_EQ(same.cells[9].text, "05-03-2024 14:30:09");

    // Material 1 is paired with material 2 and both exist, so the code is pink and not red. The
    // name is pink only if the two demo names differ, which is why that expectation is computed.
    const SootResursTable::Row& differ = t->RowAt(rowOf(codeOf(1)));
    EXPECT_EQ(differ.cells[3].text, codeOf(2));
    EXPECT_TRUE(differ.cells[0].pink);
    EXPECT_EQ(differ.cells[1].pink, materials[1].name != materials[2].name);
    EXPECT_EQ(differ.cells[7].text, QStringLiteral("Пропущен"));
    EXPECT_EQ(differ.status, SootResursTable::StatusColour::Red);
    EXPECT_EQ(differ.cells[6].text, "2.5");
    EXPECT_TRUE(differ.cells[8].red);

    // Material 4 is one of the two removed from the source base. Its code is red instead of pink,
    // and with no material to look up the name and unit stay empty.
    const SootResursTable::Row& gone = t->RowAt(rowOf(codeOf(4)));
    EXPECT_TRUE(gone.cells[0].red);
    EXPECT_FALSE(gone.cells[0].pink);
    EXPECT_TRUE(gone.cells[1].text.isEmpty());
    EXPECT_TRUE(gone.cells[2].text.isEmpty());
    EXPECT_TRUE(gone.cells[1].pink) << "column 4 is not empty";
    EXPECT_EQ(gone.cells[7].text, QStringLiteral("Не заменен"));
    // A record without a stamp shows one blank here, while a missing coefficient shows an empty
    // text.
    EXPECT_EQ(gone.cells[9].text, " ");
    EXPECT_TRUE(gone.cells[6].text.isEmpty());

    // This record has an old code that is found and a new code that the open base lacks, so the
    // red mark moves to cell 3 and the new name is empty.
    const SootResursTable::Row& unknown = t->RowAt(rowOf(codeOf(3)));
    EXPECT_TRUE(unknown.cells[3].red);
    EXPECT_TRUE(unknown.cells[4].text.isEmpty());
    EXPECT_TRUE(unknown.cells[7].text.isEmpty()) << "H is shown as nothing";
    EXPECT_EQ(unknown.status, SootResursTable::StatusColour::Black);

    // Reversed, the old-code fields are the open base's: names and units swap sides.
    auto r = open(0, true);
    // rowOf searches t, not r, so the index fits only while both tables list the records in the
    // same order. The pair is 4 to 3: material 4 is missing from the source base but present in
    // the open one, so its name appears once the sides are swapped.
    const SootResursTable::Row& rev = r->RowAt(rowOf(codeOf(4)));
    EXPECT_EQ(rev.cells[4].text, materials[4].name) << "the open base has the old code";
    EXPECT_EQ(rev.cells[1].text, materials[3].name);
}

TEST_F(SootResurs, TheFiveOrdersFollowTheirTags)
{
    write(kPairs);
    auto t = open();
    // Keys sorted by hand: old codes (index 4 and 3 compared by their stored bytes), users, statuses, stamps.
    auto users = [&] {
        QStringList u;
        for (int r = 0; r < t->Count(); ++r)
            u << t->RowAt(r).cells[8].text.trimmed();
        return u;
    };
    // Order 2 compares the editors by their bytes in code page 866: П is 0x8F, С is 0x91 and б is
    // 0xA1, so both base records come last.
    t->SetSort(2);
    EXPECT_EQ(users(), QStringList({QStringLiteral("Петров"), QStringLiteral("Сидоров"), QStringLiteral("база"),
                                    QStringLiteral("база")}))
        << "OEM order: capitals before small letters";
    t->SetSort(3);
    QStringList statuses;
    for (int r = 0; r < t->Count(); ++r)
        statuses << t->RowAt(r).cells[7].text;
    // STATUS bytes in 866: "H" 0x48, "N" 0x4E, "R" 0x52, "К" 0x8A.
    EXPECT_EQ(statuses,
              QStringList({"", QStringLiteral("Не заменен"), QStringLiteral("Заменен"), QStringLiteral("Пропущен")}));
    // Order 4 follows time and not the text shown: as text, 01-01-2025 would come before
    // 05-03-2024. The record without a stamp comes first.
    t->SetSort(4);
    QStringList stamps;
    for (int r = 0; r < t->Count(); ++r)
        stamps << t->RowAt(r).cells[9].text;
    EXPECT_EQ(stamps, QStringList({" ", "01-01-2023 00:00:00", "05-03-2024 14:30:09", "01-01-2025 12:00:00"}));
    t->SetSort(1);
    EXPECT_EQ(t->RowAt(t->Count() - 1).cells[3].text.isEmpty() || t->RowAt(t->Count() - 1).cells[3].red, true)
        << "the code С999-9999 sorts last";
    // The orders are 0 to 4; a number outside them falls back to 0, the old code.
    t->SetSort(7);
    EXPECT_EQ(t->Sort(), 0);
}

TEST_F(SootResurs, SearchFindsTheNextEqualOrContainingTextWithoutWrapping)
{
    write(kPairs);
    // Find looks from the row after the first argument, so -1 starts at row 0. A hard search needs
    // the whole text and a soft one a part of it, both ignoring case: "заменен" finds row 2 hard,
    // and from row 2 only the soft search reaches "Не заменен" in row 3. An empty pattern matches
    // only an empty text even when soft, hence row 1 and not row 0 in column 7.
    auto t = open(2); // by user: Петров, Сидоров, база, база
    const struct {
        int from, column;
        const char* pattern;
        bool soft;
        int found;
    } cases[] = {
        // Column 7 by row: Пропущен, (empty), Заменен, Не заменен; 8 and 9 search empty texts.
        {-1, 7, "заменен", false, 2}, {2, 7, "ЗАМЕНЕН", false, -1}, {-1, 7, "ЗАМЕН", true, 2},
        {2, 7, "заменен", true, 3},   {3, 7, "заменен", true, -1},  {-1, 7, "", true, 1},
        {-1, 8, "база", false, -1},   {-1, 8, "", false, 0},        {-1, 9, "", true, 0},
        {-1, 6, "2.5", false, 0},     {-1, 6, "2.", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(t->Find(c.from, c.column, QString::fromUtf8(c.pattern), c.soft), c.found);
    }
}

TEST_F(SootResurs, ATypedCoefficientIsStoredPackedAndLettersOrZeroAreRefused)
{
    write(kPairs);
    auto t = open();
    const QStringList before = storedKoefs();
    const int row = 0;
    // The record number stays with the record while its row may change. It counts from 1, so the
    // stored list is indexed with rec - 1.
    const quint32 rec = t->RecordOf(row);
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused with a box
    } cases[] = {{"1,5", "1.5"}, {" 2.25 ", "2.25"}, {"abc", nullptr},
                 {"0", nullptr}, {"0,000", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScopedScriptedUi ui;
        if (!c.stored)
            ui.messages.expect(QString());
        // The expectation starts from what is stored now, so a refused text must leave the earlier
        // 2.25 in place and the other records untouched. An accepted one changes a single entry:
        // "1,5" is stored with a point and " 2.25 " without its blanks.
        QStringList expected = storedKoefs();
        if (c.stored)
            expected[int(rec) - 1] = QString::fromLatin1(c.stored);
        EXPECT_EQ(t->SetKoef(t->RowOfRecord(rec), QString::fromUtf8(c.typed)), c.stored != nullptr);
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(storedKoefs(), expected);
    }
    EXPECT_EQ(storedKoefs().at(int(rec) - 1), "2.25");
    EXPECT_EQ(t->RowAt(t->RowOfRecord(rec)).cells[6].text, "2.25") << "the change notice dropped the cache";
    // Six texts were typed but only two accepted, so there are two undo steps; a refusal leaves
    // none. Undoing both brings back the first coefficients.
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 2);
    undo->UndoItem1Click();
    undo->UndoItem1Click();
    EXPECT_EQ(storedKoefs(), before);
}

TEST_F(SootResurs, DeletionRefusesABaseRecordAndClearingEmptiesEveryStatusOneUndoEach)
{
    write(kPairs);
    auto t = open(2); // Петров, Сидоров, база, база
    const BaseSnapshot before = BaseSnapshot::Take(part<MainWindowState>().Base.BaseFolder().str());
    {
        ScopedScriptedUi ui;
        // Row 2 is a base record and is refused at once, without the question. Row 0 belongs to a
        // user, so it is asked about, and No leaves it in place.
        ui.messages.expect(QStringLiteral("Нельзя удалить базовую запись!"));
        EXPECT_FALSE(t->DeleteRow(2));
        ui.messages.expect(QStringLiteral("Удалить запись?"), ui::MsgResult::No);
        EXPECT_FALSE(t->DeleteRow(0));
        ui.messages.expect(QStringLiteral("Удалить запись?"), ui::MsgResult::Yes);
        EXPECT_TRUE(t->DeleteRow(0));
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    ASSERT_EQ(t->Count(), 3);
    EXPECT_EQ(t->RowAt(0).cells[8].text.trimmed(), QStringLiteral("Сидоров"));
    {
        ScopedScriptedUi ui;
        ui.messages.expect(QStringLiteral("Очистить поле \"Статус\""), ui::MsgResult::Yes);
        EXPECT_TRUE(t->ClearStatus());
    }
    for (int r = 0; r < t->Count(); ++r)
        EXPECT_TRUE(t->RowAt(r).cells[7].text.isEmpty()) << r;
    // Only the confirmed deletion and the clearing made a step; the refused and the declined
    // deletion did not. Two undos must therefore bring back the fourth record and the statuses.
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 2);
    undo->UndoItem1Click();
    undo->UndoItem1Click();
    EXPECT_EQ(t->Count(), 4);
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(part<MainWindowState>().Base.BaseFolder().str())).empty());
}

TEST_F(SootResurs, ACodeEditWritesTheSplitCodeAndStampsTheEditor)
{
    write(kPairs);
    auto t = open(2);
    const quint32 rec = t->RecordOf(2); // a base record: its code can change
    // The false picks the new code, shown in cell 3; true would pick the old one.
    ASSERT_TRUE(t->SetKod(2, false, codeOf(5)));
    // The edit changes the editor from база to Иванов, and the table is ordered by editor, so the
    // row has to be found again from the record number.
    const int row = t->RowOfRecord(rec);
    const SootResursTable::Row& r = t->RowAt(row);
    EXPECT_EQ(r.cells[3].text, codeOf(5));
    EXPECT_EQ(r.cells[8].text.trimmed(), QStringLiteral("Иванов"));
    EXPECT_FALSE(r.baseRecord) << "no longer a base record";
    // A full stamp such as 05-03-2024 14:30:09 has 10 + 1 + 8 = 19 characters, so the length tells
    // it from the single blank of an unstamped record without depending on the clock.
    EXPECT_EQ(r.cells[9].text.size(), 19);
    EXPECT_FALSE(t->SetKod(row, false, QStringLiteral("нет кода")));
}

TEST_F(SootResurs, ATableWithoutPriorityFieldsGetsThemOnOpening)
{
    write(kPairs, false);
    auto t = open();
    EXPECT_TRUE(t->HasPriorities());
    // A second reader opens the file itself, which shows that the added fields reached the disk.
    // The count of 4 shows that widening kept the records.
    dbf::Table check;
    check.SetTableName(path);
    check.Open();
    EXPECT_NE(check.FindField(QLatin1String("PRT_OLD")), nullptr);
    EXPECT_NE(check.FindField(QLatin1String("PRT")), nullptr);
    EXPECT_EQ(check.RecordCount(), 4);
    check.Close();
}

TEST_F(SootResurs, TheCheckListsTheOldCodesTheSourceLacksAndTheNewCodesTheOpenBaseLacks)
{
    write(kPairs);
    auto t = open(2); // Петров (1->2), Сидоров (3->?), база (0->0), база (4->3)
    const QString protocol = part<MainWindowState>().ProtocolFile();
    bool found = false;
    // The result tells whether the protocol was written; found tells separately whether a code was
    // missing.
    ASSERT_TRUE(t->CheckKodInNB(protocol, found));
    EXPECT_TRUE(found);
    QFile f(protocol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first part checks old codes against the source base and the second new codes against the
    // open one. Numbering starts again at 1 in each part, and the text is stored in the ANSI code
    // page with CR LF line ends.
    const QString expected = QStringLiteral("Протокол проверки наличия кодов в НБ Вторая база\r\n\r\n") +
                             QStringLiteral("1: ") + codeOf(4) + QStringLiteral(" не найден в НБ Вторая база\r\n") +
                             QStringLiteral("\r\n\r\n\r\nПротокол проверки наличия кодов в НБ ") +
                             part<MainWindowState>().Install.NameNB + QStringLiteral("\r\n\r\n") +
                             QStringLiteral("1: С999-9999 не найден в НБ ") + part<MainWindowState>().Install.NameNB +
                             QStringLiteral("\r\n");
    EXPECT_EQ(CodePage::fromAnsi(f.readAll()), expected);

    // The table is released before its file is written anew. found is still true from the first
    // check, so the false below proves that the check resets it.
    t.reset();
    write({});
    auto empty = open();
    ASSERT_TRUE(empty->CheckKodInNB(protocol, found));
    EXPECT_FALSE(found);

    // A protocol that cannot be made: a box, no file.
    const QString blocked = root + QStringLiteral("/blocked");
    // A folder takes the name of the protocol, so a file of that name cannot be opened for
    // writing.
    QDir().mkpath(blocked + QStringLiteral("/protocol.txt"));
    ScopedScriptedUi ui;
    ui.messages.expect(QStringLiteral("protocol.txt"));
    EXPECT_FALSE(empty->CheckKodInNB(blocked + QStringLiteral("/protocol.txt"), found));
    EXPECT_EQ(ui.messages.pending(), 0);
}

} // namespace

namespace {

TEST_F(SootResurs, AnEditWithAnyWriteFailedLeavesTheTableAsItWas)
{
    std::unique_ptr<SootResursTable> t;
    // Reads the table from disk on each call, so the comparison rests on the stored bytes and not
    // on what the open table has cached. A file that cannot be read counts as empty.
    auto bytes = [&] {
        FileBytes files;
        QFile f(path);
        files[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        return files;
    };
    // The commands hold t by reference. It is still null here and is filled before each command
    // runs, so one list serves all the reopened tables.
    const struct {
        const char* what;
        const char* question; // answered Yes; nullptr: none
        std::function<bool()> command;
    } commands[] = {
        {"the coefficient", nullptr, [&] { return t->SetKoef(0, QStringLiteral("3")); }},
        {"the code", nullptr, [&] { return t->SetKod(0, true, codeOf(5)); }},
        {"the deletion", "Удалить запись?", [&] { return t->DeleteRow(0); }},
        {"the statuses", "Очистить поле", [&] { return t->ClearStatus(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        t.reset();
        write(kPairs);
        // Ordered by editor, row 0 is a user's record; a base record there would be refused and
        // the deletion would never reach a write.
        t = open(2);
        failEachWrite(bytes, [&] {
            // Each run needs its own script, because an answered question is used up. The empty
            // handler lets through the boxes that a failed write may raise, since only the bytes
            // matter here.
            ScopedScriptedUi ui;
            ui.messages.onUnexpected = [](const QString&) {};
            if (c.question)
                ui.messages.expect(QString::fromUtf8(c.question), ui::MsgResult::Yes);
            return c.command();
        });
    }
}

} // namespace
