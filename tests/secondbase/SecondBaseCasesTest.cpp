// Demo bases G, M and 4 opened as second bases, each beside itself opened as
// the current one: every position's values, record and ABC price as the
// window's readers give them.

#include "ground/TForm1.h"
#include "secondbase/WNormBase.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "domain/KeyParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"

#include <algorithm>
#include <map>

using namespace testing_support;

namespace {

using V = std::array<double, 9>;

// Cuts the ten stored bytes by position: byte 0 is the tip, bytes 1-3 sbor, 4-6 tabl, 7-9 poz. A
// stored "E012003045" becomes "E", "012", "003", "045".
PositionKey keyOf(const QByteArray& stored)
{
    return {stored.left(1), stored.mid(1, 3), stored.mid(4, 3), stored.mid(7, 3)};
}

// Holds what the tests below share. The form of the demo base is the reference and a WNormBase
// over the same installation is the subject, so openCurrent must run before a worker is built: the
// worker takes its installation and region from the form.
class SecondBaseCases : public DemoBaseFixture {
protected:
    // The demo base of a kind opened as the current one in region 01 (kind
    // "4": its first region and zone).
    void openCurrent(char kind)
    {
        make(kind);
        if (kind == '4')
            openCollection(0);
        else
            openInRegion(QStringLiteral("01"), 'e');
    }

    // Installation and region are set before Open. The ASSERT ends just this helper when Open
    // fails, so a caller that must not go on asks HasFatalFailure() afterwards, as walk and
    // compare do.
    void openWorker(WNormBase& w, const QString& zona)
    {
        w.SetInstall(form->Install);
        w.SetRayon(form->CurRayon.RAYON, form->CurRayon.RAYON_X, form->CurRayon.POYAS, zona);
        ASSERT_TRUE(w.Open());
    }

