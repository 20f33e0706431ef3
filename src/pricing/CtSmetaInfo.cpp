#include "pricing/CtSmetaInfo.h"

namespace LocalSmetaCalculation {

Str::CStr CtSmetaInfo::PricesText() const
{
    if (IsBasePrices())
        return "базисных ценах.";
    Str::CStr period;
    if (PricePeriod >= 1 && PricePeriod <= 12)
        period = Str::IntToStr(PricePeriod, 2) + ".";
    else if (PricePeriod >= 13 && PricePeriod <= 16)
        period = Str::IntToStr(PricePeriod - 12) + "-го квартала ";
    return "ценах " + period + Str::IntToStr(PriceYear) + " г.";
}

Str::CStr CtSmetaInfo::PriceDateText() const
{
    if (PriceDateMonth <= 0 || PriceDateYear <= 0)
        return {};
    return "уровне цен по состоянию на " + Str::IntToStr(PriceDateMonth, 2) + "." + Str::IntToStr(PriceDateYear);
}

bool CtSmetaInfo::operator==(const CtSmetaInfo& other) const
{
    const auto sameAttributes = [](const CtValues<Str::CStr, CtAttributeInfo>& a,
                                   const CtValues<Str::CStr, CtAttributeInfo>& b) { return a.items() == b.items(); };
    return sameAttributes(Attributes, other.Attributes) && Version == other.Version && StroykaKod == other.StroykaKod &&
           ObjectKod == other.ObjectKod && SmetaNumber == other.SmetaNumber && StroykaNaim == other.StroykaNaim &&
           ObjectNaim == other.ObjectNaim && SmetaNaim == other.SmetaNaim && Osnovanie == other.Osnovanie &&
           PricePeriod == other.PricePeriod && PriceYear == other.PriceYear && PriceDateMonth == other.PriceDateMonth &&
           PriceDateYear == other.PriceDateYear && Sostavlena == other.Sostavlena && Sostavil == other.Sostavil &&
           Proveril == other.Proveril && RabotuSdal == other.RabotuSdal && RabotuPrinyal == other.RabotuPrinyal &&
           Zakazchik == other.Zakazchik && Podryadchik == other.Podryadchik && GlavInzh == other.GlavInzh &&
           GlavInzhProekta == other.GlavInzhProekta && Text1 == other.Text1 && Text2 == other.Text2 &&
           DogovorNumber == other.DogovorNumber && DogovorDate == other.DogovorDate && Contact == other.Contact &&
           Text3 == other.Text3 && Text4 == other.Text4 && Text5 == other.Text5 && Text6 == other.Text6 &&
           Flag == other.Flag && Rayon == other.Rayon;
}

} // namespace LocalSmetaCalculation
