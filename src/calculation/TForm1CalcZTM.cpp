/*
 * Turns the resource rows of a rate into exchange records, lets the CcSmeta engine work them
 * through and reads the labour consumption back out of the same records. The rows come from a grid
 * on screen or from the resource part read for a key; a caller that has records already skips the
 * building step. The labour figures of a norm also need a full pricing run, which supplies its C2
 * and C3. The last two methods hand questions on to the pricing and the equipment check.
 */
#include "calculation/TForm1CalcZTM.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "calculation/TForm1CalcTexts.h"
#include "calculation/TForm1Oborud.h"
#include "calculation/TForm1Pricing.h"
#include "core/CcExc.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "pricing/CcSmeta.h"
#include "pricing/ClResExchange.h"

using namespace LocalSmetaCalculation;

// Rows without a code are left out, so the result may be shorter than the input: find a record by
// its code, not by its row's index.
ClResExchanges TForm1CalcZTM::MakeNormaFromRows(const std::vector<Row>& rows, const QString& kod,
                                                const Options& options)
{
    ClResExchanges records;
    for (const Row& r : rows) {
        if (r.kod.isEmpty())
            continue;
        // Trimmed: the engine rewrites the labour record of exactly its code,
        // and a grid's code may carry trailing blanks.
        records.Add(Str::CStr(r.kod.trimmed()), r.split, 0, Str::CStr(r.rashod), Str::CStr(r.cena1), Str::CStr(r.cena2),
                    Str::CStr(WString::FloatToStr(r.trud4)));
    }
    Calculate(records, kod, options);
    return records;
}

// Works in place: the engine's results replace values in the caller's records. The options have to
// be set before the last call, which does the calculation. With no records the engine is not
// started.
void TForm1CalcZTM::Calculate(ClResExchanges& records, const QString& kod, const Options& options)
{
    if (records.empty())
        return;
    CcSmeta smeta;
    // The one X40 option fills two of the engine's parameters, so from here they cannot differ.
    smeta.SetNBCalcOptions(options.baseKind, options.x40, options.x40, options.varMontagMaterial);
    smeta.SetDefPriceTypes(options.defPriceTypes);
    smeta.SetResourcePriceTypes(options.priceTypes);
    smeta.MakeNormaFromExchanges(records, Str::CStr(kod));
}

// The consumption text of the first record with exactly this code, blanks around it aside; a null
// string when there is none.
QString TForm1CalcZTM::LabourOf(const ClResExchanges& records)
{
    for (const ClResExchange& r : records)
        if (QString(r.GetKod()).trimmed() == u"З1000-0001")
            return r.GetRashod();
    return {};
}

QString TForm1CalcZTM::CalcZTM(const std::vector<Row>& rows, const QString& kod, const Options& options)
{
    return LabourOf(MakeNormaFromRows(rows, kod, options));
}

QString TForm1CalcZTM::CalcZTMOfExchanges(ClResExchanges& records, const QString& kod, const Options& options)
{
    Calculate(records, kod, options);
    return LabourOf(records);
}

// Grid row 0 is passed over, and columns 0, 2, 4 and 5 give the code, the consumption and the two
// prices. A row too short for a column counts as having an empty cell there.
QString TForm1CalcZTM::CalcZTMFromResursGrid(const std::vector<std::vector<QString>>& grid, const QString& kod) const
{
    const PositionState& position = PartOf<PositionState>(m_form);
    if (position.ResursRows.empty())
        return {};
    auto cell = [](const std::vector<QString>& row, size_t column) {
        return column < row.size() ? row[column] : QString();
    };
    std::vector<Row> rows;
    for (size_t i = 1; i < grid.size(); ++i) {
        Row r;
        r.kod = cell(grid[i], 0);
        if (r.kod.isEmpty())
            continue;
        r.split = SplitOfKod(r.kod);
        r.rashod = cell(grid[i], 2);
        r.cena1 = cell(grid[i], 4);
        r.cena2 = cell(grid[i], 5);
        // The grid does not carry this value, so it comes from the position's rows, one index
        // lower: grid row 3 takes ResursRows[2]. The index counts skipped rows too, which keeps
        // the two in step; grid rows past the end get 0.
        r.trud4 = i - 1 < position.ResursRows.size() ? position.ResursRows[i - 1].TRUD_4 : 0;
        rows.push_back(r);
    }
    return CalcZTM(rows, kod, BaseOptions());
}

CcKodSplit TForm1CalcZTM::SplitOfKod(const QString& kod) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString& type = state.Install.TipNB;
    const char letter = type.isEmpty() ? 0 : type.at(0).toLatin1();
    ClGetKod::Parts parts;
    if (state.CommonDll)
        ClGetKod(*state.CommonDll, type)
            .GetKod(kod.trimmed(), letter, true, WNormBaseInfo::IsBase4(type), false, parts);
    // Pads with blanks after decoding, so the width counts characters: a two-character sbor gets
    // four more. A longer part is not cut. Without the common library the parts stay empty and
    // become blanks throughout.
    auto part = [](const QByteArray& oem, int width) {
        return Str::CStr(CodePage::fromOem(oem).leftJustified(width, u' '));
    };
    return CcKodSplit(Str::CStr(CodePage::fromOem(parts.tip)), part(parts.sbor, 6), part(parts.tabl, 5),
                      part(parts.poz, 5));
}