    // Every planned position: the worker's answers against the window's
    // reader on the same base; the count of positions read, by price kind.
    std::map<char, int> compareEveryPosition(WNormBase& w)
    {
        // Collects the sum of ReadNormativ's results by price kind. A position the worker cannot
        // find adds no entry.
        std::map<char, int> read;
        for (const basegen::Position& p : plan.positions) {
            SCOPED_TRACE(p.key.toHex().toStdString() + " kind " + p.priceKind);
            const PositionKey key = keyOf(p.key);
            // FindPoz makes the position current, and GetCenaPoz, GetMTSN and GetNormativ below
            // take no key: they answer for this position. A miss is recorded without ending the
            // run, because the remaining positions are still worth comparing and a function that
            // returns a map cannot use ASSERT.
            if (!w.FindPoz(key)) {
                ADD_FAILURE() << "not found";
                continue;
            }
            WNormBase::CenaArray values;
            ClearCenaValues(values);
            // The start value -5 would show up against NR_R and SP_R below if GetCenaPoz returned
            // true but left one of them unwritten.
            long double nr = -5, sp = -5;
            QString t1, t2, t3, t4;
            EXPECT_TRUE(w.GetCenaPoz(values, nr, sp, t1, t2, t3, t4));

            PositionState::stNormativRead window;
            const int got = TForm1Normativ(*form, window).ReadNormativ(key, false);
            const auto& v = window.Values;
            // The window's array has a slot 5 that the worker's nine values leave out, so the
            // indices shift from there on: expected[5] is the window's v[6], expected[6] is v[7],
            // and expected[8] is v[9]. The same shift explains why kCena1 is held against
            // expected[5] here and against CurValues[6] in the zone test.
            V expected = {double(v[0]), double(v[1]), double(v[2]), double(v[3]), double(v[4]),
                          double(v[6]), double(v[7]), double(v[8]), double(v[9])};
            // Rates carry no price of a resource: none, where the window keeps 0.
            if (got == 1 && (p.priceKind == 'e' || p.priceKind == 'z'))
                expected[5] = expected[6] = -1;
            // Compared exactly, with no tolerance: both sides read the same base and have to
            // arrive at the same double.
            for (size_t i = 0; i < 9; ++i)
                EXPECT_EQ(double(values[i]), expected[i]) << "value " << i;
            EXPECT_EQ(double(nr), double(window.Normativ.EdRaszenka.NR_R));
            EXPECT_EQ(double(sp), double(window.Normativ.EdRaszenka.SP_R));
            EXPECT_EQ(t1, window.MassNetto);
            EXPECT_EQ(t2, window.MassBrutto);
            EXPECT_EQ(t3, window.Normativ.X);
            EXPECT_EQ(t4, window.Normativ.Y);
            const WNormBase::stMTSN mtsn = w.GetMTSN();
            EXPECT_EQ(mtsn.HasU_KOD, window.Extra.HasU_KOD);
            EXPECT_EQ(mtsn.U_KOD, window.Extra.U_KOD);
            EXPECT_EQ(mtsn.ENERG, window.Extra.ENERG);

            // The record fields come from a second reading, with true as its last argument, into a
            // state of its own. That way it cannot overwrite the values of the first reading,
            // which the checks above used.
            PositionState::stNormativRead full;
            TForm1Normativ(*form, full).ReadNormativ(key, true);
            const WNormBase::stNormativ n = w.GetNormativ();
            EXPECT_EQ(double(n.Material.TR_R), double(full.Normativ.Material.TR_R));
            EXPECT_EQ(double(n.Material.STORE_PRC), double(full.Normativ.Material.STORE_PRC));
            EXPECT_EQ(n.Material.CLASS, full.Normativ.Material.CLASS);
            EXPECT_EQ(n.Material.VOLUME_KEI, full.Normativ.Material.VOLUME_KEI);
            EXPECT_EQ(double(n.Mashine.AMORT_X), double(full.Normativ.Mashine.AMORT_X));
            EXPECT_EQ(n.Mashine.BENZ.KEI, full.Normativ.Mashine.BENZ.KEI);
            EXPECT_EQ(double(n.ZatratyTruda.K2_R), double(full.Normativ.ZatratyTruda.K2_R));
            EXPECT_EQ(double(n.EdRaszenka.C5PR_R), double(full.Normativ.EdRaszenka.C5PR_R));
            EXPECT_EQ(n.EdRaszenka.MAS_KEI, full.Normativ.EdRaszenka.MAS_KEI);
            // Checked after GetMTSN and GetNormativ, so it also shows that neither of them
            // disturbs the kept answer.
            EXPECT_EQ(double(w.CenaValues[WNormBase::kCena1]), expected[5]) << "the copy of the last answer";
            // Adds the window's result, not 1. A position the window reads with result 0 still
            // creates an entry, which is why the tests ask for a sum above zero and not just for
            // the kind being present.
            read[p.priceKind] += got;
        }
        return read;
    }
};

// The zone is empty for this base. The comparison itself happens in compareEveryPosition; the loop
// over kinds then makes sure it had something to compare.
TEST_F(SecondBaseCases, DemoBaseGAsASecondBaseGivesWhatTheWindowReads)
{
    openCurrent('G');
    WNormBase w(*form);
    openWorker(w, QString());
    const std::map<char, int> read = compareEveryPosition(w);
    // Without this check the comparison could pass with both sides agreeing on no price at all.
    // The map is const, so a kind that is absent is tested with count first; at() would throw for
    // it.
    for (char kind : {'c', 'e', 'g', 'l', 'o', 'p', 't', 'u', 'x', 'z'})
        EXPECT_GT(read.count(kind) ? read.at(kind) : 0, 0) << "priced positions of kind " << kind;
}

// Asks for one position's values in all regions with a single call, then sets each region on the
// same worker and asks again. Both ways must give the same nine values per region.
TEST_F(SecondBaseCases, APositionReadInEveryRegionAtOnceGivesWhatEachRegionGives)
{
    openCurrent('G');
    WNormBase w(*form);
    openWorker(w, QString());
    std::vector<WNormBase::stRayon> regions;
    for (const TForm1::sRayon& r : form->RayonList)
        regions.push_back({r.RAYON, r.RAYON_X, r.POYAS});
    // With fewer regions the test would say little about values being mixed up between them.
    ASSERT_GT(regions.size(), 2u);
    for (char kind : {'c', 'x', 'e', 'l', 'u', 'g'}) {
        SCOPED_TRACE(kind);
        const PositionKey key = plannedResource(kind);
        // One search serves both halves: GetCenaPozRayons and every GetCenaPoz in the loop below
        // work on this current position.
        ASSERT_TRUE(w.FindPoz(key));
        std::vector<WNormBase::CenaArray> together;
        // The callback gets the region's index and its values. Comparing the index with the number
        // collected so far demands that regions arrive in list order, without gaps or repeats, so
        // together[i] belongs to regions[i].
        w.GetCenaPozRayons(regions, [&](size_t i, const WNormBase::CenaArray& values) {
            EXPECT_EQ(i, together.size());
            together.push_back(values);
        });
        // Has to stop the test on a mismatch, since the loop below indexes together by the
        // regions' count.
        ASSERT_EQ(together.size(), regions.size());
        for (size_t i = 0; i < regions.size(); ++i) {
            // Changes the region of an open worker without a new search, so the current position
            // has to survive SetRayon.
            w.SetRayon(regions[i].Rayon, regions[i].Rayon_X, regions[i].Poyas, QString());
            WNormBase::CenaArray alone;
            long double nr, sp;
            QString t1, t2, t3, t4;
            ASSERT_TRUE(w.GetCenaPoz(alone, nr, sp, t1, t2, t3, t4));
            for (size_t v = 0; v < 9; ++v)
                EXPECT_EQ(double(together[i][v]), double(alone[v])) << "region " << i << " value " << v;
        }
    }
}

// Same comparison as for base G, with a shorter list of kinds that must have been priced.
TEST_F(SecondBaseCases, DemoBaseMAsASecondBaseGivesWhatTheWindowReads)
{
    openCurrent('M');
    WNormBase w(*form);
    openWorker(w, QString());
    const std::map<char, int> read = compareEveryPosition(w);
    for (char kind : {'c', 'e', 'x', 'z', 'u'})
        EXPECT_GT(read.count(kind) ? read.at(kind) : 0, 0) << "priced positions of kind " << kind;
}

TEST_F(SecondBaseCases, DemoBase4AsASecondBaseGivesWhatTheWindowReadsAndItsAbcPricesByZone)
{
    openCurrent('4');
    // A current zone is needed here: the worker w gets it, and the later worker without one is
    // compared with w on just that difference.
    ASSERT_FALSE(form->ZonaState.ZONA.isEmpty());
    WNormBase w(*form);
    openWorker(w, form->ZonaState.ZONA);
    const std::map<char, int> read = compareEveryPosition(w);
    for (char kind : {'e', 'z', 'u'})
        EXPECT_GT(read.count(kind) ? read.at(kind) : 0, 0) << "priced positions of kind " << kind;

    // Every ABC group of z_poz_a.dbf: price times the zone's index, as the
    // window shows it (rounded there to kopecks).
    WDbfFile::TablePtr abc;
    ASSERT_TRUE(
        WDbfFile().Open(abc, StoredPath::resolve(form->Install.PathNB + QStringLiteral("ZEN\\z_poz_a.dbf")), 0));
    // A second worker over the same installation and region, opened with an empty zone. It stays
    // beside w so that each group can be asked of both.
    WNormBase none(*form);
    openWorker(none, QString());
    int priced = 0;
    for (abc->First(); !abc->Eof(); abc->Next()) {
        // An ABC group is named by tip and sbor alone; tabl and poz stay empty.
        const PositionKey group{abc->FieldByName("TIP").AsString(), abc->FieldByName("SBOR").AsString(), {}, {}};
        // Has to run before the checks below, which take the window's price for the group from
        // form->CurValues[6].
        const bool windowHas = TForm1ResursParty(*form).ReadZonaCena(group.tip, group.sbor) == 1;
        EXPECT_EQ(w.GetCenaZona(group), windowHas);
        if (windowHas) {
            // Rounding to kopecks moves a price by at most 0.005, and the extra 0.0001 leaves room
            // for floating-point error. A worker's 10.004 against a shown 10.00 passes; a
            // difference of 0.01 fails.
            EXPECT_NEAR(double(w.CenaValues[WNormBase::kCena1]), double(form->CurValues[6]), 0.0051);
            EXPECT_GT(double(w.CenaValues[WNormBase::kCena1]), 0);
            // A group has a first price alone, and -1 marks the second as none.
            EXPECT_EQ(double(w.CenaValues[WNormBase::kCena2]), -1.0);
            ++priced;
        }
        // Without a zone a group has no price: none, not free.
        EXPECT_FALSE(none.GetCenaZona(group));
        EXPECT_EQ(double(none.CenaValues[WNormBase::kCena1]), -1.0);
        EXPECT_EQ(double(none.CenaValues[WNormBase::kCena2]), -1.0);
    }
    // If the window had no price for any group, the price checks above would not have run once.
    EXPECT_GT(priced, 0);
}

} // namespace

