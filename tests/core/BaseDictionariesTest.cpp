/*
 * Checks three readers of base tables against small DBF files written into a temporary folder.
 * Each loading test makes its tables first, calls Load with the folder text, then compares the
 * lists the reader filled or the result of a search in them. Message boxes go to a scripted UI:
 * the expected text is queued before the call that shows it, and the last shown box can then be
 * examined. WTipCena keeps its table open after Load, while WMTSN_Indexes closes it and searches
 * its list.
 */
#include "DeclaredTable.h"
#include "core/WMTSN_Indexes.h"
#include "core/WOpred.h"
#include "core/WTipCena.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfFixture.h"

#include <QDir>

#include <gtest/gtest.h>

using core_test::makeDeclaredTable;
using core_test::oem;
using schema::TableId;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

// The slash at the end matters: the box text expected for a missing Npz_gm.dbf is this folder with
// the relative name joined straight on.
QString baseFolder(const TempDir& dir)
{
    return dir.path() + QStringLiteral("/base/");
}

} // namespace

TEST(WTipCena, ReadsTrimmedStoredTextsInRecordOrder)
{
    TempDir dir;
    ScopedScriptedUi ui;
    // Upper case here, Dop/Tip_res.dbf in the next test: both must load, so the reader may not
    // depend on the case of the name.
    makeDeclaredTable(dir.file("base/DOP/TIP_RES.DBF"), TableId::TipRes,
                      {{{"TIP_CENA", oem("  Г1")}, {"NAIM", oem(" Сметная цена  ")}},
                       {{"TIP_CENA", oem("М")}, {"NAIM", oem("Машины")}}});
    WTipCena t;
    ASSERT_TRUE(t.Load(baseFolder(dir)));
    ASSERT_EQ(t.TipCena.size(), 2);
    // The texts stay OEM bytes and lose only the outer blanks: "  Г1" gives "Г1", while the blank
    // inside "Сметная цена" is kept.
    EXPECT_EQ(t.TipCena[0].TIP_CENA, oem("Г1"));
    EXPECT_EQ(t.TipCena[0].NAIM, oem("Сметная цена"));
    EXPECT_EQ(t.TipCena[1].TIP_CENA, oem("М"));
    EXPECT_TRUE(t.Table && t.Table->Active()); // stays open until Clear
    t.Clear();
    EXPECT_FALSE(t.Table);
    EXPECT_TRUE(t.TipCena.isEmpty());
}

TEST(WTipCena, EmptyTableLoadsAnEmptyList)
{
    TempDir dir;
    ScopedScriptedUi ui;
    makeDeclaredTable(dir.file("base/Dop/Tip_res.dbf"), TableId::TipRes, {});
    WTipCena t;
    // No records is still a success, so a true result does not promise that the list has a first
    // entry.
    EXPECT_TRUE(t.Load(baseFolder(dir)));
    EXPECT_TRUE(t.TipCena.isEmpty());
}

TEST(WTipCena, MissingTableAndClosedTableAreReported)
{
    TempDir dir;
    ScopedScriptedUi ui;
    WTipCena t;
    ui.messages.expect(QStringLiteral("не найден!"));
    EXPECT_FALSE(t.Load(baseFolder(dir)));
    // After the failed Load the object has no open table, and ReadTable called directly answers
    // with a box of its own and false.
    ui.messages.expect(QStringLiteral("Таблица с типами цен не открыта!"));
    EXPECT_FALSE(t.ReadTable());
    EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Получение типа цены"));
    EXPECT_EQ(ui.messages.shown().back().icon, ui::MsgIcon::Warning);
}

