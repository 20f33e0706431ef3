/*
 * Collects the resources used by the norms of a chosen range into a sorted list with their prices
 * in several regions, and turns that list into a report tree. Gather opens its own reader of the
 * base, walks the range and puts each resource row through the filters of the settings, cheap ones
 * first. Rows that pass are merged by code, name and unit. Prices are read once per resource
 * position and kept for the whole walk. Tree needs only the finished Sample, not the base.
 */
#include "reports/issue/sample/ResourceSample.h"

#include "comparison/ZamenaRange.h"
#include "contents/WKnigaIDCodes.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "reports/library/tree/WResPartKey.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace resource_sample {

using reporttree::SamplePrice;
using reporttree::SamplePriceValue;
using reporttree::SampleResurs;

long double Threshold(const QString& text)
{
    return WString::StrToFloat(text);
}

// The result keeps the order of the regions given, which is also the order of the prices in each
// line; the two are matched by index alone.
std::vector<reporttree::SampleRayon> SampleRayons(TForm1& form, const std::vector<RegionState::sRayon>& regions)
{
    QString date;
    WIniFile().ReadString(
        QDir(PartOf<MainWindowState>(form).Base.BaseFolder().str()).filePath(QStringLiteral("nb.ini")),
        QStringLiteral("Version"), QStringLiteral("BaseCostDate"), date);
    std::vector<reporttree::SampleRayon> out;
    for (const RegionState::sRayon& r : regions)
        out.push_back({r.Naim, r.KOD_RAYON, reporttree::SampleRayonDate(r.PERIOD_W, r.RAYON_BASE, date)});
    return out;
}

namespace {

bool SameRayon(const RegionState::sRayon& a, const RegionState::sRayon& b)
{
    return a.RAYON == b.RAYON && a.RAYON_X == b.RAYON_X && a.POYAS == b.POYAS;
}

// A resource position read once: its codes and its price pair in every
// region read.
struct Priced {
    // One price pair for each region read, so there may be one more than the regions chosen: see
    // the reference in Gather.
    QString src, alt;
    std::vector<SamplePrice> prices;
};

// Whether a row's kind is one the sample lists.
bool KindListed(const QString& code, bool notOutputH)
{
    return WResurs::IsTrud(code) || WResurs::IsMaterial(code) || WResurs::IsKodP(code) || WResurs::IsMashina(code) ||
           (!notOutputH && WResurs::IsKodN(code));
}

// The share of a resource's cost in its norm's component lies at least
// `threshold` away from 100 % in some region tested.
bool PassesUdelVes(const QString& code, long double rash, const std::vector<SamplePrice>& prices,
                   const std::vector<WNormBase::CenaArray>& norm, long double threshold)
{
    // Runs over the chosen regions only: norm has one entry for each, and prices at least as many.
    // Example: consumption 2 at price 30 costs 60; against a component of 80 that is 75 %, 25 away
    // from 100, which passes a threshold of 20 but not of 30.
    for (size_t i = 0; i < norm.size(); ++i) {
        long double q = 0;
        // The component depends on the kind of code: slot 1 for labour, 4 for materials, 2 for
        // machines. A code that fits no branch is skipped in each region, so its row fails the
        // test.
        if (WResurs::IsTrud(code) && code.toUpper() != u"З1000-0001")
            q = norm[i][1];
        else if (WResurs::IsMaterial(code) || WResurs::IsKodP(code))
            q = norm[i][4];
        else if (WResurs::IsMashina(code))
            q = norm[i][2];
        else
            continue;
        // Keeps the division below away from a zero component.
        if (q <= 1e-7L)
            continue;
        const long double cost = rash * prices[i].c1;
        if (std::fabs(100 * cost / q - 100) >= threshold)
            return true;
    }
    return false;
}

// A price of some chosen region at least `threshold` percent away from the
// reference r of the current region.
bool PassesOtklonCena(long double r, const std::vector<SamplePrice>& prices, size_t n, long double threshold)
{
    // Without a reference price no deviation can be worked out, and the row is dropped.
    if (r <= 1e-7L)
        return false;
    // With a reference of 200, a price of 230 deviates by 15 %. A price of 0 deviates by 100 % and
    // so passes thresholds up to 100.
    for (size_t i = 0; i < n; ++i)
        if (std::fabs(100 * prices[i].c1 / r - 100) >= threshold)
            return true;
    return false;
}

} // namespace

