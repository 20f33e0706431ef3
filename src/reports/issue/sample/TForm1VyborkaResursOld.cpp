/*
 * Prices the norms of the chosen range with the calculation engine and sums their resources into
 * one CcResCalc, which is then printed as a requirement list. The command turns the dialog's
 * section into OldSampleParams, BuildPotreb walks the range and drops the rows that Taken refuses,
 * and the output form dispatcher prints the result. SetPriceTypes runs before the walk and again
 * after it. The calculation and the objects it is printed with are locals of the command, passed
 * on by address.
 */
#include "reports/issue/sample/TForm1VyborkaResursOld.h"

#include "calculation/PricingCore.h"
#include "calculation/TForm1Pricing.h"
#include "contents/WKnigaIDCodes.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "pricing/CcKonzovka.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "reports/issue/TForm1OutForm.h"
#include "reports/issue/sample/SampleDialogPort.h"
#include "reports/issue/sample/TForm1VyborkaResurs.h"
#include "reports/pricelists/CcSbornik.h"
#include "secondbase/WNormBase.h"

#include <algorithm>

using namespace LocalSmetaCalculation;

namespace {

// Whether a line of the norm enters the list.
bool Taken(const PositionRecords::RV& rv, const OldSampleParams& p)
{
    const QString& code = rv.Kod;
    if (code.trimmed().isEmpty())
        return false;
    if (!WResurs::IsMaterial(code) && !WResurs::IsTrud(code) && !WResurs::IsMashina(code))
        return false;
    // With checkC1 set, a zero or negative price drops the row as well as a missing one stored as
    // 0.
    if (p.checkC1 && !(rv.Cena1 > 0))
        return false;
    // The case of the first Russian letter decides: 0 keeps codes that start with a small letter,
    // 1 those with a capital, and any other value, such as the default 2, keeps both.
    if (p.otkrZakr == 0)
        return WResurs::StartsWithLowerRus(code);
    if (p.otkrZakr == 1)
        return WResurs::StartsWithUpperRus(code);
    return true;
}

} // namespace

void TForm1VyborkaResursOld::SetPriceTypes(CcResCalc& calc)
{
    // A price type is one byte, so the letter goes to the ANSI page first; in UTF-8 a Cyrillic
    // letter takes two bytes and element 0 would be just the first of them.
    const auto letter = [](const char* utf8) { return (unsigned char)(CodePage::toAnsi(QString::fromUtf8(utf8))[0]); };
    // Numbers are right-aligned to six characters and tails filled to five, the widths given to
    // SetWidths below. The padding makes text order follow number order: "   999" sorts before "
    // 1000", while unpadded "999" would sort after "1000". A new interval has to keep these
    // lengths.
    const struct {
        const char *tip, *from, *to, *toTail, *type;
    } ranges[] = {{"З", "     0", "   999", "яяяяя", "Г"}, {"З", "  1000", "  9999", "яяяяя", "Ж"},
                  {"Х", "     0", "999999", "9999я", "И"}, {"М", "   401", "999999", "яяяяя", "М"},
                  {"П", "     1", "999999", "     ", "М"}, {"С", "     0", "999999", "яяяяя", "М"}};
    CcResourcePriceTypes types;
    for (const auto& r : ranges) {
        CcResourcePriceType range;
        range.SetLowerBound(QString::fromUtf8(r.tip), QString::fromUtf8(r.from), QStringLiteral("     "));
        range.SetUpperBound(QString::fromUtf8(r.tip), QString::fromUtf8(r.to), QString::fromUtf8(r.toTail));
        range.SetPriceType(letter(r.type));
        types.Insert(range);
    }
    types.SetWidths(6, 5);
    types.Sort();
    calc.SetResourcePriceTypes(types);
    const char* kinds[] = {"Г", "Ж", "И", "М", "Т"};
    calc.GetDefPriceTypes().Set(0, 0);
    // Kinds count from 1 and the array from 0: kind 1 gets "Г" and kind 5 gets "Т", while kind 0
    // was set to 0 above.
    for (int kind = 1; kind <= 5; ++kind)
        calc.GetDefPriceTypes().Set(kind, letter(kinds[kind - 1]));
}

