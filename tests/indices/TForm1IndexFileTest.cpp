// The records of an index file as the writer leaves them, the text form of
// index values, and the kinds and levels of index files.

#include "IndexFixture.h"

#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "indices/IndexLevels.h"
#include "platform/base/CodePage.h"

using namespace index_fixture;
using testing_support::u8;

namespace {

// Checks what the index file writer leaves in a table, how it turns numbers into text, and how the
// kinds of index files relate to print levels. The fixture fills the window's region list,
// makeIndexFile writes rows through the writer, and readBack opens the closed table again and
// returns its records as trimmed bytes. Those bytes are still in the OEM code page, so Russian
// text is encoded before it is compared. The last part, on levels, needs neither window nor file.
struct Stored {
    QByteArray vid, norm, rayon, naim;
    QList<QByteArray> values; // IND_1 to IND_6
    QByteArray per;           // IND_PER, when the file has it
};

QList<Stored> readBack(const QString& path)
{
    QList<Stored> out;
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        // Reads from the record the table stands on, so it has to be called before Next moves on.
        const auto bytes = [&](const char* f) { return t.FieldByName(f).AsString().trimmed(); };
        Stored s{bytes("VID"), bytes("NORM"), bytes("RAYON"), bytes("NAIM"), {}, {}};
        for (const char* f : {"IND_1", "IND_2", "IND_3", "IND_4", "IND_5", "IND_6"})
            s.values << bytes(f);
        // The field is looked up first because the plain template layout does not have it.
        if (t.FindField("IND_PER"))
            s.per = bytes("IND_PER");
        // The writer is given no values for these fields, so they must come back empty in each
        // record, headings included.
        for (const char* f : {"NAKL", "PLAN", "NUM", "VAR", "VID_NR", "VID_SP"})
            EXPECT_EQ(bytes(f), QByteArray()) << f;
        out << s;
    }
    return out;
}

class IndexFile : public IndexFixture {
protected:
    void SetUp() override
    {
        // The list has to be filled before the first file is made, since the writer looks up the
        // region of each index row in it.
        RegionState& regions = PartOf<RegionState>(form);
        // 01 and 02 base-price regions; T1 current prices of 01; T2 of a
        // region not listed.
        for (const char* code : {"01", "02"})
            regions.RayonList.push_back({0, code, code, code, "", "База", "", "", ""});
        regions.RayonList.push_back({0, "T1", "T1", "T1", "01", "Текущие", "", "", ""});
        // The fifth value names the base region. T1 points to 01, which is listed; T2 points to
        // 99, which is not, so no base can be found for it.
        regions.RayonList.push_back({0, "T2", "T2", "T2", "99", "Без базы", "", "", ""});
    }
};

} // namespace

TEST(IndexValueToText, NoValueMarkerAndRounding)
{
    // Very small values are settled before the decimals count: 0.000000005 becomes 0.000000001
    // with two decimals and, negative, with four. Other values are rounded in decimal digits with
    // a margin at the half. 2.49999999999 lies 0.00000000001 below 2.5 and goes up to 3, while
    // 2.4999999 lies 0.0000001 below and stays 2. Without the margin 1.005, which has no exact
    // binary form, could come out as 1.00.
    const struct {
        long double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.00000002L, 2, "0.00"},          // rounded away
        {0.000000005L, 2, "0.000000001"},  // a current price of zero
        {-0.000000005L, 4, "0.000000001"}, // by magnitude
        {0.00000000005L, 2, "0.00"},       // no value
        {0.00000000005L, 0, "0.00"},       // the same whatever the decimals
        {1.5L, 0, "2"},                    // halves away from zero, no point
        {-1.5L, 0, "-2"},
        {2.5L, 0, "3"},
        {2.49999999999L, 0, "3"}, // within 1e-10 of a half counts as one
        {-2.49999999999L, 0, "-3"},
        {2.4999999L, 0, "2"},
        {1.00499999999999L, 2, "1.01"},
        {1.005L, 2, "1.01"}, // a half in decimal digits
        {1.234L, 2, "1.23"},
        {-1.235L, 2, "-1.24"},
        {12.3456789L, 9, "12.345678900"},
        {7.0L, 3, "7.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1IndexFile::IndexValueToText(c.value, c.decimals), QString::fromLatin1(c.text))
            << double(c.value) << " at " << c.decimals;
}

TEST_F(IndexFile, RecordsCarryTheBasePriceRegionOfTheirRegion)
{
    const QString path = makeIndexFile(QStringLiteral("ind.dbf"),
                                       {heading(u8("Индексы по каждой единичной позиции")),
                                        indexRow(u8("Е01-01-001-01"), QStringLiteral("T1"), u8("Разработка грунта"),
                                                 {"1.25", "2.00", "0.000000001", "0.00", "3.10"}),
                                        indexRow(u8("С101-0001"), QStringLiteral("T2"), u8("Цемент"), {"1.1"}),
                                        indexRow(u8("С101-0002"), QStringLiteral("02"), u8("Песок"), {"1.2"}),
                                        indexRow(u8("С101-0003"), QStringLiteral("77"), u8("Гравий"), {"1.3"})});

    const QList<Stored> rows = readBack(path);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].vid, "r");
    // Texts are stored in the OEM code page, so the expected one is encoded the same way.
    EXPECT_EQ(rows[0].naim, CodePage::toOem(u8("Индексы по каждой единичной позиции")));
    EXPECT_EQ(rows[0].norm, QByteArray());
    EXPECT_EQ(rows[1].vid, "i");
    EXPECT_EQ(rows[1].norm, CodePage::toOem(u8("Е01-01-001-01")));
    EXPECT_EQ(rows[1].naim, CodePage::toOem(u8("Разработка грунта")));
    // The values are stored as the text given, with trailing zeros and the mark for a zero price
    // unchanged. The sixth was not given and stays empty.
    EXPECT_EQ(rows[1].values, (QList<QByteArray>{"1.25", "2.00", "0.000000001", "0.00", "3.10", ""}));
    const struct {
        int row;
        const char* rayon;
    } regions[] = {
        {1, "01"}, // paired with its base
        {2, "T2"}, // its base is not listed: its own code
        {3, "02"}, // a base-price region
        {4, "77"}, // not listed at all
    };
    // A code is replaced when its base is listed, T1 giving 01; otherwise the row keeps its own
    // code, so none of these rows loses its region.
    for (const auto& r : regions)
        EXPECT_EQ(rows[r.row].rayon, QByteArray(r.rayon)) << r.row;
}

