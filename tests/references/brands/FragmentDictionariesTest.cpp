// The dictionaries of demo base G's fragment SPC\Основной\: the factory
// prices of a brand with their formulas and priority, the code and name list
// over its four tables, and the factories. Expected prices worked by hand
// (1250/1.2 = 1041.666… gives 1041.67); records read from the files by
// offsets worked from the layouts: sp_z is METKA 4, KOD_ZAV 3, C5_O 15,
// C5_TEK 15, FORMULA 30, DA_NET 1 after the deleted flag.

#include "references/brands/FragmentDictionaries.h"
#include "references/brands/FragmentBooks.h"

#include "ground/CopyPasteState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace testing_support;

namespace dictionaries_test {

// Decodes the table from raw bytes instead of through the tables under test, so an expectation
// checks what reached the disk. Every multi-byte number in the header is little-endian. A record
// counts as live when its first byte is a space; that byte is cut off, so offsets in the result
// start at the first field.
QList<QByteArray> liveRecords(const QString& path)
{
    const QByteArray f = readFile(path);
    const auto u16 = [&](int at) { return int(quint8(f[at])) | int(quint8(f[at + 1])) << 8; };
    // The shift binds tighter than the bitwise or, so bytes 6 and 7 form the high half of the
    // record count. The header length at byte 8 is also the offset of the first record.
    const int count = u16(4) | u16(6) << 16, header = u16(8), length = u16(10);
    QList<QByteArray> out;
    for (int i = 0; i < count; ++i)
        if (f.at(header + i * length) == ' ')
            out.append(f.mid(header + i * length + 1, length - 1));
    return out;
}
// A four-byte METKA value: only the last byte varies, so key(2) is 11 11 11 17 in hex. The tests
// use it for one-digit numbers only.
QByteArray key(int n)
{
    return QByteArray("\x11\x11\x11", 3) + char(0x15 + n);
}
// The three-byte form for the code fields of factories, cities, groups and standards; code3(2) is
// 11 11 17 in hex and shows as "2" in the lists.
QByteArray code3(int n)
{
    return QByteArray("\x11\x11", 2) + char(0x15 + n);
}
// Conversion comes before padding, so the width counts bytes of the OEM text and not UTF-8 bytes.
// leftJustified does not cut here: a text longer than its field makes the expected record too long
// and the comparison fails.
QByteArray text(const char* utf8, int width)
{
    return CodePage::toOem(QString::fromUtf8(utf8)).leftJustified(width, ' ');
}
// A price record as worked by hand.
QByteArray priceRecord(int metka, int zavod, const char* base, const char* current, const char* formula,
                       const char* mark)
{
    // The order must follow the field layout exactly, as records are compared as whole byte
    // strings. An empty argument becomes a field of spaces, and the total is 4 + 3 + 15 + 15 + 30
    // + 1 = 68 bytes.
    return key(metka) + code3(zavod) + text(base, 15) + text(current, 15) + text(formula, 30) + text(mark, 1);
}
// METKA is the first field, so a prefix match selects the rows of one brand. They come in file
// order, which the tests of the priority mark rely on.
QList<QByteArray> pricesOf(const QString& path, int metka)
{
    QList<QByteArray> out;
    for (const QByteArray& r : liveRecords(path))
        if (r.startsWith(key(metka)))
            out << r;
    return out;
}

// Each test gets demo base G opened with fault planting off, and works on the files of one
// fragment folder.
class FragmentDictionaries : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // Set between the base class's SetUp and open(), so the option is already in place when
        // the base is opened.
        options.plantFaults = false;
        open('G');
        // The trailing slash is needed: file() appends the bare file name to this path.
        set = root + QStringLiteral("/NB/DEMO_G/SPC/Основной/");
    }
    QString file(const char* name) const { return set + QLatin1String(name); }
    QString set;
};

