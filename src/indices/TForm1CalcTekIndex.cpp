/*
 * Turns the current and base prices of positions into indices for each chosen region, then writes
 * them to the index file singly or as group averages. RunPass picks a pass by VidIndex; the pass
 * walks the base, drops the positions that the settings exclude and hands the rest to
 * CalcTekIndexNorma. That method reads the prices of all regions at once, lets ComputeIndexes work
 * out six columns, adds them to m_sred and, in variants 0 and 4, also writes a record. In variants
 * 1, 2 and 3 WriteSredIndexes turns m_sred into records when a group ends and empties it for the
 * next. m_sred, m_slots and m_run.regions are parallel, so one number r means the same region in
 * all three. openLookup has to succeed before kindTicked or the contents tree is used.
 */
#include "indices/TForm1CalcTekIndex.h"
#include "core/Rounding.h"
#include "ground/PositionRecords.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "indices/IsSbornikChecked.h"
#include "indices/TForm1IndexFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1TableNames.h"
#include "pricing/ClBaseNaklPribyl.h"
#include "regions/model/TForm1Rayon.h"
#include "schema/Schema.h"

#include <cmath>
#include <set>

namespace {

// The threshold below which a price or an index counts as zero. The 1e-9 that Ratio stores for a
// zero current price lies under it on purpose: such an index is present in the record but is not
// counted in averages.
constexpr long double kEps = 1e-8L;

// Negative values become 0 too, not just tiny ones, so the sums built from these prices cannot
// cancel each other out.
long double clamp(long double v)
{
    return v < kEps ? 0 : v;
}

// Region identity for sharing one read: the code, its extension and the belt must all match. The
// name and KOD_RAYON play no part.
bool sameRayon(const RegionState::sRayon& a, const RegionState::sRayon& b)
{
    return a.RAYON == b.RAYON && a.RAYON_X == b.RAYON_X && a.POYAS == b.POYAS;
}

// The rows of the category table: 15 categories, 11 not visited.
int categoryRow(int i)
{
    return i == 14 ? 15 : i;
}

} // namespace

struct TForm1CalcTekIndex::Row {
    PositionKey key; // parts padded to 3
    QString code;
    QByteArray status;
};

// The order of the tests matters: the U and T codes are asked about before the general group E, so
// a code that answers to both gets the narrower kind. Resources come first of all, and whatever
// matches nothing is Other.
TForm1CalcTekIndex::CodeKind TForm1CalcTekIndex::KindOfCode(const QString& code)
{
    if (WResurs::IsTrud(code))
        return CodeKind::Labour;
    if (WResurs::IsMaterial(code) || WResurs::IsKodP(code))
        return CodeKind::Material;
    if (WResurs::IsMashina(code))
        return CodeKind::Machine;
    if (WResurs::IsKodU(code))
        return CodeKind::NormU;
    if (WResurs::IsKodT(code))
        return CodeKind::NormT;
    if (WResurs::IsKodGroupE(code))
        return CodeKind::Norm;
    return CodeKind::Other;
}

// Done once in the constructor, so the coefficient texts are not parsed again for each position
// and region.
TForm1CalcTekIndex::Koeffs TForm1CalcTekIndex::Koeffs::From(const CalcTekIndexSettings& s)
{
    Koeffs k;
    k.EdKoeffZP = CalcTekIndexSettings::Koeff(s.EdKoeffZP);
    k.Otklonenie = CalcTekIndexSettings::Koeff(s.aEdKoeffZPOtklonenie);
    k.NRBase = CalcTekIndexSettings::Koeff(s.aKoeffNRBase);
    k.NRTek = CalcTekIndexSettings::Koeff(s.aKoeffNRTek);
    k.SPBase = CalcTekIndexSettings::Koeff(s.aKoeffSPBase);
    k.SPTek = CalcTekIndexSettings::Koeff(s.aKoeffSPTek);
    return k;
}

// With a base value of about zero the index is left as it was, which is 0 in a fresh Indexes. For
// example, c = 120 and b = 100 give 1.2, c = 0 and b = 100 give 1e-9, and c = 120 and b = 0 change
// nothing.
void TForm1CalcTekIndex::Ratio(long double& index, long double c, long double b)
{
    if (std::fabs(b) > kEps)
        index = std::fabs(c) > kEps ? c / b : 1e-9L;
}

// A resource is judged by its own price alone. The other kinds are judged by the sum that makes up
// their total; C1 and C4 are left out of it, so a position with nothing but those two is passed
// over.
bool TForm1CalcTekIndex::PassedOver(CodeKind kind, const Prices& c)
{
    if (IsResurs(kind))
        return c.Own < kEps;
    return c.C2 + c.C3 + c.C5 + c.NR + c.SP + c.PR < kEps;
}

