// Collection types from the built-in code ranges of each base kind.

#include "collections/TForm1Sbornik.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/TablesFixture.h"
#include "tools/BasePlan.h"

#include <map>
#include <set>

using namespace testing_support;
using namespace Qt::StringLiterals;

namespace {

QByteArray ansi(const char16_t* text)
{
    return CodePage::toAnsi(QString::fromUtf16(text));
}

using SbornicTypes = TablesFixture;

TEST(SbornicTypeRows, EveryKindHasItsSetAndNoneForZero)
{
    const struct {
        char kind;
        size_t rows;
    } cases[] = {{'G', 33}, {'M', 18}, {'4', 81}, {'1', 81}, {'g', 81}, {'m', 81}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(SbornicTypeRows(c.kind).size(), c.rows);
        const TSbornicTypeDiapason<QByteArray> table(c.kind);
        EXPECT_EQ(table.Diapasons().size(), c.rows);
        EXPECT_EQ(table.Kind(), c.kind);
    }
    // The bounds are 1251 texts; the asterisk row ends in nine small я.
    const auto g = SbornicTypeRows('G');
    EXPECT_EQ(g.front().Lower, ansi(u"Е80"));
    EXPECT_EQ(g[31].Upper, QByteArray("*") + QByteArray(9, '\xFF'));
    EXPECT_EQ(SbornicTypeRows('4')[26].Upper, ansi(u"Е24-РЯЯЯ"));
    EXPECT_EQ(SbornicTypeRows('4').back().Upper, ansi(u"Х310-ЯЯЯЯ"));
}

// Codes as a typed collection code of the base kind makes them; "raw": the
// literal 1251 text against unconverted bounds.
TEST_F(SbornicTypes, TheFirstRangeHoldingTheKeyGivesTheType)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const struct {
        const char* kind;
        const char16_t* code;
        int type; // 0: none
        bool raw = false;
    } cases[] = {
        {"G", u"Е80", 11}, // bounds are inclusive: Е80 before the wide row that holds it
        {"G", u"Е81", 5},
        {"G", u"Е79", 6},
        {"G", u"Е50", 5},
        {"G", u"Е101", 15},
        {"G", u"Е130", 15},
        {"G", u"Е131", 5},
        {"G", u"Е300", 10},
        {"G", u"Е550", 5},
        {"G", u"Ц41", 17},
        {"G", u"Ц120", 8},
        {"G", u"Ц151", 7},
        {"G", u"С600", 4},
        {"G", u"Х299", 3},
        {"G", u"Х300", 10},
        {"G", u"Б5", 19},
        {"G", u"К12", 6},
        {"G", u"Ю1", 0},         // a letter no row names
        {"G", u"Е100", 5, true}, // plain texts: "Е100" lies between "Е0" and "Е50"
        {"G", u"Ц41", 7, true},  // plain texts: "Ц41" lies between "Ц151" and "Ц999999"
        {"M", u"Е3.1", 5},
        {"M", u"Е14.9999", 17},
        {"M", u"Е16.2", 12},
        {"M", u"Ц5.3", 8},
        {"M", u"Х15.1", 10},
        {"M", u"Е1.1", 0}, // Е collections other than 3, 6, 7, 14, 16
        {"M", u"Е5.1", 0},
        {"4", u"Е51", 5},
        {"4", u"Е5-Р", 5}, // the wide Е row comes before the
                           // repair parts
        {"4", u"Ц41", 7},
        {"4", u"С145", 4},
        {"4", u"Х200", 3},
        {"4", u"Х91", 0},
        {"4", u"Х25-М", 10, true}, // single-code rows hold exactly their bound
        {"4", u"Х25-Н", 0, true},
        {"4", u"Х44-М", 10, true},
        {"4", u"С600", 4, true},
        {"1", u"Е51", 5},
        {"g", u"Е51", 5}, // only Latin capitals choose a set of their own
        {"m", u"Е3.1", 5},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf16(c.code);
        SCOPED_TRACE(QStringLiteral("%1 %2%3").arg(c.kind, code, c.raw ? " raw" : "").toStdString());
        state.Install.TipNB = QString::fromLatin1(c.kind);
        TForm1Sbornik s(*form);
        uint8_t type = 99;
        if (c.raw) {
            const TSbornicTypeDiapason<QByteArray> table(c.kind[0]);
            EXPECT_EQ(table.GetType(CodePage::toAnsi(code), type), c.type != 0);
        } else {
            QByteArray tip, sbor, tabl;
            ASSERT_TRUE(s.ParseKodSbornika(code, tip, sbor, tabl, QString()));
            EXPECT_EQ(s.SbornicTypes().GetType(TForm1Sbornik::DiapasonCode(tip, sbor), type), c.type != 0);
        }
        EXPECT_EQ(type, c.type);
    }
}

