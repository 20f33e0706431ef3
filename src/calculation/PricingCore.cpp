/*
 * Prices one norm with the calculation engine. Build turns a PricingInput into an estimate and a
 * norm made on it: settings first, then the norm, its accruals, resource lines and the region's
 * values. PricingRate keeps that pair together with the row places Build returns, so that
 * SetRegion can put another region's prices into it instead of building anew, and Price then
 * calculates and reads the sets into a PricingResult. SetRegion therefore comes before Price
 * whenever the region changes. CalcNormaCost and CalcFirstSet use a PricingRate for one pricing
 * and drop it.
 */
#include "calculation/PricingCore.h"

#include "calculation/TForm1CalcTexts.h"
#include "core/CStr.h"
#include "core/NumberText.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "ground/PositionRecords.h"
#include "platform/base/CodePage.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResource.h"
#include "pricing/CcSmeta.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

using namespace LocalSmetaCalculation;

namespace {

constexpr long double kEmpty = 1e-8L;

// The four characters after the letter read as a number from 1600 to 1699.
bool isGroup16(const QString& kod)
{
    // Trailing blanks cannot be among the four digits: only leading ones are skipped.
    qsizetype from = 0;
    while (from < kod.size() && kod[from].isSpace())
        ++from;
    const QStringView t = QStringView(kod).sliced(from);
    // The letter itself is not looked at, but it must be there: "1612" alone has four characters
    // and fails, while "С1612-3" runs n through 1, 16, 161 and 1612 and passes. What follows the
    // fourth digit does not matter.
    if (t.size() < 5)
        return false;
    // Four characters reach 1600 only as four digits.
    int n = 0;
    for (qsizetype i = 1; i <= 4; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c - u'0');
    }
    return n >= 1600 && n <= 1699;
}

unsigned char firstAnsi(QStringView text)
{
    return text.isEmpty() ? 0 : static_cast<unsigned char>(CodePage::ansiByte(text.front().unicode()));
}

long double nonNegative(long double value)
{
    return value < 0 ? 0 : value;
}

bool startsWithLetter(const QByteArray& oem, char16_t lower)
{
    // The stored byte is decoded from the OEM page and lowered before the comparison, so `lower`
    // must be given in lower case. An empty field or a leading blank answers false.
    return !oem.isEmpty() &&
           QChar(CodePage::oemChar(static_cast<unsigned char>(oem.front()))).toLower() == QChar(lower);
}

CcNachislenie accrual(long double value, const QString& text, char kind, const QString& name, bool inBase)
{
    CcNachislenie a;
    a.SetValue(value);
    a.SetBaseValue(value);
    a.SetValueText(Str::CStr(text), false);
    a.SetKind(kind);
    a.SetName(Str::CStr(name));
    a.SetInBasePrice(inBase ? 1 : 0);
    return a;
}

// Parameters 31 to 38 of an enlarged norm from one region's row.
void setUkrupParams(CcSmeta& smeta, const PositionRecords::stNormativ::stEdRaszenka& ed)
{
    smeta.SetUseNRCurrent(ed.USENRT_R);
    smeta.SetUseSPCurrent(ed.USESPT_R);
    smeta.SetUseNRBase(ed.USENRB_R);
    smeta.SetUseSPBase(ed.USESPB_R);
    smeta.SetNRBaseKoef(ed.NR_BAS_R);
    smeta.SetNRCurrentKoef(ed.NR_TEK_R);
    smeta.SetSPBaseKoef(ed.SP_BAS_R);
    smeta.SetSPCurrentKoef(ed.SP_TEK_R);
}

// What a norm of kind у takes of the region's row.
void setKindURegion(const PricingInput& in, CcSmeta& smeta, CcNorma& norma, CcPrices& first)
{
    const PositionRecords::stNormativ::stEdRaszenka& ed = in.current.ed;
    smeta.SetUkrupFromFile(true);
    norma.EditLevelValues(1).SetValue(301, ed.NR_PRC_R);
    norma.EditLevelValues(1).SetValue(302, ed.SP_PRC_R);
    first.SetValue(301, ed.NR_R);
    first.SetValue(302, ed.SP_R);
    first.SetValue(14, ed.OBORUD_R);
    first.SetValue(9041, ed.C5PLST_R);
    first.SetValue(9042, ed.C5OSNV_R);
    first.SetValue(9043, ed.C3OSNV_R);
    first.SetValue(9032, ed.OBTEX_R);
    first.SetValue(9031, ed.OBING_R);
    norma.SetTexEkPok(ed.TEXEKPOK);
    const std::pair<int, long double> shares[] = {{9070, ed.PR_R},    {9003, ed.C3PR_R}, {9004, ed.C4PR_R},
                                                  {9010, ed.TR4PR_R}, {9005, ed.C5PR_R}, {9006, ed.TN5PR_R},
                                                  {8005, ed.C5VSM_R}};
    // These seven shares are cut at zero, so a stored -1 reaches key 9003 as 0; the values set one
    // by one above keep their sign.
    for (const auto& [key, value] : shares)
        first.SetValue(key, nonNegative(value));
    setUkrupParams(smeta, ed);
}

