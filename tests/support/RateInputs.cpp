#include "support/RateInputs.h"

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "core/WMTSN_Indexes.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "positions/TForm1Normativ.h"
#include "positions/TForm1ResursParty.h"
#include "regions/model/RayonRecord.h"
#include "support/BaseTable.h"

#include <cmath>

namespace testing_support {

using namespace LocalSmetaCalculation;

namespace {

// An estimate whose parameters the position pricing sets one by one.
class RateSmeta : public CcSmeta {
public:
    using CcSmetaBase::EditParams;
    using CcSmetaBase::SetFlagParam;
    using CcSmetaBase::SetNumberParam;
};

// A split code as the position pricing makes it: the parts in code page
// 1251, the collection padded to 6, table and position to 5.
CcKodSplit splitOf(const ClGetKod::Parts& parts)
{
    const auto text = [](const QByteArray& oem, int width) {
        return Str::CStr(Str::CStr::fromOem(oem).leftJustified(width, u' '));
    };
    return CcKodSplit(Str::CStr::fromOem(parts.tip), text(parts.sbor, 6), text(parts.tabl, 5), text(parts.poz, 5));
}

unsigned char letterOf(const QString& opr)
{
    const QString t = opr.trimmed().toUpper();
    if (t.isEmpty())
        return 0;
    const int b = CodePage::ansiByte(t.at(0).unicode());
    return b > 0 ? static_cast<unsigned char>(b) : 0;
}

PositionKey positionKey(const QByteArray& key)
{
    return PositionKey(key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3));
}

char accrualKind(const WNachisl& dictionary, int number)
{
    const QString code = QStringLiteral("Н%1").arg(number);
    if (dictionary.IsTypeK(code))
        return 'K';
    if (dictionary.IsTypePercent(code))
        return '%';
    if (dictionary.IsTypeR(code))
        return 'R';
    return '0';
}

CcNachislenie accrualOf(const RateAccrualInput& a)
{
    CcNachislenie n;
    n.SetValue(a.value);
    n.SetBaseValue(a.value);
    n.SetValueText(a.text);
    n.SetKind(a.kind);
    n.SetName(a.name);
    return n;
}

} // namespace

RateInputsLoader::RateInputsLoader(TForm1& form) : m_form(form) {}

RateInputsLoader::~RateInputsLoader() = default;

RateDictionaries RateInputsLoader::Dictionaries() const
{
    RateDictionaries d;
    const QString type = m_form.Install.TipNB;
    d.baseKind = type.isEmpty() ? 'G' : char(type.at(0).toUpper().unicode());
    d.defTypes = m_form.DefPriceTypes;
    d.intervals = m_form.ResourcePriceTypes;
    d.opreds = m_form.OpredsTabl;
    d.x40 = m_form.X40;
    d.flag1 = m_form.Install.Reserved;
    d.roundingVariant = m_form.CalcParams.VariantCalc_OkruglCenaResurs;
    d.hiPrecisionRound = m_form.CalcParams.CalcUkrupWithHiPrecisionRound;
    d.useC4FromRayonBase = m_form.CalcParams.UseC4FromRayonBase;
    d.baseTL = m_form.CalcParams.BaseTL;
    d.burMatProchie = m_form.CalcParams.BUR_MatProchie;
    d.notCalcC2 = m_form.CalcParams.NotCalcC2;
    d.notCalcC4 = m_form.CalcParams.NotCalcC4;
    if (d.baseKind == '4') {
        const ClGetKod codes(*m_form.CommonDll, m_form.Install.TipNB);
        for (const char* code : {"А1", "А3"}) {
            ClGetKod::Parts parts;
            codes.GetKod(QString::fromUtf8(code), d.baseKind, false, true, false, parts);
            d.trudNorms.emplace_back(QString::fromUtf8(code), splitOf(parts));
        }
    }
    return d;
}

void RateInputsLoader::makeRegionCurrent(int row)
{
    WDbfFile::TablePtr t;
    if (!WDbfFile().Open(t, storedBaseTable(m_form.Install.PathNB, schema::TableId::Rayon), 0))
        return;
    t->First();
    t->MoveBy(row);
    prices::ReadRayonRecord(*t, m_form.CurRayon);
    m_form.CurRayon.Row = row;
    WDbfFile().Close(t);
}