bool TForm1VyborkaResursOld::BuildPotreb(const OldSampleParams& p, CcResCalc& calc)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const RegionState::sRayon current = PartOf<RegionState>(f).CurRayon;
    if (!state.CommonDll)
        return false;
    WNormBase base(f);
    base.SetInstall(state.Install);
    base.SetRayon(current.RAYON, current.RAYON_X, current.POYAS, QString());
    if (!base.Open())
        return false;
    const WKnigaIDCodes codes(*state.CommonDll, state.Install.TipNB);
    const SbornikState::tSbornik sbornik = PartOf<SbornikState>(f).CurSbornik;
    // One set of lookups is passed to the pricing of every norm, so it has to live as long as the
    // walk.
    PricingLookups lookups;
    // The batch stays open until the function returns, whether the walk finishes, is cancelled or
    // throws.
    CcResCalc::PotrebBatchScope batch(calc);

    const bool walked = zamena::WalkRange(
        base, zamena::RangeFilter(p.choice, codes, sbornik.TIP, sbornik.SBOR), [&](const PositionKey& key) {
            // Declared before the pricing objects, so it is destroyed after them, at the end of
            // each norm and also when the engine throws.
            const TForm1Pricing::KeepReads keep(f);
            TForm1Pricing::Request request;
            request.key = key;
            request.kod = base.GetKodPoz();
            request.priceKind = 0;
            request.names = true;
            PricingInput in = TForm1Pricing(f, &lookups).Gather(request);
            // Rows are dropped before PricingRate sees the input, so a refused row counts neither
            // in the norm's price nor in the list.
            in.rows.erase(
                std::remove_if(in.rows.begin(), in.rows.end(), [&p](const PricingRow& r) { return !Taken(r.rv, p); }),
                in.rows.end());
            PricingRate rate(in);
            rate.Price(in);
            rate.Norma().CalcPotreb(&calc, false);
        });
    if (!walked)
        return false;
    // The first norm's requirement gave the list the estimate's intervals: the
    // list's own stand.
    SetPriceTypes(calc);
    return true;
}

int TForm1VyborkaResursOld::VyborkaResursItem1Click(SampleDialogPort& dialogs)
{
    TForm1& f = m_form;
    std::vector<stSborniki> chosen;
    if (!dialogs.runVyborkaResurs(false, false, chosen))
        return -1;
    const MainWindowState& state = PartOf<MainWindowState>(f);
    const resource_sample::Params read = TForm1VyborkaResurs::ReadParams(f, chosen);
    OldSampleParams p;
    p.choice.range = zamena::RangeOfStored(read.settings.VidDiapason);
    p.choice.flags = read.settings.CheckedSbornikEdNorma;
    p.choice.chosen = chosen;
    p.otkrZakr = read.settings.OtkrZakrResurs;
    p.checkC1 = read.settings.CheckC1;
    WIniFile ini;
    ini.ReadBool(state.IniFileName, TForm1VyborkaResurs::kSection, QStringLiteral("KodGESN"), p.kodGesn);
    ini.ReadBool(state.IniFileName, TForm1VyborkaResurs::kSection, QStringLiteral("ExtendedForm"), p.extended);

    CcResCalc calc;
    SetPriceTypes(calc);
    // The calculation is given the address of this object, so it has to stay alive until the form
    // is printed.
    CcKonzovka ending;
    calc.SetKonzovka(&ending);
    {
        ui::BusyCursor busy;
        if (!BuildPotreb(p, calc))
            return -1;
    }
    CcSmeta smeta;
    // The region is the one thing set on the estimate here; the resources themselves are in calc.
    smeta.GetSmetaInfo().SetRayon(Str::CStr(PartOf<RegionState>(f).CurRayon.RAYON));
    CcSbornik tree;
    OutFormInput input;
    input.priceList = &tree;
    input.smeta = &smeta;
    input.resCalc = &calc;
    return TForm1OutForm(f).MakeOutForm(input,
                                        p.extended ? QStringLiteral("PotrebResursEh") : QStringLiteral("PotrebResurs"))
               ? 1
               : 0;
}
