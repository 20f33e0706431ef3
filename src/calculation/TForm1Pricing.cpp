/*
 * Collects what the pricing core needs to price one position: its codes, rows, stored sums,
 * overheads, limits and coefficients. Gather does this for the current region, reading through the
 * shared position state. TForm1PricingRayons does it for a list of regions: the region-free part
 * is gathered once, the position and its resources' prices are read for the whole region list
 * together, and regions that cannot go this way fall back to a full Gather. PricingRegions then
 * lays one region after another into a single shared input, so an input handed out for one region
 * is overwritten by the next. LinePriceCache keeps resource prices between positions in lots,
 * which their users hold for as long as they point into them.
 */
#include "calculation/TForm1Pricing.h"

#include "attributes/TLimitZatrat.h"
#include "attributes/TTechPokazatel.h"
#include "basefiles/PositionLookups.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "calculation/RunResursRows.h"
#include "calculation/TForm1CalcTexts.h"
#include "calculation/TForm1Oborud.h"
#include "calculation/TForm1UchetResurs.h"
#include "copypaste/TForm1PositionLookups.h"
#include "core/CcExc.h"
#include "core/ClGetKod.h"
#include "core/KodOfKey.h"
#include "core/NumberText.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1NrSpRayon.h"
#include "regions/model/TForm1Rayon.h"

#include <algorithm>

namespace {

// Gives 0 for an empty type and, as toLatin1 does, for a first letter outside Latin-1.
char baseLetter(const QString& type)
{
    return type.isEmpty() ? 0 : type.at(0).toLatin1();
}

// The read of the position, its rows and its record as the window held them.
struct HeldReads {
    // Both places that fill this struct do it by position, so the field order is part of the
    // contract; the three strings at the end could be swapped without a compile error.
    PositionState::stNormativ normativ;
    std::array<long double, 10> values{};
    std::vector<PositionState::RV> rows;
    QString massNetto, massBrutto, trud2;
};

// RAYON_BASE is left out: two entries that differ only in their base region count as one region
// here, and sameList compares that field itself.
bool sameRegion(const RegionState::sRayon& a, const RegionState::sRayon& b)
{
    return a.RAYON == b.RAYON && a.RAYON_X == b.RAYON_X && a.POYAS == b.POYAS;
}

// Serves both the KeepReads destructor and Gather's failure path, so a field that a read starts to
// overwrite has to be added here and in HeldReads.
void putBack(PositionState& position, const HeldReads& h)
{
    position.Normativ = h.normativ;
    position.CurValues = h.values;
    position.ResursRows2 = h.rows;
    position.MassNetto = h.massNetto;
    position.MassBrutto = h.massBrutto;
    position.Trud2Text = h.trud2;
}

} // namespace

// A scope guard for callers that price a position without disturbing what the window holds. Gather
// restores these fields itself only when it throws; after a success they hold the new reads until
// this guard ends.
TForm1Pricing::KeepReads::KeepReads(TForm1& form)
    : m_position(PartOf<PositionState>(form)), m_normativ(m_position.Normativ), m_values(m_position.CurValues),
      m_rows(m_position.ResursRows2), m_massNetto(m_position.MassNetto), m_massBrutto(m_position.MassBrutto),
      m_trud2(m_position.Trud2Text)
{
}

TForm1Pricing::KeepReads::~KeepReads()
{
    putBack(m_position, {m_normativ, m_values, m_rows, m_massNetto, m_massBrutto, m_trud2});
}

// With no CommonDll the parts stay at their defaults and the split is made from those.
CcKodSplit TForm1Pricing::splitOfKod(const QString& kod) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto parse = [&] {
        ClGetKod::Parts parts;
        const QString& type = state.Install.TipNB;
        if (state.CommonDll)
            ClGetKod(*state.CommonDll, type)
                .GetKod(kod.trimmed(), baseLetter(type), false, WNormBaseInfo::IsBase4(type), false, parts);
        return KodSplitOf(parts);
    };
    // Kept only when the DLL is there: a split made without it comes from empty parts and would
    // otherwise be served again after the DLL is loaded.
    return m_lookups && state.CommonDll ? m_lookups->Split(kod, parse) : parse();
}

CcKodSplit TForm1Pricing::splitOfRow(const PositionState::RV& rv) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The split a read kept with the resource's codes, while the row keeps
    // the code it was read with.
    ResursPartyCache* reads = m_lookups && state.CommonDll ? m_lookups->Reads() : nullptr;
    const CcKodSplit* kept = reads ? reads->SplitOf(state.Install.TipNB, state.CommonDll.get(), rv) : nullptr;
    return kept ? *kept : splitOfKod(rv.Kod);
}

// Tries the key's bytes first and falls back to the DLL's UnpackKod when they give no parsed code.
// As with splitOfKod, the result is kept only when the DLL is loaded.
CcKodSplit TForm1Pricing::splitOfKey(const PositionKey& key) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto unpack = [&] {
        const auto& [tip, sbor, tabl, poz, rost] = key;
        ClGetKod::Parts parts;
        const QString& type = state.Install.TipNB;
        // Made from the key's bytes where they parse as a code.
        if (const TCommonDLL* dll = state.CommonDll.get(); dll && !tip.isEmpty()) {
            const std::optional<KodOfKey> made =
                KodOfKeyBytes(KeyBytes(tip, 0, 1) + KeyPart3(sbor) + KeyPart3(tabl) + KeyPart3(poz), baseLetter(type),
                              dll->GetKodRemontSbornik_GESN(), dll->IsUseBase2022());
            if (made && made->Parsed())
                return KodSplitOf(*made);
        }
        if (state.CommonDll)
            ClGetKod(*state.CommonDll, type)
                .UnpackKod({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, baseLetter(type), parts);
        // Covers an unpacking that left the type empty, and a run without the DLL, where the type
        // is then the one part that is set.
        if (parts.tip.isEmpty())
            parts.tip = tip;
        return KodSplitOf(parts);
    };
    return m_lookups && state.CommonDll ? m_lookups->KeySplit(SlotKey::Of(key), unpack) : unpack();
}

// The lookup is kept under the stored form of the key, so rows naming the same resource share one
// read of the determinant.
QString TForm1Pricing::oprOfRow(const TForm1KodNormativa& codes, const PositionState::RV& row) const
{
    const auto read = [&] { return codes.GetOprPosition(PositionKey(row.TIP, row.SBOR, row.TABL, row.POZ)); };
    return m_lookups ? m_lookups->Opr(PositionKey::StoredOf(row.TIP, row.SBOR, row.TABL, row.POZ), read) : read();
}

