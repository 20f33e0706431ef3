// The accounted marks of a rate's resources on small resource parts (a table
// of cases for closing and opening), the price check over the base-price
// regions with its protocol line and grid entry, the rows as the run read a
// rate taken where they are the records' slots, and the clearing of closed
// prices, held against the prefix rule for two-character region codes.

#include "calculation/TForm1UchetResurs.h"

#include "core/DeclaredTable.h"
#include "core/Oemutils.h"
#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileIo.h"
#include "regions/model/RayonFields.h"
#include "support/TablesFixture.h"

#include <QBuffer>

#include <deque>
#include <map>
#include <set>

using namespace testing_support;

namespace {

// Ten bytes, the width of one entry of KOD. makeParts puts it into the entries a case does not
// use, so the field keeps its full sixty bytes.
const QByteArray kFree("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10);

// Holds what the tests share: the region list, conversion between typed and stored codes, and a
// one-record resource part made anew for each rate. A mark is the case of a resource's first
// letter, upper for accounted and lower for not accounted, so the tests compare codes with their
// letter.
class UchetResurs : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        RegionState& regions = PartOf<RegionState>(*form);
        // Three regions without a RAYON_BASE: these are the ones whose prices the check compares.
        for (const char* code : {"01", "02", "03"}) {
            RegionState::sRayon r;
            r.RAYON = r.RAYON_X = r.POYAS = r.KOD_RAYON = QString::fromLatin1(code);
            regions.RayonList.push_back(r);
        }
        RegionState::sRayon current;
        current.RAYON = current.RAYON_X = current.POYAS = QStringLiteral("51");
        // Region 51 alone has a base region, which takes it out of the price check. The tests
        // leave it unpriced to prove that.
        current.RAYON_BASE = QStringLiteral("01");
        current.KOD_RAYON = QStringLiteral("01-Т");
        regions.RayonList.push_back(current);
        // Region 01 is the window's current one. Several tests check that it is still current
        // after prices of other regions were read.
        regions.CurRayon = regions.RayonList[0];
    }

    // The stored slot of a code typed in the case it is stored in.
    QByteArray slot(const QString& typed) const
    {
        // The key is built with an upper-case letter, then a lower-case one is restored in the
        // stored byte. Slots of С101-0001 and с101-0001 thus differ in byte 0 alone, which is what
        // marking changes.
        QByteArray k = key(typed.left(1).toUpper() + typed.mid(1));
        if (typed.at(0).isLower())
            k[0] = char(OemLoCase(uchar(k[0])));
        return k;
    }
    // The way back from slot to typed code, letter case included, so expectations can be written
    // as readable codes.
    QString shown(const QByteArray& stored) { return TForm1UchetResurs(*form).ResursKod(stored); }

    // The resource part of `rate`: one record of six entries.
    void makeParts(const QByteArray& rate, const QList<QPair<QByteArray, QByteArray>>& entries)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        // A rate key splits as 1+3+3+3 characters into TIP, SBOR, TABL and POZ.
        core_test::Row row{
            {"TIP", rate.left(1)}, {"SBOR", rate.mid(1, 3)}, {"TABL", rate.mid(4, 3)}, {"POZ", rate.mid(7, 3)}};
        // The three fields are filled in step: entry s takes bytes 10*s to 10*s+9 of KOD, six
        // bytes of RASH_6 and two of ID_RES. With two entries given, slots 2 to 5 are filled as
        // free ones. Entries past the sixth would be dropped.
        for (int s = 0; s < 6; ++s) {
            const bool used = s < entries.size();
            row["KOD"] += used ? entries[s].first : kFree;
            row["RASH_6"] += used ? pack(entries[s].second, 6) : QByteArray(6, '\x11');
            // The second byte grows with s, so each used slot of the record has an ID_RES of its
            // own.
            row["ID_RES"] += used ? QByteArray(1, '\x11') + char(0x12 + s) : QByteArray(2, '\x11');
        }
        // The counter gives every call another folder, so a test may build one part after another
        // while the table of the call before is still open.
        const QString path = dir.file(QStringLiteral("ZEN/%1/r_poz_c.dbf").arg(++m_tables));
        QDir().mkpath(QFileInfo(path).path());
        core_test::makeTableOfFields(path, schema::table(schema::TableId::RPozC).fieldsFor(u"G", true), {row});
        // The index covers the whole rate key, by which the code under test looks the record up.
        adopt(state.R_POZ_C_Table, path, "TSTP_IND", "TIP+SBOR+TABL+POZ");
    }
    QByteArray kodOf()
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        dbf::Table& t = *state.R_POZ_C_Table;
        t.First();
        // Padded to sixty characters, so slices of ten stay whole even if the field's text comes
        // back shorter. Slot i is mid(10 * i, 10).
        return t.FieldByName("KOD").AsString().leftJustified(60, ' ');
    }
    // Cuts a stored ten-byte key into its parts; used for rates and for resources alike.
    static PositionKey keyOf(const QByteArray& k) { return {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}; }
};