// The cases run in sequence on the single row of brand 2, so each one starts from what the one
// before left. Reordering them changes the expected records.
TEST_F(FragmentDictionaries, TheBasePriceFollowsTheCurrentPriceByTheFormula)
{
    CenaZavodList prices(*form);
    ASSERT_TRUE(prices.Open(set, key(2)));
    ASSERT_EQ(prices.Count(), 1);
    EXPECT_EQ(prices.GetZavodName(), QStringLiteral("Новолипецкий металлургический комбинат"));
    EXPECT_EQ(prices.GetGorodName(), QStringLiteral("Москва"));
    const struct {
        const char* current; // typed, nullptr: kept
        // Null and empty differ: null leaves the stored formula alone, while "" erases it, after
        // which the base price is the current price itself, as with 100 giving 100.00.
        const char* formula; // typed, nullptr: kept
        QByteArray record;
    } cases[] = {
        {"1250", "/1.2", priceRecord(2, 1, "1041.67", "1250", "/1.2", "*")},
        {nullptr, "*1.2", priceRecord(2, 1, "1500.00", "1250", "*1.2", "*")},
        {nullptr, "+2,5", priceRecord(2, 1, "1252.50", "1250", "+2.5", "*")}, // a comma typed
        {"1000", "-100", priceRecord(2, 1, "900.00", "1000", "-100", "*")},
        {"100", "", priceRecord(2, 1, "100.00", "100", "", "*")},
    };
    for (const auto& c : cases) {
        // The price is typed before the formula, and the record is read only after both, so the
        // result of a new price with the old formula is not checked here.
        if (c.current) {
            ASSERT_TRUE(prices.SetCurrentPrice(QString::fromUtf8(c.current)));
        }
        if (c.formula) {
            ASSERT_TRUE(prices.SetFormula(QString::fromUtf8(c.formula)));
        }
        EXPECT_EQ(pricesOf(file("sp_z.dbf"), 2), QList<QByteArray>{c.record}) << c.current << " " << c.formula;
    }
    // A typed base price is stored with its comma turned into a point but is not padded to two
    // decimals: "77,5" becomes "77.5", unlike the computed "1500.00".
    ASSERT_TRUE(prices.SetBasePrice(QStringLiteral("77,5")));
    EXPECT_EQ(pricesOf(file("sp_z.dbf"), 2), QList<QByteArray>{priceRecord(2, 1, "77.5", "", "", "*")})
        << "a base price typed clears the current price and the formula";
    EXPECT_TRUE(prices.CloseQuery());
}

// SetFormula returns true even for a bad formula, because the text is stored; only the base price
// is held back. CloseQuery then evaluates the stored text again, shows the same message a second
// time and refuses, so each bad formula needs two expected messages.
TEST_F(FragmentDictionaries, AFormulaThatDoesNotEvaluateBlocksClosing)
{
    CenaZavodList prices(*form);
    ASSERT_TRUE(prices.Open(set, key(2)));
    ui.messages.expect(QStringLiteral("Первым символом формулы должен быть один из знаков: + - * /"));
    EXPECT_TRUE(prices.SetFormula(QStringLiteral("x1.2")));
    EXPECT_EQ(pricesOf(file("sp_z.dbf"), 2), QList<QByteArray>{priceRecord(2, 1, "900.00", "1000", "x1.2", "*")})
        << "the text stands, the base price stays";
    ui.messages.expect(QStringLiteral("Первым символом формулы"));
    EXPECT_FALSE(prices.CloseQuery());
    ui.messages.expect(QStringLiteral("Деление на ноль!"));
    EXPECT_TRUE(prices.SetFormula(QStringLiteral("/0")));
    EXPECT_EQ(pricesOf(file("sp_z.dbf"), 2), QList<QByteArray>{priceRecord(2, 1, "900.00", "1000", "/0", "*")});
    ui.messages.expect(QStringLiteral("Деление на ноль!"));
    EXPECT_FALSE(prices.CloseQuery());
    // A formula that evaluates lifts the block: 1000 / 4 = 250.00 replaces the 900.00 that both
    // bad formulas left in place.
    EXPECT_TRUE(prices.SetFormula(QStringLiteral("/4")));
    EXPECT_EQ(pricesOf(file("sp_z.dbf"), 2), QList<QByteArray>{priceRecord(2, 1, "250.00", "1000", "/4", "*")});
    EXPECT_TRUE(prices.CloseQuery());
    EXPECT_EQ(ui.messages.pending(), 0);
}

// The two ways to overflow C5_O end differently. A typed base price is rejected with false and the
// file stays byte for byte the same, while a formula with too large a result is still stored and
// returns true, with the base price left at 900.00.
TEST_F(FragmentDictionaries, APriceWiderThanItsFieldIsRefused)
{
    CenaZavodList prices(*form);
    ASSERT_TRUE(prices.Open(set, key(2)));
    const QByteArray before = readFile(file("sp_z.dbf"));
    ui.messages.expect(QStringLiteral("не помещается"));
    EXPECT_FALSE(prices.SetBasePrice(QStringLiteral("1234567890123.45"))); // 16 characters, C5_O has 15
    EXPECT_EQ(readFile(file("sp_z.dbf")), before);
    ui.messages.expect(QStringLiteral("не помещается"));
    // The formula itself is 14 characters and fits its 30; it is the result, 19 characters with
    // its decimals, that does not fit 15.
    EXPECT_TRUE(prices.SetFormula(QStringLiteral("*1000000000000"))); // 1e15: "1000000000000000.00"
    EXPECT_EQ(pricesOf(file("sp_z.dbf"), 2),
              QList<QByteArray>{priceRecord(2, 1, "900.00", "1000", "*1000000000000", "*")});
}

