/*
 * Builds and destroys the tree of a collection to be printed. The Add methods create an element
 * through CreateElement, link it to its parent and append it to the owner's list, whose destructor
 * deletes it. The parent links serve the way up: a norm finds its region names by going through
 * its table to the collection. Failures are thrown as ModelError.
 */
#include "reports/collections/PrintSborModel.h"

#include <memory>
#include <new>

namespace PrintSbor {

ModelError::ModelError(const Str::CStr& text) : std::runtime_error(text.toStdString()) {}

Str::CStr ModelError::Text() const
{
    // QString::fromStdString reads UTF-8, so what() must hold the message as UTF-8 for Cyrillic
    // text to come back whole.
    return QString::fromStdString(what());
}

// The caller owns the returned pointer, which has no parent yet.
CBaseElement* CreateElement(signed char selector)
{
    CBaseElement* element = nullptr;
    switch (selector) {
    case 0:
        element = new (std::nothrow) COglav;
        break;
    case 1:
        element = new (std::nothrow) CTable;
        break;
    case 2:
        element = new (std::nothrow) CGeneralPartName;
        break;
    case 3:
        element = new (std::nothrow) CNorma;
        break;
    case 4:
        element = new (std::nothrow) CResource;
        break;
    case 6:
        throw ModelError("Ошибочная попытка создать сборник");
    default:
        throw ModelError("Неверный тип элемента сборника");
    }
    // The nothrow form of new gives null when memory for the element runs out, which is turned
    // into the same exception type as a bad selector.
    if (!element)
        throw ModelError("Ошибка при создании элемента сборника");
    return element;
}

namespace {

template <class T> T* Create(signed char selector)
{
    // Holds the element until its type is confirmed. Should selector and T disagree, as in
    // Create<CTable>(3), the throw also frees it.
    std::unique_ptr<CBaseElement> element(CreateElement(selector));
    T* typed = dynamic_cast<T*>(element.get());
    if (!typed)
        throw ModelError("Неверный тип элемента сборника");
    element.release();
    return typed;
}

} // namespace

CBaseSbornik::~CBaseSbornik()
{
    for (CBaseElement* element : Elements)
        delete element;
}

CBaseElement* CBaseSbornik::AddOglav(unsigned char typeOglav)
{
    std::unique_ptr<COglav> oglav(Create<COglav>(0));
    // Can throw, so it runs before the node enters the list: a refused type leaves the collection
    // unchanged and the node is freed.
    oglav->SetTypeOglav(typeOglav);
    oglav->SetParent(this);
    Elements.push_back(oglav.get());
    // Released only after push_back, which may itself throw; from here the list owns the node.
    return oglav.release();
}

// Ownership passes to the collection, so the same pointer must not be added twice or it would be
// deleted twice. The parent is not set here: without SetParent, GetSbornik on the element finds
// nothing.
void CBaseSbornik::AddElement(CBaseElement* element)
{
    if (element)
        Elements.push_back(element);
}

CTable* CSbornik::AddTable()
{
    std::unique_ptr<CTable> table(Create<CTable>(1));
    table->SetParent(this);
    GetElements().push_back(table.get());
    return table.release();
}

CSbornik* CSbornikElement::GetSbornik()
{
    // Null when there is no parent or when the parent is a plain CBaseSbornik.
    return dynamic_cast<CSbornik*>(GetParent());
}

const CSbornik* CSbornikElement::GetSbornik() const
{
    return dynamic_cast<const CSbornik*>(GetParent());
}

void COglav::SetTypeOglav(unsigned char type)
{
    if (type == 1 || type == 3 || type == 9)
        throw ModelError("Неверно задано оглавление");
    TypeOglav = type;
}

void CBaseTableElement::SetTable(CTable* table)
{
    SetParent(table);
}

CTable* CBaseTableElement::GetTable()
{
    return dynamic_cast<CTable*>(GetParent());
}

const CTable* CBaseTableElement::GetTable() const
{
    return dynamic_cast<const CTable*>(GetParent());
}

// Written out because CBaseElement cannot be copied. The copy has no parent, so its GetTable gives
// null, but it still points to the same norm. Growth of a norm's resource vector relies on this to
// keep that link.
CBaseResource::CBaseResource(const CBaseResource& other)
    : CBasePriceElement(other.GetType()), EdIzm(other.EdIzm), ResKind(other.ResKind), Rashod(other.Rashod),
      Norma(other.Norma)
{
    SetName(other.GetName());
    Kod = other.Kod;
}

// The target keeps its own parent and type; the norm link is taken from the source.
CBaseResource& CBaseResource::operator=(const CBaseResource& other)
{
    if (this != &other) {
        SetName(other.GetName());
        Kod = other.Kod;
        EdIzm = other.EdIzm;
        ResKind = other.ResKind;
        Rashod = other.Rashod;
        Norma = other.Norma;
    }
    return *this;
}

CResource* CNorma::AddResource()
{
    Resources.emplace_back();
    Resources.back().SetNorma(this);
    // Points into a vector, so a later AddResource may invalidate it. Fill the line before adding
    // the next one.
    return &Resources.back();
}

const SRayonInfo& CNorma::Rayon(int regionIndex) const
{
    const CTable* table = GetTable();
    if (!table)
        throw ModelError("Норма не связана с таблицей");
    const CSbornik* sbornik = table->GetSbornik();
    if (!sbornik)
        throw ModelError("Таблица не связана со сборником");
    // The const_cast is needed because GetRayons is not const. GetRayonsCopy would not do: the
    // returned reference would point into a temporary map.
    const MapRayonsName& rayons = const_cast<CSbornik*>(sbornik)->GetRayons();
    // Indexes start at 0, so with two regions numbered 0 and 1, asking for 2 throws.
    const auto it = rayons.find(regionIndex);
    if (it == rayons.end())
        throw ModelError(Str::CStr("В списке с районами нет района с номером ") + QString::number(regionIndex));
    return it->second;
}

Str::CStr CNorma::GetRayonName(int regionIndex) const
{
    return Rayon(regionIndex).Name;
}

Str::CStr CNorma::GetRayonKod(int regionIndex) const
{
    return Rayon(regionIndex).Kod;
}

CPrice& CNorma::GetRegionPrices(int regionIndex)
{
    // Uses find because operator[] would silently add an empty price set for an unknown region.
    // New regions come in through SetRegionPrices.
    const auto it = Prices.find(regionIndex);
    if (it == Prices.end())
        throw ModelError("Out Of Range");
    return it->second;
}

CPrice CNorma::GetRegionPricesCopy(int regionIndex) const
{
    const auto it = Prices.find(regionIndex);
    if (it == Prices.end())
        throw ModelError("Out Of Range");
    return it->second;
}

CTable::~CTable()
{
    for (CBaseTableElement* element : Elements)
        delete element;
}

CNorma* CTable::AddNorma()
{
    std::unique_ptr<CNorma> norma(Create<CNorma>(3));
    norma->SetTable(this);
    // Norms and general-part lines share this list, so it keeps the order in which the two Add
    // methods were called.
    Elements.push_back(norma.get());
    return norma.release();
}

CGeneralPartName* CTable::AddGeneralPartName()
{
    std::unique_ptr<CGeneralPartName> name(Create<CGeneralPartName>(2));
    name->SetTable(this);
    Elements.push_back(name.get());
    return name.release();
}

} // namespace PrintSbor
