#pragma once
// The collection print model: the tree of one collection to be printed. The
// collection owns its flat list of contents nodes and tables, a table its
// general-part lines and norms; a norm holds its resource lines by value and
// its prices by region. Every element is destroyed once, by its owner.

#include "core/CStr.h"
#include "pricing/CtSmetaInfo.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace PrintSbor {

// A failure of the model; its text is the message the caller shows.
class ModelError : public std::runtime_error {
public:
    explicit ModelError(const Str::CStr& text);
    Str::CStr Text() const;
};

class CBaseElement;
class CSbornik;
class CTable;
class CNorma;

// Creates an element by selector: 0 contents node, 1 table, 2 general-part
// line, 3 norm, 4 resource line; the others are refused with ModelError.
// (The enlarged-rate and machine-price elements, 5, 7 and 8, belong to
// their own models and are refused here.)
CBaseElement* CreateElement(signed char selector);

class CBaseElement {
public:
    CBaseElement() = default;
    explicit CBaseElement(unsigned char type) : Type(type) {}
    CBaseElement(const CBaseElement&) = delete;
    CBaseElement& operator=(const CBaseElement&) = delete;
    virtual ~CBaseElement() = default;

    virtual void SetParent(CBaseElement* parent) { Parent = parent; }
    virtual CBaseElement* GetParent() { return Parent; }
    virtual const CBaseElement* GetParent() const { return Parent; }
    unsigned char GetType() const { return Type; }

private:
    unsigned char Type = 9;
    CBaseElement* Parent = nullptr;
};

using VElementSbor = std::vector<CBaseElement*>;

// One chosen region: its name and its code KOD_RAYON.
struct SRayonInfo {
    Str::CStr Name;
    Str::CStr Kod;
};
// Key: the 0-based position of the region among those chosen for the print.
using MapRayonsName = std::map<int, SRayonInfo>;

class CBaseSbornik : public CBaseElement {
public:
    CBaseSbornik() = default;
    ~CBaseSbornik() override;

    virtual int GetRayonCount() const { return int(Rayons.size()); }
    virtual unsigned char GetTypeSbornik() const { return TypeSbornik; }
    virtual MapRayonsName& GetRayons() { return Rayons; }
    virtual MapRayonsName GetRayonsCopy() const { return Rayons; }
    virtual VElementSbor& GetElements() { return Elements; }
    // The same pointers in a new vector; the elements stay the collection's.
    virtual VElementSbor GetElementsCopy() const { return Elements; }
    virtual CBaseElement* AddOglav(unsigned char typeOglav);
    // Takes an element made elsewhere; a null element is ignored.
    virtual void AddElement(CBaseElement* element);
    virtual LocalSmetaCalculation::CtSmetaInfo& GetSmetaInfo() { return SmetaInfo; }
    virtual LocalSmetaCalculation::CtSmetaInfo GetSmetaInfoCopy() const { return SmetaInfo; }
    // 0 ordinary, 1 equipment mounting, 2 commissioning.
    void SetTypeSbornik(unsigned char type) { TypeSbornik = type; }

private:
    unsigned char TypeSbornik = 0;
    MapRayonsName Rayons;
    LocalSmetaCalculation::CtSmetaInfo SmetaInfo;
    VElementSbor Elements;
};

// A collection of unit rates.
class CSbornik : public CBaseSbornik {
public:
    virtual CTable* AddTable();
};

class CSbornikElement : public CBaseElement {
public:
    using CBaseElement::CBaseElement;

    virtual Str::CStr GetName() const { return Name; }
    virtual CSbornik* GetSbornik();
    virtual const CSbornik* GetSbornik() const;
    virtual void SetName(const Str::CStr& name) { Name = name; }
    // A new page before the element.
    virtual void SetFlag(unsigned char flag) { Flag = flag; }
    virtual unsigned char GetFlag() const { return Flag; }
    // Empty lines before the element.
    virtual void SetNumber(int number) { Number = number; }
    virtual int GetNumber() const { return Number; }

private:
    Str::CStr Name;
    unsigned char Flag = 0;
    int Number = 0;
};

// A contents node; its kind letter is the first letter of the row's VID.
class COglav : public CSbornikElement {
public:
    COglav() : CSbornikElement(0) {}
    // Refuses 1, 3 and 9 with "Неверно задано оглавление".
    void SetTypeOglav(unsigned char type);
    unsigned char GetTypeOglav() const { return TypeOglav; }

private:
    unsigned char TypeOglav = 0;
};

class CBaseTableElement : public CBaseElement {
public:
    using CBaseElement::CBaseElement;