// A walk over the base rows with a search and a unit look-up of other
// positions at each step: every planned position once, in key order, and
// each search and look-up answers for its own position.
class SecondBaseWalk : public SecondBaseCases {
protected:
    void walk(char kind)
    {
        openCurrent(kind);
        WNormBase w(*form);
        openWorker(w, kind == '4' ? form->ZonaState.ZONA : QString());
        if (HasFatalFailure())
            return;
        std::vector<QByteArray> expected;
        for (const basegen::Position& p : plan.positions)
            expected.push_back(p.key);
        // The walk goes in key order, which the plan need not follow, so the expected keys are
        // sorted bytewise.
        std::sort(expected.begin(), expected.end());
        const size_t n = plan.positions.size();
        ASSERT_GT(n, 2u);
        // FirstPoz returns the number of positions to walk; GoFirstPoz below then puts the walk on
        // the first of them.
        ASSERT_EQ(w.FirstPoz(), n) << "base rows, not rows";

        std::vector<QByteArray> visited;
        w.GoFirstPoz();
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) {
                // The first position is already current after GoFirstPoz, so n positions need n -
                // 1 steps. From the second pass on, the FindPoz of the previous pass has moved the
                // current position elsewhere, and NextPoz must still continue from the walk's own
                // place.
                ASSERT_TRUE(w.NextPoz()) << i;
            }
            const PositionKey at = w.CurrentKey();
            // UpperLetter brings the tip to the letter case of the planned keys, so that the
            // joined ten bytes can be compared with them.
            visited.push_back(UpperLetter(at.tip) + at.sbor + at.tabl + at.poz);
            EXPECT_EQ(w.GetEdIzmPoz(), w.GetEdIzmPoz()); // reads, moves nothing
            std::vector<WNormBase::stRV> rows;
            w.GetResursyPoz(rows, true, true); // names its resources through a cursor of its own
            // Two other positions, scattered over the plan by different strides. With n = 10, step
            // 0 takes positions 3 and 5, step 1 takes 0 and 6; at step 2 both are 7, which does no
            // harm to the checks.
            const basegen::Position& other = plan.positions[(i * 7 + 3) % n];
            const basegen::Position& third = plan.positions[(i * 11 + 5) % n];
            EXPECT_EQ(w.GetKeiPoz(keyOf(third.key)), third.kei.trimmed()); // stored blank-padded
            ASSERT_TRUE(w.FindPoz(keyOf(other.key)));
            const PositionKey found = w.CurrentKey();
            EXPECT_EQ(UpperLetter(found.tip) + found.sbor + found.tabl + found.poz, other.key);
            // Asked before and after FindPoz, so the unit must depend on the key given and not on
            // what is current.
            EXPECT_EQ(w.GetKeiPoz(keyOf(third.key)), third.kei.trimmed()); // stored blank-padded
            const PositionKey still = w.CurrentKey();
            EXPECT_EQ(UpperLetter(still.tip) + still.sbor + still.tabl + still.poz, other.key)
                << "a unit look-up leaves the current position";
        }
        // After the last position the step fails and leaves none current, which shows as an empty
        // tip.
        EXPECT_FALSE(w.NextPoz());
        EXPECT_TRUE(w.CurrentKey().tip.isEmpty());
        EXPECT_EQ(visited, expected);
        EXPECT_TRUE(w.GetKeiPoz({"Z", "999", "999", "999"}).isEmpty());
    }
};