bool RateInputsLoader::openMtsn()
{
    if (m_mtsnTried)
        return m_mtsnOpen;
    m_mtsnTried = true;
    ClBaseNaklPribylForMTSN& koefs = m_form.NaklPribylMTSN;
    koefs.CloseFiles();
    const QString folder = m_form.Install.PathNB;
    WMTSN_Indexes periods;
    if (!periods.Load(folder))
        return false;
    long double h15 = 0, h16 = 0;
    QString file;
    if (periods.FindPeriod(QStringLiteral("1"), QStringLiteral("1998"), h15, h16, file) < 0)
        return false;
    const NativePath base = NativePath::fromStored(folder);
    m_mtsnOpen = koefs.OpenPeriodFile(base.file(QStringLiteral("Ind\\") + file + QStringLiteral(".dbf")).str()) &&
                 koefs.OpenKoefFile(base.file(QStringLiteral("Ind\\K98_9801.dbf")).str());
    return m_mtsnOpen;
}

RateInput RateInputsLoader::LoadOne(const RateKey& rate)
{
    TForm1& f = m_form;
    const RateDictionaries d = Dictionaries();
    const char kind = d.baseKind;
    const ClGetKod codes(*f.CommonDll, f.Install.TipNB);
    const PositionKey key = positionKey(rate.key);

    RateInput in;
    in.rate = rate;
    in.regionRow = f.CurRayon.Row;
    in.rayon = f.CurRayon.RAYON;
    in.noBaseRegion = f.CurRayon.RAYON_BASE.trimmed().isEmpty();

    m_baseRows.clear();
    if (d.baseKind == 'M' && !in.noBaseRegion)
        readBaseRegion(rate, in);
    TForm1ResursParty(f).ReadResursParty(key, false, true, true);
    const std::vector<TForm1::RV> rows = f.ResursRows2;
    TForm1Normativ(f).ReadNormativ(key, true);
    const auto& v = f.CurValues;
    const long double stored[7] = {v[1], v[2], v[3], v[4], v[5], v[8], v[9]};
    for (int i = 0; i < 7; ++i)
        in.stored[i] = i < 5 && stored[i] < 0 ? 0 : stored[i];

    if (d.baseKind == 'M' && in.noBaseRegion) {
        const TForm1::stNormativ::stEdRaszenka& r = f.Normativ.EdRaszenka;
        const long double set[8] = {v[0], v[1], v[2], v[3], v[4], r.OBORUD_R, r.NR_R, r.SP_R};
        std::copy(std::begin(set), std::end(set), std::begin(in.storedSet));
        in.hasStoredSet = true;
    }
    const TForm1KodNormativa determinants(f);
    in.opr = letterOf(determinants.GetOprPosition(key));
    ClGetKod::Parts parts;
    codes.GetKod(rate.kod, kind, false, kind == '4', false, parts);
    in.split = splitOf(parts);

    const bool mtsn = kind == 'M' && openMtsn();
    for (const TForm1::RV& row : rows) {
        if (WResurs::IsKodN(row.Kod)) {
            RateAccrualInput a;
            a.number = row.Kod.mid(1).trimmed().toInt();
            a.value = row.Rashod;
            a.text = WString::FloatToStr(row.Rashod);
            a.kind = accrualKind(f.Nachisl, a.number);
            a.name = row.Naim;
            a.on = in.noBaseRegion ? WResurs::StartsWithUpperRus(row.Kod) : row.CyrillicKod;
            in.accruals.push_back(a);
        }
        if (WResurs::IsKod1600(row.Kod))
            continue;
        RateLineInput line;
        line.kod = row.Kod;
        ClGetKod::Parts lineParts;
        codes.GetKod(row.Kod, kind, false, kind == '4', false, lineParts);
        line.split = splitOf(lineParts);
        line.edIzm = row.EdIzm;
        line.kodEdIzm = row.R_KEI;
        line.rashod = row.Rashod;
        line.closed = !row.Flag;
        line.opr = letterOf(determinants.GetOprPosition(PositionKey(row.TIP, row.SBOR, row.TABL, row.POZ)));
        line.c1 = row.Cena1;
        line.c2 = row.Cena2;
        line.trud4 = row.TRUD_4;
        if (mtsn) {
            ClGetKod::Parts packed;
            if (codes.SplitKod(row.Kod, kind, false, packed)) {
                f.NaklPribylMTSN.GetKoefs(packed.tip, packed.sbor, packed.tabl, packed.poz, line.k2, line.k3, line.k4,
                                          line.k5);
                line.hasMtsn = true;
            }
        }
        for (const TForm1::RV& b : m_baseRows) {
            if (in.hasBaseRegion && b.Kod == row.Kod) {
                line.hasBasePrices = true;
                line.base1 = b.Cena1;
                line.base2 = b.Cena2;
                line.baseTrud4 = b.TRUD_4;
                break;
            }
        }
        in.lines.push_back(line);
    }
    m_baseRows.clear();
    RateAccrualInput all;
    all.number = 46;
    all.value = 100;
    all.text = QStringLiteral("100.0");
    all.kind = '%';
    all.name = QStringLiteral("Н46");
    in.accruals.push_back(all);
    return in;
}