TEST_F(FragmentDictionaries, APriorityMoveIsAllOrNothing)
{
    // Messages raised by the failing writes are let through, as this test is about the bytes of
    // the file and not the wording.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWrite(
        [&] {
            return FileBytes{{QStringLiteral("sp_z"), readFile(file("sp_z.dbf"))}};
        },
        [&] {
            // The list is built anew inside the action, so no attempt inherits rows or a position
            // from a failed one.
            CenaZavodList prices(*form);
            if (!prices.Open(set, key(1)))
                return false;
            // The mark starts on the first row, so the action must stand on the last one; toggling
            // the first row would remove the mark instead of moving it.
            prices.Table()->Last();
            return prices.TogglePriority();
        });
    // The mark on the second row also shows that the toggle succeeded just once: a second success
    // would have taken the mark away and left two spaces.
    QByteArray marks;
    for (const QByteArray& r : pricesOf(file("sp_z.dbf"), 1))
        marks += r.back();
    EXPECT_EQ(marks, QByteArray(" *"));
}

TEST_F(FragmentDictionaries, ThePriorityMovesAndIsTakenAway)
{
    CenaZavodList prices(*form);
    ASSERT_TRUE(prices.Open(set, key(1)));
    ASSERT_EQ(prices.Count(), 2);
    // Reads the last byte, DA_NET, of each of brand 1's rows from the file again on every call, so
    // "* " means the first row has priority and the second does not.
    const auto marks = [&] {
        QByteArray out;
        for (const QByteArray& r : pricesOf(file("sp_z.dbf"), 1))
            out += r.back();
        return out;
    };
    EXPECT_EQ(marks(), QByteArray("* "));
    prices.Table()->Last();
    ASSERT_TRUE(prices.TogglePriority());
    EXPECT_EQ(marks(), QByteArray(" *")) << "one mark, on the current row";
    ASSERT_TRUE(prices.TogglePriority());
    EXPECT_EQ(marks(), QByteArray("  ")) << "the priority row toggled: none";
    EXPECT_EQ(pricesOf(file("sp_z.dbf"), 2).front().back(), '*') << "another brand's mark stays";
}

// Brand 3 has no price rows at the start, so the test covers the empty list first and returns to
// it at the end.
TEST_F(FragmentDictionaries, AddingChoosingAndDeletingPriceRows)
{
    CenaZavodList prices(*form);
    ASSERT_TRUE(prices.Open(set, key(3)));
    EXPECT_EQ(prices.Count(), 0);
    EXPECT_FALSE(prices.TogglePriority()) << "no rows: nothing";
    ASSERT_TRUE(prices.AddRow(code3(2)));
    EXPECT_EQ(pricesOf(file("sp_z.dbf"), 3), QList<QByteArray>{priceRecord(3, 2, "", "", "", "")});
    // The city is looked up through the new row's factory, as the price record holds no city of
    // its own.
    EXPECT_EQ(prices.GetGorodName(), QStringLiteral("Челябинск"));
    // Choosing another factory rewrites the code in the same row: there is still one record, now
    // with factory 1.
    ASSERT_TRUE(prices.SetZavod(code3(1)));
    EXPECT_EQ(pricesOf(file("sp_z.dbf"), 3), QList<QByteArray>{priceRecord(3, 1, "", "", "", "")});
    // Answering No must make DeleteRow return false; the same row is still there for the second
    // question.
    ui.messages.expect(QStringLiteral("Удалить \"Новолипецкий металлургический комбинат\"?"), ui::MsgResult::No);
    EXPECT_FALSE(prices.DeleteRow());
    ui.messages.expect(QStringLiteral("Удалить \""), ui::MsgResult::Yes);
    EXPECT_TRUE(prices.DeleteRow());
    EXPECT_TRUE(pricesOf(file("sp_z.dbf"), 3).isEmpty());
}