// The two flags belong to the open base and are read from its nb.ini on each call; the price types
// come from the shared calculation state. A base without a type gives kind 0.
TForm1CalcZTM::Options TForm1CalcZTM::BaseOptions() const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const CalcState& calc = PartOf<CalcState>(m_form);
    Options o;
    o.baseKind = state.Install.TipNB.isEmpty() ? 0 : state.Install.TipNB.at(0).toLatin1();
    const QString ini = state.Base.BaseFile(u"nb.ini").str();
    WIniFile().ReadBool(ini, QStringLiteral("Calculation"), QStringLiteral("X40"), o.x40);
    WIniFile().ReadBool(ini, QStringLiteral("Calculation"), QStringLiteral("VarMontagMaterial"), o.varMontagMaterial);
    o.defPriceTypes = calc.DefPriceTypes;
    o.priceTypes = calc.ResourcePriceTypes;
    return o;
}

// Takes the splitting and the price formatting as callables, so it needs no form of its own. Being
// a template with its body here, it can be instantiated from this file only.
template <class Split, class Price>
std::vector<TForm1CalcZTM::Row> TForm1CalcZTM::RowsOf(const std::vector<PositionRecords::RV>& rvs, Split&& split,
                                                      Price&& price)
{
    std::vector<Row> rows;
    for (const PositionRecords::RV& rv : rvs) {
        if (rv.Kod.trimmed().isEmpty())
            continue;
        Row r;
        r.kod = rv.Kod.trimmed();
        r.split = split(r.kod);
        r.rashod = rv.RashodText;
        r.cena1 = price(rv.Cena1);
        r.cena2 = price(rv.Cena2);
        r.trud4 = rv.TRUD_4;
        rows.push_back(r);
    }
    return rows;
}

bool TForm1CalcZTM::CalcTrudNormy(const PositionKey& key, NormaPricing::TrudNormy& out)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& position = PartOf<PositionState>(f);
    CalcState& calc = PartOf<CalcState>(f);
    // Cleared first, so a return of false leaves no figures of an earlier norm behind.
    out = {};
    TForm1ResursParty(f).ReadResursParty(key, false, true, false);
    if (position.ResursRows2.empty())
        return false;
    const QString kod = TForm1KodNormativa(f).MakeKodNormativa(key);
    const std::vector<Row> rows = RowsOf(
        position.ResursRows2, [this](const QString& code) { return SplitOfKod(code); },
        [](long double value) { return WString::FloatToStr(value); });
    const Options options = BaseOptions();
    // Stays set in the shared state after the return, and is in place before the pricing below.
    calc.X40 = options.x40;
    for (const ClResExchange& r : MakeNormaFromRows(rows, kod, options)) {
        const QString code = QString(r.GetKod()).trimmed();
        // Labour codes are told by their first letter, and the machinists' code is summed apart.
        // With 1.5 and 2 under two other such codes and 0.4 under З1000-0001, trud gets 3.5 and
        // trudMash 0.4.
        if (!code.startsWith(u'З') && !code.startsWith(u'з'))
            continue;
        const long double value = WString::StrToFloat(QString(r.GetRashod()));
        (code == u"З1000-0001" ? out.trudMash : out.trud) += value;
    }

    const TCommonDLL& dll = *state.CommonDll;
    const PositionKey at(key.tip, dll.SetDlina(key.sbor, 3), dll.SetDlina(key.tabl, 3), dll.SetDlina(key.poz, 3));
    TForm1Normativ(f).ReadNormativ(at, true);
    TForm1Pricing::Request request;
    request.key = at;
    request.kod = kod;
    const PricingResult r = TForm1Pricing(f).CalcNormaCost(request);
    using T = TForm1CalcTexts;
    // The zero total and the false flag matter only to C1 and the total of an enlarged norm, which
    // are not used here. Going through the texts gives the prices as rounded for display:
    // 12.345678 becomes 12.35 at 2 digits and stays whole at 8.
    const T::Texts t = T::MakeCalcResultTexts(r.prices[0], kod, 0, false, WNormBaseInfo::IsMtsn(state.Install.TipNB),
                                              T::GetUkrupRoundDigits(calc.CalcParams.CalcUkrupWithHiPrecisionRound));
    out.c2 = WString::StrToFloat(t[T::C2]);
    out.c3 = WString::StrToFloat(t[T::C3]);
    return true;
}

// Two kinds of nothing are kept apart: an empty string means the pricing ran but gave no measure,
// nullopt that it threw a CcExc, which has already been shown to the user. Other exceptions pass
// through to the caller.
std::optional<QString> TForm1NormaPricing::OtherResursPercent(const PositionKey& key, const QString& kod, int mode,
                                                              const QStringList& codes)
{
    TForm1Pricing::Request request;
    request.key = key;
    request.kod = kod;
    request.measureMode = mode;
    request.measureCodes = codes;
    try {
        return TForm1Pricing(m_form).CalcNormaCost(request).measure.value_or(QString());
    } catch (const CcExc& e) {
        showCcExc(e, QString());
        return std::nullopt;
    }
}

bool TForm1NormaPricing::IsOborudResurs(const PositionKey& norm, const PositionKey& resurs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    return TForm1Oborud::IsOborudResurs(state.OborudTable1.get(), norm, resurs);
}