TEST_F(IndexFile, RegionLeftAloneWithoutTheFlag)
{
    const QString path = makeIndexFile(QStringLiteral("ind.dbf"), {});
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    // With the last argument false the region field is not filled at all: neither the base code 01
    // nor T1 itself is written.
    TForm1IndexFile(form).WriteIndexRecord(t, QStringLiteral("i"), QStringLiteral("X"), QStringLiteral("T1"),
                                           QStringLiteral("n"), {}, false);
    // Closed before readBack opens the same file.
    t.Close();
    EXPECT_EQ(readBack(path).value(0).rayon, QByteArray());
}

TEST_F(IndexFile, FreightPriceGoesToIndPerOnlyWhenTheFileHasIt)
{
    // Six different values, so that a value in the wrong field would show. The first is the one
    // that can serve as a freight price.
    const TForm1IndexFile::Values values = {"125.50", "1", "2", "3", "4", "5"};
    const QList<Row> rows = {{QStringLiteral("z"), u8("Т01-01-01-001"), QStringLiteral("01"), u8("Перевозка"), values},
                             {QStringLiteral("z"), u8("С101-0001"), QStringLiteral("01"), u8("Цемент"), values},
                             {QStringLiteral("i"), u8("т01-01-01-002"), QStringLiteral("01"), u8("Перевозка"), values}};
    const QList<QByteArray> all = {"125.50", "1", "2", "3", "4", "5"};

    const QList<Stored> withPer = readBack(makeIndexFile(QStringLiteral("per.dbf"), rows, layout(true)));
    ASSERT_EQ(withPer.size(), 3);
    EXPECT_EQ(withPer[0].per, "125.50") << "a freight norm's price";
    // With the price in IND_PER the six index fields stay empty; the remaining values "1" to "5"
    // are not written anywhere.
    EXPECT_EQ(withPer[0].values, (QList<QByteArray>{"", "", "", "", "", ""}));
    for (int i : {1, 2}) {
        EXPECT_EQ(withPer[i].per, QByteArray()) << "a material, and an index record: " << i;
        EXPECT_EQ(withPer[i].values, all) << i;
    }

    // With no IND_PER in the table the freight row is stored like the others, and 125.50 stays in
    // IND_1.
    const QList<Stored> plain = readBack(makeIndexFile(QStringLiteral("plain.dbf"), rows));
    ASSERT_EQ(plain.size(), 3);
    for (const Stored& s : plain)
        EXPECT_EQ(s.values, all) << "the template has no IND_PER";
}

TEST_F(IndexFile, AppendingAddsASecondKindHeading)
{
    const QString kind = indices::FileKindName(2);
    const QString path = makeIndexFile(QStringLiteral("ind.dbf"), {heading(kind), indexRow("A", "01", "a", {"1.00"})});
    // The second call opens the same table and adds to its end without looking for a heading
    // already there. The records are then heading, A, heading, B, which puts the second heading at
    // row 2.
    appendRows(path, {heading(kind), indexRow("B", "01", "b", {"2.00"})});
    const QList<Stored> rows = readBack(path);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2].vid, "r");
    EXPECT_EQ(rows[2].naim, CodePage::toOem(kind));
    EXPECT_EQ(rows[3].norm, "B");
}

TEST(IndexLevels, KindsAndPrintLevelsMapOneToTheOther)
{
    // The two numberings do not run alike: kind 0 is level 4, and kinds 3 and 4 share level 1. A
    // kind index therefore cannot be passed where a level is wanted.
    const struct {
        int vidIndex;
        const char* name;
        int printLevel;
    } cases[] = {
        {0, "Индексы по каждой единичной позиции", 4},
        {1, "Средние индексы по сборнику", 2},
        {2, "Средние индексы по таблице", 3},
        {3, "Средние индексы по оглавлению", 1},
        {4, "Индексы по оглавлению", 1},
    };
    for (const auto& c : cases) {
        const QString name = u8(c.name);
        EXPECT_EQ(indices::FileKindName(c.vidIndex), name);
        // The name is passed in capitals and with spaces around it, so the match must depend on
        // neither. Level 0 accepts each of the five kinds.
        for (int level = 0; level <= 4; ++level)
            EXPECT_EQ(indices::FitsLevel(QStringLiteral("  ") + name.toUpper() + u' ', level),
                      level == 0 || level == c.printLevel)
                << c.name << " at " << level;
    }
    // An index past the last kind, 4, gives an empty name.
    EXPECT_TRUE(indices::FileKindName(5).isEmpty());
    // The first four names stand in the order of levels 1 to 4, not in that of the kinds; the
    // second name for level 1 comes last.
    EXPECT_EQ(indices::LevelNames(),
              (QStringList{u8("Средние индексы по оглавлению"), u8("Средние индексы по сборнику"),
                           u8("Средние индексы по таблице"), u8("Индексы по каждой единичной позиции"),
                           u8("Индексы по оглавлению")}));
}
