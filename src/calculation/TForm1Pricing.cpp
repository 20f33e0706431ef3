#include "calculation/TForm1Pricing.h"

#include "attributes/TLimitZatrat.h"
#include "attributes/TTechPokazatel.h"
#include "calculation/TForm1CalcTexts.h"
#include "calculation/TForm1Oborud.h"
#include "copypaste/TForm1PositionLookups.h"
#include "core/ClGetKod.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/base/CodePage.h"
#include "positions/TForm1Normativ.h"
#include "positions/TForm1ResursParty.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1NrSpRayon.h"
#include "regions/model/TForm1Rayon.h"

namespace {

char baseLetter(const QString& type)
{
    return type.isEmpty() ? 0 : type.at(0).toLatin1();
}

CcKodSplit splitOfParts(const ClGetKod::Parts& p)
{
    auto part = [](const QByteArray& oem, int width) {
        return Str::CStr(CodePage::fromOem(oem).leftJustified(width, u' '));
    };
    return CcKodSplit(Str::CStr(CodePage::fromOem(p.tip)), part(p.sbor, 6), part(p.tabl, 5), part(p.poz, 5));
}

// The read of the position, its rows and its record as the window held them.
struct HeldReads {
    PositionState::stNormativ normativ;
    std::array<long double, 10> values{};
    std::vector<PositionState::RV> rows;
    QString massNetto, massBrutto, trud2;
};

HeldReads hold(const TForm1& f)
{
    return {f.Normativ, f.CurValues, f.ResursRows2, f.MassNetto, f.MassBrutto, f.Trud2Text};
}

void putBack(TForm1& f, const HeldReads& h)
{
    f.Normativ = h.normativ;
    f.CurValues = h.values;
    f.ResursRows2 = h.rows;
    f.MassNetto = h.massNetto;
    f.MassBrutto = h.massBrutto;
    f.Trud2Text = h.trud2;
}

} // namespace

TForm1Pricing::KeepReads::KeepReads(TForm1& form)
    : m_form(form), m_normativ(form.Normativ), m_values(form.CurValues), m_rows(form.ResursRows2),
      m_massNetto(form.MassNetto), m_massBrutto(form.MassBrutto), m_trud2(form.Trud2Text)
{
}

TForm1Pricing::KeepReads::~KeepReads()
{
    putBack(m_form, {m_normativ, m_values, m_rows, m_massNetto, m_massBrutto, m_trud2});
}

CcKodSplit TForm1Pricing::splitOfKod(const QString& kod) const
{
    const auto parse = [&] {
        ClGetKod::Parts parts;
        const QString& type = m_form.Install.TipNB;
        if (m_form.CommonDll)
            ClGetKod(*m_form.CommonDll, type)
                .GetKod(kod.trimmed(), baseLetter(type), false, WNormBaseInfo::IsBase4(type), false, parts);
        return splitOfParts(parts);
    };
    return m_lookups && m_form.CommonDll ? m_lookups->Split(kod, parse) : parse();
}

CcKodSplit TForm1Pricing::splitOfKey(const PositionKey& key) const
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    ClGetKod::Parts parts;
    const QString& type = m_form.Install.TipNB;
    if (m_form.CommonDll)
        ClGetKod(*m_form.CommonDll, type)
            .UnpackKod({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, baseLetter(type), parts);
    if (parts.tip.isEmpty())
        parts.tip = tip;
    return splitOfParts(parts);
}

QString TForm1Pricing::oprOfRow(const TForm1KodNormativa& codes, const PositionState::RV& row) const
{
    const PositionKey key(row.TIP, row.SBOR, row.TABL, row.POZ);
    const auto read = [&] { return codes.GetOprPosition(key); };
    return m_lookups ? m_lookups->Opr(key.Stored(), read) : read();
}