// Prices by region of the resources a case names: priced where listed.
TForm1UchetResurs::C1Source pricedIn(std::map<QByteArray, std::set<QString>> prices)
{
    // The vector lives in the closure and is returned by reference, hence the mutable lambda. The
    // result holds only until the next call of the same source, which fills it again.
    return [prices, c1 = std::vector<long double>()](
               const PositionKey& resurs, const SlotKey&,
               std::span<const RegionState::sRayon> regions) mutable -> const std::vector<long double>& {
        // Looked up without the first letter, so a resource finds its prices whether it is marked
        // accounted or not.
        const auto it = prices.find(resurs.Stored().mid(1));
        c1.clear();
        // One value for each region asked, in the order of the span: 12.5 where priced, -1 where
        // not. For prices in 01 and 03 and the regions 01, 02, 03 that is 12.5, -1, 12.5. A
        // resource missing from the map gets -1 everywhere.
        for (const RegionState::sRayon& region : regions)
            c1.push_back(it != prices.end() && it->second.count(region.RAYON) ? 12.5L : -1.0L);
        return c1;
    };
}

TEST_F(UchetResurs, MarksByDirectionOptionsAndPrices)
{
    RegionState& regionState = PartOf<RegionState>(*form);
    using O = TForm1UchetResurs::Options;
    // The flags are positional: closing rather than opening, UchetResurs, forced marks,
    // InvertOtkrResurs, and current-price mode. Changing their order in Options would silently
    // change the meaning of every set below.
    const O closing{true, false, false, false, false};
    const O closingN{true, true, false, false, false};
    const O forced{true, false, true, false, false};
    const O opening{false, false, false, false, false};
    const O openingN{false, true, false, false, false};
    const O inverting{false, false, false, true, false};
    const O current{true, false, true, false, true};
    const std::set<QString> all{"01", "02", "03"};
    // The last member is the expected return value. It tells whether the rate had a resource that
    // takes part in marking, not whether a letter changed: opening a rate with с101-0001 changes
    // nothing and still gives true.
    struct Case {
        const char* what;
        O options;
        const char* rate;
        const char* code; // as stored
        const char* rash;
        std::set<QString> priced;
        const char* after;
        bool handled;
    };
    // Plain closing turns the letter over if the resource is consumed and priced in all the
    // compared regions, while forced closing sets it to upper case; failing either test gives
    // lower case both ways. The cases after these cover codes with rules of their own, such as
    // з1000-0001, which needs no price, and н, which follows UchetResurs. The opening cases give
    // prices no say.
    const Case cases[] = {
        {"closing turns a priced upper-case material over", closing, "Е01-01-001-01", "С101-0001", "2", all,
         "с101-0001", true},
        {"closing turns a priced lower-case material over", closing, "Е01-01-001-01", "с101-0001", "2", all,
         "С101-0001", true},
        {"forced closing keeps a priced material accounted", forced, "Е01-01-001-01", "С101-0001", "2", all,
         "С101-0001", true},
        {"forced closing makes a priced lower-case one accounted", forced, "Е01-01-001-01", "х91-0001", "2", all,
         "Х91-0001", true},
        {"zero consumption is not accounted", forced, "Е01-01-001-01", "С101-0001", "0", all, "с101-0001", true},
        {"priced in two of three regions", forced, "Е01-01-001-01", "С101-0001", "2", {"01", "03"}, "с101-0001", true},
        {"priced in no region", forced, "Е01-01-001-01", "С101-0001", "2", {}, "с101-0001", true},
        {"a current-price region does not count", forced, "Е01-01-001-01", "с101-0001", "2", all, "С101-0001", true},
        {"closing makes з1000-0001 accounted", closing, "Е01-01-001-01", "з1000-0001", "2", {}, "З1000-0001", true},
        {"З1000-0001 keeps its mark closing", closing, "Е01-01-001-01", "З1000-0001", "2", {}, "З1000-0001", false},
        {"З1000-0001 keeps its mark opening", opening, "Е01-01-001-01", "З1000-0001", "2", {}, "З1000-0001", false},
        {"С999- keeps its mark", forced, "Е01-01-001-01", "с999-0001", "2", all, "с999-0001", false},
        {"х99.2-99.01-0099 is always accounted",
         closing,
         "Е01-01-001-01",
         "х99.2-99.01-0099",
         "2",
         {},
         "Х99.2-99.01-0099",
         true},
        {"н accounted with UchetResurs", closingN, "Е01-01-001-01", "н5", "2", {}, "Н5", true},
        {"н not accounted without it", closing, "Е01-01-001-01", "Н5", "2", all, "н5", true},
        {"an enlarged rate's с900-0001 needs no price",
         closing,
         "У05-12-003-04",
         "с900-0001",
         "2",
         {},
         "С900-0001",
         true},
        {"the same code in a unit rate does", closing, "Е01-01-001-01", "с900-0001", "2", {}, "с900-0001", true},
        {"п takes part", closing, "Е01-01-001-01", "П1-1", "2", all, "п1-1", true},
        {"other letters are left", closing, "Е01-01-001-01", "Е01-01-001-02", "2", all, "Е01-01-001-02", false},
        {"opening makes a resource not accounted", opening, "Е01-01-001-01", "Х91-0001", "2", all, "х91-0001", true},
        {"opening leaves a lower-case one", opening, "Е01-01-001-01", "с101-0001", "2", all, "с101-0001", true},
        {"opening turns marks over with InvertOtkrResurs",
         inverting,
         "Е01-01-001-01",
         "с101-0001",
         "2",
         {},
         "С101-0001",
         true},
        {"opening makes з1000-0001 accounted", opening, "Е01-01-001-01", "з1000-0001", "2", {}, "З1000-0001", true},
        {"opening leaves н without UchetResurs", opening, "Е01-01-001-01", "Н5", "2", {}, "Н5", false},
        {"opening makes н not accounted with it", openingN, "Е01-01-001-01", "Н5", "2", {}, "н5", true},
        {"current-price mode marks nothing", current, "Е01-01-001-01", "с101-0001", "2", all, "с101-0001", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray rate = key(QString::fromUtf8(c.rate));
        const QByteArray resurs = slot(QString::fromUtf8(c.code));
        // Proves that slot and shown agree on this code; otherwise a wrong expectation could come
        // from the helpers.
        ASSERT_EQ(shown(resurs), QString::fromUtf8(c.code));
        // A neighbour of another letter keeps its slot and bytes.
        const QByteArray other = key(QStringLiteral("Е01-01-001-02"));
        // The neighbour's letter Е takes no part in marking, so the return value depends on the
        // first slot alone.
        makeParts(rate, {{resurs, c.rash}, {other, "1"}});
        const QByteArray before = kodOf();
        // Keyed without the letter, as pricedIn looks it up. An empty set stands for a resource
        // priced nowhere.
        std::map<QByteArray, std::set<QString>> prices{{resurs.mid(1), c.priced}};
        int counter = 0;
        TForm1UchetResurs marks(*form, pricedIn(prices));
        EXPECT_EQ(marks.OpenCloseResursInNorma(keyOf(rate), c.options, nullptr, counter), c.handled);
        // Read again from the table, so the check covers what was written to the record and not a
        // value in memory.
        const QByteArray after = kodOf();
        EXPECT_EQ(shown(after.left(10)), QString::fromUtf8(c.after));
        // Covers the other 59 bytes: the rest of the code, the neighbour's slot and the four free
        // ones.
        EXPECT_EQ(after.mid(1), before.mid(1)) << "only the letter changes";
        // The counter numbers protocol lines, so without a protocol it must not move, even for the
        // case priced in two of three regions.
        EXPECT_EQ(counter, 0) << "no protocol was given";
        EXPECT_EQ(regionState.CurRayon.RAYON, "01");
    }
}

TEST_F(UchetResurs, AMaterialPricedInTwoOfThreeRegionsGivesOneLineAndAGridEntry)
{
    PositionState& position = PartOf<PositionState>(*form);
    RegionState& regionState = PartOf<RegionState>(*form);
    ChecksState& checks = PartOf<ChecksState>(*form);
    const QByteArray rate = key("Е01-01-001-01");
    // One resource for each outcome: priced in some regions, in none, and in all.
    const QByteArray twoOfThree = key("С101-0001"), none = key("С101-0002"), every = key("С101-0003");
    // Region 51 has a base region: its missing price does not count.
    auto row = [&](const QByteArray& k, const char* r01, const char* r02, const char* r03) {
        // TN5 is 1 in the three compared regions, so only C5 decides whether a region has a price.
        // Region 51 has zero in both fields.
        return with(keyFields(k), {{"C5_R01", pack(r01, 7)},
                                   {"TN5_R01", pack("1", 7)},
                                   {"C5_R02", pack(r02, 7)},
                                   {"TN5_R02", pack("1", 7)},
                                   {"C5_R03", pack(r03, 7)},
                                   {"TN5_R03", pack("1", 7)},
                                   {"C5_R51", pack("0", 7)},
                                   {"TN5_R51", pack("0", 7)}});
    };
    const QString prices =
        makeTable("z_poz_c.dbf",
                  {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C5_R01:7", "TN5_R01:7", "C5_R02:7", "TN5_R02:7", "C5_R03:7",
                   "TN5_R03:7", "C5_R51:7", "TN5_R51:7"},
                  {row(twoOfThree, "12.5", "0", "3"), row(none, "0", "0", "0"), row(every, "1", "2", "3")});
    // From here the prices come from the table through the default source, as no C1Source is given
    // to the constructor.
    adoptPrice('c', prices);
    makeParts(rate, {{twoOfThree, "2"}, {none, "3"}, {every, "1"}});
    // An arbitrary mark in the window's current values; reading prices must not overwrite it,
    // which is checked further down.
    position.CurValues[6] = 77;

    QBuffer protocol;
    protocol.open(QIODevice::WriteOnly);
    // Starts at 4 to show that numbering goes on from the caller's counter: the one line written
    // is number 5.
    int counter = 4;
    const TForm1UchetResurs::Options forced{true, false, true, false, false};
    EXPECT_TRUE(TForm1UchetResurs(*form).OpenCloseResursInNorma(keyOf(rate), forced, &protocol, counter));
    EXPECT_EQ(counter, 5);
    // Only the resource with a gap is reported. С101-0002 has zero in all three regions, so no
    // other region contradicts it, and region 51 is not named. The line gives the code with its
    // upper-case letter although the slot ends as с101-0001.
    EXPECT_EQ(protocol.data(), CodePage::toAnsi(u"5: У ресурса С101-0001 в расценке Е01-01-001-01 для района 02 "
                                                u"С1=0 при ненулевом значении С1 в другом районе.\r\n"));
    // Matches the single protocol line: the entry holds the resource first and the rate second.
    ASSERT_EQ(checks.FindLists[1].Items.size(), 1u);
    EXPECT_EQ(checks.FindLists[1].Items[0].Text[0], "С101-0001");
    EXPECT_EQ(checks.FindLists[1].Items[0].Text[1], "Е01-01-001-01");
    const QByteArray kod = kodOf();
    // Forced closing needs a price in each compared region. 12.5, 0, 3 and 0, 0, 0 both fail and
    // give a lower-case letter, 1, 2, 3 passes and stays upper.
    EXPECT_EQ(shown(kod.left(10)), "с101-0001");
    EXPECT_EQ(shown(kod.mid(10, 10)), "с101-0002");
    EXPECT_EQ(shown(kod.mid(20, 10)), "С101-0003");
    // The reads left the window's region and record as they were.
    EXPECT_EQ(regionState.CurRayon.RAYON, "01");
    // The value 77 set before the run must survive the reading of three resources.
    EXPECT_EQ(position.CurValues[6], 77);
    // The row sought once for all regions gives what a read under each region gives.
    for (const QByteArray& k : {twoOfThree, none, every}) {
        // Compared for all four regions, with 51 included: the reading itself leaves no region
        // out, and results stand in the order of the list.
        const std::vector<long double> all = TForm1UchetResurs::ReadC1Rayons(*form, keyOf(k), regionState.RayonList);
        ASSERT_EQ(all.size(), regionState.RayonList.size());
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i], TForm1UchetResurs::ReadC1(*form, keyOf(k), regionState.RayonList[i]))
                << k.toStdString() << " " << regionState.RayonList[i].RAYON.toStdString();
    }
}