// The stored set of the norm from one region's read.
void fillStoredSet(CcNorma& norma, const PricingInput& in, const PricingRegionValues& region)
{
    CcPrices& stored = norma.EditCommonPrices();
    for (int i = 0; i < 5; ++i)
        stored.SetValue(i + 1, region.c[size_t(i)]);
    stored.SetValue(14, region.ed.OBORUD_R);
    stored.SetValue(301, in.storedOverheads ? region.ed.NR_R : in.overheads[0]);
    stored.SetValue(302, in.storedOverheads ? region.ed.SP_R : in.overheads[1]);
    const int specialKeys[] = {9003, 9004, 9010, 9005, 9006};
    for (int i = 0; i < 5; ++i)
        stored.SetValue(specialKeys[i], region.special[size_t(i)]);
    stored.SetValue(8005, region.special[5]);
    // A region that brings no base type of its own (0) takes in.baseKind.
    norma.SetBaseType(region.baseType ? region.baseType : in.baseKind);
}

// A line's prices of the region (and of its copy, if any, when the list is
// read), each set refilled in place in key order; its stored set holds its
// base-region prices. The norm is not told: a line made in place is one
// change of it, and a refill invalidates it once for all its lines.
// given: the prices instead of the row's.
void setLinePrices(CcResource& line, CcNorma::CopySets* copy, const PricingRow& r, const PricingLinePrices* given,
                   bool mtsn, bool baseStored)
{
    static const int priceKeys[] = {1, 2, 10};
    static const int mtsnKeys[] = {503, 513, 523, 533};
    // The values as bytes: an x87 load and store of each is slow.
    const auto take = [](long double* to, const long double& a, const long double& b, const long double& c) {
        std::memcpy(static_cast<void*>(to), &a, sizeof(long double));
        std::memcpy(static_cast<void*>(to + 1), &b, sizeof(long double));
        std::memcpy(static_cast<void*>(to + 2), &c, sizeof(long double));
    };
    // stored is left unset without base prices; its entry list then has length 0, so nothing is
    // read from it.
    long double prices[3], stored[3];
    if (given) {
        take(prices, given->current[0], given->current[1], given->current[2]);
        if (baseStored)
            take(stored, given->base[0], given->base[1], given->base[2]);
    } else {
        take(prices, r.rv.Cena1, r.rv.Cena2, r.rv.TRUD_4);
        if (baseStored)
            take(stored, r.baseCena1, r.baseCena2, r.baseTrud4);
    }
    const CcResource::SetEntries source{priceKeys, prices, 3};
    const CcResource::SetEntries values{mtsnKeys, r.mtsn.data(), mtsn && r.hasMtsn ? 4 : 0};
    const CcResource::SetEntries common{priceKeys, stored, baseStored ? 3 : 0};
    line.AssignLevel1SetsUntold(source, values, common);
    if (copy)
        copy->AssignLevel1Sets(source, values, common);
}

// Whether the lines' stored sets hold the base region's prices.
bool baseStoredPrices(const PricingInput& in)
{
    return in.baseRegion && PricingCore::LinesTakeBasePrices(in);
}

// The lines' prices of the region: the given lines from the rows at the
// places given, in order, or their prices from `source`.
void fillLinePrices(const PricingInput& in, const std::vector<int>& givenRows, CcNorma& norma,
                    const PricingLineSource* source = nullptr)
{
    const bool kindM = in.baseKind == 'M';
    const bool baseStored = baseStoredPrices(in);
    PricingLinePrices given;
    norma.ForEachGivenLineDeferred([&](int n, CcResource& line, CcNorma::CopySets* copy) {
        if (size_t(n) >= givenRows.size())
            return;
        const size_t row = size_t(givenRows[size_t(n)]);
        if (source)
            source->Get(row, given);
        setLinePrices(line, copy, in.rows[row], source ? &given : nullptr, kindM, baseStored);
    });
    // The walk changes prices without telling the norm, so this call must follow it; without it
    // the norm would not learn that they changed.
    norma.Invalidate();
}