int RateInputsLoader::regionRowOf(const QString& rayon) const
{
    WDbfFile::TablePtr t;
    if (!WDbfFile().Open(t, storedBaseTable(m_form.Install.PathNB, schema::TableId::Rayon), 0))
        return -1;
    int row = 0;
    for (t->First(); !t->Eof(); t->Next(), ++row) {
        TForm1::sRayon r;
        prices::ReadRayonRecord(*t, r);
        if (r.RAYON.trimmed() == rayon.trimmed())
            return row;
    }
    return -1;
}

// The position and its resource part read for the base region, then the
// current region put back (the caller reads it again).
void RateInputsLoader::readBaseRegion(const RateKey& rate, RateInput& in)
{
    TForm1& f = m_form;
    const int current = f.CurRayon.Row;
    const int base = regionRowOf(f.CurRayon.RAYON_BASE);
    if (base < 0)
        return;
    const PositionKey key = positionKey(rate.key);
    makeRegionCurrent(base);
    TForm1ResursParty(f).ReadResursParty(key, false, true, false);
    const std::vector<TForm1::RV> rows = f.ResursRows2;
    TForm1Normativ(f).ReadNormativ(key, true);
    const auto& v = f.CurValues;
    const TForm1::stNormativ::stEdRaszenka& r = f.Normativ.EdRaszenka;
    const long double set[8] = {v[0], v[1], v[2], v[3], v[4], r.OBORUD_R, r.NR_R, r.SP_R};
    std::copy(std::begin(set), std::end(set), std::begin(in.storedSet));
    in.hasStoredSet = true;
    in.hasBaseRegion = true;
    const long double params[8] = {r.USENRT_R ? 1.0L : 0.0L,
                                   r.USESPT_R ? 1.0L : 0.0L,
                                   r.USENRB_R ? 1.0L : 0.0L,
                                   r.USESPB_R ? 1.0L : 0.0L,
                                   r.NR_BAS_R,
                                   r.NR_TEK_R,
                                   r.SP_BAS_R,
                                   r.SP_TEK_R};
    std::copy(std::begin(params), std::end(params), std::begin(in.params31to38));
    in.basePercents[0] = r.NR_PRC_R;
    in.basePercents[1] = r.SP_PRC_R;
    in.currentNrSp[0] = r.NR_CUR_R;
    in.currentNrSp[1] = r.SP_CUR_R;
    in.nrSpKoefs[0] = r.KNRCUR_R;
    in.nrSpKoefs[1] = r.KSPCUR_R;
    in.kPrCr[0] = r.K3PRCR_R;
    in.kPrCr[1] = r.K4PRCR_R;
    in.kPrCr[2] = r.K5PRCR_R;
    in.cPrCr[0] = r.C3PRCR_R;
    in.cPrCr[1] = r.C4PRCR_R;
    in.cPrCr[2] = r.C5PRCR_R;
    in.c4Cur = r.C4CUR_R;
    m_baseRows = rows;
    makeRegionCurrent(current);
}

std::vector<RateInput> RateInputsLoader::Load(const std::vector<RateKey>& rates, const std::vector<int>& regionRows)
{
    const int current = m_form.CurRayon.Row;
    std::vector<RateInput> inputs;
    inputs.reserve(rates.size() * regionRows.size());
    for (const int row : regionRows) {
        makeRegionCurrent(row);
        for (const RateKey& rate : rates)
            inputs.push_back(LoadOne(rate));
    }
    makeRegionCurrent(current);
    return inputs;
}