// Works without any state of the object. The columns are 0 for the total, 1 for C2, 2 for C3, 3
// for C4, 4 for C5, and 5 for the C5 index of a position with determinant П or Р. The steps run in
// a fixed order, each one able to overwrite the last: ratios, the pay coefficient, plain current
// prices, the move to column 5, then the total taken from a lone column.
TForm1CalcTekIndex::Indexes TForm1CalcTekIndex::ComputeIndexes(const NormaInput& in, const CalcTekIndexSettings& s,
                                                               const Koeffs& k)
{
    Indexes out;
    auto& I = out.I;
    const Prices& c = in.cur;
    const Prices& b = in.base;
    // Stays true while no overheads or profit enter the current price. Only then may the index of
    // a single column stand for the total at the end.
    bool single = !(std::fabs(c.NR) > kEps || std::fabs(c.SP) > kEps);
    long double tc = 0;
    switch (in.kind) {
    case CodeKind::NormU:
        Ratio(I[0], c.C1, b.C1);
        break;
    case CodeKind::NormT: {
        tc = c.C2 + c.C3 + c.C5 + c.NR + c.SP + c.PR;
        Ratio(I[0], tc, b.C2 + b.C3 + b.C5 + b.NR + b.SP + b.PR);
        break;
    }
    // For this kind the overheads and profit come from the input, where the caller calculated
    // them, and not from the NR and SP that were read with the price. They are 0 when the setting
    // does not ask for them.
    case CodeKind::Norm: {
        tc = c.C2 + c.C3 + c.C5 + in.NRc + in.SPc;
        if (std::fabs(in.NRc) > kEps || std::fabs(in.SPc) > kEps)
            single = false;
        Ratio(I[0], tc, b.C2 + b.C3 + b.C5 + in.NRb + in.SPb);
        break;
    }
    default:
        break;
    }
    Ratio(I[2], c.C3, b.C3);
    Ratio(I[4], c.C5, b.C5);
    // C3 and C5 are compared for every kind, but the C2 index exists only for norms and labour,
    // and the C4 index only for norms and machines. The same two flags limit the pay coefficient
    // below.
    const bool norm = IsNorm(in.kind);
    const bool wages2 = norm || in.kind == CodeKind::Labour;
    const bool wages4 = norm || in.kind == CodeKind::Machine;
    if (wages2)
        Ratio(I[1], c.C2, b.C2);
    if (wages4)
        Ratio(I[3], c.C4, b.C4);

    if (s.UseEdKoeffZP) {
        const long double e = k.EdKoeffZP;
        if (s.bUseEdKoeffZPOnlyPriOtklonenii) {
            const long double d = k.Otklonenie;
            // The interval is open at both ends. With e = 1.2 and d = 0.1 an index of 1.15 becomes
            // 1.2, while 1.05 and 1.35 stay as calculated.
            auto band = [&](long double& i) {
                if (i > e - d && i < e + d)
                    i = e;
            };
            if (wages2)
                band(I[1]);
            if (wages4)
                band(I[3]);
        } else {
            // Without the deviation rule the coefficient replaces the calculated index outright,
            // provided there is a base value. A position with no base pay keeps 0 and does not
            // gain an index from nowhere.
            if (wages2 && std::fabs(b.C2) > kEps)
                I[1] = e;
            if (wages4 && std::fabs(b.C4) > kEps)
                I[3] = e;
        }
    }

    // A setting of 2 for the kind asks for the current prices themselves in place of ratios.
    // General norms and U norms have no such setting and always get ratios.
    const bool current = (in.kind == CodeKind::Labour && s.VidIndexZatratyTruda == 2) ||
                         (in.kind == CodeKind::Material && s.VidIndexMaterials == 2) ||
                         (in.kind == CodeKind::Machine && s.VidIndexMashine == 2) ||
                         (in.kind == CodeKind::NormT && s.VidIndexTransport == 2);
    if (current) {
        // Everything calculated so far is dropped, the pay coefficient included, so no ratio is
        // left beside a price in the same record.
        I = {};
        switch (in.kind) {
        case CodeKind::Labour:
            I[1] = c.C2;
            break;
        case CodeKind::Material:
            I[4] = c.C5;
            break;
        case CodeKind::Machine:
            I[2] = c.C3;
            I[3] = c.C4;
            break;
        // Only T norms get here, and tc was filled for them in the first switch.
        default:
            I[0] = tc;
            I[1] = c.C2;
            I[2] = c.C3;
            break;
        }
        out.Kind = QStringLiteral("z");
    }
    // The move comes before the count below, so column 5 is not counted. With I[1] = 1.3 and I[4]
    // = 1.1 such a position has one counted column and its total becomes 1.3; without the move
    // there would be two and the total would stay as calculated.
    if (in.oprPR) {
        I[5] = I[4];
        I[4] = 0;
    }
    int counted = 0;
    long double only = 0;
    // Column 3 is skipped because C4 is not a term of the total either. A machine with C3 of 250
    // against 200 has I[2] = 1.25 alone, so its total also becomes 1.25, whatever its C4 index is.
    for (size_t i : {1, 2, 4})
        if (I[i] > kEps) {
            ++counted;
            only = I[i];
        }
    if (counted == 1 && single)
        I[0] = only;
    return out;
}