// The norm's values of the region: the stored row, and for kind M and
// enlarged norms the stored set and what the base region gives.
void fillRegionValues(const PricingInput& in, CcSmeta& smeta, CcNorma& norma, CcPrices& first)
{
    const bool enlarged = WResurs::IsKodU(in.kod);
    const bool kindM = in.baseKind == 'M';
    const bool kindG = in.baseKind == 'G';
    // Stored values of the current region; negatives reach the engine as 0.
    first.SetValue(2, nonNegative(in.stored[0]));
    first.SetValue(3, nonNegative(in.stored[1]));
    first.SetValue(4, nonNegative(in.stored[2]));
    first.SetValue(5, nonNegative(in.stored[3]));
    first.SetValue(8006, nonNegative(in.stored[4]));
    first.SetValue(8, in.stored[5]);
    first.SetValue(10, in.stored[6]);

    norma.SetNoBaseRayon(!in.baseRegion);
    if (enlarged && in.baseRegion) {
        norma.SetUkrupKoef6(in.koefs[5]);
        norma.SetUkrupKoef7(in.koefs[6]);
    }
    // The norm may still hold the stored set of the last region. A plain norm returns just below
    // and would keep it, and the others write it key by key.
    norma.EditCommonPrices() = CcPrices();
    if (!kindM && !enlarged)
        return;
    // Without a base region the current one fills the stored set as well, and the base rates and
    // coefficients below are left alone.
    if (!in.baseRegion) {
        fillStoredSet(norma, in, in.current);
        return;
    }
    const PricingRegionValues& base = *in.baseRegion;
    const auto& bed = base.ed;
    fillStoredSet(norma, in, base);
    // For a norm of kind у this replaces the eight parameters that setKindURegion took from the
    // current region, so the two calls must keep their order.
    setUkrupParams(smeta, bed);
    norma.GetNachislRates().SetValue(301, in.storedOverheads ? bed.NR_PRC_R : in.overheads[2]);
    norma.GetNachislRates().SetValue(302, in.storedOverheads ? bed.SP_PRC_R : in.overheads[3]);
    // One nonzero value is enough to replace both: NR_CUR_R 0 with SP_CUR_R 12.5 sets 301 to 0 and
    // 302 to 12.5. When both are within 1e-7 of zero, 301 and 302 stay as setKindURegion left
    // them, or unset for a norm of another kind.
    if (std::fabs(bed.NR_CUR_R) > 1e-7L || std::fabs(bed.SP_CUR_R) > 1e-7L) {
        first.SetValue(301, bed.NR_CUR_R);
        first.SetValue(302, bed.SP_CUR_R);
    }
    norma.SetNaklKoef(bed.KNRCUR_R);
    norma.SetPribKoef(bed.KSPCUR_R);
    CcValues& koefsPrCr = norma.GetKoefsMTSN();
    koefsPrCr.SetValue(3, bed.K3PRCR_R);
    koefsPrCr.SetValue(4, bed.K4PRCR_R);
    koefsPrCr.SetValue(5, bed.K5PRCR_R);
    if (kindM) {
        norma.SetC3PrCr(bed.C3PRCR_R);
        norma.SetC4PrCr(bed.C4PRCR_R);
        norma.SetC5PrCr(bed.C5PRCR_R);
        norma.GetKoefsRes().SetValue(3, in.koefs[0]);
        norma.GetKoefsRes().SetValue(4, in.koefs[1]);
        norma.GetKoefsRes().SetValue(5, in.koefs[2]);
        norma.EditLevelValues(0).SetValue(2, in.koefs[3]);
        // Replaces the current region's stored[2] put under key 4 above.
        first.SetValue(4, bed.C4CUR_R);
    } else if (kindG) {
        // Of kind G only enlarged norms come this far, the others having returned before the base
        // region was read.
        norma.GetKoefsRes().SetValue(5, in.koefs[2]);
        norma.SetValue(in.koefs[4]);
    }
}

QString measureText(long double value)
{
    return WString::FloatToStr(value);
}

