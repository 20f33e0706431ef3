// The release of resource collections on demo base G: the tree handed to the
// report library, its resources counted and ordered against a scan of
// o_poz.dbf, their prices worked from the generator's plan (the base price
// times the region's coefficient, to 2 places), the template of each case,
// the filter file, a cancel, and the window's region and record untouched.

#include "../VypuskFixture.h"

#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "ground/PositionState.h"
#include "platform/dbf/FileOps.h"
#include "reports/library/TForm1VypuskCenaRes.h"
#include "support/KnigaPortsOf.h"

#include <gtest/gtest.h>

#include <QMap>

#include <algorithm>
#include <cmath>

using namespace testing_support;
using reporttree::VypuskTekCenaResParams;

namespace {

// Expected prices are worked with this same rounding, halves away from zero: 12.346 becomes
// 1234.6, then 1235, then 12.35. The tests round each product before comparing or dividing it.
double rnd2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// One line of the recorded tree. A missing attribute reads as an empty string through value(), so
// a test that needs an attribute to be absent asks contains() instead, or compares with an empty
// string where either will do.
struct Element {
    int depth = 0;
    QMap<QString, QString> a;
};

// The elements of a recorded tree, in document order.
std::vector<Element> elements(const QString& tree)
{
    // A line such as "1 [x] Kod=5; Name=a=b" gives depth 1, Kod "5" and Name "a=b".
    std::vector<Element> out;
    for (const QString& line : tree.split(u'\n', Qt::SkipEmptyParts)) {
        Element e;
        // The depth is the text before the first space; toInt gives 0 if that is not a number.
        e.depth = line.section(u' ', 0, 0).toInt();
        // Attributes start after the first closing bracket. Without a bracket indexOf gives -1, so
        // mid(0) keeps the whole line.
        const QString rest = line.mid(line.indexOf(u']') + 1).trimmed();
        // Pairs are cut at "; ", so a value that held that text would be split in two. Within a
        // pair only the first equals sign separates, and the value keeps later ones. A name
        // repeated on one line keeps its last value.
        for (const QString& pair : rest.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            e.a.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        out.push_back(e);
    }
    return out;
}

// Picks the elements whose Type is "Resurs" and keeps their document order, which lets the tests
// compare them index by index with planOf(). The depth stays in the copy, but the link to child
// elements is lost, so tests that need the children search the full list.
std::vector<Element> resources(const std::vector<Element>& all)
{
    std::vector<Element> out;
    for (const Element& e : all)
        if (e.a.value(QStringLiteral("Type")) == QStringLiteral("Resurs"))
            out.push_back(e);
    return out;
}

// Runs the release against the demo base and works the expected answer in two independent ways:
// from the generator's plan (planOf, planRegion, planByCode) and from the rows stored on disk
// (positionsUnderAll). The output gathers in action, which lives for the whole test.
class VypuskCenaRes : public VypuskFixture {
protected:
    void SetUp() override
    {
        // The base part of the fixture is set up first, since the document path below is built
        // under root.
        VypuskFixture::SetUp();
        action.SetDocument(QDir(root).filePath(QStringLiteral("~prices.xml")));
    }

    // Each call makes a new host and command but records into the same action, so trees and
    // templates of successive runs pile up. A test that runs twice must clear them or index the
    // run it means. The list is for a release by contents and stays empty for one by kinds of
    // resource.
    bool run(const std::vector<RegionState::sRayon>& r, const VypuskTekCenaResParams& p, bool current,
             bool lorvik = false, const std::vector<WKnigaIDSelection::RV>& list = {})
    {
        RecordingHost host(action);
        return TForm1VypuskCenaRes(*form, view, host).MakeVypuskCenaResReport(r, list, p, current, lorvik);
    }

    // The codes drive the outer loop, so the regions come in the order asked, not in that of
    // RayonList, and a code given twice comes twice. A code that is not in the list is left out
    // without an error, which is why some callers check the size. The results are copies that a
    // test may alter without touching the window's list.
    std::vector<RegionState::sRayon> byCode(std::initializer_list<const char*> codes) const
    {
        std::vector<RegionState::sRayon> out;
        for (const char* c : codes)
            for (const RegionState::sRayon& r : part<RegionState>().RayonList)
                if (r.RAYON == QLatin1String(c))
                    out.push_back(r);
        return out;
    }

    // The returned reference points into the plan. An unknown code throws, so a wrong code in a
    // test ends it instead of giving prices worked from a zero coefficient.
    const basegen::Region& planRegion(const QString& code) const
    {
        for (const basegen::Region& r : plan.regions)
            if (r.rayon == code)
                return r;
        throw std::runtime_error("no region");
    }

    // The plan's base rows of a type letter in key order, as the release lists them.
    std::vector<const basegen::Position*> planOf(const QString& letter) const
    {
        std::vector<const basegen::Position*> out;
        // Keys hold bytes in the OEM code page and begin with the type letter, so the letter is
        // converted before the prefix is compared.
        const QByteArray tip = CodePage::toOem(letter);
        for (const basegen::Position& p : plan.positions)
            if (p.key.startsWith(tip))
                out.push_back(&p);
        // The order is by raw key bytes. The price checks pair the i-th planned row with the i-th
        // released resource, so both sides must be in this order.
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->key < b->key; });
        return out;
    }

    // The base rows of a type letter by a scan of o_poz.dbf.
    int scanCount(const QString& letter) const { return positionsUnderAll(CodePage::toOem(letter)); }

    // Counts what is really stored, without using the plan, so a test can tell a wrong release
    // from a base that differs from its plan.
    int positionsUnderAll(const QByteArray& tip) const
    {
        const QString path = storedBaseTable(part<MainWindowState>().Install.PathNB, schema::TableId::OPoz);
        // A table object of its own is opened here, so the scan does not move the window's
        // O_POZ_Table2 off its record.
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        int count = 0;
        // The comparison adds 1 or 0. A row counts only if both its ROST letter is the window's
        // first row letter and its TIP is the one asked for; rows with another ROST would
        // otherwise inflate the count.
        for (t.First(); !t.Eof(); t.Next())
            count += t.FieldByName("ROST").AsString() == part<MainWindowState>().RowLetterFirst &&
                     t.FieldByName("TIP").AsString() == tip;
        t.Close();
        return count;
    }