// Each planned position's attributes as the generator wrote them: the
// printable code of its plan, NP0 its ordinal, OPR its letter ("Б" when
// blank), RED edition 1 to 3, PORYADOK its order number with the leading
// zeros the file stores.
class SecondBaseAttributes : public SecondBaseCases {
protected:
    void compare(char kind)
    {
        openCurrent(kind);
        WNormBase w(*form);
        openWorker(w, kind == '4' ? form->ZonaState.ZONA : QString());
        if (HasFatalFailure())
            return;
        // The worker is open but nothing has been searched for yet, so the attribute getters
        // answer with empty strings.
        EXPECT_TRUE(w.GetKodPoz().isEmpty()) << "none current";
        EXPECT_TRUE(w.GetOpredPoz().isEmpty());
        for (const basegen::Position& p : plan.positions) {
            SCOPED_TRACE(p.code.toStdString());
            ASSERT_TRUE(w.FindPoz(keyOf(p.key)));
            EXPECT_EQ(w.GetKodPoz(), p.code.trimmed());
            QString np0, np1;
            w.GetNomerPP(&np0, &np1);
            EXPECT_EQ(np0, QString::number(p.ordinal));
            // The plan keeps the letter as one OEM byte, so it is converted before it is compared
            // with the worker's text.
            EXPECT_EQ(w.GetOpredPoz(), p.opr == ' ' ? QStringLiteral("Б") : CodePage::fromOem(QByteArray(1, p.opr)));
            // The plan counts editions from 0 and the base from 1: edition 0 reads as "1".
            EXPECT_EQ(w.GetRedPoz(), QString::number(p.edition + 1));
            EXPECT_EQ(w.GetPoryadokPoz(), QString::number(p.poryadok));
        }
    }
};