// The results of an enlarged norm: the four sets, the overheads record, the
// other-expense list, the twenty texts and the technical indicators.
void calcEnlarged(const PricingInput& in, CcSmeta& smeta, CcNorma& norma, unsigned char v, bool equipment,
                  PricingResult& out)
{
    CcPrices& first = out.prices[0];
    first = CcPrices::CalcForEditNB(norma, 2, v, static_cast<unsigned char>(in.priceKind + 1), equipment, true);
    if (in.listOrder)
        out.otherExpenses = norma.GetOtherExpensesNCS();
    // What follows reads none of these sets' steps: the level's rates, the
    // estimate's parameters and the first set as it stands.
    if (!(in.enlargedFirstSetOnly && in.listOrder)) {
        out.prices[1] = CcPrices::CalcVariantForNorma(norma, v, 3, true);
        out.prices[2] = CcPrices::CalcVariantForNorma(norma, v, 2, true);
        out.prices[3] = CcPrices::CalcVariantForNorma(norma, 0, 4, !in.calc.BaseTL);
    }
    out.overheads = {first.GetValue(301), first.GetValue(302), norma.GetLevelValues(1).GetValue(301),
                     norma.GetLevelValues(1).GetValue(302)};
    if (!in.listOrder)
        out.otherExpenses = norma.GetOtherExpensesNCS();

    const int digits = TForm1CalcTexts::GetUkrupRoundDigits(in.calc.CalcUkrupWithHiPrecisionRound);
    const CcSmetaParams& params = smeta.GetParams();
    auto star = [&](cSmeta::ESmetaParamsSP p) { return params.GetFlag(p) ? QStringLiteral("*") : QString(); };
    auto number = [&](cSmeta::ESmetaParamsSP p) { return TForm1CalcTexts::WriteUnrounded(params.GetNumber(p)); };
    std::array<QString, 20>& t = out.texts;
    const int valueKeys[] = {9003, 9004, 9010, 9005, 9006, 8005};
    for (int i = 0; i < 6; ++i)
        t[size_t(i)] = TForm1CalcTexts::WriteValue(first.GetValue(valueKeys[i]), digits);
    t[6] = in.text7;
    // Places 7 to 14 hold four pairs of flag and coefficient, in the order NR base, SP base, NR
    // current, SP current. A flag that is on reads "*", one that is off reads empty, and the
    // coefficient is written either way.
    t[7] = star(cSmeta::spUseNRBase);
    t[8] = number(cSmeta::spNRBaseKoef);
    t[9] = star(cSmeta::spUseSPBase);
    t[10] = number(cSmeta::spSPBaseKoef);
    t[11] = star(cSmeta::spUseNRCurrent);
    t[12] = number(cSmeta::spNRCurrentKoef);
    t[13] = star(cSmeta::spUseSPCurrent);
    t[14] = number(cSmeta::spSPCurrentKoef);
    // Indicators 0013 and 0014 below take t[18] and t[19], the values of keys 9032 and 9031, so a
    // change of this order changes them too.
    const int lastKeys[] = {9041, 9042, 9043, 9032, 9031};
    for (int i = 0; i < 5; ++i)
        t[size_t(15 + i)] = TForm1CalcTexts::WriteValue(first.GetValue(lastKeys[i]), digits);

    // Technical indicators: a failure here is swallowed, what was written stays.
    out.indicators.clear();
    if (!in.indicatorsWanted)
        return;
    try {
        // Needed before the list is worked out: 0003 is read back from these prices.
        norma.SetPricesTek(first);
        if (!in.indicatorsRead)
            throw std::runtime_error("the indicator table could not be read");
        for (const TTechPokazatel::stPokazateli& p : in.indicators) {
            const QString value = p.VALUE.trimmed();
            // Stored values are texts. Six of the seven identifiers take the number the text
            // begins with, 0020 takes the trimmed text itself, and an identifier not named here is
            // passed over.
            const long double n = NumberText::readFloatPrefix(value);
            if (p.ID == u"0002")
                norma.SetPokazatel0002(n);
            else if (p.ID == u"0012")
                norma.SetPokazatel0012(n);
            else if (p.ID == u"0016")
                norma.SetPokazatel0016(n);
            else if (p.ID == u"0017")
                norma.SetPokazatel0017(n);
            else if (p.ID == u"0018")
                norma.SetPokazatel0018(n);
            else if (p.ID == u"0019")
                norma.SetPokazatel0019(n);
            else if (p.ID == u"0020")
                norma.SetPokazatel0020(Str::CStr(value));
        }
        // The current values in list order, each worked out when its turn comes.
        auto number = [](long double value) { return TForm1CalcTexts::WriteUnrounded(value); };
        const std::pair<const char*, std::function<QString()>> list[] = {
            {"0002", [&] { return number(norma.GetPokazatel0002()); }},
            {"0003", [&] { return number(norma.GetPricesTek().GetValue(1)); }},
            {"0004", [&] { return number(norma.GetVtomChislePIR()); }},
            {"0006", [&] { return number(norma.GetTekPer0016()); }},
            {"0008", [&] { return number(norma.GetTekPer0018()); }},
            {"0010", [&] { return number(norma.GetTekPer0017()); }},
            {"0011", [&] { return number(first.GetValue(14)); }},
            {"0012", [&] { return number(norma.GetPokazatel0012()); }},
            {"0013", [&] { return t[18]; }},
            {"0014", [&] { return t[19]; }},
            {"0016", [&] { return number(norma.GetPokazatel0016()); }},
            {"0017", [&] { return number(norma.GetPokazatel0017()); }},
            {"0018", [&] { return number(norma.GetPokazatel0018()); }},
            {"0019", [&] { return number(norma.GetPokazatel0019()); }},
            {"0020", [&] { return QString(norma.GetPokazatel0020()); }},
            {"0022", [&] { return number(norma.GetPIRPer0016()); }},
            {"0023", [&] { return number(norma.GetTek9032Per0016()); }}};
        // A throw at 0010 leaves the five entries before it in the list, since an entry is added
        // after its value has been worked out.
        for (const auto& [id, value] : list) {
            TTechPokazatel::stPokazateli p;
            p.ID = QString::fromLatin1(id);
            p.VALUE_TEK = value();
            out.indicators.push_back(p);
        }
    } catch (const std::exception& e) {
        out.indicatorFailure = QString::fromUtf8(e.what());
    }
}

} // namespace

// Rounding variant 2 decides alone. Otherwise the setting chooses: variant 1 with setting 1 gives
// 3, with setting 0 or 2 it gives 1.
unsigned char PricingCore::ClosingAlgorithm(int roundingVariant, int setting)
{
    if (roundingVariant == 2)
        return 2;
    return setting != 1 ? 1 : 3;
}

// The answer is the unit's place counted from 1: "руб." gives 2, "индекс" gives 4. Blanks around
// the text are dropped, but the case must match, and an unknown or empty text gives 0.
unsigned char PricingCore::LimitUnit(const QString& text)
{
    static const char16_t* const units[] = {u"%", u"руб.", u"тыс. руб.", u"индекс", u"коэф."};
    const QString t = text.trimmed();
    for (unsigned char i = 0; i < 5; ++i)
        if (t == QStringView(units[i]))
            return i + 1;
    return 0;
}