// A resource the source answers the same for the run is asked once; each
// rate that uses it still gets its protocol line. One the run writes is
// asked each time.
TEST_F(UchetResurs, AStableResourceIsAskedOnceAndEachRateGetsItsLine)
{
    const QByteArray first = key("Е01-01-001-01"), second = key("Е01-01-001-02");
    // Both resources are priced alike below; they differ only in what the stability test says of
    // them.
    const QByteArray kept = key("С101-0001"), written = key("С101-0002");
    const TForm1UchetResurs::Options forced{true, false, true, false, false};
    struct Case {
        bool stable;
        int keptAsked, writtenAsked;
    };
    // Two rates ask for two resources. A stable answer is kept after the first rate, so С101-0001
    // is asked once instead of twice, while С101-0002 is asked for each rate in both cases.
    for (const Case& c : {Case{true, 1, 2}, Case{false, 2, 2}}) {
        std::map<QByteArray, int> asked;
        // One object serves both rates, since remembered answers live as long as it does. The last
        // argument tells which resources may be remembered.
        TForm1UchetResurs marks(
            *form,
            [&asked, c1 = std::vector<long double>()](
                const PositionKey& resurs, const SlotKey&,
                std::span<const RegionState::sRayon> regions) mutable -> const std::vector<long double>& {
                // Counted under the full stored key, letter included. makeParts writes upper-case
                // letters anew for each rate, so both rates count under one key.
                ++asked[resurs.Stored()];
                c1.assign(regions.size(), 12.5L);
                // The gap in region 02 makes every use of a resource worth a protocol line: two
                // rates by two resources give the four lines expected.
                c1[1] = -1; // unpriced in 02
                return c1;
            },
            [&](const SlotKey& k) { return c.stable && !(k == SlotKey::Of(keyOf(written))); });
        QBuffer protocol;
        protocol.open(QIODevice::WriteOnly);
        int counter = 0;
        for (const QByteArray& rate : {first, second}) {
            // Replaces the open part with one for this rate; the first rate's record is no longer
            // the one read by kodOf.
            makeParts(rate, {{kept, "2"}, {written, "3"}});
            EXPECT_TRUE(marks.OpenCloseResursInNorma(keyOf(rate), forced, &protocol, counter));
        }
        EXPECT_EQ(asked[kept], c.keptAsked) << c.stable;
        EXPECT_EQ(asked[written], c.writtenAsked) << c.stable;
        // Four in both cases: an answer taken from memory must produce its line just as a fresh
        // one does.
        EXPECT_EQ(counter, 4);
        // Each line ends with a line break, so splitting leaves an empty tail, which is skipped to
        // keep the count at four.
        const QStringList lines = CodePage::fromAnsi(protocol.data()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 4);
        // The third line is the first one of the second rate. In the stable case it comes from the
        // remembered answer, yet must name the new rate.
        EXPECT_EQ(lines[2], u"3: У ресурса С101-0001 в расценке Е01-01-001-02 для района 02 "
                            u"С1=0 при ненулевом значении С1 в другом районе.");
        // Unpriced somewhere: both marked not accounted in the second rate too.
        EXPECT_EQ(shown(kodOf().left(10)), "с101-0001");
    }
}

