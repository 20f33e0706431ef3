// The sorted resource list of a second base's position (cases worked by hand)
// and the search of demo base G's positions by name, against the window's
// names and prices.

#include "secondbase/WNormBase.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "support/DemoBaseFixture.h"

using namespace testing_support;

namespace {

std::vector<WNormBase::stRV> rowsOf(const QStringList& codes)
{
    // Nomer takes the list's size before the row is added, so it is the row's index in the input:
    // 0, 1, 2. It travels with the row through the sort and tells equal codes apart afterwards.
    std::vector<WNormBase::stRV> rows;
    for (const QString& kod : codes) {
        WNormBase::stRV r;
        r.Nomer = int(rows.size());
        r.Kod = kod;
        rows.push_back(r);
    }
    return rows;
}

// Each result as code and its place in the input: "с1.1#0".
QStringList shown(const std::vector<WNormBase::stRV>& rows)
{
    QStringList out;
    for (const WNormBase::stRV& r : rows)
        out << r.Kod + u'#' + QString::number(r.Nomer);
    return out;
}

// Runs SortResursy, which needs no worker or open base, on small lists of codes and compares the
// order as text. A code left out of the expected list is one the sort has to drop.
TEST(SortResursyTest, CasesWorkedByHand)
{
    const struct Case {
        const char* name;
        QStringList in;
        // The first four switch whole kinds on or off. The fifth decides between the letter cases
        // of a kind: in the first case it is false and С1.1-2 precedes с1.1-1, in the fourth it is
        // true and с1.1-1 precedes С1.1-1.
        bool labour, materials, machines, accruals, firstUnaccounted;
        // Places of the three kinds relative to each other, from 0 to 2; other kinds come ahead of
        // them. In the first case labour 2, materials 0, machines 1 put о361101 first, then both
        // materials, then х1-1, then з1-1.
        int posLabour, posMaterials, posMachines;
        QStringList out;
    } cases[] = {
        {"places 2, 0, 1: other kinds, materials, machines, labour",
         {"з1-1", "с1.1-1", "х1-1", "о361101", "С1.1-2"},
         true,
         true,
         true,
         true,
         false,
         2,
         0,
         1,
         {"о361101#3", "С1.1-2#4", "с1.1-1#1", "х1-1#2", "з1-1#0"}},
        {"two other kinds of different letters: both stay, by letter",
         {"п1-1", "о361101", "у1-1", "о361102"},
         true,
         true,
         true,
         true,
         false,
         0,
         2,
         1,
         {"о361101#1", "о361102#3", "п1-1#0", "у1-1#2"}},
        {"equal codes both stay in reading order",
         {"с1.1-1", "с1.1-1", "з1-1"},
         true,
         true,
         true,
         true,
         false,
         0,
         2,
         1,
         {"з1-1#2", "с1.1-1#0", "с1.1-1#1"}},
        {"labour 0, machines 1, materials 2; upper-case С before с, lower-case з, х, с in front",
         {"х1-1", "с1.1-1", "С1.1-1", "з1-1"},
         true,
         true,
         true,
         true,
         true,
         0,
         2,
         1,
         {"з1-1#3", "х1-1#0", "с1.1-1#1", "С1.1-1#2"}},
        {"all four kinds off: other kinds only",
         {"з1-1", "с1.1-1", "х1-1", "н1", "о361101", "п1-1"},
         false,
         false,
         false,
         false,
         false,
         0,
         2,
         1,
         {"о361101#4", "п1-1#5"}},
        {"accruals off", {"н1", "Н2", "с1.1-1"}, true, true, true, false, false, 0, 2, 1, {"с1.1-1#2"}},
        {"nothing", {}, true, true, true, true, true, 0, 2, 1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<WNormBase::stRV> sorted =
            WNormBase::SortResursy(rowsOf(c.in), c.labour, c.materials, c.machines, c.accruals, c.firstUnaccounted,
                                   c.posLabour, c.posMaterials, c.posMachines);
        EXPECT_EQ(shown(sorted), c.out) << c.name;
    }
}

class FindSameNameTest : public DemoBaseFixture {};

// Takes names, code and price from the window's readers as the reference, then searches by exact
// and altered names. A walk is begun before the first search and continued after the last, to show
// that searching leaves it alone.
TEST_F(FindSameNameTest, ExactAndNormalisedNamesOfDemoBaseG)
{
    make('G');
    openInRegion(QStringLiteral("01"), 'e');
    WNormBase w(*form);
    w.SetInstall(form->Install);
    w.SetRayon(form->CurRayon.RAYON, form->CurRayon.RAYON_X, form->CurRayon.POYAS, QString());
    std::vector<WNormBase::stFindName> none;
    EXPECT_EQ(w.FindSameName(QStringLiteral("x"), none), 0) << "not open";
    ASSERT_TRUE(w.Open());

    // The window's name of every planned position.
    std::vector<std::pair<const basegen::Position*, QString>> names;
    // Each name is paired with a pointer into plan.positions, so the plan must not change while
    // the list is in use.
    for (const basegen::Position& p : plan.positions) {
        QByteArray kei;
        bool found = false;
        names.emplace_back(&p, TForm1Lookups(*form).GetPositionNaim(
                                   {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}, kei, found));
    }
    // A material with a price: its name found, and the walk left where it was.
    const basegen::Position* material = plannedOfKind('c');
    ASSERT_NE(material, nullptr);
    QString name;
    for (const auto& [p, n] : names)
        if (p == material)
            name = n;
    ASSERT_FALSE(name.trimmed().isEmpty());
    // The same options the search works with, so the expected number of hits follows its own rule
    // for equal names.
    const NameCompareOptions options = WNormBase::FindNameOptions();
    int same = 0;
    // Adds 1 for each name that is equal once prepared. The material itself is among them, so the
    // count is at least 1, and more when several positions share a name.
    for (const auto& [p, n] : names)
        same += PrepareNameForCompare(n, options) == PrepareNameForCompare(name, options);

    // More than two positions leave a step to take after the one below, which the last check of
    // the test needs.
    ASSERT_GT(w.FirstPoz(), 2u);
    w.GoFirstPoz();
    ASSERT_TRUE(w.NextPoz());
    const PositionKey walkAt = w.CurrentKey();

    std::vector<WNormBase::stFindName> hits;
    ASSERT_EQ(w.FindSameName(name, hits), same);
    const PositionKey key{material->key.left(1), material->key.mid(1, 3), material->key.mid(4, 3),
                          material->key.mid(7, 3)};
    const QString code = TForm1KodNormativa(*form).MakeKodNormativa(key);
    // Several positions may share the name, so the material is picked out of the hits by its code.
    const auto hit = std::find_if(hits.begin(), hits.end(), [&](const auto& h) { return h.Kod == code; });
    ASSERT_NE(hit, hits.end());
    EXPECT_EQ(hit->Naim, name);
    PositionState::stNormativRead window;
    TForm1Normativ(*form, window).ReadNormativ(key, false);
    long double total = 0;
    // The hit's price is the sum of the window's values 1, 2 and 4, counting those above zero.
    // Values of 10, -1 and 2.5 give "12.50"; if none is above zero the text is empty, not "0.00".
    for (size_t i : {size_t(1), size_t(2), size_t(4)})
        if (window.Values[i] > 0)
            total += window.Values[i];
    EXPECT_EQ(hit->Cena, total > 0 ? QString::asprintf("%.2f", double(total)) : QString());
    EXPECT_FALSE(hit->Cena.isEmpty());
    EXPECT_FALSE(hit->EdIzm.isEmpty());
    // The search must leave the current position where the walk stood, on the second position.
    EXPECT_EQ(w.CurrentKey().tip + w.CurrentKey().sbor + w.CurrentKey().tabl + w.CurrentKey().poz,
              walkAt.tip + walkAt.sbor + walkAt.tabl + walkAt.poz);

    // Variants: case, blanks, punctuation and Latin look-alikes find it; a
    // hyphen or quote marks do not; twice into one list sums.
    QString variant = name.toLower();
    // Doubles each blank; the next lines swap Cyrillic а and о for the Latin letters and add a
    // full stop. All these changes together must still find the same positions.
    variant.replace(u' ', QStringLiteral("  "));
    variant.replace(u'а', u'a').replace(u'о', u'o');
    variant += u'.';
    std::vector<WNormBase::stFindName> more;
    EXPECT_EQ(w.FindSameName(variant, more), same) << variant.toStdString();
    // The list already holds the hits of the previous search. New ones are added behind them and
    // the result counts both, hence twice the number.
    EXPECT_EQ(w.FindSameName(u' ' + name + u' ', more), 2 * same) << "the given name trimmed";
    std::vector<WNormBase::stFindName> other;
    // A hyphen or quote marks count as part of the name. Nothing is added to the list, so the
    // second search into it also gives 0.
    EXPECT_EQ(w.FindSameName(name + QStringLiteral("-"), other), 0);
    EXPECT_EQ(w.FindSameName(u'"' + name + u'"', other), 0);
    EXPECT_TRUE(w.NextPoz()) << "the walk goes on";
}

} // namespace