bool PricingCore::LinesTakeBasePrices(const PricingInput& in)
{
    return in.baseKind == 'M' || WResurs::IsKodU(in.kod);
}

// Expects a fresh estimate, a norm made on it and an empty result, whose prices[0] it fills with
// the region's source prices. Apart from the measure nothing is priced here. The answer lists,
// line by line, the place of the row it was made from, which a later refill needs to find the
// line's prices.
std::vector<int> PricingCore::Build(const PricingInput& in, CcSmeta& smeta, CcNorma& norma, PricingResult& out,
                                    bool resourcePart, const PricingLineSource* prices)
{
    const bool enlarged = WResurs::IsKodU(in.kod);
    out.enlarged = enlarged;
    const unsigned char v = ClosingAlgorithm(in.roundingVariant, in.calc.VariantCalc_OkruglCenaResurs);
    const bool equipment = enlarged && in.calc.bCalcOborud;
    const bool kindM = in.baseKind == 'M';
    const bool kindG = in.baseKind == 'G';

    // The estimate and its settings.
    smeta.SetDefPriceTypes(in.defPriceTypes);
    smeta.SetResourcePriceTypes(in.priceTypes);
    smeta.SetHiPrecisionRound(in.calc.CalcUkrupWithHiPrecisionRound);
    smeta.SetUseC4FromRayonBase(in.calc.UseC4FromRayonBase);
    smeta.SetBaseTL(in.calc.BaseTL);
    smeta.SetBurMatProchie(in.calc.BUR_MatProchie);
    smeta.SetBurBase(in.burBase);
    smeta.SetBurOption(in.listOrder);
    if (in.baseKind == '4') {
        CcResources norms;
        for (const PricingInput::TrudNorm& n : in.trudNorms) {
            CcResource line(&smeta, nullptr);
            line.Set(Str::CStr(n.kod), n.split, Str::CStr(n.edIzm), {}, 0, false, 0);
            norms.Insert(line);
        }
        smeta.SetTrudNorms(norms);
    } else {
        CcNachis& accruals = smeta.GetNachisForChange();
        for (const int number : {10, 11, 13, 14, 17})
            accruals.Set(number,
                         accrual(0, QStringLiteral("0.0"), '%', QStringLiteral("Н") + QString::number(number), true));
    }
    smeta.SetCalcOptions(1, 1, 2, 1, false, false, false, 0);
    smeta.SetOption25(in.param25);
    smeta.SetRoundSets(CcRoundSets::ForPosition(in.roundingVariant));
    smeta.SetNBCalcOptions(in.baseKind, in.x40, false, false);
    smeta.SetAccruals3And4(in.flag1);
    if (kindM) {
        smeta.SetMtsnOptions(false, true);
    }

    // The norm.
    norma.SetCalcC2(!in.calc.NotCalcC2);
    norma.SetCalcC4(!in.calc.NotCalcC4);
    norma.SetIndexFixedNCS(!in.calc.NotCalcLimitRubRub);
    CcPrices& first = out.prices[0];
    if (startsWithLetter(in.tip, u'т')) {
        if (in.nrSp) {
            smeta.SetUkrupFromFile(in.nrSp->vkl);
            norma.EditLevelValues(1).SetValue(301, in.nrSp->nrPrc);
            norma.EditLevelValues(1).SetValue(302, in.nrSp->spPrc);
        }
    } else if (startsWithLetter(in.tip, u'у')) {
        norma.SetNCS(true);
        setKindURegion(in, smeta, norma, first);
        if (in.bur.BUR_NR_SP_TRUD) {
            norma.SetAccrualBases(4, 5);
            norma.EditLevelValues(1).SetValue(301, in.bur.BUR_ZP_Hour);
            norma.EditLevelValues(1).SetValue(302, in.bur.BUR_SP_Norma);
        }
    }

    // The determinant: a letter without a row prices as an empty row; the
    // base's table is left as it is.
    const QString opr = in.opr.trimmed().toUpper();
    if (const CcOpredRow* row = in.opreds.Find(firstAnsi(opr)))
        norma.GetOpredRowRW() = *row;

    norma.Set(Str::CStr(in.kod), in.split, {}, 1, {}, false);

    // Accruals of the resource part, then 46.
    CcNachis own;
    for (const PricingRow& r : in.rows) {
        if (!WResurs::IsKodN(r.rv.Kod))
            continue;
        const QString kod = r.rv.Kod.trimmed();
        bool ok = false;
        // The code must be the letter and a whole number: "Н12" gives 12, while "Н12а" does not
        // convert and the row adds no accrual.
        const int number = kod.mid(1).toInt(&ok);
        if (!ok)
            continue;
        const auto kind = in.accrualKinds.find(number);
        const char letter = kind == in.accrualKinds.end() ? '0' : kind->second;
        // With a base region the row's own flag decides whether the accrual counts in the base
        // price; without one it is a capital Н as first letter.
        const bool on = in.baseRegion ? r.rv.CyrillicKod : kod.at(0) == u'Н';
        own.Set(number, accrual(r.rv.Rashod, WString::FloatToStr(r.rv.Rashod), letter, r.rv.Naim, on));
    }
    // Entered after the loop, so that 100 per cent stands for 46 even when a row carries that
    // number.
    own.Set(46, accrual(100, QStringLiteral("100.0"), '%', QStringLiteral("Н46"), true));
    norma.SetNachis(own);

    // The resources, group 1600 left out; their prices are the region's.
    std::vector<int> givenRows;
    givenRows.reserve(in.rows.size());
    norma.ReserveResourceLines(int(in.rows.size()));
    const bool baseStored = baseStoredPrices(in);
    // Rows with accrual codes are not left out here: they become lines as well, beside the
    // accruals entered above. i stays the place in in.rows, by which the price source is asked,
    // while givenRows closes the gaps.
    for (size_t i = 0; i < in.rows.size(); ++i) {
        const PricingRow& r = in.rows[i];
        if (isGroup16(r.rv.Kod))
            continue;
        givenRows.push_back(int(i));
        PricingLinePrices given;
        if (prices)
            prices->Get(i, given);
        norma.AddResourceLineMade(
            [&](CcResource& line) {
                line.Set(Str::CStr(r.rv.Kod), r.split, Str::CStr(r.rv.EdIzm), Str::CStr(r.rv.R_KEI), r.rv.Rashod,
                         !r.rv.Flag, 0);
                if (!r.rv.Naim.isEmpty())
                    line.SetNaim(Str::CStr(r.rv.Naim));
                line.SetOprLetter(firstAnsi(QStringView(r.opr).trimmed()));
                setLinePrices(line, nullptr, r, prices ? &given : nullptr, kindM, baseStored);
                if (!enlarged)
                    return;
                line.SetCountedInPotreb(r.equipment);
                const unsigned char type = line.GetPriceType();
                auto isKind = [&](int kind) {
                    return in.defPriceTypes.Contains(kind) && in.defPriceTypes.Get(kind) == type;
                };
                // The line's price type, asked after Set has given the line its code, decides
                // where Delta goes: key 4 for kind 3, which also takes K, key 5 for kind 4, key 2
                // for kind 1; other types get none. A refill writes prices alone, so these
                // corrections stay as built.
                if (isKind(3)) {
                    line.GetDelta1().SetValue(4, r.rv.Delta);
                    line.GetDelta2().SetValue(3, r.rv.K);
                } else if (isKind(4)) {
                    line.GetDelta1().SetValue(5, r.rv.Delta);
                } else if (isKind(1)) {
                    line.GetDelta1().SetValue(2, r.rv.Delta);
                }
            },
            resourcePart);
    }

    // The measure over chosen resources.
    if ((in.measureMode == 1 || in.measureMode == 2) && !in.measureCodes.isEmpty()) {
        // Holds pointers into the norm's list, so that list must not change until the measure is
        // worked out. The break takes a line once even when its code is named twice, but two lines
        // with one code are both chosen.
        CTArray<CcResource*, CcResource*> chosen;
        CcResources& lines = norma.GetResourcesCalc();
        for (int i = 0; i < lines.Count(); ++i) {
            const QString kod = QString(lines.Get(i).GetKod()).trimmed().toLower();
            for (const QString& c : in.measureCodes)
                if (c.trimmed().toLower() == kod) {
                    chosen.Insert(&lines.Get(i));
                    break;
                }
        }
        const long double m = in.measureMode == 1 ? norma.GetListedShareIncrease(chosen, v, 3, equipment)
                                                  : norma.GetListedShareOfTotal(chosen, v, 3, equipment);
        out.measure = measureText(m);
    } else if (in.measureMode != 0 && !in.measureCodes.isEmpty()) {
        // A mode other than 0, 1 and 2 answers the text of zero; mode 0, or an empty list of
        // codes, leaves the measure empty.
        out.measure = measureText(0);
    }

    fillRegionValues(in, smeta, norma, first);

    // Limited other expenses.
    if (kindG || kindM) {
        // Index 1 takes the plain columns and index 2 their current (TEK) counterparts. The build
        // is the one place that fills this list; a refill leaves it as it is, which is why
        // refills() compares the limits.
        CcOtherExpensesNCS_List& list = norma.GetOtherExpensesNCS();
        for (const TLimitZatrat::stLimitZatrat* row : TLimitZatrat::PricedRows(in.limits)) {
            const TLimitZatrat::stLimitZatrat& l = *row;
            CcOtherExpensesNCS item;
            item.SetId(Str::CStr(l.ID_LIMIT));
            item.SetNaim(Str::CStr(l.NAIM_W));
            item.SetUnit(LimitUnit(l.ED_IZ_W), 1);
            item.SetUnit(LimitUnit(l.EDIZ_TEK_W), 2);
            item.SetValue(WString::StrToFloat(l.LIMITVALUE), 1);
            item.SetValue(WString::StrToFloat(l.LIMVAL_TEK), 2);
            item.SetPrice(WString::StrToFloat(l.LIMIT_CALC), 1);
            item.SetPrice(WString::StrToFloat(l.LIMCAL_TEK), 2);
            item.SetFormula(Str::CStr(l.LIMIT_FORM), 1);
            item.SetFormula(Str::CStr(l.LIMFRM_TEK), 2);
            item.SetObosnov(Str::CStr(l.OBOSNOV_W));
            item.SetComment(Str::CStr(l.COMMENT_W));
            list.Add(item);
        }
    }

    // Taken last, because first is filled in pieces by the kind of the norm and by
    // fillRegionValues; a value written after this would be missing from the norm's source prices.
    norma.EditSourcePrices(1) = first;
    return givenRows;
}