    // Finds the plan's row by its printed code, for lists whose order does not follow planOf(). It
    // gives nullptr for an unknown code, and the caller asserts on that before using it.
    const basegen::Position* planByCode(const QString& code) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.code == code)
                return &p;
        return nullptr;
    }

    // Shared by every run() of a test; the hosts made there are temporary, while the recorded
    // trees and templates stay here to be read afterwards.
    RecordingAction action;
};

// An absent or unreadable attribute counts as 0. The text is read with a decimal point whatever
// the system locale.
double num(const Element& e, const QString& name)
{
    return e.a.value(name).toDouble();
}

} // namespace

TEST_F(VypuskCenaRes, CurrentPricesOfMaterialsInOneRegionFollowThePlanAndLeaveTheWindowAlone)
{
    // The region, the position values and the norm's code are copied before the run, so the end of
    // the test compares them with the state before the release and not with a reference to the
    // live one.
    const RegionState::sRayon current = part<RegionState>().CurRayon;
    const auto values = part<PositionState>().CurValues;
    const QString kod = part<PositionState>().Normativ.Kod;

    VypuskTekCenaResParams p;
    // In these tests 2 is the release by kinds of resource, chosen with the resursC, resursX and
    // resursZ switches, while 1 is the release by contents, which takes a list of nodes.
    p.vidPrint = 2;
    p.resursC = true;
    ASSERT_TRUE(run(byCode({"51"}), p, true));
    EXPECT_EQ(action.templates, QStringList{QStringLiteral("NBResCurrPrcSB.xml")});
    ASSERT_EQ(action.trees.size(), 1);
    const std::vector<Element> all = elements(action.trees[0]);
    const Element& root = all.front();
    EXPECT_EQ(root.a.value(QStringLiteral("RayonsCount")), QStringLiteral("1"));
    EXPECT_EQ(root.a.value(QStringLiteral("SingleBasePrice")), QStringLiteral("1"));
    EXPECT_EQ(root.a.value(QStringLiteral("DateTekRayon")), planRegion(QStringLiteral("51")).period);
    EXPECT_EQ(root.a.value(QStringLiteral("FullName")), QStringLiteral("0"));
    EXPECT_FALSE(root.a.value(QStringLiteral("Rayon_Name0")).isEmpty()) << "the one region names its group";

    const std::vector<Element> res = resources(all);
    const std::vector<const basegen::Position*> planned = planOf(QStringLiteral("С"));
    // The release is held against the stored rows first and the plan second. Both are assertions
    // because the loop below indexes planned with the positions of res.
    ASSERT_EQ(int(res.size()), scanCount(QStringLiteral("С")));
    ASSERT_EQ(res.size(), planned.size());
    // Region 51 gives the current price and region 01 the base price it is compared with;
    // materials use the kMat coefficient of each.
    const double k51 = planRegion(QStringLiteral("51")).kMat, k01 = planRegion(QStringLiteral("01")).kMat;
    for (size_t i = 0; i < res.size(); ++i) {
        const Element& e = res[i];
        const basegen::Position& pos = *planned[i];
        SCOPED_TRACE(pos.code.toStdString());
        EXPECT_EQ(e.depth, 1);
        EXPECT_EQ(e.a.value(QStringLiteral("Kod")), pos.code);
        EXPECT_EQ(e.a.value(QStringLiteral("Name_End")), pos.name);
        // With a price of 100, k51 of 1.234 and k01 of 1.1, the current price is 123.40 and the
        // base price 110.00.
        const double c1 = rnd2(pos.price * k51), base = rnd2(pos.price * k01);
        EXPECT_NEAR(num(e, QStringLiteral("С1_Tek")), c1, 1e-6);
        // The release price comes from the generator in whole kopecks, so it is divided by 100 to
        // match the printed roubles.
        EXPECT_NEAR(num(e, QStringLiteral("С2_Tek")), double(basegen::materialPrice(pos, k51).release) / 100, 1e-6);
        EXPECT_NEAR(num(e, QStringLiteral("C1_Bas")), base, 1e-6);
        // The index is the quotient of the two rounded prices, itself rounded: 123.40 / 110.00 =
        // 1.1218 gives 1.12. Dividing the raw coefficients could differ in the last place for
        // small prices.
        EXPECT_NEAR(num(e, QStringLiteral("Index")), rnd2(c1 / base), 1e-9);
        EXPECT_EQ(e.a.value(QStringLiteral("Rayon_Code")), QStringLiteral("01-Т"));
        EXPECT_EQ(e.a.value(QStringLiteral("ClassGruza")), QString::fromLatin1(pos.cargoClass));
        EXPECT_EQ(e.a.value(QStringLiteral("Massa_Brutto")), pos.massBrutto);
    }
    // The region and the current position of the window are as they were.
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, current.RAYON);
    // The release walks through other positions and regions, so the values, the norm's code and
    // the region are compared with the copies taken at the start.
    EXPECT_EQ(part<PositionState>().CurValues, values);
    EXPECT_EQ(part<PositionState>().Normativ.Kod, kod);
}