// Reads under whichever region is current, so the caller sets the region first. The rows and
// values land in the shared position state and replace what was there; only the figures that
// differ by region are returned.
PricingRegionValues TForm1Pricing::readRegion(const Request& request)
{
    const auto& [tip, sbor, tabl, poz, rost] = request.key;
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& position = PartOf<PositionState>(f);
    // Both lists run parallel to the rows of the last read. They are emptied first so that entries
    // of an earlier position cannot be matched to this one's rows by index.
    m_rowOprs.clear();
    m_rowCodes.clear();
    if (!request.readResurs)
        m_rowOprs = request.rowOprs;
    const bool later = request.regionValuesLater;
    if (request.readResurs) {
        ResursPartyCache* reads = m_lookups && state.CommonDll ? m_lookups->Reads() : nullptr;
        TForm1ResursParty(f).ReadResursPartyPricing(request.key, &m_rowOprs, m_lookups ? m_lookups->Reads() : nullptr,
                                                    !later, reads ? &m_rowCodes : nullptr, request.names);
    }
    PricingRegionValues r;
    r.baseType = baseLetter(state.Install.TipNB);
    // With the region values deferred, only the base letter is filled; putRegion supplies the rest
    // for each region.
    if (later)
        return r;
    TForm1Normativ(f).ReadNormativ({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, true);
    // Negative stored sums count as nothing: a read of -1 becomes 0, while 12.5 stays 12.5.
    // TForm1PricingRayons::prepare applies the same rule and has to stay in step.
    for (int i = 0; i < 5; ++i)
        r.c[size_t(i)] = position.CurValues[size_t(i)] < 0 ? 0 : position.CurValues[size_t(i)];
    r.ed = position.Normativ.EdRaszenka;
    r.special = TForm1CalcTexts::GetSpecialResursValues(position.ResursRows2);
    return r;
}

// Builds the whole input for the current region. The base region is read first and the current one
// last, because the position state must end up with the current region's values: the stored sums
// below are taken from it.
PricingInput TForm1Pricing::Gather(const Request& request)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& positionState = PartOf<PositionState>(f);
    CalcState& calc = PartOf<CalcState>(f);
    RegionState& regionState = PartOf<RegionState>(f);
    const QString& type = state.Install.TipNB;
    PricingInput in;
    in.baseKind = baseLetter(type);
    in.flag1 = state.Install.Reserved;
    in.calc = calc.CalcParams;
    in.bur = calc.BurParams;
    in.x40 = calc.X40;
    in.defPriceTypes = calc.DefPriceTypes;
    in.priceTypes = calc.ResourcePriceTypes;
    in.opreds = calc.OpredsTabl;
    if (WNormBaseInfo::IsBase4(type))
        for (const char16_t* kod : {u"А1", u"А3"})
            in.trudNorms.push_back({QString::fromUtf16(kod), splitOfKod(QString::fromUtf16(kod)), {}});

    in.listOrder = request.listOrder;
    in.burBase = request.burBase;
    in.kod = request.kod;
    in.tip = request.key.tip;
    in.split = splitOfKey(request.key);
    in.priceKind = request.priceKind;
    in.param25 = request.param25;
    in.roundingVariant = calc.CalcParams.VariantCalc_OkruglCenaResurs;
    in.storedOverheads = request.storedOverheads;
    in.overheads = request.overheads;
    in.measureMode = request.measureMode;
    in.measureCodes = request.measureCodes;
    in.text7 = request.text7;

    const TForm1KodNormativa codes(f);
    in.opr = codes.GetOprPosition(request.key);

    // The rows are moved aside, not copied, when the reads replace them.
    const bool rowsReplaced = request.readResurs && state.R_POZ_C_Table.Active();
    // Used only if a read throws. Its rows start empty and are then moved or copied in, depending
    // on whether the read will replace them.
    HeldReads before{positionState.Normativ,  positionState.CurValues,  {},
                     positionState.MassNetto, positionState.MassBrutto, positionState.Trud2Text};
    if (rowsReplaced)
        before.rows = std::move(positionState.ResursRows2);
    else
        before.rows = positionState.ResursRows2;
    try {
        RegionState::sRayon base;
        if (!request.regionValuesLater && BaseRayonOf(regionState.CurRayon, base)) {
            {
                // The braces end this scope before the second readRegion, which has to run in the
                // current region again.
                prices::CurRayonScope scope(f, base);
                in.baseRegion = readRegion(request);
            }
            // A copy is needed because the next readRegion overwrites ResursRows2.
            const std::vector<PositionState::RV> baseRows = positionState.ResursRows2;
            in.current = readRegion(request);
            in.rows.reserve(positionState.ResursRows2.size());
            for (size_t i = 0; i < positionState.ResursRows2.size(); ++i) {
                PricingRow& row = in.rows.emplace_back(positionState.ResursRows2[i]);
                // Rows of the two reads are paired by index. With five current rows and four base
                // rows, the fifth keeps the base prices it was constructed with.
                if (i < baseRows.size()) {
                    row.baseCena1 = baseRows[i].Cena1;
                    row.baseCena2 = baseRows[i].Cena2;
                    row.baseTrud4 = baseRows[i].TRUD_4;
                }
            }
        } else {
            in.current = readRegion(request);
            in.rows.reserve(positionState.ResursRows2.size());
            // Made in place: a row is copied once.
            for (const PositionState::RV& rv : positionState.ResursRows2)
                in.rows.emplace_back(rv);
        }
    } catch (...) {
        // Gives the window back its rows even when they had been moved out before the read.
        putBack(positionState, before);
        throw;
    }
    // Marks go to the window's rows and to the input's copies alike, so the two agree. This has to
    // come before the splits are made, since a mark may change a row's code.
    if (request.readResurs && request.markRow) {
        for (PositionState::RV& rv : positionState.ResursRows2)
            request.markRow(rv);
        for (PricingRow& row : in.rows)
            request.markRow(row.rv);
    }
    // The position's own base type, the same in both regions.
    in.current.baseType = baseLetter(TForm1PositionLookups(f).GetTipNb(request.key).trimmed());
    if (in.baseRegion)
        in.baseRegion->baseType = in.current.baseType;
    if (!request.regionValuesLater)
        in.nrSp = TransportNrSp(request.key, regionState.CurRayon);
    const auto& ed = positionState.Normativ.EdRaszenka;
    // The order is c[1] to c[4], C5PR_R, then values 8 and 9. PricingRegions::putRegion fills the
    // same struct by position, so the two lists must change together. When region values are
    // deferred, what is put here is provisional and putRegion overwrites it.
    in.stored = {in.current.c[1],           in.current.c[2], in.current.c[3],
                 in.current.c[4],           ed.C5PR_R,       positionState.CurValues[8],
                 positionState.CurValues[9]};

    const bool mtsn = WNormBaseInfo::IsMtsn(type);
    const bool enlarged = WResurs::IsKodU(request.kod);
    for (size_t i = 0; i < in.rows.size(); ++i) {
        PricingRow& row = in.rows[i];
        if (enlarged)
            row.equipment = TForm1Oborud::IsOborudResurs(state.OborudTable1.get(), request.key,
                                                         {row.rv.TIP, row.rv.SBOR, row.rv.TABL, row.rv.POZ});
        // The split kept with the codes the row was read with, unless a
        // mark changed its code since.
        const ResursPartyCache::SlotCodes* read = i < m_rowCodes.size() ? m_rowCodes[i] : nullptr;
        if (read && read->split && read->kod == row.rv.Kod)
            row.split = *read->split;
        else
            row.split = splitOfRow(row.rv);
        if (mtsn && state.CommonDll) {
            ClGetKod::Parts packed;
            // A code that does not split leaves hasMtsn false, so the row carries no coefficients
            // of its own.
            if (ClGetKod(*state.CommonDll, type).SplitKod(row.rv.Kod, baseLetter(type), false, packed)) {
                long double k2 = 0, k3 = 0, k4 = 0, k5 = 0;
                calc.NaklPribylMTSN.GetKoefs(packed.tip, packed.sbor, packed.tabl, packed.poz, k2, k3, k4, k5);
                // k5 goes first, ahead of k2, k3 and k4; the order differs from that of the
                // GetKoefs arguments.
                row.mtsn = {k5, k2, k3, k4};
                row.hasMtsn = true;
            }
        }
        // The read's determinants serve this gathering alone: taken, not copied.
        if (i < m_rowOprs.size() && !m_rowOprs[i].isNull())
            row.opr = std::move(m_rowOprs[i]);
        else
            row.opr = oprOfRow(codes, row.rv);
        // Each accrual number is looked up in the dictionary once, however many rows carry it.
        if (const std::optional<int> number = AccrualNumber(row.rv.Kod); number && !in.accrualKinds.contains(*number))
            in.accrualKinds[*number] = AccrualKind(*number);
    }

    if (WNormBaseInfo::IsGesn(type) || WNormBaseInfo::IsMtsn(type))
        TLimitZatrat(state.Base).LoadLimits(request.key, in.limits);
    if (WResurs::IsKodU(request.kod)) {
        try {
            TTechPokazatel(state.Base).LoadPokazateli(request.key, in.indicators);
        } catch (const std::exception&) {
            // A failed read of the indicators does not stop the gathering; the flag lets the core
            // tell it from a norm that simply has none.
            in.indicatorsRead = false;
        }
    }
    return in;
}