std::vector<RateKey> OrdinaryRates(const std::vector<std::pair<QByteArray, QString>>& normKeysAndCodes)
{
    std::vector<RateKey> rates;
    for (const auto& [key, kod] : normKeysAndCodes) {
        const QChar letter = kod.isEmpty() ? QChar() : kod.at(0).toUpper();
        if (letter == u'Е' || letter == u'Ц')
            rates.push_back({key, kod});
    }
    std::sort(rates.begin(), rates.end(), [](const RateKey& a, const RateKey& b) { return a.key < b.key; });
    return rates;
}

void FillRegion(BuiltRate& built, const RateDictionaries& d, const RateInput& in)
{
    RateSmeta& s = static_cast<RateSmeta&>(*built.smeta);
    CcNorma& norma = *built.norma;
    norma.ForEachGivenLine([&](int n, CcResource& line) {
        const RateLineInput& l = in.lines[size_t(n)];
        CcPrices p;
        p.SetValue(1, l.c1);
        p.SetValue(2, l.c2);
        p.SetValue(10, l.trud4);
        line.EditSourcePrices(1) = p;
        CcValues k;
        if (l.hasMtsn) {
            k.SetValue(503, l.k5);
            k.SetValue(513, l.k2);
            k.SetValue(523, l.k3);
            k.SetValue(533, l.k4);
        }
        line.EditLevelValues(1) = k;
        CcPrices stored;
        if (in.hasBaseRegion && l.hasBasePrices) {
            stored.SetValue(1, l.base1);
            stored.SetValue(2, l.base2);
            stored.SetValue(10, l.baseTrud4);
        }
        line.EditCommonPrices() = stored;
    });
    CcPrices first;
    first.SetValue(2, in.stored[0]);
    first.SetValue(3, in.stored[1]);
    first.SetValue(4, in.stored[2]);
    first.SetValue(5, in.stored[3]);
    first.SetValue(8006, in.stored[4]);
    first.SetValue(8, in.stored[5]);
    first.SetValue(10, in.stored[6]);
    norma.SetNoBaseRayon(in.noBaseRegion);
    CcPrices common;
    if (in.hasStoredSet) {
        const int keys[8] = {1, 2, 3, 4, 5, 14, 301, 302};
        for (int i = 0; i < 8; ++i)
            common.SetValue(keys[i], in.storedSet[i]);
        norma.SetBaseType(d.baseKind);
    }
    norma.EditCommonPrices() = common;

    const cSmeta::ESmetaParamsSP flags[4] = {cSmeta::spUseNRCurrent, cSmeta::spUseSPCurrent, cSmeta::spUseNRBase,
                                             cSmeta::spUseSPBase};
    const cSmeta::ESmetaParamsSP numbers[4] = {cSmeta::spNRBaseKoef, cSmeta::spNRCurrentKoef, cSmeta::spSPBaseKoef,
                                               cSmeta::spSPCurrentKoef};
    CcValues rates, koefsMtsn, koefsRes, values;
    const bool base = in.hasBaseRegion;
    for (int i = 0; i < 4; ++i) {
        if (base) {
            s.SetFlagParam(flags[i], in.params31to38[i] != 0);
            s.SetNumberParam(numbers[i], in.params31to38[4 + i]);
        } else {
            s.EditParams().Remove(flags[i]);
            s.EditParams().Remove(numbers[i]);
        }
    }
    if (base) {
        rates.SetValue(301, in.basePercents[0]);
        rates.SetValue(302, in.basePercents[1]);
        if (std::fabs(in.currentNrSp[0]) > 1e-7L || std::fabs(in.currentNrSp[1]) > 1e-7L) {
            first.SetValue(301, in.currentNrSp[0]);
            first.SetValue(302, in.currentNrSp[1]);
        }
        for (int i = 0; i < 3; ++i)
            koefsMtsn.SetValue(3 + i, in.kPrCr[i]);
        // The seven coefficients the callers pass are 1.
        for (const int k : {3, 4, 5})
            koefsRes.SetValue(k, 1);
        values.SetValue(2, 1);
        first.SetValue(4, in.c4Cur);
    }
    norma.GetNachislRates() = rates;
    norma.SetNaklKoef(base ? in.nrSpKoefs[0] : 0);
    norma.SetPribKoef(base ? in.nrSpKoefs[1] : 0);
    norma.GetKoefsMTSN() = koefsMtsn;
    norma.SetC3PrCr(base ? in.cPrCr[0] : 0);
    norma.SetC4PrCr(base ? in.cPrCr[1] : 0);
    norma.SetC5PrCr(base ? in.cPrCr[2] : 0);
    norma.GetKoefsRes() = koefsRes;
    norma.EditLevelValues(1) = values;
    norma.EditSourcePrices(1) = first;
}