// Returns nothing when the base does not open, the library is absent or the walk fails. A Sample
// without lines is a valid result: no row passed the filters.
std::optional<Sample> Gather(TForm1& form, const Params& params, const std::vector<RegionState::sRayon>& regions)
{
    const VyborkaResursSettings& s = params.settings;
    MainWindowState& state = PartOf<MainWindowState>(form);
    const RegionState::sRayon current = PartOf<RegionState>(form).CurRayon;
    WNormBase base(form);
    base.SetInstall(state.Install);
    base.SetRayon(current.RAYON, current.RAYON_X, current.POYAS, QString());
    if (!base.Open() || !state.CommonDll)
        return std::nullopt;

    // The chosen regions, then the current one when it is not among them:
    // the reference of the price deviation.
    const size_t n = regions.size();
    std::vector<WNormBase::stRayon> reads;
    // With regions A and B chosen and C current, the reads are A, B, C and the reference is 2;
    // with B current nothing is added and the reference is 1.
    size_t reference = n;
    for (size_t i = 0; i < n; ++i) {
        reads.push_back({regions[i].RAYON, regions[i].RAYON_X, regions[i].POYAS});
        if (reference == n && SameRayon(regions[i], current))
            reference = i;
    }
    if (reference == n)
        reads.push_back({current.RAYON, current.RAYON_X, current.POYAS});
    // A view into reads, without the added current region. Nothing may be appended to reads after
    // this, or the span would point to freed memory.
    const std::span<const WNormBase::stRayon> chosenReads(reads.data(), n);

    zamena::Choice choice;
    choice.range = zamena::RangeOfStored(s.VidDiapason);
    choice.flags = s.CheckedSbornikEdNorma;
    choice.chosen = params.chosen;
    const WKnigaIDCodes codes(*state.CommonDll, state.Install.TipNB);
    const SbornikState::tSbornik sbornik = PartOf<SbornikState>(form).CurSbornik;
    const QString baseType = state.Install.TipNB;
    const long double udelVes = Threshold(s.UdelVes), otklonCena = Threshold(s.OtklonCena);

    std::unordered_map<QByteArray, Priced> priced;
    // The returned reference stays good while further positions are added, because unordered_map
    // does not move its elements.
    const auto pricedOf = [&](const QByteArray& stored) -> const Priced& {
        auto at = priced.find(stored);
        if (at != priced.end())
            return at->second;
        Priced p;
        p.prices.resize(reads.size());
        // The stored key has ten characters: one for the kind, then three each for the other
        // parts. A position that is not found is kept too, with empty codes, so it is not searched
        // for again.
        const PositionKey key(stored.left(1), stored.mid(1, 3), stored.mid(4, 3), stored.mid(7, 3));
        if (base.FindPoz(key)) {
            p.src = base.GetSrcNorma();
            p.alt = base.GetAltNorma();
            base.GetCenaPozRayons(reads, [&p](size_t i, const WNormBase::CenaArray& v) {
                p.prices[i] = {SamplePriceValue(v[WNormBase::kCena1]), SamplePriceValue(v[WNormBase::kCena2])};
            });
        }
        return priced.emplace(stored, std::move(p)).first->second;
    };

    // Without the extended resource book a resource's texts are its own, so
    // its line is settled by the first row that reaches it.
    const dbf::Table* book = base.Table(schema::TableId::Resursy);
    // True when the extended book is absent or not active.
    const bool ownTexts = !book || !book->Active();
    std::unordered_set<QByteArray> settled;
    QHash<WResPartKey, size_t> taken;
    std::vector<WResPartKey> keys;
    std::vector<SampleResurs> lines;
    std::vector<WNormBase::stRV> rows;
    std::vector<WNormBase::CenaArray> norm(n);

    const bool walked = zamena::WalkRange(
        base, zamena::RangeFilter(choice, codes, sbornik.TIP, sbornik.SBOR), [&](const PositionKey& key) {
            if (s.UseUdelVes) {
                // Cleared for each norm, so a region the read does not report cannot keep the sums
                // of the norm before.
                for (WNormBase::CenaArray& v : norm)
                    v.fill(0);
                base.GetCenaPozRayons(chosenReads, [&norm](size_t r, const WNormBase::CenaArray& v) { norm[r] = v; });
            }
            rows.clear();
            base.ReadResursParty(key, rows, false, true);
            for (const WNormBase::stRV& row : rows) {
                const QString& code = row.Kod;
                if (code.isEmpty() || !KindListed(code, s.NotOutputH))
                    continue;
                // Value 0 keeps codes with a small first letter (open resources), 1 those with a
                // capital, and other values keep both.
                if (s.OtkrZakrResurs == 0 && !WResurs::StartsWithLowerRus(code))
                    continue;
                if (s.OtkrZakrResurs == 1 && !WResurs::StartsWithUpperRus(code))
                    continue;
                if (s.NoPrintCxxx_9xxx && (WResurs::IsGesnMaterial9(code, baseType) || WResurs::IsMaterialGroup(code)))
                    continue;
                const QByteArray stored = StoredKey(row.TIP, row.SBOR, row.TABL, row.POZ);
                if (ownTexts && settled.count(stored))
                    continue;
                // This test depends on the consumption in the row, so a resource that fails in one
                // norm may still pass in another. For that reason a failed row is not marked as
                // settled.
                if (s.UseUdelVes && !PassesUdelVes(code, row.Rash, pricedOf(stored).prices, norm, udelVes))
                    continue;
                if (s.UseOtklonCena) {
                    const Priced& p = pricedOf(stored);
                    if (!PassesOtklonCena(p.prices[reference].c1, p.prices, n, otklonCena))
                        continue;
                }
                // Marked before the C1 check, since that check looks only at the position's prices
                // and would end the same way for a later row.
                if (ownTexts)
                    settled.insert(stored);
                // Open and closed uses of one resource fall together.
                const QString upper = code.left(1).toUpper() + code.mid(1);
                // The codes "м101-0001" and "М101-0001" with equal name and unit give one line;
                // the first row to get through supplies its source codes and prices.
                WResPartKey lineKey(upper, row.Naim, row.EdIzm);
                if (taken.contains(lineKey))
                    continue;
                const Priced& p = pricedOf(stored);
                // Cuts off the added current region, which served only as the reference and is not
                // a column of the report.
                const std::vector<SamplePrice> prices(p.prices.begin(), p.prices.begin() + qsizetype(n));
                // One chosen region without a positive C1 drops the line. Its key is not taken
                // yet, so another position with the same key can still supply the line.
                if (s.CheckC1 &&
                    !std::all_of(prices.begin(), prices.end(), [](const SamplePrice& c) { return c.c1 > 0; }))
                    continue;
                taken.insert(lineKey, lines.size());
                // lines and keys grow together: keys[i] belongs to lines[i], and the sorting below
                // relies on it.
                lines.push_back({upper, p.src, p.alt, row.Naim, row.EdIzm, prices});
                keys.push_back(std::move(lineKey));
            }
        });
    if (!walked)
        return std::nullopt;

    std::vector<size_t> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indexes are sorted, not the lines, because the comparison reads the keys, which have to stay
    // in their places.
    std::sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    Sample sample;
    sample.rayons = SampleRayons(form, regions);
    sample.lines.reserve(lines.size());
    // Each index occurs once in order, so no line is moved from twice.
    for (size_t i : order)
        sample.lines.push_back(std::move(lines[i]));
    return sample;
}

// The regions go into the tree before the lines, and the lines in their sorted order. The sample
// is left unchanged and the caller owns the tree.
std::unique_ptr<CcReportElement> Tree(const Sample& sample)
{
    auto root = std::make_unique<CcReportElement>();
    reporttree::AddSampleRayons(*root, sample.rayons);
    for (const SampleResurs& r : sample.lines)
        reporttree::AddSampleResurs(*root, r);
    return root;
}

} // namespace resource_sample