// The rows as the run read a rate give the marks the codes and the
// consumption tests of the slots that are their resources; rows that do not
// match the records (another order, fewer, a letter changed since) are left
// from the first that differs, and the records' own answers taken.
TEST_F(UchetResurs, RowsAsReadAreTakenWhereTheyAreTheRecordsSlots)
{
    const QByteArray rate = key("Е01-01-001-01");
    const QByteArray a = slot("С101-0001"), b = slot("с101-0002"), c = slot("Х101-0003");
    // The consumption 0 of the middle resource is the only reason for a lower-case letter, as all
    // three are priced in the three regions.
    const QList<QPair<QByteArray, QByteArray>> entries = {{a, "2"}, {b, "0"}, {c, "3"}};
    const TForm1UchetResurs::Options forced{true, false, true, false, false};
    const std::set<QString> everywhere = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    const auto source = pricedIn({{a.mid(1), everywhere}, {b.mid(1), everywhere}, {c.mid(1), everywhere}});
    // Marks a fresh copy of the rate each time and returns the resulting KOD. ForRate must come
    // before the marking call, as it hands over the rows that call may use.
    const auto mark = [&](const std::vector<RunResursRows::Slot>& rows, const std::vector<char>& consumed) {
        makeParts(rate, entries);
        TForm1UchetResurs marks(*form, source, [](const SlotKey&) { return true; });
        marks.ForRate(rows, consumed);
        int counter = 0;
        EXPECT_TRUE(marks.OpenCloseResursInNorma(keyOf(rate), forced, nullptr, counter));
        return kodOf();
    };
    // With no rows given, the records alone decide; this result is the measure for the cases
    // below.
    const QByteArray alone = mark({}, {});
    ASSERT_EQ(shown(alone.left(10)), u"С101-0001");
    ASSERT_EQ(shown(alone.mid(10, 10)), u"с101-0002") << "not consumed";
    ASSERT_EQ(shown(alone.mid(20, 10)), u"Х101-0003");

    // A slot points to its resource, and adding at the end of a deque leaves references to earlier
    // elements valid. A vector could move them and leave the slots with dangling pointers.
    std::deque<RunResursRows::Resource> resources;
    const auto row = [&resources](QByteArray stored) {
        RunResursRows::Resource& r = resources.emplace_back();
        EXPECT_TRUE(SlotKey::Of(stored, r.key));
        RunResursRows::Slot s;
        s.resource = &r;
        return s;
    };
    // The same resource as a, but with the letter as it would be after a marking: a row read
    // earlier that no longer equals the slot in the record.
    QByteArray stale = a;
    stale[0] = char(OemLoCase(uchar(stale[0])));
    const RunResursRows::Slot ra = row(a), rb = row(b), rc = row(c), rs = row(stale);
    struct Case {
        const char* what;
        std::vector<RunResursRows::Slot> rows;
        std::vector<char> consumed;
        // True for the case whose given tests contradict the records and still win, which proves
        // that they are used at all.
        bool taken; // the consumptions given decide
    };
    // The refused rows carry tests that would show if used. In another order, the first 0 would
    // turn С101-0001 to lower case; the changed letter also comes with a 0 for it. In the last
    // case the rows match, so the 0 counts although the record consumes 2, and the first letter
    // becomes lower.
    const Case cases[] = {
        {"the rows with their tests", {ra, rb, rc}, {1, 0, 1}, false},
        {"the rows without tests", {ra, rb, rc}, {}, false},
        {"another order", {rb, ra, rc}, {0, 1, 1}, false},
        {"fewer rows", {ra}, {1}, false},
        {"a letter changed since", {rs, rb, rc}, {0, 0, 1}, false},
        {"the tests given decide", {ra, rb, rc}, {0, 0, 1}, true},
    };
    // Each case marks with a marks object of its own; the resources keep
    // the notes the cases before left.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& k : cases) {
            // The second pass runs every case again with notes already on the resources, so a
            // result depending on a first use would differ here.
            SCOPED_TRACE(std::string(k.what) + " pass " + std::to_string(pass));
            const QByteArray got = mark(k.rows, k.consumed);
            if (k.taken) {
                EXPECT_EQ(shown(got.left(10)), u"с101-0001");
                // Only the first slot may differ; the other two have the same tests as in the
                // records.
                EXPECT_EQ(got.mid(10), alone.mid(10));
            } else {
                EXPECT_EQ(got, alone);
            }
        }
}