// The list editor reads code = field 0 and name = field 1 of each table it serves.
TEST_F(FragmentDictionaries, TheCodeListRefusesDuplicatesAndCodesInUse)
{
    // One row for each table the editor serves: the table with its code tag and field, then the
    // table and field in which its codes are used.
    const struct {
        const char* table;
        const char* codeTag;
        const char* codeField;
        const char* users;
        const char* usersField;
        int usedBy; // rows that use code 1, counted by hand from the demo rows
    } cases[] = {
        {"gost.dbf", "KODGST_IND", "KOD_GOST", "sp_o.dbf", "KOD_GOST", 1},
        {"sp_g.dbf", "KODGRP_IND", "KOD_GRP", "sp_o.dbf", "KOD_GRP", 2},
        {"gorod.dbf", "KODGOR_IND", "KOD_GOR", "zavod.dbf", "KOD_GOR", 1},
        {"zavod.dbf", "KODZAV_IND", "KOD_ZAV", "sp_z.dbf", "KOD_ZAV", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        WDbfFile::TablePtr t;
        // Both tags are built at opening, by code and by name, and the code order is the active
        // one. The list gets the same two tag names below.
        ASSERT_TRUE(WDbfFile().OpenEx(t, file(c.table), 0, true,
                                      {{QString::fromLatin1(c.codeTag), QString::fromLatin1(c.codeField), {}},
                                       {QStringLiteral("NAIM_IND"), QStringLiteral("NAIM"), {}}},
                                      QString::fromLatin1(c.codeTag)));
        // CodeUsers tells the editor where to count uses of a code before it changes or deletes
        // one; the count appears in the refusal message.
        TwoColumnsList list(*form, QStringLiteral("Список"), *t, QString::fromLatin1(c.codeTag),
                            QStringLiteral("NAIM_IND"), CodeUsers{file(c.users), c.usersField});
        list.Activate(code3(2));
        EXPECT_EQ(list.GetKodText(), QStringLiteral("2"));
        // Taken before the refused operations, and compared after the last of them, so none may
        // write even a byte.
        const QByteArray before = readFile(file(c.table));

        // The leading space is dropped before the lookup: " 1" is reported as the existing code
        // "1".
        ui.inputs.expect(QStringLiteral(" 1"));
        ui.messages.expect(QStringLiteral("Код \"1\" уже существует!"));
        EXPECT_FALSE(list.AddKod());
        EXPECT_EQ(list.GetKodText(), QStringLiteral("1")) << "the row of the code is current";
        ui.inputs.expect(std::nullopt);
        EXPECT_FALSE(list.AddKod()) << "Cancel";
        // Code 1 is the one in use, so both the change to the free code 7 and the deletion must be
        // refused.
        list.Activate(code3(1));
        ui.inputs.expect(QStringLiteral("7"));
        ui.messages.expect(QStringLiteral("(%1): изменить его нельзя").arg(c.usedBy));
        EXPECT_FALSE(list.EditKod());
        ui.messages.expect(QStringLiteral("(%1): удалить его нельзя").arg(c.usedBy));
        EXPECT_FALSE(list.DeleteKod());
        // Code 2 is taken here because it can be edited: the refusal must come from the new code
        // being a duplicate, not from use.
        list.Activate(code3(2));
        ui.inputs.expect(QStringLiteral("1"));
        ui.messages.expect(QStringLiteral("Код \"1\" уже существует!"));
        EXPECT_FALSE(list.EditKod()) << "a code in the list";
        EXPECT_EQ(readFile(file(c.table)), before);

        ui.inputs.expect(QStringLiteral("3"));
        ASSERT_TRUE(list.AddKod());
        ASSERT_TRUE(list.SetName(QStringLiteral("Новое")));
        bool found = false;
        // Looks for the record anywhere in the file: a three-byte code, then a name of 100 bytes
        // padded with spaces.
        for (const QByteArray& r : liveRecords(file(c.table)))
            found = found || (r.left(3) == code3(3) && r.mid(3, 100) == text("Новое", 100));
        EXPECT_TRUE(found);
        ui.messages.expect(QStringLiteral("Удалить код: 3?"), ui::MsgResult::Yes);
        EXPECT_TRUE(list.DeleteKod());
        // Back to the two demo rows; liveRecords skips records flagged as deleted, so this holds
        // even if the record still takes up space in the file.
        EXPECT_EQ(liveRecords(file(c.table)).size(), 2);
        WDbfFile().Close(t);
    }
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(ui.inputs.pending(), 0);
}

TEST_F(FragmentDictionaries, FactoriesRefuseCancelDuplicatesAndCodesInUse)
{
    ZavodList zavody(*form);
    ASSERT_TRUE(zavody.Open(set));
    EXPECT_EQ(zavody.GetKodText(), QStringLiteral("1"));
    EXPECT_EQ(zavody.GetGorodName(), QStringLiteral("Москва"));
    const QByteArray before = readFile(file("zavod.dbf"));
    ui.inputs.expect(std::nullopt);
    EXPECT_FALSE(zavody.AddZavod()) << "Cancel appends nothing";
    ui.inputs.expect(QStringLiteral("2"));
    ui.messages.expect(QStringLiteral("Код \"2\" уже существует!"));
    EXPECT_FALSE(zavody.AddZavod());
    EXPECT_EQ(zavody.GetKodText(), QStringLiteral("2")) << "the factory of the code is current";
    ui.inputs.expect(QStringLiteral("5"));
    // The refused duplicate left factory 2 current, so this edit and the deletion after it act on
    // factory 2 without moving there.
    ui.messages.expect(QStringLiteral("(1): изменить его нельзя")); // brand 1's second price row
    EXPECT_FALSE(zavody.EditKod());
    ui.messages.expect(QStringLiteral("(1): удалить его нельзя"));
    EXPECT_FALSE(zavody.DeleteZavod());
    // Goes to factory 1, which has two price rows, to show that the count in the message follows
    // the current factory.
    zavody.Table()->First();
    ui.messages.expect(QStringLiteral("(2): удалить его нельзя")); // brands 1 and 2
    EXPECT_FALSE(zavody.DeleteZavod());
    EXPECT_EQ(readFile(file("zavod.dbf")), before);

    ui.inputs.expect(QStringLiteral("3"));
    ASSERT_TRUE(zavody.AddZavod());
    ASSERT_TRUE(zavody.SetName(QStringLiteral("Завод")));
    ASSERT_TRUE(zavody.SetGorod(code3(2)));
    EXPECT_EQ(zavody.GetGorodName(), QStringLiteral("Челябинск"));
    // A factory record is code 3, name 100 and city code 3 bytes. The new one is last because rows
    // are appended.
    EXPECT_EQ(liveRecords(file("zavod.dbf")).back(), code3(3) + text("Завод", 100) + code3(2));
    // The code may change here because no price row refers to factory 3; the row stays current, so
    // the deletion below asks about "4".
    ui.inputs.expect(QStringLiteral("4"));
    ASSERT_TRUE(zavody.EditKod()) << "nothing uses factory 3";
    EXPECT_EQ(zavody.GetKodZavod(), code3(4));
    ui.messages.expect(QStringLiteral("Удалить \"4\"?"), ui::MsgResult::Yes);
    EXPECT_TRUE(zavody.DeleteZavod());
    EXPECT_EQ(liveRecords(file("zavod.dbf")).size(), 2);
    EXPECT_EQ(ui.messages.pending(), 0);
}

// Two separate edits, one in each dictionary, are undone one at a time and in reverse order. Each
// undo must restore the whole file to its original bytes.
TEST_F(FragmentDictionaries, UndoRestoresEveryWrite)
{
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    // The undo folder, the checked menu item and the installed undo are all set up before the
    // first edit.
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    ui.messages.onUnexpected = [](const QString&) {};
    const QByteArray prices = readFile(file("sp_z.dbf")), factories = readFile(file("zavod.dbf"));
    {
        CenaZavodList list(*form);
        ASSERT_TRUE(list.Open(set, key(2)));
        ASSERT_TRUE(list.SetFormula(QStringLiteral("*1.2")));
        ASSERT_TRUE(list.CloseQuery());
    }
    {
        ZavodList list(*form);
        ASSERT_TRUE(list.Open(set));
        ui.inputs.expect(QStringLiteral("9"));
        ASSERT_TRUE(list.AddZavod());
    }
    // Without this check the comparison after the undo would also pass if the edit had written
    // nothing.
    ASSERT_NE(readFile(file("zavod.dbf")), factories);
    undo.UndoItem1Click();
    EXPECT_EQ(readFile(file("zavod.dbf")), factories);
    // Also shows that the first undo touched only the factories: the price edit is still in place.
    ASSERT_NE(readFile(file("sp_z.dbf")), prices);
    undo.UndoItem1Click();
    EXPECT_EQ(readFile(file("sp_z.dbf")), prices);
    // The log is stopped by a free function, not through the form, so the test ends it itself
    // before dropping the logs it used.
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

} // namespace dictionaries_test