BuiltRate BuildRate(const RateDictionaries& d, const RateInput& in)
{
    BuiltRate built;
    auto smeta = std::make_unique<RateSmeta>();
    RateSmeta& s = *smeta;
    s.SetDefPriceTypes(d.defTypes);
    s.SetResourcePriceTypes(d.intervals);
    s.SetOpredsTabl(d.opreds);
    s.SetFlagParam(cSmeta::spHiPrecisionRound, d.hiPrecisionRound);
    s.SetFlagParam(cSmeta::spUseC4FromRayonBase, d.useC4FromRayonBase);
    s.SetFlagParam(cSmeta::spBaseTL, d.baseTL);
    s.SetFlagParam(cSmeta::spBurMatProchie, d.burMatProchie);
    s.SetFlagParam(cSmeta::spBurBase, false);
    s.SetFlagParam(cSmeta::spBurOption, false);
    if (d.baseKind == '4') {
        CcResources norms;
        for (const auto& [code, split] : d.trudNorms) {
            CcResource r(&s, nullptr);
            r.Set(code, split, "", "", 0, false, 0);
            norms.Insert(r, -1);
        }
        s.SetTrudNorms(norms);
    } else {
        for (const int number : {10, 11, 13, 14, 17}) {
            RateAccrualInput a;
            a.number = number;
            a.text = QStringLiteral("0.0");
            a.kind = '%';
            a.name = QStringLiteral("Н%1").arg(number);
            s.GetNachisForChange().Set(number, accrualOf(a));
        }
    }
    s.SetCalcOptions(1, 1, 2, 1, false, false, false, 0);
    s.SetFlagParam(cSmeta::spOption25, false);
    const CcRoundSets sets = CcRoundSets::ForPosition(d.roundingVariant);
    s.SetRoundSets(sets);
    s.SetNBCalcOptions(d.baseKind, d.x40, false, false);
    s.SetFlagParam(cSmeta::spAccruals3And4, d.flag1);
    if (d.baseKind == 'M') {
        s.SetFlagParam(cSmeta::spMtsnNrSpFromWages, false);
        s.SetFlagParam(cSmeta::spNoGeneralKoefs, true);
    }

    CcNorma draft(&s);
    CcNorma& norma = static_cast<CcNorma&>(s.InsertElement(draft));
    norma.SetCalcC2(!d.notCalcC2);
    norma.SetCalcC4(!d.notCalcC4);
    if (in.opr && d.opreds.Contains(in.opr))
        norma.GetOpredRowRW() = d.opreds.Get(in.opr);
    norma.Set(in.rate.kod, in.split, "", 1, "", false);
    CcNachis accruals;
    for (const RateAccrualInput& a : in.accruals)
        if (a.on)
            accruals.Set(a.number, accrualOf(a));
    norma.GetNachis() = accruals;
    for (const RateLineInput& l : in.lines) {
        CcResource line(&s, &norma);
        line.Set(l.kod, l.split, l.edIzm, l.kodEdIzm, l.rashod, l.closed, 0);
        line.SetOprLetter(l.opr);
        norma.AddResourceLine(line);
    }
    built.norma = &norma;
    built.smeta = std::move(smeta);
    FillRegion(built, d, in);
    return built;
}

RateResults PriceRate(BuiltRate& built, const RateDictionaries& d, int priceKind)
{
    CcNorma& norma = *built.norma;
    // The position pricing's "variant" is the engine's closing algorithm and
    // its "algorithm" the engine's resource-part variant.
    const unsigned char closeAlgo = d.roundingVariant == 2 ? 2 : d.roundingVariant != 1 ? 1 : 3;
    norma.Calc(false);
    RateResults r;
    r.labour = norma.GetUnitPrices(1).GetValue(8);
    r.first = CcPrices::CalcForEditNB(norma, 2, closeAlgo, static_cast<unsigned char>(priceKind + 1), false, false);
    CcPrices withoutMoney; // one for both, as the position pricing passes it
    r.second = CcPrices::CalcForNorma(norma, closeAlgo, 3, false, withoutMoney, 1, false);
    r.third = CcPrices::CalcForNorma(norma, closeAlgo, 2, false, withoutMoney, 1, false);
    return r;
}

} // namespace testing_support