class MtsnPeriods : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Row order counts, because the search takes the first period that holds the month. The
        // last two rows cover the same year 2003: the unusable "..\K03" comes first and the good
        // K03 second, which shows whether the search goes on past a bad row.
        makeDeclaredTable(dir.file("base/Ind/Npz_gm.dbf"), TableId::NpzGm,
                          {
                              period("1998", "1", "2000", "12", "K98_9801", "1.5", "2,25"),
                              period("2000", "06", "2001", "6", "k00", "3", "4"), // overlaps the first
                              period("2002", "1", "2002", "12", "MISSING", "5", "6"),
                              period("2003", "1", "2003", "12", "..\\K03", "7", "8"),
                              period("2003", "1", "2003", "12", "K03", "9", "10"),
                          },
                          true, QStringLiteral("M"));
        // One byte is enough, as the search needs these files only to exist. base/K03.dbf lies
        // exactly where "..\K03" leads, so that row is refused for its path and not for want of a
        // file.
        for (const char* name : {"base/Ind/K98_9801.dbf", "base/Ind/K00.DBF", "base/Ind/K03.dbf", "base/K03.dbf"})
            ASSERT_TRUE(testing_support::writeFile(dir.file(name), "x"));
    }

    static core_test::Row period(const char* y1, const char* m1, const char* y2, const char* m2, const char* file,
                                 const char* h15, const char* h16)
    {
        return {{"GOD_OT", y1},   {"MES_OT", m1}, {"GOD_DO", y2}, {"MES_DO", m2},
                {"I_FILE", file}, {"H15", h15},   {"H16", h16}};
    }

    TempDir dir;
    ScopedScriptedUi ui;
};

TEST_F(MtsnPeriods, FindsTheFirstPeriodHoldingTheMonth)
{
    WMTSN_Indexes idx;
    ASSERT_TRUE(idx.Load(baseFolder(dir)));
    EXPECT_FALSE(idx.Table); // closed after loading
    // Load keeps all five rows, also those whose index table is missing or outside Ind.
    ASSERT_EQ(idx.ListInd.size(), 5);

    struct Case {
        const char* month;
        const char* year;
        int index;
        long double h15, h16;
        const char* file;
        int firstMonth, firstYear;
    };
    // Months and years compare as numbers, so "01" and "6" both fit the period from 06.2000 to
    // 6.2001, and 7.2001 is just past its end. For 5.2003 the result is -1 although row 4 would
    // fit: the search ends at row 3. The last two columns are the start of the found period, or
    // 1.1998, the start of the first row, when nothing is found.
    const Case cases[] = {
        {"1", "1998", 0, 1.5L, 2.25L, "K98_9801", 1, 1998},
        {"12", "2000", 0, 1.5L, 2.25L, "K98_9801", 1, 1998}, // both periods hold it: the first wins
        {"01", "2001", 1, 3, 4, "k00", 6, 2000},
        {"6", "2001", 1, 3, 4, "k00", 6, 2000},
        {"7", "2001", -1, 0, 0, "", 1, 1998},
        {"12", "1997", -1, 0, 0, "", 1, 1998},
        {"5", "2002", -1, 0, 0, "", 1, 1998}, // the period's index table is missing
        {"5", "2003", -1, 0, 0, "", 1, 1998}, // a name leading out of Ind\ counts as missing
        {"x", "y", -1, 0, 0, "", 1, 1998},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.month) + "." + c.year);
        // Values that no case expects, so a failed search must really write the zeros, the empty
        // name and the first month instead of leaving the arguments alone.
        long double h15 = -1, h16 = -1;
        QString file = QStringLiteral("old");
        int month = -1, year = -1;
        EXPECT_EQ(idx.FindPeriod(c.month, c.year, h15, h16, file, &month, &year), c.index);
        EXPECT_EQ(h15, c.h15);
        EXPECT_EQ(h16, c.h16);
        EXPECT_EQ(file, QString::fromLatin1(c.file));
        EXPECT_EQ(month, c.firstMonth);
        EXPECT_EQ(year, c.firstYear);
    }
}