// Prices in the region that is current now, and leaves the position state holding the reads it
// made.
PricingResult TForm1Pricing::CalcNormaCost(const Request& request)
{
    return PricingCore::CalcNormaCost(Gather(request));
}

// Makes a row outside a gathering, with zero base prices and no coefficients. Pass a null readOpr
// to have the determinant looked up; an empty non-null one is used as given.
PricingRow TForm1Pricing::PlainRow(const PositionState::RV& rv, const QString& readOpr) const
{
    PricingRow row{rv, {}, {}, {}, false, false, 0, 0, 0};
    row.split = splitOfRow(row.rv);
    row.opr = !readOpr.isNull() ? readOpr : oprOfRow(TForm1KodNormativa(m_form), row.rv);
    return row;
}

// For a code that IsKodN accepts, "Н12" gives 12, while "Н1а" gives nothing because the rest is
// not a whole number. The first letter is tested before trimming, so a code with a leading space
// gives nothing too.
std::optional<int> TForm1Pricing::AccrualNumber(const QString& kod)
{
    // Н and н are the only letters whose lower case is н: every row passes here.
    const char16_t letter = kod.isEmpty() ? 0 : kod.front().unicode();
    if ((letter != u'н' && letter != u'Н') || !WResurs::IsKodN(kod))
        return std::nullopt;
    bool ok = false;
    const int number = kod.trimmed().mid(1).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// The code is rebuilt from the number, so "Н05" arrives as 5 and is looked up as "Н5". The tests
// run in the order K, percent, R, and the first match wins; the answer when none matches is the
// character '0', not a zero byte.
char TForm1Pricing::AccrualKind(int number) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString code = QStringLiteral("Н") + QString::number(number);
    const auto& dictionary = state.Nachisl;
    return dictionary.IsTypeK(code) ? 'K' : dictionary.IsTypePercent(code) ? '%' : dictionary.IsTypeR(code) ? 'R' : '0';
}

// False when the region names no base region or when that region is not found; use `base` only
// after true.
bool TForm1Pricing::BaseRayonOf(const RegionState::sRayon& region, RegionState::sRayon& base) const
{
    return !region.RAYON_BASE.trimmed().isEmpty() && TForm1Rayon(m_form).GetBaseRayon(region.RAYON, base);
}