    virtual void SetTable(CTable* table);
    virtual CTable* GetTable();
    virtual const CTable* GetTable() const;
    virtual Str::CStr GetName() const { return Name; }
    virtual void SetName(const Str::CStr& name) { Name = name; }

private:
    Str::CStr Name;
};

using VTableElements = std::vector<CBaseTableElement*>;

class CGeneralPartName : public CBaseTableElement {
public:
    CGeneralPartName() : CBaseTableElement(2) {}
};

class CBasePriceElement : public CBaseTableElement {
public:
    using CBaseTableElement::CBaseTableElement;

    virtual void SetKod(const Str::CStr& kod) { Kod = kod; }
    virtual Str::CStr GetKod() const { return Kod; }

    Str::CStr Kod;
};

class CBaseResource : public CBasePriceElement {
public:
    CBaseResource() : CBasePriceElement(4) {}
    CBaseResource(const CBaseResource& other);
    CBaseResource& operator=(const CBaseResource& other);

    virtual int GetRegionPriceCount() const = 0;

    void SetEdIzm(const Str::CStr& unit) { EdIzm = unit; }
    Str::CStr GetEdIzm() const { return EdIzm; }
    // 0 other, 1 machines, 2 materials, 3 labour.
    void SetResKind(unsigned char kind) { ResKind = kind; }
    unsigned char GetResKind() const { return ResKind; }
    void SetRashod(const Str::CStr& rashod) { Rashod = rashod; }
    Str::CStr GetRashod() const { return Rashod; }
    void SetNorma(CNorma* norma) { Norma = norma; }
    CNorma* GetNorma() const { return Norma; }

private:
    Str::CStr EdIzm;
    unsigned char ResKind = 0;
    Str::CStr Rashod;
    CNorma* Norma = nullptr;
};

struct CPriceResource {};
using CPriceResources = std::map<int, CPriceResource>;

class CResource : public CBaseResource {
public:
    CResource() = default;
    CResource(const Str::CStr& kod) { Kod = kod; }

    int GetRegionPriceCount() const override { return int(Prices.size()); }
    // The codes in the byte order of their 1251 text.
    bool operator<(const CResource& other) const { return Kod < other.Kod; }

    CPriceResources Prices;
};

using VResources = std::vector<CResource>;

// The keys of a norm's prices of one region.
enum class EPriceType : unsigned char {
    PrPZ = 0,        // direct costs
    PrZPR = 1,       // workers' wages
    PrEMVsego = 2,   // machine operation in all
    PrEMVTCHZPM = 3, // of it machinists' wages
    PrNeuchtMat = 4, // materials
    PrZtr = 5,       // labour of workers, man-hours
    PrZtm = 6,       // labour of machinists, man-hours
};
using CPrice = std::map<EPriceType, long double>;
using CRayonPrice = std::map<int, CPrice>;

class CNorma : public CBasePriceElement {
public:
    CNorma() : CBasePriceElement(3) {}

    virtual CResource* AddResource();
    virtual Str::CStr GetRayonName(int regionIndex) const;
    virtual Str::CStr GetRayonKod(int regionIndex) const;

    VResources& GetResources() { return Resources; }
    const VResources& GetResources() const { return Resources; }
    CRayonPrice& GetPrices() { return Prices; }
    const CRayonPrice& GetPrices() const { return Prices; }
    // "Out Of Range" for a region the norm has no prices of.
    CPrice& GetRegionPrices(int regionIndex);
    CPrice GetRegionPricesCopy(int regionIndex) const;
    void SetRegionPrices(int regionIndex, const CPrice& prices) { Prices[regionIndex] = prices; }
    void SetMassa(const Str::CStr& massa) { Massa = massa; }
    Str::CStr GetMassa() const { return Massa; }
    bool HasMassa() const { return !Massa.isEmpty(); }

private:
    const SRayonInfo& Rayon(int regionIndex) const;

    VResources Resources;
    CRayonPrice Prices;
    Str::CStr Massa;
};

class CTable : public CSbornikElement {
public:
    CTable() : CSbornikElement(1) {}
    ~CTable() override;

    virtual CNorma* AddNorma();

    void SetKod(const Str::CStr& kod) { Kod = kod; }
    Str::CStr GetKod() const { return Kod; }
    void SetIzmeritel(const Str::CStr& izmeritel) { Izmeritel = izmeritel; }
    Str::CStr GetIzmeritel() const { return Izmeritel; }
    CGeneralPartName* AddGeneralPartName();
    VTableElements& GetElements() { return Elements; }
    const VTableElements& GetElements() const { return Elements; }

private:
    Str::CStr Kod;
    Str::CStr Izmeritel;
    VTableElements Elements;
};

} // namespace PrintSbor