TEST_F(MtsnPeriods, FirstMonthOnlyWhenBothAreAsked)
{
    WMTSN_Indexes idx;
    ASSERT_TRUE(idx.Load(baseFolder(dir)));
    long double h15 = 0, h16 = 0;
    QString file;
    int month = -1;
    // 3.1999 is found in row 0, yet the month stays -1 because no place for the year was given;
    // the failed search for 1990 behaves the same.
    EXPECT_EQ(idx.FindPeriod("3", "1999", h15, h16, file, &month, nullptr), 0);
    EXPECT_EQ(month, -1);
    EXPECT_EQ(idx.FindPeriod("3", "1990", h15, h16, file, &month, nullptr), -1);
    EXPECT_EQ(month, -1);
}

TEST(WMTSN_Indexes, MissingListIsReportedAndFindsNothing)
{
    TempDir dir;
    ScopedScriptedUi ui;
    WMTSN_Indexes idx;
    long double h15 = 7, h16 = 7;
    QString file = QStringLiteral("x");
    // Searching before any Load shows a box and still clears the outputs: the 7 becomes 0 and the
    // "x" an empty name.
    ui.messages.expect(QStringLiteral("Список с индексами не инициализирован!"));
    EXPECT_EQ(idx.FindPeriod("1", "1998", h15, h16, file), -1);
    EXPECT_EQ(h15, 0);
    EXPECT_TRUE(file.isEmpty());

    ui.messages.expect(QStringLiteral("с перечнем индексов не найден!"));
    EXPECT_FALSE(idx.Load(baseFolder(dir)));
    EXPECT_EQ(ui.messages.shown().back().text, QStringLiteral("Файл:") + baseFolder(dir) +
                                                   QStringLiteral("Ind\\Npz_gm.dbf\nс перечнем индексов не найден!"));
    EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Индексы для МТСН"));
    EXPECT_EQ(idx.FindPeriod("1", "1998", h15, h16, file), -1); // the folder is stored: no box
}

TEST(WOpred, ComponentsUpToTheFirstMissingField)
{
    struct Case {
        const char* name;
        QStringList specs;
        QList<QByteArray> row;
        QStringList components;
    };
    const QStringList head = {"OPR:C:1", "NAIM:C:20"};
    // Components are read from O0 upwards until a field is absent from the table. In "gap" O2 is
    // absent, so O3 with its "d" is not reached and only "a" and "b" remain. In "five" the empty
    // O1 comes back as one blank, which keeps the later components at their places.
    const QList<Case> cases = {
        {"five",
         head + QStringList{"O0:C:1", "O1:C:1", "O2:C:1", "O3:C:1", "O4:C:1"},
         {oem("А"), oem("Определитель"), oem("а"), "1", "", "2", "3"},
         {"а", "1", " ", "2", "3"}},
        {"gap", head + QStringList{"O0:C:1", "O1:C:1", "O3:C:1"}, {"B", "x", "a", "b", "d"}, {"a", "b"}},
        {"none", head, {"C", "y"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ScopedScriptedUi ui;
        QDir().mkpath(dir.file("base/Dop"));
        // The same row twice: Kod, Naim and Components run in parallel, one entry for each record,
        // and the second record must get a component list of its own.
        dbf_test::makeTable(dir.file("base/Dop/Opred.dbf"), c.specs, {c.row, c.row});
        WOpred o;
        ASSERT_TRUE(o.Load(baseFolder(dir)));
        ASSERT_EQ(o.Kod.size(), 2);
        ASSERT_EQ(o.Components.size(), 2);
        EXPECT_EQ(o.Kod[0], CodePage::fromOem(c.row[0]));
        EXPECT_EQ(o.Naim[0], CodePage::fromOem(c.row[1]));
        EXPECT_EQ(o.Components[0], c.components);
        EXPECT_EQ(o.Components[1], c.components);
    }
}

TEST(WOpred, ClosedTableIsReported)
{
    ScopedScriptedUi ui;
    WOpred o;
    // No Load comes before this ReadTable, so there is no open table and a box with the reader's
    // own caption is due.
    ui.messages.expect(QStringLiteral("Таблица с определителями не открыта!"));
    EXPECT_FALSE(o.ReadTable());
    EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("WOpred: Получение списка определителей"));
}