// The prefix and last-three-characters rule the exact names replace.
bool prefixRule(const QByteArray& n, bool ukrup, bool tek, const QString& rayon)
{
    // The length must equal that of each prefix in the list, since the compared piece has exactly
    // that many characters.
    const auto starts = [&](std::initializer_list<const char*> list, int length) {
        for (const char* p : list)
            if (n.left(length) == p)
                return true;
        return false;
    };
    // Three characters are R and a two-character code: C2_R01 ends in R01. A code of another width
    // can never match, C2_R101 ending in 101 and not R101, so this rule serves as a measure for
    // two-character codes only.
    const bool tail = n.right(3) == "R" + rayon.toLatin1();
    if (!ukrup) {
        const bool closed = QList<QByteArray>{"C2", "C3", "C4", "C5", "C5PR"}.contains(n) ||
                            starts({"C2_R", "C3_R", "C4_R", "C5_R", "NR_R", "SP_R"}, 4) || n.contains("C5PR_R");
        // For a unit rate an empty region means all regions, and the names without a region go
        // too. With a region given, C2 stays, as its name has no such ending.
        return closed && (rayon.isEmpty() || tail);
    }
    bool closed = QList<QByteArray>{"C1", "C2", "C3", "C4", "C5"}.contains(n) ||
                  starts({"C1_R", "C2_R", "C3_R", "C4_R", "C5_R", "NR_R", "SP_R"}, 4) ||
                  starts({"C1NOOB_R", "OBORUD_R"}, 8);
    // Current-price mode only adds names; whatever is closed without it stays closed.
    if (tek)
        closed = closed || starts({"TN5VSM_R"}, 8) || starts({"C3PR_R", "C4PR_R", "C5PR_R"}, 6) ||
                 starts({"TN5PR_R", "TR4PR_R", "C5VSM_R"}, 7);
    // Here an empty region clears nothing, and a bare name such as C1 is never cleared, since it
    // cannot end in R and the code.
    return closed && !rayon.isEmpty() && tail;
}