TEST_F(SbornicTypes, KeysOfAnotherCodePageOrKindMatchNothing)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    state.Install.TipNB = QStringLiteral("G");
    TForm1Sbornik s(*form);
    QByteArray tip, sbor, tabl;
    ASSERT_TRUE(s.ParseKodSbornika(QStringLiteral("Е80"), tip, sbor, tabl, QString()));
    uint8_t type = 99;
    EXPECT_FALSE(s.SbornicTypes().GetType(CodePage::oemToAnsi(tip) + sbor, type)) << "the letter in 1251";
    EXPECT_EQ(type, 0);
    EXPECT_FALSE(TSbornicTypeDiapason<QByteArray>(0).GetType(tip + sbor, type)) << "no kind, no ranges";
    EXPECT_EQ(s.MakeDiapasonKey(QByteArray()), QByteArray());

    // Filling again replaces every range.
    TSbornicTypeDiapason<QByteArray> table('G');
    table.Fill('M');
    EXPECT_EQ(table.Kind(), 'M');
    EXPECT_EQ(table.Diapasons().size(), 18u);
    table.Fill(0);
    EXPECT_TRUE(table.Diapasons().empty());
}

// The category a generated collection hangs under names its kind of work;
// the ranges must agree with it for every collection of the demo bases.
TEST_F(SbornicTypes, EveryCollectionOfTheDemoBasesHasTheTypeOfItsCategory)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const std::map<QString, int> typeOfCategory = {
        {u"Х"_s, 3},  {u"С"_s, 4},  {u"Ж"_s, 4},  {u"Е"_s, 5},  {u"р"_s, 6},  {u"м"_s, 7},
        {u"п"_s, 8},  {u"З"_s, 9},  {u"Т"_s, 10}, {u"У"_s, 12}, {u"П"_s, 13}, {u"Р"_s, 15},
        {u"Э"_s, 16}, {u"т"_s, 17}, {u"о"_s, 19}, {u"*"_s, 21}, {u"О"_s, 0}, // equipment: no range gives its type
    };
    for (char kind : {'G', 'M', '4'}) {
        basegen::Options o;
        o.kind = kind;
        const basegen::Plan plan = basegen::makePlan(o);
        state.Install.TipNB = QString(QLatin1Char(kind));
        TForm1Sbornik s(*form);
        const TSbornicTypeDiapason<QByteArray> types = s.SbornicTypes();
        std::set<QString> categories;
        for (const basegen::Node& node : plan.nodes) {
            if (node.vid != 'S')
                continue;
            const QString category = CodePage::fromOem(node.ded.left(1));
            const QString code = s.MakeKodSbornikaByType(node.tip, node.sbor, "   ", state.Install.TipNB);
            SCOPED_TRACE(QStringLiteral("%1 %2 in %3").arg(QLatin1Char(kind)).arg(code, category).toStdString());
            ASSERT_TRUE(typeOfCategory.contains(category));
            uint8_t type = 99;
            types.GetType(TForm1Sbornik::DiapasonCode(node.tip, node.sbor), type);
            EXPECT_EQ(type, typeOfCategory.at(category));
            categories.insert(category);
        }
        EXPECT_GE(categories.size(), kind == '4' ? 3u : 9u) << kind;
    }
}

} // namespace
