/*
 * Appends elements to the machine collection and answers lookups by region index, raising
 * ModelError for an absent index so that the form cannot print a blank in its place.
 */
#include "reports/enlarged/machines/SbornikMech.h"

namespace PrintSbor {

CPriceMach CMachine::GetRegionPricesCopy(int regionIndex) const
{
    const auto it = Prices.find(regionIndex);
    if (it == Prices.end())
        throw ModelError("Цены по району " + QString::number(regionIndex) + " отсутствуют");
    return it->second;
}

CGeneralPartName* CSbornikMech::AddGeneralPartName()
{
    // The collection owns the new element through its list; the returned pointer is for filling it
    // in and must not be deleted by the caller.
    auto* line = new CGeneralPartName;
    line->SetParent(this);
    AddElement(line);
    return line;
}

CMachine* CSbornikMech::AddMachine()
{
    auto* machine = new CMachine;
    machine->SetParent(this);
    AddElement(machine);
    return machine;
}

Str::CStr CSbornikMech::GetRayonKod(int regionIndex) const
{
    const MapRayonsName rayons = GetRayonsCopy();
    const auto it = rayons.find(regionIndex);
    if (it == rayons.end())
        throw ModelError("В списке с районами нет района с номером " + QString::number(regionIndex));
    return it->second.Kod;
}

} // namespace PrintSbor