PricingResult PricingCore::CalcNormaCost(const PricingInput& in)
{
    PricingRate rate(in);
    return rate.Price(in);
}

PricingResult PricingCore::CalcFirstSet(const PricingInput& in)
{
    PricingRate rate(in, PricingRate::Sets::FirstOnly);
    return rate.Price(in, true);
}

PricingRate::PricingRate(const PricingInput& in, Sets sets, const PricingLineSource* prices)
    : m_sets(sets), m_prices(prices ? *prices : PricingLineSource{})
{
    build(in);
}

PricingRate::~PricingRate() = default;

void PricingRate::build(const PricingInput& in)
{
    // The norm points at its estimate, so it goes first; otherwise it would for a moment refer to
    // a destroyed estimate.
    m_norma.reset();
    m_smeta = std::make_unique<CcSmeta>();
    m_norma = std::make_unique<CcNorma>(m_smeta.get());
    m_built = {};
    m_resourcePart = needsResourcePart(in, m_sets == Sets::FirstOnly);
    m_givenRows = PricingCore::Build(in, *m_smeta, *m_norma, m_built, m_resourcePart, given());
    m_rowCount = in.rows.size();
    m_hasBaseRegion = in.baseRegion.has_value();
    m_calculated = false;
    m_refilled = false;
    m_builtRefillable = refillable(in);
    m_builtLimits = m_builtRefillable ? in.limits : std::vector<TLimitZatrat::stLimitZatrat>{};
}