// Empty for a position that is not transport and for a region without a record. The type is stored
// in the OEM code page and must be converted before IsKodT can test it.
std::optional<PricingInput::NrSp> TForm1Pricing::TransportNrSp(const PositionKey& key,
                                                               const RegionState::sRayon& region) const
{
    if (!WResurs::IsKodT(CodePage::fromOem(key.tip)))
        return std::nullopt;
    TForm1NrSpRayon::Values nrSp;
    long double kMasNB = 1;
    const auto& [tip, sbor, tabl, poz, rost] = key;
    if (!TForm1NrSpRayon(m_form).GetNrSpRayon(region, {tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, nrSp,
                                              kMasNB))
        return std::nullopt;
    return PricingInput::NrSp{nrSp.vkl, nrSp.nrPrc, nrSp.spPrc};
}

// The list returned has one entry per region in the order given, empty where there is nothing, so
// callers can index it by region even for a position that is not transport.
std::vector<std::optional<PricingInput::NrSp>>
TForm1Pricing::TransportNrSpRayons(const PositionKey& key, std::span<const RegionState::sRayon> regions) const
{
    std::vector<std::optional<PricingInput::NrSp>> out(regions.size());
    if (!WResurs::IsKodT(CodePage::fromOem(key.tip)))
        return out;
    long double kMasNB = 1;
    const auto& [tip, sbor, tabl, poz, rost] = key;
    // The display's own handle of the file, kept open across positions, when on the tag the read seeks by.
    dbf::Table* own = PositionLookups::Own(m_form, TForm1Normativ(m_form).PriceTable('t'));
    if (own && own->IndexName().compare(u"TSTP_IND", Qt::CaseInsensitive) != 0)
        own = nullptr;
    const std::vector<std::optional<TForm1NrSpRayon::Values>> read = TForm1NrSpRayon(m_form).GetNrSpRayons(
        regions, {tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, kMasNB, own);
    for (size_t i = 0; i < read.size(); ++i)
        if (read[i])
            out[i] = PricingInput::NrSp{read[i]->vkl, read[i]->nrPrc, read[i]->spPrc};
    return out;
}

// Prepares three look-ups: the first equal region for each index, an upper-case table for single
// bytes, and the set of fresh keys. `fresh` is optional in effect: an empty set means no key is
// treated apart.
LinePriceCache::LinePriceCache(TForm1& form, std::vector<RegionState::sRayon> regions, QSet<QByteArray> fresh)
    : m_form(form), m_regions(std::move(regions))
{
    m_firstOf.resize(m_regions.size());
    for (size_t i = 0; i < m_regions.size(); ++i) {
        size_t first = 0;
        // Ends at i at the latest, since a region equals itself. For regions A, B, A the result is
        // 0, 1, 0, so repeated regions share one column of prices.
        while (!sameRegion(m_regions[first], m_regions[i]))
            ++first;
        m_firstOf[i] = int(first);
    }
    for (int c = 0; c < 256; ++c) {
        const QByteArray up = UpperLetter(QByteArray(1, char(c)));
        // A byte for which UpperLetter returns nothing stands for itself, so the table has an
        // entry for all 256 values.
        m_upper[size_t(c)] = up.isEmpty() ? static_cast<unsigned char>(c) : static_cast<unsigned char>(up[0]);
    }
    for (const QByteArray& stored : fresh)
        if (const std::optional<PositionKey> key = PositionKey::FromStored(stored))
            if (const SlotKey upper = SlotKey::Of(*key, &m_upper); !m_fresh.Find(upper))
                m_fresh.Emplace(upper, kNoPlace);
}

// Here the fresh keys also remember their place in the run, which lets prices read before a rate
// is written be told from those read after. Delegating first matters: the folding below needs
// m_upper filled.
LinePriceCache::LinePriceCache(TForm1& form, std::vector<RegionState::sRayon> regions, RunOrder order)
    : LinePriceCache(form, std::move(regions), QSet<QByteArray>())
{
    const std::span<const PositionKey> run = order.rates;
    for (size_t i = 0; i < run.size(); ++i) {
        // A key that cannot be parsed back is skipped but still uses up its index, so places count
        // positions in the list as given.
        const std::optional<PositionKey> key = PositionKey::FromStored(run[i].WithUpperTip().Stored());
        if (!key)
            continue;
        const SlotKey upper = SlotKey::Of(*key, &m_upper);
        // A rate listed twice has no single moment of writing, so its place is withdrawn. For the
        // run X, Y, X the result is no place for X and 1 for Y.
        if (uint32_t* place = m_fresh.Find(upper))
            *place = kNoPlace;
        else
            m_fresh.Emplace(upper, i < kNoPlace ? uint32_t(i) : kNoPlace);
    }
}

bool LinePriceCache::Fresh(const PositionKey& key) const
{
    // The size test comes first so that a cache without fresh keys spends nothing on folding the
    // key.
    return m_fresh.Size() > 0 && m_fresh.Find(SlotKey::Of(key, &m_upper));
}

// `hint` is a guess at the index, normally the same position in a parallel list. Both ways give
// the index of the first equal region, so a wrong hint costs time but does not change the answer;
// -1 means the cache does not hold that region.
int LinePriceCache::IndexOf(const RegionState::sRayon& region, size_t hint) const
{
    if (hint < m_regions.size() && sameRegion(m_regions[hint], region))
        return m_firstOf[hint];
    for (size_t i = 0; i < m_regions.size(); ++i)
        if (sameRegion(m_regions[i], region))
            return int(i);
    return -1;
}

bool LinePriceCache::sameList(std::span<const RegionState::sRayon> regions) const
{
    if (regions.size() != m_readsFor.size())
        return false;
    // The base region is compared as well because the stored plan contains the base regions found
    // for this list.
    for (size_t i = 0; i < regions.size(); ++i)
        if (!sameRegion(regions[i], m_readsFor[i]) || regions[i].RAYON_BASE != m_readsFor[i].RAYON_BASE)
            return false;
    return true;
}

// Translates positions in the plan into positions in the cached prices. One region unknown to the
// cache empties the whole map, and prepare takes an empty map as the sign to do without the cache
// for this plan.
void LinePriceCache::placeReads(RegionReads& r) const
{
    r.cacheAt.clear();
    for (size_t k = 0; k < r.reads.size(); ++k)
        r.cacheAt.push_back(IndexOf(r.reads[k], k));
    if (std::find(r.cacheAt.begin(), r.cacheAt.end(), -1) != r.cacheAt.end())
        r.cacheAt.clear();
}

const LinePriceCache::Reads* LinePriceCache::Find(const PositionKey& key)
{
    return Find(SlotKey::Of(key), [&key] { return key; });
}

// Reads one resource for all the cache's regions and files it in the map the caller chose. The
// returned pointer stays valid while its lot is held, also after the cache has moved on to another
// lot.
const LinePriceCache::Reads* LinePriceCache::read(const SlotKey& upper, const PositionKey& key,
                                                  SlotMap<const Reads*>& into)
{
    // The three maps count together against the limit. When it is reached all three are cleared,
    // since they point into the lot being let go, and the new lot number invalidates the pointers
    // noted in the run's resources.
    if (!m_kept || m_reads.Size() + m_afterWrite.Size() + m_beforeWrite.Size() >= kLimit) {
        // The reads handed out keep the lot they are in.
        auto lot = std::make_shared<std::deque<Reads>>();
        m_kept = lot.get();
        m_lot = std::move(lot);
        m_lotNumber = RunResursRows::NewNumber();
        m_reads.Clear();
        m_afterWrite.Clear();
        m_beforeWrite.Clear();
    }
    PositionState::stNormativRead read;
    // A deque keeps its elements in place when it grows at the end, so pointers handed out earlier
    // remain good.
    Reads& reads = m_kept->emplace_back(m_regions.size());
    TForm1Normativ(m_form, read)
        .ReadNormativRayons(key, TForm1Normativ::Depth::Prices, m_regions, [&](size_t k, int result) {
            // The order is Cena1, Cena2, TRUD_4, as putRowPrices expects, followed by whether a
            // record was read for the region.
            reads[k] = {{read.Values[6], read.Values[7], read.Values[9]}, result == 1};
        });
    return into.Emplace(upper, &reads);
}

TForm1PricingRayons::TForm1PricingRayons(TForm1& form, PricingLookups* lookups, const TForm1Pricing::Request& request,
                                         std::span<const RegionState::sRayon> regions, LinePriceCache* cache,
                                         RunResursRows* rows)
    : m_form(form), m_lookups(lookups), m_cache(cache), m_rows(rows), m_request(request), m_regions(regions)
{
}

// Sets up the fast way, in which regions share one input. An early return leaves m_fast false, and
// Read then gathers each region in full.
void TForm1PricingRayons::prepare(PricingRegions& out)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& position = PartOf<PositionState>(f);
    CalcState& calc = PartOf<CalcState>(f);
    const QString& type = state.Install.TipNB;
    if (!m_request.readResurs || WNormBaseInfo::IsBase4(type))
        return;
    TForm1Pricing pricing(f, m_lookups);
    TForm1Pricing::Request request = m_request;
    request.regionValuesLater = true;
    // Rows made by the run are marked already and made into the input on
    // the thread that prices: the gathering makes none.
    if (m_rows && m_rows->Read(request.key, out.m_runRows)) {
        // With readResurs off, Gather copies whatever ResursRows2 holds. Emptying it keeps an
        // earlier position's rows out of the input; makeRows adds the run's rows later.
        request.readResurs = false;
        request.rowOprs.clear();
        position.ResursRows2.clear();
    }
    out.m_in = pricing.Gather(request);
    // The closing's consumption test, for marked rows only.
    if (!out.m_runRows.entries.empty() && m_rows->Marked())
        out.m_dll = state.CommonDll.get();
    // Gather saw no rows in this case, so the accrual kinds it would have collected are added from
    // the resources; a negative accrual means the row is none.
    for (const RunResursRows::Slot& slot : out.m_runRows.entries)
        if (const RunResursRows::Resource& r = *slot.resource; r.accrual >= 0)
            out.m_in.accrualKinds.try_emplace(r.accrual, r.accrualKind);

    out.m_baseLines = PricingCore::LinesTakeBasePrices(out.m_in);

    // The regions' base regions: found once a run when the run's cache is given.
    const auto regionReads = [&] {
        LinePriceCache::RegionReads r;
        // The priced regions come first and in order, so region i is also read i; base regions not
        // already among them follow.
        r.reads.assign(m_regions.begin(), m_regions.end());
        r.base.assign(m_regions.size(), -1);
        for (size_t i = 0; i < m_regions.size(); ++i) {
            RegionState::sRayon base;
            if (!pricing.BaseRayonOf(m_regions[i], base))
                continue;
            const auto at = std::find_if(r.reads.begin(), r.reads.end(),
                                         [&](const RegionState::sRayon& o) { return sameRegion(o, base); });
            // Computed before push_back, which may invalidate the iterator. For a base not yet
            // listed the distance equals the old size, the very index it is about to get. Regions
            // A and B, both based on C, give reads A, B, C and base 2, 2.
            r.base[i] = int(at - r.reads.begin());
            if (at == r.reads.end())
                r.reads.push_back(base);
        }
        return r;
    };
    // Holds the plan when there is no cache; `plan` refers into it, so it has to live to the end
    // of the method.
    std::optional<LinePriceCache::RegionReads> own;
    const LinePriceCache::RegionReads& plan =
        m_cache ? m_cache->ReadsOf(m_regions, regionReads) : own.emplace(regionReads());
    const std::vector<RegionState::sRayon>& reads = plan.reads;
    out.m_base = plan.base;
    out.m_readCount = reads.size();

    const auto& [tip, sbor, tabl, poz, rost] = m_request.key;
    PositionState::stNormativRead read;
    TForm1Normativ reader(f, read);
    out.m_position.resize(reads.size());
    // One buffer serves the regions in turn, so the callback must take out what it needs before
    // the next region is read. The window's values are not the target here, unlike in readRegion.
    reader.ReadNormativRayons({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, TForm1Normativ::Depth::Pricing,
                              reads, [&](size_t k, int result) {
                                  PricingRegions::PositionRead& p = out.m_position[k];
                                  p.result = result;
                                  for (size_t c = 0; c < 5; ++c)
                                      p.values.c[c] = read.Values[c] < 0 ? 0 : read.Values[c];
                                  // A row read starts the rate's record from its defaults: taken, not copied.
                                  if (result == 1)
                                      p.values.ed = std::move(read.Normativ.EdRaszenka);
                                  else
                                      p.values.ed = read.Normativ.EdRaszenka;
                                  p.values.baseType = out.m_in.current.baseType;
                                  p.trud2 = read.Values[8];
                                  p.trud4 = read.Values[9];
                              });

    // Each resource's row once for all regions; a slot's unit coefficient
    // (kind "M") applies to the prices read.
    out.m_mtsn = WNormBaseInfo::IsMtsn(type);
    const bool enlarged = WResurs::IsKodU(m_request.kod);
    SlotMap<size_t> lines;
    std::vector<int>& cached = out.m_cacheAt;
    // Left empty without a cache or when the cache lacks one of the regions; the loop below then
    // reads each resource itself.
    if (m_cache)
        cached = plan.cacheAt;
    std::shared_ptr<const void> heldLot;
    const std::vector<PricingRow>& rows = out.m_in.rows;
    const std::vector<RunResursRows::Slot>& runRows = out.m_runRows.entries;
    const size_t count = runRows.empty() ? rows.size() : runRows.size();
    out.m_lineReads.reserve(count);
    out.m_rowKeys.reserve(count);
    out.m_lineKept.reserve(count);
    // The resources were last met rates ago: fetched together first.
    for (const RunResursRows::Slot& slot : runRows) {
        __builtin_prefetch(&slot.resource->key);
        __builtin_prefetch(&slot.resource->special);
    }
    // A row made by the run finds its line and its kept prices in its
    // resource's notes: no look-up by key.
    const uint64_t readNumber = RunResursRows::NewNumber();
    std::optional<uint32_t> readerPlace; // the rate's place in the run, found on first need
    for (size_t j = 0; j < count; ++j) {
        const RunResursRows::Resource* made = runRows.empty() ? nullptr : runRows[j].resource;
        const PositionState::RV& rv = made ? made->row.rv : rows[j].rv;
        const SlotKey stored = made ? made->key : SlotKey::Of(rv);
        RunResursRows::Resource::Seen* seen = made ? &made->seen : nullptr;
        // Rows of the same resource share one line of prices: for rows R1, R2, R1 the row-to-line
        // list becomes 0, 1, 0 with two reads.
        const size_t* found = seen ? (seen->read == readNumber ? &seen->line : nullptr) : lines.Find(stored);
        if (!found) {
            const auto key = [&rv] { return PositionKey{rv.TIP, rv.SBOR, KeyPart3(rv.TABL), KeyPart3(rv.POZ)}; };
            const size_t line = out.m_lineReads.size();
            if (seen) {
                seen->read = readNumber;
                seen->line = line;
                found = &seen->line;
            } else {
                found = &lines.Emplace(stored, line);
            }
            const LinePriceCache::Reads* kept = nullptr;
            // A noted pointer is used only while its lot is the cache's current one; once the
            // number differs, that lot may already be freed.
            if (!cached.empty() && seen && seen->prices && seen->lot == m_cache->LotNumber()) {
                kept = static_cast<const LinePriceCache::Reads*>(seen->prices);
            } else if (!cached.empty()) {
                kept = m_cache->Find(stored, key);
                if (seen && kept) {
                    seen->prices = kept;
                    // Taken after Find, because Find itself may have started a new lot.
                    seen->lot = m_cache->LotNumber();
                }
                // A rate of the run, kept apart before and after its write.
                if (!kept) {
                    // Looked up at most once per rate, and only if a row turns out to be another
                    // rate of the run.
                    if (!readerPlace)
                        readerPlace = m_cache->RunPlace(SlotKey::Of(m_request.key));
                    kept = m_cache->FindRun(stored, *readerPlace, key);
                    out.m_runRates.push_back(m_cache->RunPlace(stored));
                }
            }
            // The kept reads are shared, not copied: their lot is held.
            if (kept) {
                // The cache may change lots in the middle of a rate, so more than one can be held.
                // Comparing with the last one held avoids adding the same lot for each line.
                if (m_cache->Lot() != heldLot) {
                    heldLot = m_cache->Lot();
                    out.m_held.push_back(heldLot);
                }
                out.m_lineReads.push_back(kept);
                // Tells how the line is indexed: a kept line by the cache's regions, through
                // m_cacheAt, and an own line, marked 0, directly by this plan's reads. Mixing the
                // two would take another region's price.
                out.m_lineKept.push_back(1);
            } else {
                auto own = std::make_shared<LinePriceCache::Reads>(reads.size());
                reader.ReadNormativRayons(key(), TForm1Normativ::Depth::Prices, reads, [&](size_t k, int result) {
                    (*own)[k] = {{read.Values[6], read.Values[7], read.Values[9]}, result == 1};
                });
                out.m_lineReads.push_back(own.get());
                out.m_held.push_back(std::move(own));
                out.m_lineKept.push_back(0);
            }
        }
        out.m_rowLine.push_back(*found);
        out.m_rowKeys.push_back(stored);
        // The coefficient comes from the row's text only for this base type; elsewhere it is 1 and
        // leaves the prices unchanged.
        out.m_kpriv.push_back(out.m_mtsn ? NumberText::readFloatPrefix(QStringView(rv.KPrivText).trimmed()) : 1);
        if (made ? made->special : TForm1CalcTexts::IsSpecialResurs(rv.Kod))
            out.m_specialRows.push_back(j);
        // An enlarged norm's special rows take the norm's own prices.
        if (enlarged) {
            const char own = made ? made->ownPrice : OwnPriceCode(rv.Kod);
            // Code 1 takes the norm's own price only while BUR_MatProchie is off, code 2
            // regardless of it.
            if ((own == 1 && !calc.CalcParams.BUR_MatProchie) || own == 2)
                out.m_ownPriceRows.push_back(j);
        }
    }
    // Without this flag an empty m_runRates could mean either that no row is a rate of the run or
    // that nobody checked.
    out.m_runRatesKnown = !cached.empty();
    out.m_special.resize(out.m_specialRows.size());
    for (size_t s = 0; s < out.m_specialRows.size(); ++s) {
        const size_t j = out.m_specialRows[s];
        // Copies, so that regionValues can put a region's prices into them without touching the
        // rows.
        out.m_special[s] = runRows.empty() ? rows[j].rv : runRows[j].resource->row.rv;
    }
    // Set last: an exception on the way here leaves the slow way in force.
    out.m_fast = true;
}

char TForm1PricingRayons::OwnPriceCode(const QString& kod)
{
    const QString code = kod.toLower();
    if (code == u"с900-0001")
        return 1;
    return code == u"с900-0002" || code == u"х90-0001" ? 2 : 0;
}

// Tries the shared preparation first, then fills in what remains region by region. A failure in
// that second part is stored against its region and does not stop the others.
PricingRegions TForm1PricingRayons::Read()
{
    PricingRegions out;
    const size_t n = m_regions.size();
    out.m_count = n;
    try {
        prepare(out);
    } catch (const CcExc&) {
        // Each region gathered in full gives its own failure.
        out = PricingRegions();
        out.m_count = n;
    }
    out.m_nrSp.resize(n);
    out.m_full.resize(n);
    out.m_failed.resize(n);
    TForm1Pricing pricing(m_form, m_lookups);
    const bool transport = WResurs::IsKodT(CodePage::fromOem(m_request.key.tip));
    const auto gatheredInFull = [&out](size_t i) {
        const int base = out.m_fast ? out.m_base[i] : -1;
        // The shared input serves a region only if its own position record was read and, where it
        // has a base region, that one's too. A region with a record whose base region has none is
        // therefore still gathered in full.
        return !out.m_fast || out.m_position[i].result != 1 || (base >= 0 && out.m_position[size_t(base)].result != 1);
    };
    // The transport overheads of the other regions read with one handle;
    // when that throws, region by region, each keeping its own failure.
    bool nrSpRead = false;
    if (transport) {
        std::vector<RegionState::sRayon> regions;
        // Leads from the shortened list back to the region numbers. If region 1 of four is
        // gathered in full, `at` is 0, 2, 3 and the second result belongs to region 2.
        std::vector<size_t> at;
        for (size_t i = 0; i < n; ++i)
            if (!gatheredInFull(i)) {
                regions.push_back(m_regions[i]);
                at.push_back(i);
            }
        try {
            const std::vector<std::optional<PricingInput::NrSp>> read =
                pricing.TransportNrSpRayons(m_request.key, regions);
            for (size_t k = 0; k < at.size(); ++k)
                out.m_nrSp[at[k]] = read[k];
            nrSpRead = true;
        } catch (...) {
        }
    }
    for (size_t i = 0; i < n; ++i) {
        try {
            if (gatheredInFull(i)) {
                // Gather works on the current region, so region i is made current for the length
                // of this step.
                const prices::CurRayonScope scope(m_form, m_regions[i]);
                out.m_full[i] = std::make_shared<PricingInput>(pricing.Gather(m_request));
            } else if (transport && !nrSpRead) {
                out.m_nrSp[i] = pricing.TransportNrSp(m_request.key, m_regions[i]);
            }
        } catch (...) {
            out.m_full[i].reset();
            // Kept to be rethrown by PricingRegions::For when this region is asked for.
            out.m_failed[i] = std::current_exception();
        }
    }
    out.m_rowsKnown = std::none_of(out.m_failed.begin(), out.m_failed.end(), [](const auto& e) { return bool(e); });
    // The fast way has listed its keys already, one per row and repeats included; here each
    // distinct key is listed once.
    if (!out.m_fast) {
        // The rows each region's gathering read.
        SlotMap<char> seen;
        for (const std::shared_ptr<PricingInput>& in : out.m_full)
            if (in)
                for (const PricingRow& row : in->rows)
                    if (const SlotKey key = SlotKey::Of(row.rv); !seen.Find(key)) {
                        seen.Emplace(key, 1);
                        out.m_rowKeys.push_back(key);
                    }
    }
    return out;
}

// Reads on the first call and reuses the data afterwards. For regions on the fast way the
// reference leads to the shared input, so finish with it before asking for another region.
const PricingInput& TForm1PricingRayons::For(size_t i)
{
    if (!m_read) {
        m_data = Read();
        m_read = true;
    }
    return m_data.For(i);
}

// Writes the prices of one read into the rows, into the current fields or the base ones depending
// on `current`.
void PricingRegions::putRowPrices(size_t read, bool current)
{
    for (size_t j = 0; j < m_in.rows.size(); ++j) {
        const std::array<long double, 3> v = rowPrices(j, read);
        PricingRow& row = m_in.rows[j];
        (current ? row.rv.Cena1 : row.baseCena1) = v[0];
        (current ? row.rv.Cena2 : row.baseCena2) = v[1];
        (current ? row.rv.TRUD_4 : row.baseTrud4) = v[2];
    }
    // Comes after the general prices so that the norm's own prices replace them. For example,
    // "с900-0001" takes C5PR_R and TN5PR_R, and "х90-0001" takes C3PR_R and C4PR_R and also
    // replaces the row's TRUD_4.
    const auto& ed = m_position[read].values.ed;
    for (size_t j : m_ownPriceRows) {
        PricingRow& row = m_in.rows[j];
        const QString code = row.rv.Kod.toLower();
        const bool machine = code == u"х90-0001";
        const long double c1 = machine ? ed.C3PR_R : code == u"с900-0001" ? ed.C5PR_R : ed.C5VSM_R;
        const long double c2 = machine ? ed.C4PR_R : code == u"с900-0001" ? ed.TN5PR_R : ed.TN5VSM_R;
        (current ? row.rv.Cena1 : row.baseCena1) = c1;
        (current ? row.rv.Cena2 : row.baseCena2) = c2;
        if (machine)
            (current ? row.rv.TRUD_4 : row.baseTrud4) = ed.TR4PR_R;
    }
}

// Returns the position's values for one read with the special sums worked out from that read's
// prices. With `rows` false the rows stay untouched and only the special copies are priced.
PricingRegionValues PricingRegions::regionValues(size_t read, bool current, bool rows)
{
    if (rows || m_blockOf.empty())
        fetchLines(read);
    if (rows)
        putRowPrices(read, current);
    for (size_t s = 0; s < m_specialRows.size(); ++s) {
        // Prices straight from the lines ignore the norm's own prices; this agrees with the other
        // way because ForLines refuses a rate that has such rows.
        if (!rows) {
            const std::array<long double, 3> v = rowPrices(m_specialRows[s], read);
            m_special[s].Cena1 = v[0];
            m_special[s].Cena2 = v[1];
            m_special[s].TRUD_4 = v[2];
            continue;
        }
        // Taken from the rows, where putRowPrices has already applied the norm's own prices.
        const PricingRow& row = m_in.rows[m_specialRows[s]];
        m_special[s].Cena1 = current ? row.rv.Cena1 : row.baseCena1;
        m_special[s].Cena2 = current ? row.rv.Cena2 : row.baseCena2;
        m_special[s].TRUD_4 = current ? row.rv.TRUD_4 : row.baseTrud4;
    }
    PricingRegionValues values = m_position[read].values;
    values.special = TForm1CalcTexts::GetSpecialResursValues(m_special);
    return values;
}

void PricingRegions::makeRows()
{
    const std::vector<RunResursRows::Slot>& made = m_runRows.entries;
    // The flag guards against a second call, which would append the rows again. Without run rows
    // the input already has its rows from Gather.
    if (m_rowsMade || made.empty())
        return;
    m_rowsMade = true;
    m_in.rows.reserve(made.size());
    // The resources' rows lie apart, made rates ago: fetched a few ahead.
    constexpr size_t kAhead = 4;
    const auto fetch = [&made](size_t j) {
        const char* row = reinterpret_cast<const char*>(&made[j].resource->row);
        for (size_t at = 0; at < sizeof(PricingRow); at += 64)
            __builtin_prefetch(row + at);
    };
    for (size_t j = 0; j < std::min(kAhead, made.size()); ++j)
        fetch(j);
    for (size_t j = 0; j < made.size(); ++j) {
        // Keeps the fetch four rows in front of the work. With ten rows, 0 to 3 are fetched before
        // the loop and row 9 is asked for while row 5 is made.
        if (j + kAhead < made.size())
            fetch(j + kAhead);
        m_in.rows.push_back(RunResursRows::RowOf(made[j], j));
    }
    // The marks' test, here off the window thread.
    if (m_dll) {
        m_runConsumed.reserve(made.size());
        for (const RunResursRows::Slot& slot : made)
            m_runConsumed.push_back(
                TForm1UchetResurs::Consumed(*m_dll, QByteArrayView(slot.rash.data(), slot.rashSize), slot.rashSize));
    }
}

// Rethrows the region's stored failure, else returns its own full input or the shared one. The
// shared input is rewritten by each call, here and in ForLines, so only the last region asked for
// is in it.
PricingInput& PricingRegions::For(size_t i)
{
    if (m_failed[i])
        std::rethrow_exception(m_failed[i]);
    if (m_full[i])
        return *m_full[i];
    makeRows();
    putRegion(i, true);
    return m_in;
}

// The cheaper form of For: region values are set, but the rows' price fields are left as they
// were, so line prices must come from Lines(i). Null means the region has to go through For, which
// also raises a stored failure.
PricingInput* PricingRegions::ForLines(size_t i)
{
    if (m_failed[i] || m_full[i] || !m_ownPriceRows.empty())
        return nullptr;
    makeRows();
    putRegion(i, false);
    return &m_in;
}

void PricingRegions::putRegion(size_t i, bool rows)
{
    const int base = m_base[i];
    if (base >= 0) {
        m_in.baseRegion = regionValues(size_t(base), false, rows);
    } else {
        // The input is reused, so the base region and base prices of the region before must be
        // cleared for one that has no base.
        m_in.baseRegion.reset();
        if (rows)
            for (PricingRow& row : m_in.rows)
                row.baseCena1 = row.baseCena2 = row.baseTrud4 = 0;
    }
    m_in.current = regionValues(i, true, rows);
    const PositionRead& p = m_position[i];
    const auto& c = m_in.current.c;
    // Same order as in Gather, with the two labour values taken from this region's position read.
    m_in.stored = {c[1], c[2], c[3], c[4], m_in.current.ed.C5PR_R, p.trud2, p.trud4};
    m_in.nrSp = m_nrSp[i];
}

// The source points back to this object and, where prices are kept, into m_byRegion. Use it before
// KeepRegionPrices or DropRegionPrices is called again.
PricingLineSource PricingRegions::Lines(size_t i)
{
    // linesOf takes its region from here, so a later call of Lines redirects sources handed out
    // earlier.
    m_linesRegion = i;
    PricingLineSource source{&PricingRegions::linesOf, this};
    // Kept region by region: the rate takes them in place.
    const auto block = [this](int k) -> const std::array<long double, 3>* {
        const int b = k >= 0 && size_t(k) < m_blockOf.size() ? m_blockOf[size_t(k)] : -1;
        return b >= 0 && !m_byRegion.empty() ? m_byRegion.data() + size_t(b) * m_rowLine.size() : nullptr;
    };
    // The base region's as linesOf gives them: none unless the rate takes them.
    const int base = m_baseLines ? m_base[i] : -1;
    const std::array<long double, 3>* current = block(int(i));
    const std::array<long double, 3>* inBase = block(base);
    // Direct pointers are given only when both blocks needed are kept; otherwise the source falls
    // back to linesOf for each row.
    if (current && (base < 0 || inBase)) {
        source.current = current;
        source.base = inBase;
    }
    return source;
}

// Gives one row's prices for the region chosen by Lines, from the kept block when there is one and
// computed from the line otherwise. Base prices are zeroed when the region has no base or the rate
// does not use them.
void PricingRegions::linesOf(const void* self, size_t row, PricingLinePrices& out)
{
    const PricingRegions& r = *static_cast<const PricingRegions*>(self);
    const size_t i = r.m_linesRegion;
    const int base = r.m_base[i];
    const auto of = [&r, row](size_t k) {
        const int block = r.m_blockOf.empty() ? -1 : r.m_blockOf[k];
        return block >= 0 ? r.m_byRegion[size_t(block) * r.m_rowLine.size() + row] : r.rowPrices(row, k);
    };
    out.current = of(i);
    if (base >= 0 && r.m_baseLines)
        out.base = of(size_t(base));
    else
        out.base = {};
}

void PricingRegions::findLines()
{
    // Equal sizes mean the pointers were collected already; they are gathered once per rate.
    if (m_lineFirst.size() == m_lineReads.size())
        return;
    m_lineFirst.clear();
    m_lineFirst.reserve(m_lineReads.size());
    for (const LinePriceCache::Reads* reads : m_lineReads)
        m_lineFirst.push_back(reads->data());
}

// Lays out the prices of regions begin to end - 1, and the base regions they need, as one block of
// rows per read. The price for block b and row j is at b * rows + j: with three rows, block 1 and
// row 2 is element 5.
void PricingRegions::KeepRegionPrices(size_t begin, size_t end)
{
    // Done before the early return, so a rate that keeps no blocks has none left from an earlier
    // call and its prices are computed row by row.
    DropRegionPrices();
    // A rate with rows priced from its own row takes no region's lines apart.
    if (!m_fast || !m_ownPriceRows.empty())
        return;
    findLines();
    m_blockOf.assign(m_readCount, -1);
    std::vector<size_t> reads;
    for (size_t i = begin; i < end && i < m_count; ++i)
        for (const int k : {int(i), m_baseLines ? m_base[i] : -1})
            if (k >= 0 && m_blockOf[size_t(k)] < 0) {
                m_blockOf[size_t(k)] = int(reads.size());
                reads.push_back(size_t(k));
            }
    // Each line's reads are met in their order, each region's rows laid in theirs.
    const size_t rows = m_rowLine.size();
    m_byRegion.resize(reads.size() * rows);
    for (size_t j = 0; j < rows; ++j) {
        // The next row's reads are asked for while this row's are laid out.
        const size_t next = j + 1 < rows ? m_rowLine[j + 1] : m_rowLine[j];
        const LinePriceCache::Read* ahead = m_lineFirst[next];
        const bool kept = m_lineKept[next];
        for (size_t b = 0; b < reads.size(); ++b) {
            __builtin_prefetch(&ahead[kept ? size_t(m_cacheAt[reads[b]]) : reads[b]]);
            m_byRegion[b * rows + j] = rowPrices(j, reads[b]);
        }
    }
}

// An empty m_blockOf tells regionValues and linesOf to compute prices from the lines again. Block
// pointers given out by Lines end here.
void PricingRegions::DropRegionPrices()
{
    m_blockOf.clear();
    m_byRegion = {};
}

// `k` is an index into the plan's reads, so kept lines need it translated through m_cacheAt. This
// only warms the processor cache and has no effect on results.
void PricingRegions::fetchLines(size_t k)
{
    findLines();
    for (size_t line = 0; line < m_lineFirst.size(); ++line)
        __builtin_prefetch(&m_lineFirst[line][m_lineKept[line] ? size_t(m_cacheAt[k]) : k]);
}