TForm1CalcTekIndex::TForm1CalcTekIndex(TForm1& form, const Run& run, dbf::Table& index, QIODevice& protocol,
                                       ui::Feedback& progress)
    : m_form(form), m_run(run), m_k(Koeffs::From(run.params)), m_index(index), m_protocol(protocol),
      m_progress(progress), m_sred(run.regions.size())
{
    // Every region read once a position: the chosen ones and their pairs.
    auto slotOf = [this](const RegionState::sRayon& r) {
        for (size_t i = 0; i < m_readRegions.size(); ++i)
            if (sameRayon(m_readRegions[i], r))
                return int(i);
        m_readRegions.push_back(r);
        return int(m_readRegions.size() - 1);
    };
    const TForm1Rayon rayons(m_form);
    for (const RegionState::sRayon& r : m_run.regions) {
        const int cur = slotOf(r);
        // Stays -1 when no pair is found. CalcTekIndexNorma then reports the region in the
        // protocol and leaves it out.
        int base = -1;
        RegionState::sRayon pair;
        if (m_run.params.bUseBaseRayon)
            base = slotOf(m_run.baseRayon);
        else if (rayons.GetBaseRayon(r.RAYON, pair))
            base = slotOf(pair);
        m_slots.emplace_back(cur, base);
    }
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// destroying them needs their full definitions.
TForm1CalcTekIndex::~TForm1CalcTekIndex() = default;

// The result is in the order of m_readRegions, not of the chosen regions, so it has to be reached
// through m_slots. It refers to m_prices, which the next call overwrites. A source that was set
// must return one entry for each region it is given.
const std::vector<TForm1CalcTekIndex::Prices>& TForm1CalcTekIndex::readPrices(const PositionKey& key)
{
    if (m_source) {
        m_prices = m_source(key, m_readRegions);
        return m_prices;
    }
    m_prices.resize(m_readRegions.size());
    // The reader and its record are created on the first read and kept for the rest of the run.
    // The reader writes into *m_read, so the record is declared before it and outlives it.
    if (!m_reader) {
        m_read = std::make_unique<PositionRecords::stNormativRead>();
        m_reader = std::make_unique<TForm1Normativ>(m_form, *m_read);
    }
    // The prices alone: the sums a kind does not read are emptied here before each region.
    auto& r = m_read->Normativ.EdRaszenka;
    r.NR_R = r.SP_R = r.PR_R = 0;
    m_reader->ReadNormativRayons(key, TForm1Normativ::Depth::Prices, m_readRegions, [&](size_t i, int) {
        m_prices[i] = FromRead(*m_read);
        r.NR_R = r.SP_R = r.PR_R = 0;
    });
    return m_prices;
}

// The values are listed in the order of the fields of Prices and are matched by position alone.
// Element 5 of Values is skipped; the own price is element 6.
TForm1CalcTekIndex::Prices TForm1CalcTekIndex::FromRead(const PositionRecords::stNormativRead& read)
{
    const auto& v = read.Values;
    const auto& e = read.Normativ.EdRaszenka;
    return {clamp(v[0]), clamp(v[1]),   clamp(v[2]),   clamp(v[3]),  clamp(v[4]),
            clamp(v[6]), clamp(e.NR_R), clamp(e.SP_R), clamp(e.PR_R)};
}

void TForm1CalcTekIndex::line(const QString& text)
{
    m_protocol.write(CodePage::toAnsi(text) + "\r\n");
}

QString TForm1CalcTekIndex::regionText(const RegionState::sRayon& r) const
{
    return QStringLiteral("Для района с текущими ценами ") + r.KOD_RAYON.trimmed() + QStringLiteral(" \"") +
           r.Naim.trimmed() + QStringLiteral("\" ");
}

// Returns the overheads and the profit in money, as percentages of w1 + w2, each rounded to 2
// digits. With w1 = 100, w2 = 50, a norm of 80 and a coefficient of 0.9 the percentage becomes 72
// and the sum 108.00. It is called once with current and once with base pay, so both levels start
// from the same norms and differ in pay and coefficients.
std::pair<long double, long double> TForm1CalcTekIndex::calcNaklPribyl(const QString& code, const PositionKey& key,
                                                                       long double w1, long double w2, bool useNR,
                                                                       long double kNR, bool useSP, long double kSP)
{
    // Without a loaded lookup the norms keep their default values, and the protocol lines would
    // name an empty file.
    ClBaseNaklPribyl::Norms n;
    if (m_lookup)
        m_lookup->FindNorms(key.tip, key.sbor, key.tabl, key.poz, n);
    const QString file = m_lookup ? m_lookup->GetFileName() : QString();
    if (n.NR > 1e-7L && n.VidRunNR != 0)
        line(QStringLiteral("Для расценки %1 %НР (%2) в выбранном файле %3 задан не от ФОТ, расчет стоимостного "
                            "значения НР произведен неверно.")
                 .arg(code, TForm1Texts::FloatToStr2(n.NR), file));
    if (n.SP > 1e-7L && n.VidRunSP != 0)
        line(QStringLiteral("Для расценки %1 %СП (%2) в выбранном файле %3 задан не от ФОТ, расчет стоимостного "
                            "значения СП произведен неверно.")
                 .arg(code, TForm1Texts::FloatToStr2(n.SP), file));
    const CalcTekIndexSettings& s = m_run.params;
    long double nr = n.NR, sp = n.SP;
    if (s.bUseKoeffNRSP) {
        // The percentage is rounded before it is applied to the pay, so the money follows from the
        // rounded figure. When its own flag is off, a percentage is neither multiplied nor
        // rounded.
        auto apply = [&](bool use, long double k, long double& p) {
            if (!use)
                return;
            p = k * p;
            if (s.bProcentOkruglNRSP)
                p = rounding::halfAwayTolerant(p, s.KolZnakProcentOkruglNRSP);
        };
        apply(useNR, kNR, nr);
        apply(useSP, kSP, sp);
    }
    return {rounding::halfAwayTolerant((w1 + w2) * nr * 0.01L, 2),
            rounding::halfAwayTolerant((w1 + w2) * sp * 0.01L, 2)};
}

// Goes through the chosen regions with one read of the prices. It can be called for any number of
// positions; the sums in m_sred grow until WriteSredIndexes empties them.
void TForm1CalcTekIndex::CalcTekIndexNorma(const QString& code, const PositionKey& key)
{
    const CalcTekIndexSettings& s = m_run.params;
    // Variants 0 and 4 list single positions. The others need the averages alone, so the name is
    // not looked up for them.
    const bool records = s.VidIndex == 0 || s.VidIndex == 4;
    QString name;
    if (records) {
        QByteArray kei;
        bool found = false;
        name = TForm1Lookups(m_form).GetPositionNaim(key, kei, found);
    }
    const QString opr = TForm1KodNormativa(m_form).GetOprPosition(key).left(1);
    NormaInput in;
    in.kind = KindOfCode(code);
    in.oprPR = opr == QStringLiteral("П") || opr == QStringLiteral("Р");
    const std::vector<Prices>& prices = readPrices(key);
    TForm1IndexFile writer(m_form);
    for (size_t r = 0; r < m_run.regions.size(); ++r) {
        const RegionState::sRayon& region = m_run.regions[r];
        const auto [cur, base] = m_slots[r];
        in.cur = prices[size_t(cur)];
        // Tested before the missing base region, so a region without a price for the position adds
        // no line to the protocol.
        if (s.bOutNoZeroC1 && PassedOver(in.kind, in.cur))
            continue;
        if (base < 0) {
            line(regionText(region) + QStringLiteral("не был найден район с базисными ценами."));
            continue;
        }
        in.base = prices[size_t(base)];
        // The same input serves all regions, so these four are cleared each time; otherwise one
        // region's overheads would pass into the next.
        in.NRc = in.SPc = in.NRb = in.SPb = 0;
        if (in.kind == CodeKind::Norm && s.bIndekSMR_NR_SP) {
            std::tie(in.NRc, in.SPc) = calcNaklPribyl(code, key, in.cur.C2, in.cur.C4, s.bUseKoeffNRTek, m_k.NRTek,
                                                      s.bUseKoeffSPTek, m_k.SPTek);
            std::tie(in.NRb, in.SPb) = calcNaklPribyl(code, key, in.base.C2, in.base.C4, s.bUseKoeffNRBase, m_k.NRBase,
                                                      s.bUseKoeffSPBase, m_k.SPBase);
        }
        const Indexes ix = ComputeIndexes(in, s, m_k);
        if (records) {
            TForm1IndexFile::Values texts;
            for (size_t i = 0; i < 6; ++i)
                texts[i] = TForm1IndexFile::IndexValueToText(ix.I[i], s.KolRound);
            writer.WriteIndexRecord(m_index, ix.Kind, code, region.RAYON, name, texts, m_run.writeRayon);
        }
        SredIndex& acc = m_sred[r];
        // The averages carry the kind of the last position added, as the group has one record for
        // each region and therefore one kind.
        acc.Kind = ix.Kind;
        bool added = false;
        // Each column keeps its own count, so a position without an index in a column does not
        // pull that average down. The 1e-9 of a zero current price is left out here as well.
        for (size_t i = 0; i < 6; ++i)
            if (std::fabs(ix.I[i]) > kEps) {
                acc.Sum[i] += ix.I[i];
                ++acc.Count[i];
                added = true;
            }
        // Reported when no column got a usable index, for example when every base price of the
        // position is zero.
        if (!added)
            line(regionText(region) + QStringLiteral("для кода ") + code.trimmed() +
                 QStringLiteral(" не были расчитаны индексы."));
    }
}

// Each column is divided by the number of positions that had it: 1.2, 1.4 and a position without
// the index average 1.3, not 0.87. A region with no counts at all gets no record, but its sums are
// cleared like the others.
void TForm1CalcTekIndex::WriteSredIndexes(const QString& code, const QString& name)
{
    TForm1IndexFile writer(m_form);
    for (size_t r = 0; r < m_sred.size(); ++r) {
        SredIndex& acc = m_sred[r];
        TForm1IndexFile::Values texts;
        bool any = false;
        for (size_t i = 0; i < 6; ++i) {
            const long double avg = acc.Count[i] > 0 ? acc.Sum[i] / acc.Count[i] : 0;
            any = any || acc.Count[i] > 0;
            texts[i] = TForm1IndexFile::IndexValueToText(avg, m_run.params.KolRound);
        }
        if (any)
            writer.WriteIndexRecord(m_index, acc.Kind, code, m_run.regions[r].RAYON, name, texts, m_run.writeRayon);
        acc.Sum = {};
        acc.Count = {};
    }
}

// The tag sets the order in which the table is walked and the key that ranges on it use, so each
// pass names the tags it needs.
bool TForm1CalcTekIndex::openTable(WDbfFile::TablePtr& table, schema::TableId id, const char* tag) const
{
    OpenBase::Options o;
    o.index = QString::fromLatin1(tag);
    return OpenBase::OpenFile(table, PartOf<MainWindowState>(m_form).Base.File(id).str(), o);
}

// The norms are loaded in any case, but the result depends on the common library: without it
// m_kniga and m_codes stay null and the passes stop with 0. kindTicked and the contents pass use
// both without a check.
bool TForm1CalcTekIndex::openLookup()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    m_lookup = std::make_unique<ClBaseNaklPribyl>();
    m_lookup->Load(NativePath::fromStored(state.Install.PathNB).str(), m_run.variant, m_run.nrspFile);
    if (state.CommonDll) {
        m_kniga = std::make_unique<WKnigaID>(*state.CommonDll, state.Install.TipNB);
        m_codes = std::make_unique<WKnigaIDCodes>(*state.CommonDll, state.Install.TipNB);
    }
    return m_kniga != nullptr;
}