// A kind у norm with BUR_NR_SP_TRUD is refused because refill would call setKindURegion, which
// writes the region's 301 and 302 over the builder's rates, and nothing would put those back. A
// plain norm is refused too; repricedInPlace covers that one.
bool PricingRate::refillable(const PricingInput& in)
{
    // What else the build takes of a region: a measure is worked out from
    // the lines' prices, kind т reads its own row of the region, and the
    // builder's accrual bases are set before the accruals.
    return WResurs::IsKodU(in.kod) && !startsWithLetter(in.tip, u'т') && in.measureMode == 0 &&
           !(startsWithLetter(in.tip, u'у') && in.bur.BUR_NR_SP_TRUD);
}

bool PricingRate::refills(const PricingInput& in) const
{
    // Both the input built from and the new one must allow a refill. The row count guards the
    // places in m_givenRows, the base region's presence decides which values get written and which
    // would linger, and equal limits mean the norm's expense list still fits.
    return m_builtRefillable && refillable(in) && in.rows.size() == m_rowCount &&
           in.baseRegion.has_value() == m_hasBaseRegion && in.limits == m_builtLimits;
}

void PricingRate::refill(const PricingInput& in)
{
    // What the build takes of the region, in its order; the calculation
    // that follows works out again what the last one wrote.
    CcPrices first;
    // Same order as in Build: what fillRegionValues takes of the base region must land on top of
    // the kind у values.
    if (startsWithLetter(in.tip, u'у'))
        setKindURegion(in, *m_smeta, *m_norma, first);
    fillLinePrices(in, m_givenRows, *m_norma, given());
    fillRegionValues(in, *m_smeta, *m_norma, first);
    m_norma->EditSourcePrices(1) = first;
    m_built.prices[0] = std::move(first);
    // Tells the next Price that the values are fresh, so that it does not refill them a second
    // time.
    m_refilled = true;
}

// True for a plain norm, where a new region changes the line prices and what fillRegionValues
// writes. Measures and limits enter at the build alone, so a norm with either is excluded.
bool PricingRate::repricedInPlace(const PricingInput& in)
{
    return !WResurs::IsKodU(in.kod) && !startsWithLetter(in.tip, u'т') && !startsWithLetter(in.tip, u'у') &&
           in.measureMode == 0 && in.limits.empty();
}

bool PricingRate::needsResourcePart(const PricingInput& in, bool firstSetOnly) const
{
    // The first set of price indexes 2 and 3 (priceKind 1 and 2) is the
    // resource part's; enlarged norms and measures read the list too. The
    // second and third sets walk the norm's calculated lines instead, unless
    // its calculation adds lines of its own (a base "4", a norm priced as a
    // resource).
    return in.priceKind == 1 || in.priceKind == 2 || !repricedInPlace(in) ||
           (!firstSetOnly && (in.baseKind == '4' || m_ownLines));
}