// The Cyrillic and Latin letters look alike on screen and in the source, yet a template that looks
// an attribute up by name needs the exact one. The test therefore checks the first byte of each
// name and not its appearance.
TEST_F(VypuskCenaRes, ThePriceAttributesBeginWithTheirOwnLetters)
{
    VypuskTekCenaResParams p;
    p.vidPrint = 2;
    p.resursZ = true;
    ASSERT_TRUE(run(byCode({"51"}), p, true));
    ASSERT_EQ(action.trees.size(), 1);
    const std::vector<Element> res = resources(elements(action.trees[0]));
    ASSERT_FALSE(res.empty());
    // С1_Tek, С2_Tek: the Cyrillic С (0xD1 in 1251); C1_Bas, C2_Bas: the Latin C.
    int tek = 0, bas = 0;
    for (const QString& name : res.front().a.keys()) {
        // In code page 1251 each of these letters is one byte, so the first byte alone tells the
        // two alphabets apart.
        const QByteArray bytes = CodePage::toAnsi(name);
        if (name.endsWith(QStringLiteral("_Tek"))) {
            ++tek;
            EXPECT_EQ(bytes.at(0), '\xD1') << bytes.toStdString();
        }
        if (name.endsWith(QStringLiteral("_Bas"))) {
            ++bas;
            EXPECT_EQ(bytes.at(0), 'C') << bytes.toStdString();
        }
    }
    // The counts make sure that the loop really met both pairs of names; with no matching
    // attribute the byte checks would never have run.
    EXPECT_EQ(tek, 2);
    EXPECT_EQ(bas, 2);
}

TEST_F(VypuskCenaRes, ThreeRegionsOfOneBasePriceRegionGiveTheSingleBaseFormAndTwelveRootAttributes)
{
    // Regions 52 and 53 priced against region 01 for this run.
    for (RegionState::sRayon& r : part<RegionState>().RayonList)
        if (!r.RAYON_BASE.trimmed().isEmpty())
            r.RAYON_BASE = QStringLiteral("01");
    // The regions are taken only after the list was changed, because byCode() copies its records
    // and earlier copies would keep their old RAYON_BASE.
    const std::vector<RegionState::sRayon> three = byCode({"51", "52", "53"});
    ASSERT_EQ(three.size(), 3u);
    VypuskTekCenaResParams p;
    p.vidPrint = 2;
    p.resursC = p.resursX = true;
    // The same release is checked in both layouts. Across, values of region j carry the suffix j
    // on the root and on the resource; down, each region has a child element of its own and the
    // names carry no suffix.
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        p.printVerticalCheck = vertical;
        // Both passes record into the same action, and the checks below expect exactly one tree
        // and one template.
        action.trees.clear();
        action.templates.clear();
        ASSERT_TRUE(run(three, p, true));
        // С and Х together are of the other kind.
        EXPECT_EQ(action.templates, QStringList{QStringLiteral("NBResCurrPrcSB.xml")});
        ASSERT_EQ(action.trees.size(), 1);
        const std::vector<Element> all = elements(action.trees[0]);
        const Element& root = all.front();
        EXPECT_EQ(root.a.value(QStringLiteral("SingleBasePrice")), QStringLiteral("1"));
        int perRegion = 0;
        for (const char* name : {"Rayon_Name", "Rayon_Code", "DateTekRayon", "DateBaseRayon"})
            for (int j = 0; j < 3; ++j)
                perRegion += root.a.contains(QLatin1String(name) + QString::number(j));
        // Four names for three regions make 12 attributes across; down, the root has none of them.
        EXPECT_EQ(perRegion, vertical ? 0 : 12);
        if (!vertical) {
            // Suffixes count from 0, so 2 is the third region chosen, 53, and 1 below is region
            // 52.
            EXPECT_EQ(root.a.value(QStringLiteral("Rayon_Code2")), QStringLiteral("03-Т"));
            EXPECT_EQ(root.a.value(QStringLiteral("DateTekRayon1")), planRegion(QStringLiteral("52")).period);
        }

        // A machine: its prices in each region and the index against region 01.
        const std::vector<const basegen::Position*> machines = planOf(QStringLiteral("Х"));
        ASSERT_FALSE(machines.empty());
        const basegen::Position& m = *machines.front();
        const double base = rnd2(m.price * planRegion(QStringLiteral("01")).kMach);
        // The search goes over the full list and not over resources(), because in the vertical
        // layout the region elements of the machine are the ones that directly follow it.
        size_t at = 0;
        while (at < all.size() && all[at].a.value(QStringLiteral("Kod")) != m.code)
            ++at;
        ASSERT_LT(at, all.size());
        const Element& e = all[at];
        EXPECT_NEAR(num(e, QStringLiteral("C1_Bas")), base, 1e-6);
        for (int j = 0; j < 3; ++j) {
            const double c1 = rnd2(m.price * planRegion(three[size_t(j)].RAYON).kMach);
            // Down, region j stands at at + 1 + j, so the three regions fill the next three
            // elements. Across, all prices are on the machine itself. The at() call throws if the
            // tree ends too early.
            const Element& prices = vertical ? all.at(at + 1 + size_t(j)) : e;
            const QString sfx = vertical ? QString() : QString::number(j);
            EXPECT_NEAR(num(prices, QStringLiteral("С1_Tek") + sfx), c1, 1e-6) << j;
            EXPECT_NEAR(num(prices, QStringLiteral("Index") + sfx), rnd2(c1 / base), 1e-9) << j;
            // One base-price region: its prices once, not a region's.
            EXPECT_FALSE(prices.a.contains(QStringLiteral("C1_Bas") + sfx)) << j;
            if (vertical) {
                EXPECT_EQ(prices.depth, 2);
                EXPECT_EQ(prices.a.value(QStringLiteral("Rayon_Name")), three[size_t(j)].Naim);
            }
        }
    }
}