TEST_F(SecondBaseAttributes, OfDemoBaseG)
{
    compare('G');
}
TEST_F(SecondBaseAttributes, OfDemoBaseM)
{
    compare('M');
}
TEST_F(SecondBaseAttributes, OfDemoBase4)
{
    compare('4');
}

// Before Open the worker answers with zero, false or an empty string. After Open, a search for a
// single position between two FirstPoz calls must not change the count they return.
TEST_F(SecondBaseWalk, NoneBeforeOpeningAndTheFilterStaysOnTheWalk)
{
    openCurrent('G');
    WNormBase w(*form);
    EXPECT_EQ(w.FirstPoz(), 0u);
    EXPECT_FALSE(w.NextPoz());
    EXPECT_TRUE(w.GetKeiPoz(keyOf(plan.positions.front().key)).isEmpty());
    openWorker(w, QString());
    const quint32 n = w.FirstPoz();
    ASSERT_EQ(n, plan.positions.size());
    ASSERT_TRUE(w.FindPoz(keyOf(plan.positions.back().key)));
    EXPECT_FALSE(w.GetKodPoz().isEmpty());
    EXPECT_EQ(w.FirstPoz(), n);
    // DOP\opred.dbf of the generator: Б general works, В earthworks.
    const struct {
        const char* opr;
        const char* naim;
    } names[] = {{"Б", "Общестроительные работы"}, {"В", "Земляные работы"}, {"А", ""}, {"", ""}, {"б", ""}};
    // A letter without an entry, an empty one and a lower-case "б" all give an empty name, so the
    // look-up tells letter case apart.
    for (const auto& c : names)
        EXPECT_EQ(w.GetNameOpred(QString::fromUtf8(c.opr)), QString::fromUtf8(c.naim)) << c.opr;
}

// A key between two positions (the last POZ byte one less than the
// second's, both planned and sorted by key) goes to the second; the walk then
// goes on to the third; past the last position none is current.
TEST_F(SecondBaseWalk, TheNearestKeyStartsTheWalkThere)
{
    openCurrent('G');
    WNormBase w(*form);
    openWorker(w, QString());
    std::vector<QByteArray> keys;
    for (const basegen::Position& p : plan.positions)
        keys.push_back(p.key);
    std::sort(keys.begin(), keys.end());
    ASSERT_GT(keys.size(), 3u);
    auto text = [](const PositionKey& k) { return UpperLetter(k.tip) + k.sbor + k.tabl + k.poz; };
    // Starts the walk that the FindNearestPoz calls below then move.
    w.FirstPoz();
    // With more than three keys, both indices have a neighbour on each side, which keys[i - 1] and
    // keys[i + 1] need: with four keys they are 1 and 2.
    for (size_t i : {size_t(1), keys.size() / 2}) {
        SCOPED_TRACE(i);
        w.FindNearestPoz(keyOf(keys[i]));
        EXPECT_EQ(text(w.CurrentKey()), keys[i]) << "the key itself";
        QByteArray before = keys[i];
        before[9] = char(before[9] - 1);
        // Confirms that the lowered key really falls between two positions. If the last bytes were
        // 4 and 5 in otherwise equal keys, lowering the 5 would hit the previous position itself.
        ASSERT_LT(keys[i - 1], before);
        w.FindNearestPoz(keyOf(before));
        EXPECT_EQ(text(w.CurrentKey()), keys[i]);
        // Moves the current position to the first key on purpose. NextPoz must still yield keys[i
        // + 1], so it follows the place FindNearestPoz set, not the one FindPoz found.
        ASSERT_TRUE(w.FindPoz(keyOf(keys.front())));
        ASSERT_TRUE(w.NextPoz());
        EXPECT_EQ(text(w.CurrentKey()), keys[i + 1]);
    }
    QByteArray after = keys.back();
    // Raising the last byte of the greatest key gives one that is greater than every position's.
    after[9] = char(after[9] + 1);
    w.FindNearestPoz(keyOf(after));
    EXPECT_TRUE(w.CurrentKey().tip.isEmpty());
}

TEST_F(SecondBaseWalk, OfDemoBaseG)
{
    walk('G');
}
TEST_F(SecondBaseWalk, OfDemoBaseM)
{
    walk('M');
}
TEST_F(SecondBaseWalk, OfDemoBase4)
{
    walk('4');
}