TEST_F(UchetResurs, ClearingMatchesTheNamesThePrefixRuleMeantForTwoCharacterCodes)
{
    RegionState& regions = PartOf<RegionState>(*form);
    const QByteArray rate = key("Е01-01-001-01");
    QStringList fields{"TIP:1", "SBOR:3", "TABL:3", "POZ:3"};
    QList<QByteArray> names{"C1", "C2", "C3", "C4", "C5", "C5PR"};
    // Collects every field name the region list can produce. A component without a name for a
    // region is skipped, and a name met twice is added once, because the table may declare a field
    // only once.
    for (const RegionState::sRayon& r : regions.RayonList)
        for (const QByteArray& c : prices::AllRegionComponents())
            if (const QByteArray n = prices::RegionFieldName(r, c); !n.isEmpty() && !names.contains(n))
                names.append(n);
    for (const QByteArray& n : names)
        fields.append(QString::fromLatin1(n) + QStringLiteral(":4"));
    std::map<QString, QByteArray> values = keyFields(rate);
    // Every price field starts with a value that is not the empty filling, so a cleared field can
    // be told from an untouched one.
    for (const QByteArray& n : names)
        values[QString::fromLatin1(n)] = "ab";
    // Counts cleared fields over all passes. If nothing were ever cleared and the rule agreed,
    // each comparison would pass without proving anything.
    int cleared = 0;
    for (const char* file : {"z_poz_e.dbf", "z_poz_u.dbf"})
        for (const bool tek : {false, true})
            for (const QString rayon : {"", "01", "51"}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 '%3'").arg(file).arg(tek).arg(rayon).toStdString());
                WDbfFile::TablePtr t;
                // A new table for each of the twelve combinations (two files, two modes, three
                // regions), so nothing cleared in one pass is carried into the next.
                ASSERT_TRUE(WDbfFile().Open(t, makeTable(file, fields, {values}), 0));
                t->AddIndex("TSTP_IND", "TIP+SBOR+TABL+POZ");
                // True means the rate's row was found, not that a field changed: z_poz_u.dbf with
                // an empty region is expected to clear nothing and still returns true.
                ASSERT_TRUE(TForm1UchetResurs(*form).ClearZakrCenaInNorma(*t, keyOf(rate), rayon, tek));
                t->First();
                for (const QByteArray& n : names) {
                    const bool empty = t->FieldByName(QString::fromLatin1(n)).AsString() == "\x11\x11\x11\x11";
                    // Character 6 of the file name is the e or u after z_poz_, and u selects the
                    // rule for enlarged rates.
                    EXPECT_EQ(empty, prefixRule(n, file[6] == 'u', tek, rayon)) << n.toStdString();
                    cleared += empty;
                }
                EXPECT_FALSE(TForm1UchetResurs(*form).ClearZakrCenaInNorma(*t, keyOf(key("Е01-01-001-09")), rayon, tek))
                    << "no row";
            }
    EXPECT_GT(cleared, 0);
}