// Regions 51 and 52 keep their own base-price regions here, 01 and 02, so base prices can't be
// printed once: they are numbered by region, each worked with its own coefficient.
TEST_F(VypuskCenaRes, TwoRegionsOfTwoBasePriceRegionsGiveTheManyBaseForm)
{
    VypuskTekCenaResParams p;
    p.vidPrint = 2;
    p.resursC = true;
    ASSERT_TRUE(run(byCode({"51", "52"}), p, true));
    EXPECT_EQ(action.templates, QStringList{QStringLiteral("NBResCurrPrcMB.xml")});
    const std::vector<Element> all = elements(action.trees.value(0));
    EXPECT_EQ(all.front().a.value(QStringLiteral("SingleBasePrice")), QStringLiteral("0"));
    const std::vector<Element> res = resources(all);
    const std::vector<const basegen::Position*> planned = planOf(QStringLiteral("С"));
    ASSERT_EQ(res.size(), planned.size());
    // The last planned row is compared with the last resource, so a row lost or added earlier in
    // the list would also show here.
    const basegen::Position& pos = *planned.back();
    EXPECT_NEAR(num(res.back(), QStringLiteral("C1_Bas0")), rnd2(pos.price * planRegion(QStringLiteral("01")).kMat),
                1e-6);
    EXPECT_NEAR(num(res.back(), QStringLiteral("C1_Bas1")), rnd2(pos.price * planRegion(QStringLiteral("02")).kMat),
                1e-6);
    // With two regions the current prices are numbered as well, so the name without a suffix must
    // not appear.
    EXPECT_FALSE(res.back().a.contains(QStringLiteral("С1_Tek")));
}

// Two regions of one RAYON told apart by RAYON_X: region 01 and a
// sub-region of it whose machine prices (C3_X) are stored under RAYON_X 02,
// so each prints its own: the plan's price times region 01's and 02's
// machine coefficient.
TEST_F(VypuskCenaRes, RegionsSharingTheirRayonEachPrintTheirOwnPrices)
{
    VypuskTekCenaResParams p;
    p.vidPrint = 2;
    p.resursX = true;
    p.checkC1Tek = true;
    // The code is asked for twice to get two separate copies of region 01. Only the second copy
    // gets another RAYON_X below, and the window's list keeps its record.
    std::vector<RegionState::sRayon> chosen = byCode({"01", "01"});
    ASSERT_EQ(chosen.size(), 2u);
    chosen[1].RAYON_X = QStringLiteral("02");
    ASSERT_TRUE(run(chosen, p, false));
    const std::vector<Element> res = resources(elements(action.trees.value(0)));
    const std::vector<const basegen::Position*> planned = planOf(QStringLiteral("Х"));
    ASSERT_EQ(res.size(), planned.size());
    ASSERT_FALSE(res.empty());
    const basegen::Position& pos = *planned.back();
    EXPECT_NEAR(num(res.back(), QStringLiteral("C1_Bas0")), rnd2(pos.price * planRegion(QStringLiteral("01")).kMach),
                1e-6);
    EXPECT_NEAR(num(res.back(), QStringLiteral("C1_Bas1")), rnd2(pos.price * planRegion(QStringLiteral("02")).kMach),
                1e-6);
}