// Takes one of three ways: refill an enlarged norm, rebuild, or put prices into a plain norm.
// m_rebuilt says whether the norm and its estimate were replaced, in which case pointers taken
// from the old ones no longer hold. The sets are not worked out here; that waits for Price.
void PricingRate::SetRegion(const PricingInput& in, const PricingLineSource* prices)
{
    m_prices = prices ? *prices : PricingLineSource{};
    if (refills(in)) {
        m_rebuilt = false;
        refill(in);
        return;
    }
    m_rebuilt = !repricedInPlace(in) || in.baseRegion.has_value() != m_hasBaseRegion || in.rows.size() != m_rowCount;
    if (m_rebuilt) {
        build(in);
        return;
    }
    fillLinePrices(in, m_givenRows, *m_norma, given());
    CcPrices first;
    fillRegionValues(in, *m_smeta, *m_norma, first);
    m_norma->EditSourcePrices(1) = first;
}

PricingResult PricingRate::Price(const PricingInput& in, bool firstSetOnly)
{
    // An enlarged norm priced again in the same region takes its values again.
    if (m_calculated && !m_refilled && !repricedInPlace(in)) {
        if (refills(in))
            refill(in);
        else
            build(in);
    }
    m_refilled = false;
    // The norm was built without the resource part, but this call needs it: for instance a
    // FirstOnly build on a base of kind '4' that is now asked for the further sets. m_sets is
    // widened so that later builds reckon with those sets too.
    if (!m_resourcePart && needsResourcePart(in, firstSetOnly)) {
        m_sets = Sets::All;
        build(in);
    }
    m_withoutCalc = false;
    if (firstSetOnly && !m_alwaysCalc && repricedInPlace(in) && (in.priceKind == 1 || in.priceKind == 2)) {
        // The resource part's set reads nothing of the Calc here: the norm is
        // left uncalculated for the region.
        const unsigned char v = PricingCore::ClosingAlgorithm(in.roundingVariant, in.calc.VariantCalc_OkruglCenaResurs);
        CcPrices first;
        // Price kinds 1 and 2 give price index 2 and 3. When the answer is false, the set was not
        // made this way and the full calculation below is done instead.
        if (CcPrices::CalcForEditNBWithoutCalc(*m_norma, 2, v, static_cast<unsigned char>(in.priceKind + 1), false,
                                               first)) {
            m_withoutCalc = true;
            PricingResult out = m_built;
            out.prices[0] = std::move(first);
            return out;
        }
    }
    // An enlarged norm's first set alone, as the closing asks for it (price
    // kind 1, no further set), reads nothing the Calc changes here.
    const bool enlargedWithoutCalc = firstSetOnly && !m_alwaysCalc && m_built.enlarged && in.enlargedFirstSetOnly &&
                                     in.listOrder && in.priceKind == 1 && m_norma->EnlargedFirstSetWithoutCalc();
    if (enlargedWithoutCalc) {
        m_norma->ClearAccrualRecords();
        m_withoutCalc = true;
    } else {
        m_norma->Calc(m_calculated);
    }
    // Set even when Calc was left out, so that a further Price in this region restores an enlarged
    // norm's values.
    m_calculated = true;
    // Ten given lines and eleven after Calc mean that the calculation added one, which the given
    // rows cannot account for. m_ownLines remembers it, so that later builds for the further sets
    // make the list from the start. The rebuilt norm is new and is calculated again, hence false.
    if (!m_resourcePart && !firstSetOnly && m_norma->GetResources().Count() != int(m_givenRows.size())) {
        // Lines of the calculation's own: the sets need the list.
        m_ownLines = true;
        m_sets = Sets::All;
        build(in);
        m_norma->Calc(false);
    }
    CcNorma& norma = *m_norma;
    // A copy, so that m_built keeps the measure and the other results of the build for the next
    // Price.
    PricingResult out = m_built;
    out.builderLabour = enlargedWithoutCalc ? 0.0L : norma.GetPrices2(1).GetValue(8);

    const bool enlarged = out.enlarged;
    const unsigned char v = PricingCore::ClosingAlgorithm(in.roundingVariant, in.calc.VariantCalc_OkruglCenaResurs);
    const bool equipment = enlarged && in.calc.bCalcOborud;
    CcPrices& first = out.prices[0];
    const unsigned char priceIndex = static_cast<unsigned char>(in.priceKind + 1);
    if (!enlarged) {
        first = CcPrices::CalcForEditNB(norma, 2, v, priceIndex, equipment, false);
        if (firstSetOnly)
            return out;
        // Without the list the lines as calculated: their consumptions and
        // level-1 prices are the copies'.
        CcResources* lines = m_resourcePart ? nullptr : &norma.GetResources();
        CcPrices work;
        out.prices[1] = CcPrices::CalcForNorma(norma, v, 3, equipment, work, 1, false, lines);
        // One working set serves both calls; it is emptied in between so that the third set does
        // not start with what the second left.
        work.Clear();
        out.prices[2] = CcPrices::CalcForNorma(norma, v, 2, equipment, work, 1, false, lines);
        return out;
    }
    calcEnlarged(in, *m_smeta, norma, v, equipment, out);
    return out;
}