TEST_F(UchetResurs, ClearingTakesRegionCodesOfOtherWidthsByName)
{
    const QByteArray rate = key("Е01-01-001-01");
    WDbfFile::TablePtr t;
    // The three names carry codes of three, two and one characters, and C2_R101 and C2_R01 share
    // their last two.
    ASSERT_TRUE(WDbfFile().Open(
        t,
        makeTable("z_poz_e.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C2_R101:4", "C2_R01:4", "NR_R1:4"},
                  {with(keyFields(rate), {{"C2_R101", "ab"}, {"C2_R01", "ab"}, {"NR_R1", "ab"}})}),
        0));
    t->AddIndex("TSTP_IND", "TIP+SBOR+TABL+POZ");
    // Lists the cleared fields in the fixed order of the names, not in the order of clearing.
    const auto emptied = [&] {
        t->First();
        QStringList out;
        for (const char* n : {"C2_R101", "C2_R01", "NR_R1"})
            if (t->FieldByName(n).AsString() == "\x11\x11\x11\x11")
                out << n;
        return out;
    };
    TForm1UchetResurs marks(*form);
    ASSERT_TRUE(marks.ClearZakrCenaInNorma(*t, keyOf(rate), "101", false));
    // C2_R01 must stay although 101 also ends in 01: the region is matched by the exact field
    // name.
    EXPECT_EQ(emptied(), QStringList{"C2_R101"});
    ASSERT_TRUE(marks.ClearZakrCenaInNorma(*t, keyOf(rate), "1", false));
    // The row is not refilled between the calls, so C2_R101 is still empty and the list grows by
    // NR_R1 alone. C2_R01 is not taken for region 1.
    EXPECT_EQ(emptied(), (QStringList{"C2_R101", "NR_R1"}));
}

