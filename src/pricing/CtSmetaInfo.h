#pragma once
// CtSmetaInfo: the title-page record of an estimate (site, object and estimate
// codes and names, basis, price period and date, parties, contract,
// signatories, program version, contact line, region of the prices), read by
// the report forms field by field.

#include "core/CStr.h"
#include "core/CtValues.h"

namespace LocalSmetaCalculation {

class CtAttributeInfo {
public:
    Str::CStr Name;
    Str::CStr Value;

    bool operator==(const CtAttributeInfo&) const = default;
};

class CtSmetaInfo {
public:
    // An empty record: no attributes, empty texts, zero numbers and flag.
    CtSmetaInfo() = default;
    void Clear() { *this = CtSmetaInfo(); }

    CtValues<Str::CStr, CtAttributeInfo>& GetAttributes() { return Attributes; }
    const CtValues<Str::CStr, CtAttributeInfo>& GetAttributes() const { return Attributes; }

    void SetVersion(const Str::CStr& version) { Version = version; }
    void SetContact(const Str::CStr& contact) { Contact = contact; }
    void SetRayon(const Str::CStr& rayon) { Rayon = rayon; }
    void SetPricePeriod(int period) { PricePeriod = period; }
    void SetPriceYear(int year) { PriceYear = year; }

    Str::CStr GetVersion() const { return Version; }
    Str::CStr GetStroykaKod() const { return StroykaKod; }
    Str::CStr GetObjectKod() const { return ObjectKod; }
    Str::CStr GetSmetaNumber() const { return SmetaNumber; }
    Str::CStr GetStroykaNaim() const { return StroykaNaim; }
    Str::CStr GetObjectNaim() const { return ObjectNaim; }
    Str::CStr GetSmetaNaim() const { return SmetaNaim; }
    Str::CStr GetOsnovanie() const { return Osnovanie; }
    Str::CStr GetSostavlena() const { return Sostavlena; }
    Str::CStr GetSostavil() const { return Sostavil; }
    Str::CStr GetProveril() const { return Proveril; }
    Str::CStr GetRabotuSdal() const { return RabotuSdal; }
    Str::CStr GetRabotuPrinyal() const { return RabotuPrinyal; }
    Str::CStr GetZakazchik() const { return Zakazchik; }
    Str::CStr GetPodryadchik() const { return Podryadchik; }
    Str::CStr GetGlavInzh() const { return GlavInzh; }
    Str::CStr GetGlavInzhProekta() const { return GlavInzhProekta; }
    Str::CStr GetDogovorNumber() const { return DogovorNumber; }
    Str::CStr GetDogovorDate() const { return DogovorDate; }
    Str::CStr GetContact() const { return Contact; }
    Str::CStr GetRayon() const { return Rayon; }
    int GetPricePeriod() const { return PricePeriod; }
    int GetPriceYear() const { return PriceYear; }
    int GetPriceDateMonth() const { return PriceDateMonth; }
    int GetPriceDateYear() const { return PriceDateYear; }

    // Year 0 means base prices whatever the period holds.
    bool IsBasePrices() const { return PriceYear == 0; }
    // The prices the estimate is made in, as the title line ends after "Составлен в ":
    // "базисных ценах.", "ценах 03.2001 г." (months 1 to 12) or
    // "ценах 2-го квартала 2001 г." (13 to 16, the quarters 1 to 4).
    Str::CStr PricesText() const;
    // "уровне цен по состоянию на 05.2024", or empty unless month and year are above 0.
    Str::CStr PriceDateText() const;

    bool operator==(const CtSmetaInfo& other) const;

    CtValues<Str::CStr, CtAttributeInfo> Attributes;
    Str::CStr Version;
    Str::CStr StroykaKod;
    Str::CStr ObjectKod;
    Str::CStr SmetaNumber;
    Str::CStr StroykaNaim;
    Str::CStr ObjectNaim;
    Str::CStr SmetaNaim;
    Str::CStr Osnovanie;
    int PricePeriod = 0;
    int PriceYear = 0;
    int PriceDateMonth = 0;
    int PriceDateYear = 0;
    Str::CStr Sostavlena;
    Str::CStr Sostavil;
    Str::CStr Proveril;
    Str::CStr RabotuSdal;
    Str::CStr RabotuPrinyal;
    Str::CStr Zakazchik;
    Str::CStr Podryadchik;
    Str::CStr GlavInzh;
    Str::CStr GlavInzhProekta;
    Str::CStr Text1;
    Str::CStr Text2;
    Str::CStr DogovorNumber;
    Str::CStr DogovorDate;
    Str::CStr Contact;
    Str::CStr Text3;
    Str::CStr Text4;
    Str::CStr Text5;
    Str::CStr Text6;
    unsigned char Flag = 0;
    Str::CStr Rayon;
};

} // namespace LocalSmetaCalculation