PricingRegionValues TForm1Pricing::readRegion(const Request& request)
{
    const auto& [tip, sbor, tabl, poz, rost] = request.key;
    TForm1& f = m_form;
    m_rowOprs.clear();
    if (request.readResurs)
        TForm1ResursParty(f).ReadResursPartyPricing(request.key, &m_rowOprs);
    TForm1Normativ(f).ReadNormativ({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, true);
    PricingRegionValues r;
    for (int i = 0; i < 5; ++i)
        r.c[size_t(i)] = f.CurValues[size_t(i)] < 0 ? 0 : f.CurValues[size_t(i)];
    r.ed = f.Normativ.EdRaszenka;
    r.special = TForm1CalcTexts::GetSpecialResursValues(f.ResursRows2);
    r.baseType = baseLetter(f.Install.TipNB);
    return r;
}

PricingInput TForm1Pricing::Gather(const Request& request)
{
    TForm1& f = m_form;
    const QString& type = f.Install.TipNB;
    PricingInput in;
    in.baseKind = baseLetter(type);
    in.flag1 = f.Install.Reserved;
    in.calc = f.CalcParams;
    in.bur = f.BurParams;
    in.x40 = f.X40;
    in.defPriceTypes = f.DefPriceTypes;
    in.priceTypes = f.ResourcePriceTypes;
    in.opreds = f.OpredsTabl;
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
    in.roundingVariant = f.CalcParams.VariantCalc_OkruglCenaResurs;
    in.storedOverheads = request.storedOverheads;
    in.overheads = request.overheads;
    in.measureMode = request.measureMode;
    in.measureCodes = request.measureCodes;
    in.text7 = request.text7;

    const TForm1KodNormativa codes(f);
    in.opr = codes.GetOprPosition(request.key);

    const HeldReads before = hold(f);
    try {
        TForm1::sRayon base;
        if (TForm1Rayon(f).IsRayonBaseSet() && TForm1Rayon(f).GetBaseRayon(f.CurRayon.RAYON, base)) {
            {
                prices::CurRayonScope scope(f, base);
                in.baseRegion = readRegion(request);
            }
            const std::vector<PositionState::RV> baseRows = f.ResursRows2;
            in.current = readRegion(request);
            in.rows.reserve(f.ResursRows2.size());
            for (size_t i = 0; i < f.ResursRows2.size(); ++i) {
                PricingRow row;
                row.rv = f.ResursRows2[i];
                if (i < baseRows.size()) {
                    row.baseCena1 = baseRows[i].Cena1;
                    row.baseCena2 = baseRows[i].Cena2;
                    row.baseTrud4 = baseRows[i].TRUD_4;
                }
                in.rows.push_back(row);
            }
        } else {
            in.current = readRegion(request);
            for (const PositionState::RV& rv : f.ResursRows2)
                in.rows.push_back({rv, {}, {}, {}, false, false, 0, 0, 0});
        }
    } catch (...) {
        putBack(f, before);
        throw;
    }
    // The position's own base type, the same in both regions.
    in.current.baseType = baseLetter(TForm1PositionLookups(f).GetTipNb(request.key).trimmed());
    if (in.baseRegion)
        in.baseRegion->baseType = in.current.baseType;
    // A transport position: its overheads and profit in the region priced.
    if (WResurs::IsKodT(CodePage::fromOem(request.key.tip))) {
        TForm1NrSpRayon::Values nrSp;
        long double kMasNB = 1;
        const auto& [tip, sbor, tabl, poz, rost] = request.key;
        if (TForm1NrSpRayon(f).GetNrSpRayon(f.CurRayon, tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz), nrSp,
                                            kMasNB))
            in.nrSp = PricingInput::NrSp{nrSp.vkl, nrSp.nrPrc, nrSp.spPrc};
    }
    const auto& ed = f.Normativ.EdRaszenka;
    in.stored = {in.current.c[1], in.current.c[2], in.current.c[3], in.current.c[4],
                 ed.C5PR_R,       f.CurValues[8],  f.CurValues[9]};

    const bool mtsn = WNormBaseInfo::IsMtsn(type);
    const bool enlarged = WResurs::IsKodU(request.kod);
    for (size_t i = 0; i < in.rows.size(); ++i) {
        PricingRow& row = in.rows[i];
        if (enlarged)
            row.equipment = TForm1Oborud::IsOborudResurs(f.OborudTable1.get(), request.key,
                                                         {row.rv.TIP, row.rv.SBOR, row.rv.TABL, row.rv.POZ});
        row.split = splitOfKod(row.rv.Kod);
        ClGetKod::Parts packed;
        if (mtsn && f.CommonDll && ClGetKod(*f.CommonDll, type).SplitKod(row.rv.Kod, baseLetter(type), false, packed)) {
            long double k2 = 0, k3 = 0, k4 = 0, k5 = 0;
            f.NaklPribylMTSN.GetKoefs(packed.tip, packed.sbor, packed.tabl, packed.poz, k2, k3, k4, k5);
            row.mtsn = {k5, k2, k3, k4};
            row.hasMtsn = true;
        }
        row.opr = i < m_rowOprs.size() && !m_rowOprs[i].isNull() ? m_rowOprs[i] : oprOfRow(codes, row.rv);
        if (WResurs::IsKodN(row.rv.Kod)) {
            bool ok = false;
            const int number = row.rv.Kod.trimmed().mid(1).toInt(&ok);
            const QString code = QStringLiteral("Н") + QString::number(number);
            if (ok && !in.accrualKinds.contains(number))
                in.accrualKinds[number] = f.Nachisl.IsTypeK(code)         ? 'K'
                                          : f.Nachisl.IsTypePercent(code) ? '%'
                                          : f.Nachisl.IsTypeR(code)       ? 'R'
                                                                          : '0';
        }
    }

    if (WNormBaseInfo::IsGesn(type) || WNormBaseInfo::IsMtsn(type))
        TLimitZatrat(f.Base).LoadLimits(request.key, in.limits);
    if (WResurs::IsKodU(request.kod)) {
        try {
            TTechPokazatel(f.Base).LoadPokazateli(request.key, in.indicators);
        } catch (const std::exception&) {
            in.indicatorsRead = false;
        }
    }
    return in;
}

PricingResult TForm1Pricing::CalcNormaCost(const Request& request)
{
    return PricingCore::CalcNormaCost(Gather(request));
}