// Several regions at once clear what the calls of each region clear, with
// the writes of one post, and nothing when they are empty already.
TEST_F(UchetResurs, ClearingSeveralRegionsAtOnceIsOnePostOfWhatEachRegionClears)
{
    const QByteArray rate = key("Е01-01-001-01");
    QStringList fields{"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C2:4"};
    std::map<QString, QByteArray> values = with(keyFields(rate), {{"C2", "ab"}});
    // Five components by three regions, chosen so that some are cleared in one file or mode only:
    // C3PR_R needs current-price mode, C1_R and OBORUD_R an enlarged rate.
    for (const char* r : {"01", "02", "51"})
        for (const char* c : {"C1_R", "C2_R", "NR_R", "C3PR_R", "OBORUD_R"}) {
            const QString n = QLatin1String(c) + QLatin1String(r);
            fields << n + QStringLiteral(":12");
            values[n] = "ab";
        }
    // Used as a counter of writes; no fault is ever armed. The scope is set before the tables are
    // opened, so their writes go through it.
    dbf::FaultyFileSystem files;
    dbf::ScopedFileSystem scope(&files);
    const auto open = [&](const char* name) {
        WDbfFile::TablePtr t;
        EXPECT_TRUE(WDbfFile().Open(t, makeTable(name, fields, {values}), 0));
        t->AddIndex("TSTP_IND", "TIP+SBOR+TABL+POZ");
        return t;
    };
    // Takes every field of the row as bytes, so fields that should stay untouched are compared
    // along with the cleared ones.
    const auto row = [](dbf::Table& t) {
        t.First();
        QList<QByteArray> out;
        for (int i = 0; i < t.FieldCount(); ++i)
            out << t.Fields(i)->AsString();
        return out;
    };
    // The first region of each case must clear something by itself, as its writes measure one
    // post. In an enlarged table the empty region clears nothing, so it stands second there; in a
    // unit table it clears every closed field, so 01 after it adds nothing.
    const struct {
        const char* file;
        bool tek;
        QStringList regions;
    } cases[] = {
        {"z_poz_u.dbf", true, {"01", "51"}},
        {"z_poz_u.dbf", false, {"01", "02", "51"}},
        {"z_poz_u.dbf", true, {"02", ""}},
        {"z_poz_e.dbf", false, {"", "01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.file).arg(c.tek).arg(c.regions.join(u',')).toStdString());
        WDbfFile::TablePtr each = open(c.file);
        const QList<QByteArray> before = row(*each);
        TForm1UchetResurs marks(*form);
        // Arming again starts the count from zero, leaving out the writes that made and indexed
        // the table.
        files.arm(dbf::FaultyFileSystem::Fault::None, 0);
        ASSERT_TRUE(marks.ClearZakrCenaInNorma(*each, keyOf(rate), c.regions.first(), c.tek));
        // Taken after the first region only; the calls that follow may add posts of their own.
        const int onePost = files.writes();
        for (const QString& r : c.regions.mid(1))
            ASSERT_TRUE(marks.ClearZakrCenaInNorma(*each, keyOf(rate), r, c.tek));
        const QList<QByteArray> expected = row(*each);
        // Without a real change, equal results of the two ways would prove nothing.
        EXPECT_NE(expected, before);
        // Closed before open makes a table of the same name again with its values filled in.
        WDbfFile().Close(each);

        WDbfFile::TablePtr all = open(c.file);
        // The span looks into the list held by the case, which outlives both calls.
        const std::span<const QString> regions(c.regions.constData(), size_t(c.regions.size()));
        files.arm(dbf::FaultyFileSystem::Fault::None, 0);
        ASSERT_TRUE(marks.ClearZakrCenaInNorma(*all, keyOf(rate), regions, c.tek));
        // Three regions cost as many writes as one, so the fields of all regions go out in a
        // single post.
        EXPECT_EQ(files.writes(), onePost);
        EXPECT_EQ(row(*all), expected);
        files.arm(dbf::FaultyFileSystem::Fault::None, 0);
        // The row is found again, hence true, but with every field already empty nothing may be
        // posted.
        ASSERT_TRUE(marks.ClearZakrCenaInNorma(*all, keyOf(rate), regions, c.tek));
        EXPECT_EQ(files.writes(), 0) << "cleared already";
        EXPECT_FALSE(marks.ClearZakrCenaInNorma(*all, keyOf(key("Е01-01-001-09")), regions, c.tek)) << "no row";
        WDbfFile().Close(all);
    }
}

// One post a record whatever number of its slots change, none when it stays:
// the writes of the engine's file layer counted.
TEST_F(UchetResurs, ARecordIsWrittenOnceWithItsChangedSlotsAndNotAtAllWhenItStays)
{
    dbf::FaultyFileSystem files;
    dbf::ScopedFileSystem scope(&files);
    const QByteArray rate = key("Е01-01-001-01");
    const TForm1UchetResurs::Options opening{false, false, false, false, false};
    // Makes the part first and arms the counter after it, so only the marking is measured. The
    // codes are checked before the count is returned, since a low count means something only if
    // the marks are right.
    const auto writesOf = [&](const QList<QPair<QByteArray, QByteArray>>& entries, const char* first,
                              const char* second) {
        makeParts(rate, entries);
        files.arm(dbf::FaultyFileSystem::Fault::None, 0);
        int counter = 0;
        EXPECT_TRUE(TForm1UchetResurs(*form).OpenCloseResursInNorma(keyOf(rate), opening, nullptr, counter));
        const QByteArray kod = kodOf();
        EXPECT_EQ(shown(kod.left(10)), QString::fromUtf8(first));
        EXPECT_EQ(shown(kod.mid(10, 10)), QString::fromUtf8(second));
        return files.writes();
    };
    // Opening lowers upper-case letters and leaves lower-case ones, so these three calls change
    // two slots, one slot and none of the same record.
    const int two = writesOf({{slot("С101-0001"), "1"}, {slot("Х91-0001"), "1"}}, "с101-0001", "х91-0001");
    const int one = writesOf({{slot("С101-0001"), "1"}, {slot("х91-0001"), "1"}}, "с101-0001", "х91-0001");
    const int none = writesOf({{slot("с101-0001"), "1"}, {slot("х91-0001"), "1"}}, "с101-0001", "х91-0001");
    // Guards the comparison below: if writes were not counted at all, two and one would be equal
    // at zero.
    EXPECT_GT(one, 0);
    EXPECT_EQ(two, one);
    EXPECT_EQ(none, 0);
}

// The paste's port: a rate from another base opened (н left) and its closed
// prices of every region cleared.
TEST_F(UchetResurs, ThePastesPortOpensTheRateAndClearsItsPrices)
{
    const QByteArray rate = key("Е01-01-001-01");
    // One resource for each rule of opening: С and П become lower case, Н stays as UchetResurs is
    // off, and з1000-0001 becomes upper case as it does in every direction.
    makeParts(rate, {{slot("С101-0001"), "1"}, {slot("Н5"), "1"}, {slot("з1000-0001"), "1"}, {slot("П1-1"), "1"}});
    // The port takes no options, so these results show which ones it uses by itself.
    TForm1ClosedRates port(*form);
    EXPECT_TRUE(port.OpenCloseNormaResurs(keyOf(rate)));
    const QByteArray kod = kodOf();
    EXPECT_EQ(shown(kod.left(10)), "с101-0001");
    EXPECT_EQ(shown(kod.mid(10, 10)), "Н5");
    EXPECT_EQ(shown(kod.mid(20, 10)), "З1000-0001");
    EXPECT_EQ(shown(kod.mid(30, 10)), "п1-1");

    WDbfFile::TablePtr t;
    ASSERT_TRUE(WDbfFile().Open(
        t,
        makeTable("z_poz_e.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C2:4", "C2_R01:4", "C3_R02:4", "MAS:4"},
                  {with(keyFields(rate), {{"C2", "ab"}, {"C2_R01", "ab"}, {"C3_R02", "ab"}, {"MAS", "ab"}})}),
        0));
    t->AddIndex("TSTP_IND", "TIP+SBOR+TABL+POZ");
    // The empty region reaches the bare C2 as well as the fields of regions 01 and 02, as the rule
    // for unit rates has it.
    EXPECT_TRUE(port.ClearCenaRayon(*t, keyOf(rate), QString()));
    t->First();
    for (const char* n : {"C2", "C2_R01", "C3_R02"})
        EXPECT_EQ(t->FieldByName(n).AsString(), "\x11\x11\x11\x11") << n;
    // MAS is no closed price, so it keeps its value when the others are emptied.
    EXPECT_EQ(t->FieldByName("MAS").AsString(), "ab");
    // No row has this key; the result tells the caller that nothing was found to clear.
    EXPECT_FALSE(port.ClearCenaRayon(*t, keyOf(key("Е01-01-001-02")), QString()));
}

} // namespace
