/*
 * Finds the transport cost TR of a material, and with it the transport percent P, by trying up to
 * seven sources in a fixed order until one succeeds. Each source takes the same read-only input
 * and gives back a success flag with TR and P; rows of the base are fetched through the lookups.
 * Sources that start from a percent turn it into TR, the others start from an amount and derive P
 * only on request. The numbered protocol is the one thing they write to, and its findings stay
 * even when a later source succeeds.
 */
#include "transport/TransportSources.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "platform/base/CodePage.h"

namespace transport {

namespace {

// Amounts and percents at or below this count as not given, which covers zero, rounding dust and
// the negative values of absent prices.
constexpr long double kSourcePositive = 1e-10L;

bool sourcePositive(long double v)
{
    return v > kSourcePositive;
}

// P from TR, only when asked and the release price is sourcePositive (7 places).
long double percentFromTr(const SourceInput& in, long double tr)
{
    // TR 15 on a release price of 200 gives 7.5. The test of tn5 also keeps the division away from
    // zero.
    return in.saveTrPrc && sourcePositive(in.tn5) ? rounding::halfAwayDecimal(tr * 100 / in.tn5, 7) : 0;
}

// TR from a percent by the kind of run.
long double trFromPercent(const SourceInput& in, long double p)
{
    // The percent applies to the release price. In the estimate-price run that price is at hand;
    // otherwise it has to be worked back out of c5.
    return in.vidCena == 1 ? in.tn5 * p * 0.01L : CalcTRFromSmetCena(in.c5, in.s, p);
}

// The price the run is given: the release price in the estimate-price run.
long double givenPrice(const SourceInput& in)
{
    return in.vidCena == 1 ? in.tn5 : in.c5;
}

void finding(const SourceInput& in, SourceProtocol protocol, const QString& text)
{
    // Counted before the list is tested, so a finding raises the counter even when there is no
    // list to write to.
    ++protocol.counter;
    if (protocol.lines)
        protocol.lines->append(QString::number(protocol.counter) + QStringLiteral(": ") + in.displayCode +
                               QLatin1Char(' ') + text);
}

SourceResult succeeded(long double tr, long double p)
{
    return {true, tr, p};
}

} // namespace

long double CalcTRFromSmetCena(long double c5, long double s, long double p)
{
    // Takes the storage percent s and then the transport percent p back out of the estimate price,
    // and returns p percent of what is left. With c5 112.2, s 2 and p 10: 112.2 / 1.02 = 110, 110
    // / 1.1 = 100, so TR is 10.
    return ((c5 * 100 / (s + 100)) * 100 / (p + 100)) * p * 0.01L;
}

bool CalcTRFromProcent(long double a, long double b, long double s, long double& storage, long double& tr)
{
    tr = 0;
    storage = 0;
    // All three must be positive, so a storage percent of 0 is refused too, with both outputs 0.
    if (!sourcePositive(a) || !sourcePositive(b) || !sourcePositive(s))
        return false;
    // The storage share contained in a: 112.2 at 2 percent gives 2.244 / 1.02 = 2.20. With b = 100
    // this leaves 112.2 - 100 - 2.20 = 10 for TR.
    storage = rounding::halfAwayDecimal(a * s * 0.01L / (s * 0.01L + 1), 2);
    // Storage must leave something of the difference, so TR is above 0 on success. On this failure
    // storage keeps its computed value while tr is 0.
    if (!(storage < a - b))
        return false;
    tr = (a - b) - storage;
    return true;
}

SourceResult GetTRTekResurs(const SourceInput& in)
{
    if (!sourcePositive(in.tr0))
        return {};
    // The stored amount is passed on as it is, without rounding.
    return succeeded(in.tr0, percentFromTr(in, in.tr0));
}

SourceResult CheckTransportParams(const SourceInput& in, const KtrRashodLookup& rashod, SourceProtocol protocol)
{
    const QString number = in.ktr.trimmed();
    if (number.isEmpty()) {
        // A missing number or mass does not depend on the region, so it is reported for the first
        // region only. An unknown calculation is reported for each region, as it may exist in one
        // and not in another.
        if (in.regionIndex == 0)
            finding(in, protocol, QStringLiteral("Не задан номер транспортной калькуляции.\n"));
        return {};
    }
    if (!sourcePositive(in.mass)) {
        if (in.regionIndex == 0)
            finding(in, protocol, QStringLiteral("Масса брутто не задана.\n"));
        return {};
    }
    // The lookup gets OEM bytes, and the region's name goes in untrimmed; only the message trims
    // it.
    const std::optional<QByteArray> text = rashod(CodePage::toOem(number), CodePage::toOem(in.region.RAYON));
    if (!text) {
        finding(in, protocol,
                QStringLiteral("Код транспортной калькуляции %1 не найден в справочнике калькуляций для района %2.\n")
                    .arg(number, in.region.RAYON.trimmed()));
        return {};
    }
    const long double rate = rounding::halfAwayDecimal(NumberText::readFloatPrefix(text->trimmed()), 2);
    // The rate is per tonne: 250 with a mass of 40 kg gives 250 * 40 * 0.001 = 10.
    const long double tr = in.massUnit == QStringLiteral("т") ? rate * in.mass : rate * in.mass * 0.001L;
    // Success and percent are taken from the unrounded tr; only the returned amount is rounded.
    return {sourcePositive(tr), rounding::halfAwayDecimal(tr, 2), percentFromTr(in, tr)};
}

SourceResult CheckTransportParams(const SourceInput& in, TransportLookups& lookups, SourceProtocol protocol)
{
    // Passes the lookup as a function, so the check itself needs nothing else from
    // TransportLookups.
    return CheckTransportParams(
        in, [&](const QByteArray& number, const QByteArray& rayon) { return lookups.KtrRashod(number, rayon); },
        protocol);
}

SourceResult GetTRFromPredstavitel(const SourceInput& in, TransportLookups& lookups)
{
    const std::optional<TransportLookups::MaterialRow> own = lookups.Material(in.key, in.region);
    // The material's own tr must be present, but its value is not used.
    if (!own || !own->repKod || !own->tr)
        return {};
    QString code = own->repKod->trimmed();
    if (code.isEmpty())
        return {};
    // The emptiness test above makes this access valid; the type letter has to be a capital before
    // the code is split.
    code[0] = code[0].toUpper();
    const std::optional<PositionKey> repKey = lookups.SplitKod(code);
    if (!repKey)
        return {};
    const std::optional<TransportLookups::MaterialRow> rep = lookups.Material(*repKey, in.region);
    // Costs are per unit of measure, so a representative measured in another unit cannot be used.
    if (!rep || rep->unit != in.unit || !rep->tr || !sourcePositive(*rep->tr))
        return {};
    long double tr = *rep->tr;
    // Without both masses the representative's TR is taken over unscaled.
    if (sourcePositive(in.mass) && sourcePositive(rep->mass)) {
        long double k = 1;
        if (rep->massUnit == QStringLiteral("кг") && in.massUnit == QStringLiteral("т"))
            k = 0.001L;
        else if (rep->massUnit == QStringLiteral("т") && in.massUnit == QStringLiteral("кг"))
            k = 1000;
        // k brings the representative's mass to the material's unit. A TR of 20 for 50 кг and a
        // material of 0.1 т give 20 * 0.1 / (50 * 0.001) = 40.
        tr = tr * in.mass / (rep->mass * k);
    }
    return succeeded(rounding::halfAwayDecimal(tr, 2), percentFromTr(in, tr));
}

SourceResult GetTRMassaBForEdIzm(const SourceInput& in, TransportLookups& lookups, SourceProtocol protocol)
{
    // Returning here keeps the check from reporting a missing number. As the assumed mass is
    // positive too, only an unknown calculation can be reported from this source.
    if (in.ktr.trimmed().isEmpty())
        return {};
    SourceInput assumed = in;
    if (in.unit == QStringLiteral("кг"))
        assumed.mass = 1;
    else if (in.unit == QStringLiteral("т"))
        assumed.mass = 1000;
    else
        return {};
    return CheckTransportParams(assumed, lookups, protocol);
}

SourceResult GetTRProcentFromTekResurs(const SourceInput& in)
{
    if (!sourcePositive(in.p0))
        return {};
    // In the estimate-price run a release price of 200 and a stored percent of 7.5 give 15.
    const long double tr = trFromPercent(in, in.p0);
    if (!sourcePositive(tr))
        return {};
    return succeeded(tr, in.p0);
}

namespace {

// The mean percent of the material's contents group in the region: each
// member of the material's unit counts its stored percent, or the one its
// prices imply; 0 when none counts.
long double groupPercent(const SourceInput& in, TransportLookups& lookups, bool& any)
{
    const std::vector<PositionKey> members = lookups.GroupMembers(in.ded);
    any = !members.empty();
    long double sum = 0;
    int count = 0;
    for (const PositionKey& key : members) {
        const std::optional<TransportLookups::MaterialRow> row = lookups.Material(key, in.region);
        // A row without the percent at all is skipped, while one with a percent of 0 goes on to
        // have it worked out from its prices.
        if (!row || row->unit != in.unit || !row->trPrc)
            continue;
        long double v = *row->trPrc;
        if (!sourcePositive(v)) {
            long double storage = 0, t = 0;
            if (!sourcePositive(row->tn5) || !CalcTRFromProcent(row->c5, row->tn5, row->s, storage, t) ||
                !sourcePositive(t))
                continue;
            // Prices 112.2 and 100 with storage 2 imply TR 10 and so 10 percent; with a second
            // member storing 5 the mean is 7.5.
            v = t * 100 / row->tn5;
            if (!sourcePositive(v))
                continue;
        }
        sum += v;
        ++count;
    }
    return count >= 1 ? rounding::halfAwayDecimal(sum / count, 7) : 0;
}

// The percent of the same position in the reference base; 0 when none.
long double referencePercent(const SourceInput& in, TransportLookups& lookups)
{
    const std::optional<TransportLookups::ReferenceRow> ref = lookups.Reference(in.key);
    if (!ref)
        return 0;
    if (sourcePositive(ref->p))
        return ref->p;
    // Absent prices come as negative values; set to 0 they make CalcTRFromProcent refuse, so the
    // division by tn5 below is reached only with a positive price.
    const long double c5 = ref->c5 < 1e-7L ? 0 : ref->c5;
    const long double tn5 = ref->tn5 < 1e-7L ? 0 : ref->tn5;
    long double storage = 0, tr = 0;
    if (!CalcTRFromProcent(c5, tn5, ref->s, storage, tr))
        return 0;
    return tr * 100 / tn5;
}

} // namespace

SourceResult GetTRProcentTR(const SourceInput& in, TransportLookups& lookups)
{
    // 1 takes the contents group, 0 the reference base; another value gives no result.
    if (in.vidProcent == 1) {
        bool any = false;
        const long double p = groupPercent(in, lookups, any);
        if (!any || !sourcePositive(p))
            return {};
        const long double tr = trFromPercent(in, p);
        if (!sourcePositive(tr))
            return {};
        return succeeded(rounding::halfAwayDecimal(tr, 2), rounding::halfAwayDecimal(p, 7));
    }
    if (in.vidProcent != 0)
        return {};
    const long double p = referencePercent(in, lookups);
    if (!sourcePositive(p))
        return {};
    const long double tr = trFromPercent(in, p);
    // This branch fails only when both the TR and the given price are missing, whereas the group
    // branch asks for a positive TR alone.
    if (!sourcePositive(tr) && !sourcePositive(givenPrice(in)))
        return {};
    return succeeded(rounding::halfAwayDecimal(tr, 2), rounding::halfAwayDecimal(p, 7));
}

SourceResult GetTRUserProcentTR(const SourceInput& in)
{
    // Only the price is tested, not the typed percent: 0 percent on a given price is a success
    // with TR 0.
    if (givenPrice(in) < kSourcePositive)
        return {};
    return succeeded(trFromPercent(in, in.procentTR), in.procentTR);
}

FirstSource TryTransportSources(const SourceInput& in, const SourceSwitches& on, TransportLookups& lookups,
                                SourceProtocol protocol)
{
    // Wrapped in functions so that a source does its lookups and reports its findings only when
    // its turn comes. The order is the priority, and the position plus 1 is the source number
    // returned.
    const std::pair<bool, std::function<SourceResult()>> sources[] = {
        {on.s1, [&] { return GetTRTekResurs(in); }},
        {on.s2, [&] { return CheckTransportParams(in, lookups, protocol); }},
        {on.s3, [&] { return GetTRFromPredstavitel(in, lookups); }},
        {on.s4, [&] { return GetTRMassaBForEdIzm(in, lookups, protocol); }},
        {on.s5, [&] { return GetTRProcentFromTekResurs(in); }},
        {on.s6, [&] { return GetTRProcentTR(in, lookups); }},
        {on.s7, [&] { return GetTRUserProcentTR(in); }},
    };
    for (int i = 0; i < int(std::size(sources)); ++i) {
        if (!sources[i].first)
            continue;
        const SourceResult r = sources[i].second();
        // The first success ends the search, so switching on an earlier source can hide the result
        // of a later one.
        if (r.ok)
            return {i + 1, r};
    }
    return {};
}

} // namespace transport
