// Units of two bases: the split of a unit text beside the index units' own
// split, and the unit pairs of DOP\EIex.dbf read once, with the order of the
// two units mattering; the names of two bases made comparable under each
// switch.

#include "correspondence/UnitMatch.h"

#include "contents/NameCompare.h"
#include "indices/TForm1EdIzmKoef.h"
#include "schema/Schema.h"
#include "support/TestUi.h"
#include "tools/TableWriter.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Compares units and names that two bases spell differently. A unit text is first split into a
// multiplier and a word, shown beside the index units' split, which gives other results for the
// same text. Units are then matched through the pairs read from a dbf table, where each side has
// its own field. Names are reduced to a comparable form by independent switches. The tests are
// tables of cases, traced by their text.
TEST(UnitSplit, DigitsLeadAndTheTrimmedRestIsTheWordUnlikeTheIndexUnitsSplit)
{
    const struct {
        const char* text;
        // The leading digits only, and 0 when there are none, so "м3" gives 0 and not 1. Reading
        // stops at the point: "12.5 м" gives 12 and leaves ".5 м" as the word.
        int multiplier;
        const char* word;
        // The index split ends the name at a blank where the other keeps the rest: "12.5 м" loses
        // its "м", and "т груза" becomes "т".
        const char* indexNumber; // TForm1EdIzmKoef::SplitEdIzm: cut at the first blank
        const char* indexName;
    } cases[] = {
        {"100 м2", 100, "м2", "100", "м2"}, {"м3", 0, "м3", "", "м3"},          {"1000 шт", 1000, "шт", "1000", "шт"},
        {"12.5 м", 12, ".5 м", "12", ".5"}, {"10", 10, "", "10", ""},           {"", 0, "", "", ""},
        {"  т ", 0, "т", "", "т"},          {"т груза", 0, "т груза", "", "т"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const soot::SplitUnit s = soot::SplitEdIzm(QString::fromUtf8(c.text));
        EXPECT_EQ(s.multiplier, c.multiplier);
        EXPECT_EQ(s.word, QString::fromUtf8(c.word));
        QString number, name;
        TForm1EdIzmKoef::SplitEdIzm(QString::fromUtf8(c.text), number, name);
        EXPECT_EQ(number.trimmed(), QString::fromUtf8(c.indexNumber));
        EXPECT_EQ(name.trimmed(), QString::fromUtf8(c.indexName));
    }
}

TEST(UnitPairs, TheOpenBasesUnitMeetsUnitNbAndTheOthersMeetsUnit)
{
    TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("DOP")));
    {
        schema::Field unit, unitNb;
        unit.name = "UNIT";
        unitNb.name = "UNIT_NB";
        for (schema::Field* f : {&unit, &unitNb}) {
            f->width = 20;
            f->text = schema::Text::Oem;
        }
        basegen::TableWriter t(dir.file(QStringLiteral("DOP/EIex.dbf")), {unit, unitNb});
        // UNIT holds the other base's spelling and UNIT_NB the open base's. The 100 in the second
        // row does not bind the pair to that multiplier: "м" and "метр" match without one too.
        const char* const rows[][2] = {{"Тонна", "т"}, {"100 метр", "м"}};
        for (const auto& r : rows) {
            t.append();
            t.setText("UNIT", QString::fromUtf8(r[0]));
            t.setText("UNIT_NB", QString::fromUtf8(r[1]));
            t.post();
        }
    }
    const soot::EIexTable table = soot::EIexTable::Read(dir.path());
    EXPECT_EQ(table.Size(), 2);
    // A folder without the table gives an empty set of pairs and no failure. Units then match only
    // when they are equal themselves, apart from case and outer blanks.
    const soot::EIexTable none = soot::EIexTable::Read(dir.file(QStringLiteral("nowhere")));
    const struct {
        const char *current, *other;
        bool withTable, without;
    } cases[] = {
        {"т", "тонна", true, false},
        {"тонна", "т", false, false}, // the order matters
        {"Т", "ТОННА", true, false},
        {"100 м", "100 м", true, true},
        {"100 м", "10 м", false, false},
        {"100 м", "100 метр", true, false},
        {"м", "метр", true, false},
        {"1000 шт", "шт", false, false},
        {"", "", true, true},
        {" м3 ", "М3", true, true},
        {"1 т", "1000 кг", false, false},
    };
    // The multipliers must agree before a pair of words counts: "100 м" meets "100 метр", but
    // "1000 шт" does not meet "шт" (1000 against 0). Nothing is converted, so "1 т" and "1000 кг"
    // stay different.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " / " + c.other);
        EXPECT_EQ(table.Same(QString::fromUtf8(c.current), QString::fromUtf8(c.other)), c.withTable);
        EXPECT_EQ(none.Same(QString::fromUtf8(c.current), QString::fromUtf8(c.other)), c.without);
    }
}

TEST(NameNormalisation, EachSwitchAloneAndAllTogether)
{
    using O = NameCompareOptions;
    // The options are filled by position, so the arguments must keep the order of the fields:
    // upper case, spaces, punctuation, Latin letters, dashes, quotes.
    auto with = [](bool up, bool sp, bool pu, bool lat, bool da, bool qu) { return O{up, sp, pu, lat, da, qu}; };
    const O none = with(false, false, false, false, false, false);
    const O upper = with(true, false, false, false, false, false);
    const O spaces = with(false, true, false, false, false, false);
    const O punct = with(false, false, true, false, false, false);
    const O latin = with(false, false, false, true, false, false);
    const O dashes = with(false, false, false, false, true, false);
    const O quotes = with(false, false, false, false, false, true);
    const O all = with(true, true, true, true, true, true);
    // In these cases a comma or point with a digit after it stays, as in "1,25" and ".5", while
    // the one ending "400." goes. The tab falls to the punctuation switch and not to the spaces
    // switch, and the dash switch removes the hyphen but not the long dash. With upper case and
    // Latin together, the unreplaced y becomes a Latin Y.
    const struct {
        const char* name;
        O options;
        const char* expected;
    } cases[] = {
        {"Цемент, марка 400.", none, "Цемент, марка 400."},
        {"Болт М12х1,25", punct, "Болт М12х1,25"},
        {"Цемент, марка 400.", punct, "Цемент марка 400"},
        {"Труба,,сталь", punct, "Трубасталь"},
        {".5 шт", punct, ".5 шт"},
        {"Лист\t(2)", punct, "Лист2"},
        {"Лист\t2", spaces, "Лист\t2"},
        {" а б ", spaces, "аб"},
        {"ГОСТ 1234-85", dashes, "ГОСТ 123485"},
        {"а\u2014б", dashes, "а\u2014б"},
        {"\u00abМарка\u00bb \"А\"", quotes, "Марка А"},
        {"цемент", upper, "ЦЕМЕНТ"},
        {"Kpyг", latin, "Крyг"}, // Latin K and p become Cyrillic (p by the lower row), y stays
        {"Kpyг", with(true, false, false, true, false, false), "КРYГ"},
        {"Cтaль ТMX", latin, "Сталь ТМХ"},
        {" Бoлт, M12 - «A» ", all, "БОЛТМ12А"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrepareNameForCompare(QString::fromUtf8(c.name), c.options), QString::fromUtf8(c.expected));
    }
}

} // namespace