// The code must come trimmed, as the last comparison is exact. The basket and request marks are
// stored in the OEM code page and are decoded before they are compared. The one code in the last
// line is left out whatever the settings are.
bool TForm1CalcTekIndex::filtered(const QString& code, const QByteArray& status) const
{
    const CalcTekIndexSettings& s = m_run.params;
    if (s.bNoUseMaterialsCxxx_9xxx && WResurs::IsGesnMaterial9(code, PartOf<MainWindowState>(m_form).Install.TipNB))
        return true;
    const QString st = CodePage::fromOem(status).trimmed();
    if (s.bNoUsedKorzina && st == QStringLiteral("К"))
        return true;
    if (s.bNoUsedZayavka && st == QStringLiteral("З"))
        return true;
    return code == QStringLiteral("З1000-0001");
}

bool TForm1CalcTekIndex::kindTicked(const PositionKey& key) const
{
    return IsSbornikChecked(*m_codes, key.tip, key.sbor, key.tabl, m_run.params.aCheckedSbornikEdNorma);
}

// Categories 8, 9, 10, 12 and 13 hold labour, machines, materials and freight; the rest are unit
// norms. Range 0 takes norms, freight and the resources switched on, 1 takes norms and freight, 2
// takes resources and freight if switched on. Positions within a visited category are still
// filtered by the pass.
bool TForm1CalcTekIndex::visitCategory(int i) const
{
    const CalcTekIndexSettings& s = m_run.params;
    if (i == 11)
        return false;
    const bool labour = i == 8, machines = i == 9, materials = i == 10 || i == 12, freight = i == 13;
    const bool unit = !labour && !machines && !materials && !freight;
    const auto resources = [&] {
        return (labour && s.VidIndexZatratyTruda != 0) || (machines && s.VidIndexMashine != 0) ||
               (materials && s.VidIndexMaterials != 0);
    };
    switch (s.SbornikiDiapason) {
    case 0:
        return unit || freight || resources();
    case 1:
        return unit || freight;
    case 2:
        return resources() || (freight && s.VidIndexTransport != 0);
    default:
        return true;
    }
}