// Runs region 02 through the three forms of base prices and recomputes each printed part in
// kopecks, so that the rounding of every part is checked and not just the total.
TEST_F(VypuskCenaRes, BasePricesOfMachinesAndMaterialsCarryTheirParts)
{
    // Machines have one form; materials have two, and the lorvik flag picks between them.
    struct Case {
        const char* letter;
        bool lorvik;
        const char* templateName;
    } const cases[] = {{"Х", false, "NBMashineBasePrc.xml"},
                       {"С", false, "NBMaterialBasePrc.xml"},
                       {"С", true, "LorvikMaterialBasePrc.xml"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        action.trees.clear();
        action.templates.clear();
        VypuskTekCenaResParams p;
        // The conditional expression that follows yields the member itself, so one assignment
        // switches on resursX for the machine case and resursC for both material cases.
        p.vidPrint = 2;
        (QLatin1String(c.letter) == QLatin1String("Х") ? p.resursX : p.resursC) = true;
        p.checkC1Tek = true; // no current-price filter in a base-price release
        ASSERT_TRUE(run(byCode({"02"}), p, false, c.lorvik));
        EXPECT_EQ(action.templates, QStringList{QString::fromLatin1(c.templateName)});
        const std::vector<Element> all = elements(action.trees.value(0));
        // A base-price release carries 0 here even for a single region.
        EXPECT_EQ(all.front().a.value(QStringLiteral("SingleBasePrice")), QStringLiteral("0"));
        const std::vector<Element> res = resources(all);
        const QString letter = QString::fromUtf8(c.letter);
        const std::vector<const basegen::Position*> planned = planOf(letter);
        ASSERT_EQ(int(res.size()), scanCount(letter));
        ASSERT_EQ(res.size(), planned.size());
        const basegen::Region& r = planRegion(QStringLiteral("02"));
        // Counts the materials with storage costs. Without the check after the loop, a plan in
        // which all of them were zero would pass and prove nothing about STORE_VAL.
        int stored = 0;
        for (size_t i = 0; i < res.size(); ++i) {
            const Element& e = res[i];
            const basegen::Position& pos = *planned[i];
            SCOPED_TRACE(pos.code.toStdString());
            EXPECT_FALSE(e.a.contains(QStringLiteral("С1_Tek")));
            if (letter == QStringLiteral("Х")) {
                // Of the operating cost less the wages, in kopecks: 30 %, 20 %
                // and 5 %, each down to the kopeck; a carriage norm has no
                // parts and no machinists.
                const bool carriage = pos.role != basegen::Role::Machine;
                const double cost = rnd2(pos.price * r.kMach);
                // Both amounts are turned into whole kopecks before subtracting, so no binary
                // fraction is carried on. A cost of 100.00 less wages of 33.33 leaves 6667
                // kopecks.
                const qint64 rest =
                    carriage ? 0 : std::llround(cost * 100) - std::llround(rnd2(pos.wage * r.kLab) * 100);
                EXPECT_NEAR(num(e, QStringLiteral("C1_Bas")), cost, 1e-6);
                // The division is on integers and drops the fraction: of 6667 kopecks, 30 % is
                // 2000.1 and gives 20.00, 20 % is 1333.4 and gives 13.33, and 5 % is 333.35 and
                // gives 3.33.
                EXPECT_NEAR(num(e, QStringLiteral("AMORT")), double(rest * 30 / 100) / 100, 1e-6);
                EXPECT_NEAR(num(e, QStringLiteral("RTO")), double(rest * 20 / 100) / 100, 1e-6);
                EXPECT_NEAR(num(e, QStringLiteral("ZAMENA")), double(rest * 5 / 100) / 100, 1e-6);
                EXPECT_EQ(e.a.value(QStringLiteral("TRUD_4")), carriage ? QString() : QStringLiteral("1"));
                // Machines have none of the material parts checked below.
                continue;
            }
            const basegen::MaterialPrice m = basegen::materialPrice(pos, r.kMat);
            // The transport and storage costs are both worked from this release price, not from
            // the estimate price C1_Bas.
            const double c2 = double(m.release) / 100;
            EXPECT_NEAR(num(e, QStringLiteral("C1_Bas")), rnd2(pos.price * r.kMat), 1e-6);
            EXPECT_NEAR(num(e, QStringLiteral("C2_Bas")), c2, 1e-6);
            // The transport costs of the material's calculation, or from their
            // percentage, and the storage costs from theirs, half up to the kopeck.
            const double transport = pos.transport > 0   ? double(pos.transport) / 100
                                     : pos.trPercent > 0 ? rnd2(c2 * pos.trPercent * 0.01)
                                                         : 0;
            EXPECT_NEAR(num(e, QStringLiteral("TRANSP_VAL")), transport, 1e-6);
            EXPECT_NEAR(num(e, QStringLiteral("TRANSP_PRC")), pos.trPercent, 1e-6);
            // Storage is a percentage of the release price together with transport. With a release
            // price of 200.00, transport at 3 % is 6.00, and storage at 2 % of 206.00 is 4.12.
            const double store = pos.storePrc > 0 ? rnd2((c2 + transport) * pos.storePrc * 0.01) : 0;
            EXPECT_NEAR(num(e, QStringLiteral("STORE_VAL")), store, 1e-6);
            // The release price and the costs come to at most the estimate price, a kopeck more would pass it.
            EXPECT_LE(std::llround((c2 + transport + store) * 100), std::llround(rnd2(pos.price * r.kMat) * 100));
            EXPECT_NEAR(num(e, QStringLiteral("STORE_PRC")), pos.storePrc, 1e-6);
            stored += store > 0;
        }
        if (letter == QStringLiteral("С")) {
            EXPECT_GT(stored, 0);
        }
    }
}

// Releases one collection by contents, first with the lorvik flag and then without it, and expects
// the material form both times although the positions are equipment.
TEST_F(VypuskCenaRes, BasePricesByContentsUnderEquipmentTakeTheSpecialFormOfMaterials)
{
    // The collection "Насосы" of the category "Оборудование".
    QByteArray pumps;
    // A collection is a node whose vid begins with S, here with the category as its parent: the
    // letter О followed by three bytes 0x11. The first match in the order of nodes is kept, and
    // later ones leave pumps unchanged.
    for (const Node& n : nodes)
        if (n.vid.startsWith(u'S') && n.ded == CodePage::toOem(QStringLiteral("О")) + QByteArray(3, '\x11'))
            pumps = pumps.isEmpty() ? n.id : pumps;
    // An empty id would send subtree() and the release off without a collection, so the test stops
    // here.
    ASSERT_FALSE(pumps.isEmpty());
    std::vector<WKnigaIDSelection::RV> list;
    subtree(pumps, list);
    VypuskTekCenaResParams p;
    p.vidPrint = 1;
    // The trees are cleared on each pass, so the tree read after the loop is that of the last
    // pass, without the lorvik flag.
    for (bool lorvik : {true, false}) {
        action.trees.clear();
        action.templates.clear();
        ASSERT_TRUE(run(byCode({"01", "02"}), p, false, lorvik, list));
        EXPECT_EQ(action.templates, QStringList{lorvik ? QStringLiteral("LorvikMaterialBasePrc.xml")
                                                       : QStringLiteral("NBMaterialBasePrc.xml")});
    }
    const std::vector<Element> all = elements(action.trees.value(0));
    ASSERT_GE(all.size(), 2u);
    // The node first, then its positions in their order, children of the root.
    EXPECT_EQ(all[1].a.value(QStringLiteral("Type")), QStringLiteral("Sbornik"));
    EXPECT_EQ(all[1].a.value(QStringLiteral("Name")), QStringLiteral("Насосы"));
    const std::vector<Element> res = resources(all);
    ASSERT_EQ(int(res.size()), positionsUnder(list));
    ASSERT_FALSE(res.empty());
    for (const Element& e : res) {
        EXPECT_EQ(e.depth, 1);
        // The order of contents need not be that of planOf(), so each resource is matched to the
        // plan by its printed code.
        const basegen::Position* pos = planByCode(e.a.value(QStringLiteral("Kod")));
        ASSERT_NE(pos, nullptr) << e.a.value(QStringLiteral("Kod")).toStdString();
        // Equipment's price is its own in every region.
        EXPECT_NEAR(num(e, QStringLiteral("C1_Bas0")), pos->price, 1e-6);
        EXPECT_NEAR(num(e, QStringLiteral("C1_Bas1")), pos->price, 1e-6);
    }
}

TEST_F(VypuskCenaRes, TheFilterFileAndTheZeroC1FiltersChooseTheirPositions)
{
    const std::vector<const basegen::Position*> planned = planOf(QStringLiteral("З"));
    // Three rows are needed, because the filter below names the first and the third.
    ASSERT_GE(planned.size(), 3u);
    // A filter file of two codes.
    const QString filter = QDir(root).filePath(QStringLiteral("filter.dbf"));
    {
        dbf::Table t;
        dbf::FieldDef kod;
        kod.name = QStringLiteral("KOD");
        kod.width = 20;
        dbf::createTable(filter, {kod});
        t.SetDatabaseName(QFileInfo(filter).absolutePath());
        t.SetTableName(QFileInfo(filter).fileName());
        t.Open();
        // The second row is left out on purpose: a filter that only cut the list short, or was
        // ignored, would give other codes.
        for (size_t i : {size_t(0), size_t(2)}) {
            t.Append();
            t.FieldByName("KOD").SetAsString(CodePage::toOem(planned[i]->code));
            t.Post();
        }
        // The table is closed before the release opens the same file.
        t.Close();
    }
    VypuskTekCenaResParams p;
    p.vidPrint = 2;
    p.resursZ = true;
    p.useFileFilter = true;
    p.fileFilterName = filter;
    ASSERT_TRUE(run(byCode({"51"}), p, true));
    QStringList codes;
    for (const Element& e : resources(elements(action.trees.value(0))))
        codes << e.a.value(QStringLiteral("Kod"));
    // The codes are compared as a list, so the order of release is checked along with the choice.
    EXPECT_EQ(codes, (QStringList{planned[0]->code, planned[2]->code}));

    // A filter file that does not read: nothing is released.
    action.trees.clear();
    p.fileFilterName = QDir(root).filePath(QStringLiteral("none.dbf"));
    // The message must be announced before the run that shows it.
    ui.messages.expect(QStringLiteral("Не удалось прочитать файл фильтра"));
    EXPECT_FALSE(run(byCode({"51"}), p, true));
    EXPECT_TRUE(action.trees.isEmpty());
    EXPECT_EQ(ui.messages.shown().size(), 1);

    // Base prices with "при нулевом значении С1": labour has a price everywhere.
    p.useFileFilter = false;
    // The file filter is switched off first, since its name still points to the missing file. The
    // release then succeeds and records a tree, but one with no resources, which is not the same
    // as the refusal above.
    p.checkNoC1 = true;
    ASSERT_TRUE(run(byCode({"01"}), p, false));
    EXPECT_TRUE(resources(elements(action.trees.value(0))).empty());
}

TEST_F(VypuskCenaRes, ACancelReleasesNothing)
{
    VypuskTekCenaResParams p;
    p.vidPrint = 2;
    p.resursC = true;
    // The cancel has to be set before the run, while the progress window does not exist yet. It is
    // a normal way out: the release returns false, records no tree and shows no message.
    ui.progress.cancelNextAt(3);
    EXPECT_FALSE(run(byCode({"51"}), p, true));
    EXPECT_TRUE(action.trees.isEmpty());
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    ASSERT_EQ(ui.progress.runs().size(), 1);
    EXPECT_EQ(ui.progress.runs()[0].caption, QStringLiteral("Выпуск текущих цен ресурсов"));
}

namespace {

// The dialogs of the command answered from a script: the parameters dialog
// stores its section (as its OK does), the chooser gives its regions.
class ScriptedCenaResDialogs final : public VypuskCenaResDialogPort {
public:
    // First notes what the command offered, then answers. Both the offered choice and the vidPrint
    // stored in the ini file must be read before they are overwritten further down, or the tests
    // would see the script's own answer.
    bool runVypuskTekCenaResDialog(VypuskOglavlChoice& choice, bool currentPrices) override
    {
        ++dialogRuns;
        presetChoice = choice;
        askedCurrent = currentPrices;
        vidPrintSeen = VypuskTekCenaResParams::Read(iniFile).vidPrint;
        // A refused dialog leaves the ini section and the choice as they were.
        if (!accept)
            return false;
        stored.Write(iniFile);
        // With keepChoice the dialog returns the choice it was opened with, as if the user had
        // pressed OK without picking another node.
        if (!keepChoice)
            choice = answer;
        return true;
    }
    bool runSelectRayonsDialog(const QString&, bool currentPriceOnly, std::vector<RegionState::sRayon>& chosen) override
    {
        onlyCurrent = currentPriceOnly;
        // The regions are handed over even when the chooser is refused, so the command has to go
        // by the returned value and not by whether the vector is filled.
        chosen = regions;
        return chooserAccepted;
    }
    // Must be set before the command runs, and to the same file the command uses, since the
    // section passes between the two through it.
    QString iniFile;
    VypuskTekCenaResParams stored;
    VypuskOglavlChoice answer, presetChoice;
    std::vector<RegionState::sRayon> regions;
    // By default both dialogs are accepted; a test switches off the one whose refusal it wants.
    bool accept = true, chooserAccepted = true, askedCurrent = false, onlyCurrent = false, keepChoice = false;
    int dialogRuns = 0, vidPrintSeen = 0;
};

} // namespace

// One command object is called four times with changing answers, and the growing counts of trees
// and dialogs show which calls released something.
TEST_F(VypuskCenaRes, TheCommandTakesTheStoredSectionTheChoiceAndTheChoosersRegions)
{
    ScriptedCenaResDialogs dialogs;
    dialogs.iniFile = part<MainWindowState>().GetIniFileName();
    dialogs.stored.vidPrint = 2;
    dialogs.stored.resursX = true;
    dialogs.stored.checkC1Tek = true; // off with base prices
    dialogs.regions = byCode({"01", "02"});
    // Passed by reference to every call; its caption must reach the dialog as the preset choice.
    VypuskOglavlChoice last;
    last.chosen = true;
    last.caption = QStringLiteral(" kept");
    RecordingHost host(action);
    TForm1VypuskCenaRes command(*form, view, host);

    command.VypuskCenaRes(false, false, dialogs, last);
    EXPECT_FALSE(dialogs.askedCurrent);
    EXPECT_FALSE(dialogs.onlyCurrent);
    EXPECT_EQ(dialogs.presetChoice.caption, QStringLiteral(" kept"));
    EXPECT_EQ(action.templates, QStringList{QStringLiteral("NBMashineBasePrc.xml")});
    const std::vector<Element> res = resources(elements(action.trees.value(0)));
    EXPECT_EQ(int(res.size()), scanCount(QStringLiteral("Х")));

    // Current prices offer the current-price regions; several regions need the chooser's OK.
    dialogs.regions = byCode({"51", "52"});
    // Two regions with a refused chooser: the dialog is shown but no second tree is recorded.
    dialogs.chooserAccepted = false;
    command.VypuskCenaRes(true, false, dialogs, last);
    EXPECT_TRUE(dialogs.askedCurrent);
    EXPECT_TRUE(dialogs.onlyCurrent);
    EXPECT_EQ(action.trees.size(), 1);
    // One region goes without it; the chooser's record has no period, the root has it.
    dialogs.regions = byCode({"51"});
    // Only the script's copy loses its period. The root must still show the plan's period, so the
    // date can't have come from the record handed back by the chooser.
    dialogs.regions.front().PERIOD_W.clear();
    command.VypuskCenaRes(true, false, dialogs, last);
    // Index 1 is the second release recorded, because the refused call before it added neither
    // tree nor template.
    EXPECT_EQ(action.templates.value(1), QStringLiteral("NBMashCurrPrcSB.xml"));
    EXPECT_EQ(elements(action.trees.value(1)).front().a.value(QStringLiteral("DateTekRayon")),
              planRegion(QStringLiteral("51")).period);
    // A cancelled dialog ends the command.
    dialogs.accept = false;
    command.VypuskCenaRes(true, false, dialogs, last);
    EXPECT_EQ(action.trees.size(), 2);
    // The dialog opened in all four calls: the base prices, the refused chooser, the single region
    // and the cancelled dialog itself. Only the first and the third left a tree.
    EXPECT_EQ(dialogs.dialogRuns, 4);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(VypuskCenaRes, TheTreesEqualTheirDumps)
{
    // Current prices of labour in two regions, regions across; base prices of
    // the pumps in two regions, regions down.
    VypuskTekCenaResParams p;
    // Neither run clears action, so the labour tree is at index 0 and the pumps tree at index 1,
    // in the order the dumps are compared.
    p.vidPrint = 2;
    p.resursZ = true;
    ASSERT_TRUE(run(byCode({"51", "53"}), p, true));
    QByteArray pumps;
    for (const Node& n : nodes)
        if (n.vid.startsWith(u'S') && n.ded == CodePage::toOem(QStringLiteral("О")) + QByteArray(3, '\x11'))
            pumps = pumps.isEmpty() ? n.id : pumps;
    std::vector<WKnigaIDSelection::RV> list;
    subtree(pumps, list);
    VypuskTekCenaResParams q;
    // vidPrint keeps its default here; the list passed to run() supplies the pumps.
    q.printVerticalCheck = true;
    q.kodGesn = 0;
    ASSERT_TRUE(run(byCode({"01", "03"}), q, false, true, list));
    ASSERT_EQ(action.trees.size(), 2);
    expectGoldenTree(action.trees[0], QStringLiteral("resources_labour_current.txt"));
    expectGoldenTree(action.trees[1], QStringLiteral("resources_pumps_base.txt"));
}

// Opens the book on a headless tree, selects the pumps in it and starts the command from there,
// then follows that node through the dialog's preset to the released tree.
TEST_F(VypuskCenaRes, StartedFromTheBookPageTheSelectedNodeIsTheChoiceOfAReleaseByContents)
{
    QByteArray pumps;
    for (const Node& n : nodes)
        if (n.vid.startsWith(u'S') && n.ded == CodePage::toOem(QStringLiteral("О")) + QByteArray(3, '\x11'))
            pumps = pumps.isEmpty() ? n.id : pumps;
    ASSERT_FALSE(pumps.isEmpty());
    kniga::HeadlessTreeView tree;
    // The pointer is null, but a shared_ptr made with a deleter calls it all the same when the
    // scope ends, even if an assertion leaves the test early. It is declared after tree and so
    // goes first: KnigaID is dropped while the view it was bound to still exists.
    const std::shared_ptr<void> drop(nullptr, [this](void*) { part<KnigaState>().KnigaID.reset(); });
    // Bound before InitKnigaID(), so the book gets the local headless view. The lambda holds a
    // reference to tree and must not be called after this test.
    part<KnigaState>().BindKnigaIDView = [&tree](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
    TForm1KnigaTabs tabs(*form, view, testing_support::KnigaPortsOf(*form));
    tabs.InitKnigaID();
    // The page has to be the current one before its show handler runs and the active tree is asked
    // for.
    view.pages[QStringLiteral("KnigaPageControl1")] = 1;
    tabs.KnigaIDTabSheet1Show();
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(*form);
    ASSERT_NE(kniga, nullptr);
    ASSERT_TRUE(kniga->GotoNodeID(pumps));

    ScriptedCenaResDialogs dialogs;
    dialogs.iniFile = part<MainWindowState>().GetIniFileName();
    // The ini section is stored with vidPrint 2 beforehand, so the 1 seen by the dialog can only
    // mean that the command switched it for the start from the book.
    VypuskTekCenaResParams byKinds;
    byKinds.vidPrint = 2;
    byKinds.Write(dialogs.iniFile);
    dialogs.stored.vidPrint = 1;
    // The dialog hands back the preset untouched, so what is released is the node the command took
    // from the book.
    dialogs.keepChoice = true;
    dialogs.regions = byCode({"01"});
    VypuskOglavlChoice last;
    RecordingHost host(action);
    TForm1VypuskCenaRes(*form, view, host).VypuskCenaRes(false, true, dialogs, last);

    // The dialog opened on the release by contents with the book's node.
    EXPECT_EQ(dialogs.vidPrintSeen, 1);
    EXPECT_TRUE(dialogs.presetChoice.chosen);
    EXPECT_EQ(dialogs.presetChoice.id, pumps);
    // The caption is the text of the selected node with one space in front.
    EXPECT_EQ(dialogs.presetChoice.caption, QStringLiteral(" ") + kniga->GetSelectedText());
    EXPECT_TRUE(last.chosen);
    EXPECT_EQ(action.templates, QStringList{QStringLiteral("LorvikMaterialBasePrc.xml")});
    const std::vector<Element> all = elements(action.trees.value(0));
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[1].a.value(QStringLiteral("Name")), QStringLiteral("Насосы"));
    std::vector<WKnigaIDSelection::RV> list;
    subtree(pumps, list);
    EXPECT_EQ(int(resources(all).size()), positionsUnder(list));
}

TEST_F(VypuskCenaRes, EachCaseTakesItsTemplate)
{
    // In the rows below, one region with current prices takes an SB form and two regions an MB
    // form. Machines alone have their own forms; other choices take the Res form, except materials
    // alone in base prices. The lorvik flag changes the form only for those, as the rows with
    // region 53 and with machines of region 03 show.
    struct Case {
        bool current;
        std::initializer_list<const char*> regions;
        bool c, x, z;
        bool lorvik;
        const char* expected;
    } const cases[] = {
        {true, {"51"}, false, true, false, false, "NBMashCurrPrcSB.xml"},
        {true, {"51", "52"}, false, true, false, false, "NBMashCurrPrcMB.xml"},
        {true, {"51", "52"}, false, false, true, false, "NBResCurrPrcMB.xml"},
        {true, {"53"}, true, false, false, true, "NBResCurrPrcSB.xml"},
        {false, {"01", "02"}, true, true, false, false, "NBResBasePrc.xml"},
        {false, {"03"}, false, true, false, true, "NBMashineBasePrc.xml"},
        {false, {"01"}, true, false, false, false, "NBMaterialBasePrc.xml"},
        {false, {"01"}, true, false, false, true, "LorvikMaterialBasePrc.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Only the templates are compared here; the trees of all the cases simply add up.
        action.templates.clear();
        VypuskTekCenaResParams p;
        p.vidPrint = 2;
        p.resursC = c.c;
        p.resursX = c.x;
        p.resursZ = c.z;
        std::vector<RegionState::sRayon> r;
        // at(0) throws for an unknown code, so a wrong row in the table can't turn into a release
        // with fewer regions.
        for (const char* code : c.regions)
            r.push_back(byCode({code}).at(0));
        ASSERT_TRUE(run(r, p, c.current, c.lorvik));
        EXPECT_EQ(action.templates, QStringList{QLatin1String(c.expected)});
    }
}

// Writes a status into the stored base, then uses it in two ways: as a filter that leaves one
// position, and as a mark on one position among all.
TEST_F(VypuskCenaRes, TheStatusOfTheBaseChoosesAndMarksAndACategoryTakesTheBooksName)
{
    // The second material gets the status "З" in the base.
    const std::vector<const basegen::Position*> planned = planOf(QStringLiteral("С"));
    ASSERT_GE(planned.size(), 3u);
    const QByteArray key = planned[1]->key;
    // The window's own open table is edited here, unlike the separate object used for the scan.
    dbf::Table* positions = part<MainWindowState>().O_POZ_Table2.get();
    ASSERT_TRUE(positions && positions->Active());
    // The search below passes its parts in the order of this index; with another one active they
    // would be matched against the wrong fields.
    ASSERT_EQ(positions->IndexName(), QStringLiteral("TSTPR_IND"));
    // The key is cut into parts of 1, 3, 3 and 3 bytes, followed by the row letter, so that the
    // row of this letter is found and not another of the same position.
    const bool written = positions->FindKeyBytes(
        {key.mid(0, 1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3), part<MainWindowState>().RowLetterFirst});
    // Edit and Post change the record the table stands on, so they run only after the search
    // succeeded; the result is asserted afterwards.
    if (written) {
        positions->Edit();
        positions->FieldByName("STATUS").SetAsString(CodePage::toOem(QStringLiteral("З")));
        positions->Post();
    }
    ASSERT_TRUE(written);

    VypuskTekCenaResParams p;
    p.vidPrint = 2;
    p.resursC = true;
    p.selectPosition = 1;
    // The class of positions without a status is switched off and only the requests are left on,
    // so the single row changed above is the whole release.
    p.checkNoStatus = false;
    p.checkZayavka = true;
    ASSERT_TRUE(run(byCode({"51"}), p, true));
    std::vector<Element> res = resources(elements(action.trees.value(0)));
    ASSERT_EQ(res.size(), 1u);
    EXPECT_EQ(res[0].a.value(QStringLiteral("Kod")), planned[1]->code);

    // Every material, the one of status "З" painted.
    p.selectPosition = 0;
    p.marker = p.statusMarker = p.colorMarker = true;
    p.statusIndex = 0;
    action.trees.clear();
    ASSERT_TRUE(run(byCode({"51"}), p, true));
    res = resources(elements(action.trees.value(0)));
    ASSERT_EQ(res.size(), planned.size());
    // planned[1] was the row changed, so only index 1 is painted; for the others the attribute is
    // absent or empty.
    for (size_t i = 0; i < res.size(); ++i)
        EXPECT_EQ(res[i].a.value(QStringLiteral("Paint")), i == 1 ? QStringLiteral("1") : QString()) << i;

    // The category "Оборудование" chosen with its collection: the book's name, no kind.
    std::vector<WKnigaIDSelection::RV> list{{1, CodePage::toOem(QStringLiteral("О")) + QByteArray(3, '\x11'), {}, 0}};
    // The category itself is already first in the list, and its collections are appended behind
    // it. The id is read from the list again on each pass, as appending may move its elements.
    for (const Node& n : nodes)
        if (n.vid.startsWith(u'S') && n.ded == list.front().ID)
            subtree(n.id, list, 1);
    VypuskTekCenaResParams q;
    action.trees.clear();
    ASSERT_TRUE(run(byCode({"01"}), q, false, false, list));
    const std::vector<Element> all = elements(action.trees.value(0));
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[1].a.value(QStringLiteral("Name")), QStringLiteral("Оборудование"));
    EXPECT_EQ(all[1].a.value(QStringLiteral("Type")), QStringLiteral("RazdelNone"));
    EXPECT_EQ(all[2].a.value(QStringLiteral("Type")), QStringLiteral("Sbornik"));
    // The templates were not cleared since the two material runs, so the last entry is the one of
    // this release.
    EXPECT_EQ(action.templates.back(), QStringLiteral("NBMaterialBasePrc.xml"));
}