// The cancel flag is read only when the whole percentage grows, which keeps the window calls few.
// With max = 1000 that is at i = 10, 20 and so on; with the 15 categories of the contents it is at
// each one after the first. The product is taken in 64 bits so that a large i cannot overflow.
bool TForm1CalcTekIndex::step(int i, int max, int& lastPercent)
{
    const int p = max > 0 ? int(qint64(i) * 100 / max) : 0;
    if (p > lastPercent) {
        lastPercent = p;
        if (m_progress.isCanceled())
            return false;
        m_progress.setValue(i);
    }
    return true;
}

void TForm1CalcTekIndex::cancelled()
{
    ui::messageBox(QStringLiteral("Расчет текущих индексов прерван пользователем."), ui::applicationTitle(),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
}

int TForm1CalcTekIndex::RunPass()
{
    switch (m_run.params.VidIndex) {
    case 3:
        return CalcTekIndexByOglavlenieSred();
    case 4:
        return CalcTekIndexByOglavlenie();
    default:
        return CalcTekIndexBySbornik();
    }
}

// Handles variants 0, 1 and 2: single positions, averages by collection and averages by table. All
// main rows are read into memory first, which gives the progress its range and lets the position
// table be closed before the calculation starts.
int TForm1CalcTekIndex::CalcTekIndexBySbornik()
{
    const CalcTekIndexSettings& s = m_run.params;
    const int variant = s.VidIndex;
    WDbfFile::TablePtr knig, tabl, poz;
    const auto open = [this](WDbfFile::TablePtr& t, schema::TableId id, const char* tag) {
        return openTable(t, id, tag);
    };
    if (!open(knig, schema::TableId::NKnig, "TS_IND") || !open(tabl, schema::TableId::NTabl, "TSTR_IND") ||
        !open(poz, schema::TableId::OPoz, "TSTPR_IND"))
        return 0;
    if (!openLookup())
        return 0;
    const TForm1KodNormativa kody(m_form);
    const TForm1TableNames names(m_form);
    const QByteArray main = growth::Letter(0);
    std::vector<Row> rows;
    try {
        dbf::Field& fTip = poz->FieldByName("TIP");
        dbf::Field& fSbor = poz->FieldByName("SBOR");
        dbf::Field& fTabl = poz->FieldByName("TABL");
        dbf::Field& fPoz = poz->FieldByName("POZ");
        dbf::Field& fRost = poz->FieldByName("ROST");
        // STATUS may be absent from the table; the rows then get an empty status, which neither of
        // the two status filters matches.
        dbf::Field* fStatus = poz->FindField("STATUS");
        for (poz->First(); !poz->Eof(); poz->Next()) {
            // Only rows with the first growth letter are main rows; the rest are not positions to
            // be calculated.
            if (fRost.AsString().trimmed() != main)
                continue;
            Row row;
            row.key = {fTip.AsString(), KeyPart3(fSbor.AsString()), KeyPart3(fTabl.AsString()),
                       KeyPart3(fPoz.AsString())};
            row.status = fStatus ? fStatus->AsString() : QByteArray();
            rows.push_back(std::move(row));
        }
    } catch (const dbf::DbfError&) {
        return 0;
    }
    poz.reset();

    auto sbornikName = [&](const QByteArray& tip, const QByteArray& sbor, QString* kod = nullptr) {
        QString k, name;
        names.ReadSbornikName(*knig, tip, sbor, k, name);
        if (kod)
            *kod = k.trimmed();
        return name.trimmed();
    };
    // Called with the keys of the group that has just ended. Both are empty before the first
    // group, when there is nothing to write. Variant 0 has no averages and falls through.
    auto writeAverages = [&](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tb) {
        if (tip.isEmpty() && sbor.isEmpty())
            return;
        if (variant == 1) {
            QString kod;
            const QString name = sbornikName(tip, sbor, &kod);
            WriteSredIndexes(kod, name);
        } else if (variant == 2) {
            QString fourth;
            WriteSredIndexes(names.MakeKodTablicy(tip, sbor, tb).trimmed(),
                             names.MakeFullNameTablicy(*tabl, tip, sbor, tb, fourth).trimmed());
        }
    };

    const int max = int(rows.size());
    m_progress.setText(QStringLiteral("Расчет текущих индексов. Ждите..."));
    m_progress.setRange(max);
    int last = 0;
    bool done = true;
    // Holds the groups already started, so a group whose rows are not adjacent is opened once.
    std::set<QByteArray> seen;
    QByteArray prevTip, prevSbor, prevTabl;
    for (int i = 0; i < max; ++i) {
        if (!step(i, max, last)) {
            done = false;
            break;
        }
        Row& row = rows[size_t(i)];
        row.code = kody.MakeKodNormativa(row.key).trimmed();
        const CodeKind kind = KindOfCode(row.code);
        bool take = true;
        switch (s.SbornikiDiapason) {
        case 0:
        case 2: {
            // Range 0 takes everything that is switched on or ticked, range 2 resources and
            // freight alone. A T norm in range 0 passes on either ground: its own setting or its
            // ticked collection. Codes of no known kind are taken in range 0 only.
            const bool all = s.SbornikiDiapason == 0;
            if (kind == CodeKind::Labour)
                take = s.VidIndexZatratyTruda != 0;
            else if (kind == CodeKind::Material)
                take = s.VidIndexMaterials != 0;
            else if (kind == CodeKind::Machine)
                take = s.VidIndexMashine != 0;
            else if (kind == CodeKind::NormT)
                take = s.VidIndexTransport != 0 || (all && kindTicked(row.key));
            else if (IsNorm(kind))
                take = all && kindTicked(row.key);
            else
                take = all;
            break;
        }
        case 1:
            take = IsNorm(kind) && kindTicked(row.key);
            break;
        default:
            break;
        }
        if (!take || filtered(row.code, row.status))
            continue;
        const PositionKey& k = row.key;
        // Variant 2 averages by table, so the table belongs to its group key; variants 0 and 1
        // change group with the collection.
        const QByteArray group = variant == 2 ? k.tip + k.sbor + k.tabl : k.tip + k.sbor;
        if (seen.insert(group).second) {
            // The averages go out before the heading and before the previous keys are replaced:
            // they belong under the old heading and need the old keys for their code and name. A
            // new table in the same collection writes averages but no second heading. Variant 1
            // has no headings, as its records are the collections themselves.
            writeAverages(prevTip, prevSbor, prevTabl);
            if ((variant == 0 || variant == 2) && (k.tip != prevTip || k.sbor != prevSbor))
                TForm1IndexFile::WriteIndexHeading(m_index, sbornikName(k.tip, k.sbor));
            prevTip = k.tip;
            prevSbor = k.sbor;
            prevTabl = k.tabl;
        }
        CalcTekIndexNorma(row.code, k);
    }
    // The last group has no successor to trigger its averages. After a cancel this also writes the
    // group that was in progress, averaged over the positions reached.
    writeAverages(prevTip, prevSbor, prevTabl);
    if (!done)
        cancelled();
    return done ? 1 : 0;
}

int TForm1CalcTekIndex::CalcTekIndexByOglavlenieSred()
{
    return contentsPass(true);
}

int TForm1CalcTekIndex::CalcTekIndexByOglavlenie()
{
    return contentsPass(false);
}

// Walks the contents by category and node. With averages it writes one record set for each node
// (variant 3), otherwise one for each position (variant 4). A cancel is noticed between
// categories, so a category once begun is finished.
int TForm1CalcTekIndex::contentsPass(bool averages)
{
    const CalcTekIndexSettings& s = m_run.params;
    WDbfFile::TablePtr tabl, poz;
    const auto open = [this](WDbfFile::TablePtr& t, schema::TableId id, const char* tag) {
        return openTable(t, id, tag);
    };
    if (!open(tabl, schema::TableId::NTabl, "IDR_IND") || !open(poz, schema::TableId::OPoz, "DEDR_IND"))
        return 0;
    if (!openLookup())
        return 0;
    ui::BusyCursor busy;
    const TForm1KodNormativa kody(m_form);
    const QByteArray main = growth::Letter(0);
    constexpr int kMax = 15;
    m_progress.setText(QStringLiteral("Расчет текущих индексов. Ждите..."));
    m_progress.setRange(kMax);
    int last = 0;
    bool done = true;
    std::set<QByteArray> headed;
    try {
        dbf::Field& fTip = poz->FieldByName("TIP");
        dbf::Field& fSbor = poz->FieldByName("SBOR");
        dbf::Field& fTabl = poz->FieldByName("TABL");
        dbf::Field& fPoz = poz->FieldByName("POZ");
        dbf::Field* fStatus = poz->FindField("STATUS");
        dbf::Field& fDed = poz->FieldByName("DED");
        for (int i = 0; i < kMax; ++i) {
            if (!step(i, kMax, last)) {
                done = false;
                break;
            }
            if (!visitCategory(i))
                continue;
            // Without averages a heading may appear again under another category. With averages
            // the set lasts the whole pass, so each heading is written once.
            if (!averages)
                headed.clear();
            const QByteArray category = WKnigaIDCodes::GetCategoryKey(categoryRow(i));
            // The list starts with the category itself, so positions attached directly to it are
            // handled like those of its child nodes.
            std::vector<QByteArray> nodes{category};
            WKnigaID::GetChildIDs(category, nodes, *tabl, true);
            for (const QByteArray& node : nodes) {
                if (node.trimmed().isEmpty())
                    continue;
                std::vector<Row> rows;
                // The key is padded or cut to the field width to match the stored values. The
                // range also fixes the growth letter, so no row needs the ROST test that the
                // collection pass makes.
                const QByteArray ded = node.leftJustified(fDed.Size(), ' ', true);
                poz->SetRange({ded, main}, {ded, main});
                for (poz->First(); !poz->Eof(); poz->Next()) {
                    Row row;
                    row.key = {fTip.AsString(), KeyPart3(fSbor.AsString()), KeyPart3(fTabl.AsString()),
                               KeyPart3(fPoz.AsString())};
                    row.status = fStatus ? fStatus->AsString() : QByteArray();
                    rows.push_back(std::move(row));
                }
                poz->CancelRange();
                for (Row& row : rows)
                    row.code = kody.MakeKodNormativa(row.key).trimmed();
                std::vector<WKnigaID::stOV> parents;
                // Called only once a node is known to have something to write, which spares the
                // lookup for empty nodes.
                auto ancestors = [&] {
                    parents.clear();
                    m_kniga->GetParentsOV(*tabl, node, parents);
                };
                if (averages) {
                    QString first, lastCode;
                    for (const Row& row : rows) {
                        if (filtered(row.code, row.status) || !kindTicked(row.key))
                            continue;
                        // The first and last codes that pass the filters form the code of the
                        // averages, such as "A...B"; a node with one position shows its code
                        // twice. An empty first code means nothing was calculated, so m_sred holds
                        // nothing to flush.
                        if (first.isEmpty())
                            first = row.code;
                        lastCode = row.code;
                        CalcTekIndexNorma(row.code, row.key);
                    }
                    if (first.isEmpty())
                        continue;
                    ancestors();
                    if (!parents.empty()) {
                        const WKnigaID::stOV* chosen = nullptr;
                        // The list is searched from its end for an ancestor of kind S, and for
                        // kind R only if there is no S at all. Failing both, the last ancestor
                        // gives the heading.
                        for (char vid : {'S', 'R'}) {
                            for (auto it = parents.rbegin(); it != parents.rend() && !chosen; ++it)
                                if (it->Vid == vid)
                                    chosen = &*it;
                            if (chosen)
                                break;
                        }
                        if (!chosen)
                            chosen = &parents.back();
                        if (headed.insert(chosen->ID).second)
                            TForm1IndexFile::WriteIndexHeading(m_index, chosen->Naim);
                    }
                    WriteSredIndexes(first + QStringLiteral("...") + lastCode, WKnigaID::GetNaimByID(*tabl, node));
                    continue;
                }
                if (!rows.empty()) {
                    // In this mode the first position decides for the whole node: its kind and its
                    // ticked collection settle whether the node is listed. In range 0 a node that
                    // starts with a resource is not tested, since visitCategory has already judged
                    // its category.
                    const QString& firstCode = rows.front().code;
                    const bool firstNorm = WResurs::IsKodGroupE(firstCode);
                    if (s.SbornikiDiapason == 1 && !(firstNorm && kindTicked(rows.front().key)))
                        continue;
                    if (s.SbornikiDiapason == 0 && firstNorm &&
                        !((WResurs::IsKodT(firstCode) && s.VidIndexTransport != 0) || kindTicked(rows.front().key)))
                        continue;
                    ancestors();
                    // Ancestors are written from the end of the list to its start, each ID once in
                    // a category, so neighbouring nodes with a shared ancestor do not repeat its
                    // heading. With bPrintOnlyFirstPositionOglavl only the last entry is used.
                    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
                        if (s.bPrintOnlyFirstPositionOglavl && it != parents.rbegin())
                            break;
                        if (headed.insert(it->ID).second)
                            TForm1IndexFile::WriteIndexHeading(m_index, it->Naim);
                    }
                }
                for (const Row& row : rows)
                    if (!filtered(row.code, row.status))
                        CalcTekIndexNorma(row.code, row.key);
            }
        }
    } catch (const dbf::DbfError&) {
        return 0;
    }
    if (!done)
        cancelled();
    return done ? 1 : 0;
}
