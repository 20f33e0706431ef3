/*
 * Reads the regions of the open base from rayon.dbf and answers look-ups about them. The index and
 * base-region methods search RayonList in memory, so LoadRayonList or ReloadRayonList has to fill
 * it first; FindRayon and the full-name methods open the table again on each call. Rows without a
 * code are left out of the lists and matter only when a full name is joined.
 */
#include "regions/model/TForm1Rayon.h"

#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/model/RayonRecord.h"

namespace {

// A null rayonX or poyas means that code is not compared. Both sides are trimmed, so padding does
// not matter.
bool codesMatch(dbf::Table& table, const QString& rayon, const QString* rayonX, const QString* poyas)
{
    if (prices::RayonCode(table) != rayon.trimmed())
        return false;
    if (rayonX && prices::FieldText(table, "RAYON_X").trimmed() != rayonX->trimmed())
        return false;
    return !poyas || prices::FieldText(table, "POYAS").trimmed() == poyas->trimmed();
}

} // namespace

QString TForm1Rayon::RayonFileName() const
{
    return prices::RayonFilePath(PartOf<MainWindowState>(m_form).Install.PathNB);
}

// The old list is dropped before reading, so a file that fails to open leaves it empty and the
// result is 0.
int TForm1Rayon::LoadRayonList()
{
    m_regions.RayonList.clear();
    readRayonList(m_regions.RayonList, 1);
    return int(m_regions.RayonList.size());
}

// Reads into a local list first: if the file cannot be opened, the present RayonList survives. A
// successful reload invalidates pointers obtained from baseRayonOf.
bool TForm1Rayon::ReloadRayonList()
{
    std::vector<RegionState::sRayon> list;
    if (!readRayonList(list, 0))
        return false;
    m_regions.RayonList = std::move(list);
    return true;
}

bool TForm1Rayon::readRayonList(std::vector<RegionState::sRayon>& list, int showError) const
{
    WDbfFile file;
    WDbfFile::TablePtr table;
    if (!file.Open(table, RayonFileName(), showError))
        return false;
    for (table->First(); !table->Eof(); table->Next()) {
        if (prices::RayonCode(*table).isEmpty())
            continue;
        RegionState::sRayon r;
        // SRC_RAYON stays empty in these records, and Naim holds only the first row's part of a
        // name that runs over several rows.
        prices::ReadRayonRecord(*table, r, {.srcRayon = false, .periodW = true});
        list.push_back(r);
    }
    file.Close(table);
    return true;
}

// Returns a separate list and leaves RayonList alone. The optional texts are the reverse of
// readRayonList: SRC_RAYON is filled and PERIOD_W is empty.
std::vector<RegionState::sRayon> TForm1Rayon::GetRayonList() const
{
    std::vector<RegionState::sRayon> list;
    WDbfFile file;
    WDbfFile::TablePtr table;
    if (!file.Open(table, RayonFileName(), 1))
        return list;
    for (table->First(); !table->Eof(); table->Next()) {
        if (prices::RayonCode(*table).isEmpty())
            continue;
        RegionState::sRayon r;
        prices::ReadRayonRecord(*table, r, {.srcRayon = true, .periodW = false});
        list.push_back(r);
    }
    file.Close(table);
    return list;
}

// Two searches: the entry for `code`, then the entry its RAYON_BASE names. If 05 has base 01, the
// result is entry 01; a base of 01 itself is not followed. Codes in the list are trimmed but
// `code` is not, so it must come without padding. The pointer lasts only until the list changes.
const RegionState::sRayon* TForm1Rayon::baseRayonOf(const QString& code) const
{
    const std::vector<RegionState::sRayon>& list = m_regions.RayonList;
    const auto region = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.RAYON == code; });
    if (region == list.end() || region->RAYON_BASE.isEmpty())
        return nullptr;
    const QString base = region->RAYON_BASE;
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.RAYON == base; });
    return found == list.end() ? nullptr : &*found;
}

// Only RAYON is compared. 0 means either the first entry or not found, so the result alone does
// not prove a match.
int TForm1Rayon::GetRayonIndex(const RegionState::sRayon& region) const
{
    const std::vector<RegionState::sRayon>& list = m_regions.RayonList;
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.RAYON == region.RAYON; });
    return found == list.end() ? 0 : int(found - list.begin());
}

// 0 also stands for no base region; GetBaseRayon tells the two apart by returning false.
int TForm1Rayon::GetBaseRayonIndex(const QString& code) const
{
    const RegionState::sRayon* base = baseRayonOf(code);
    return base ? int(base - m_regions.RayonList.data()) : 0;
}

bool TForm1Rayon::GetBaseRayon(const QString& code, RegionState::sRayon& out) const
{
    const RegionState::sRayon* base = baseRayonOf(code);
    if (!base)
        return false;
    out = *base;
    return true;
}

// Looks at the current region's record, not at RayonList, so it works before the list is loaded.
bool TForm1Rayon::IsRayonBaseSet() const
{
    return !m_regions.CurRayon.RAYON_BASE.trimmed().isEmpty();
}

RegionState::sRayon TForm1Rayon::FindRayon(const QString& rayon, const QString& rayonX, const QString& poyas) const
{
    RegionState::sRayon r;
    WDbfFile file;
    WDbfFile::TablePtr table;
    // A blank code is refused because it would equal the blank code of a continuation row.
    if (rayon.trimmed().isEmpty() || !file.Open(table, RayonFileName(), 1))
        return r;
    for (table->First(); !table->Eof(); table->Next()) {
        // The first row with all three codes equal wins. Without a match the caller gets a default
        // record, recognisable by its empty RAYON.
        if (codesMatch(*table, rayon, &rayonX, &poyas)) {
            prices::ReadRayonRecord(*table, r);
            break;
        }
    }
    file.Close(table);
    return r;
}

QString TForm1Rayon::fullName(const QString& rayon, const QString* rayonX, const QString* poyas) const
{
    WDbfFile file;
    WDbfFile::TablePtr table;
    if (rayon.trimmed().isEmpty() || !file.Open(table, RayonFileName(), 1))
        return {};
    QString name;
    for (table->First(); !table->Eof(); table->Next()) {
        if (!codesMatch(*table, rayon, rayonX, poyas))
            continue;
        name = prices::RowName(*table);
        // Continuation rows follow their region directly, so joining stops at the next row with a
        // code or at the end. No separator is added: 01 "North ", then blank-code rows "east " and
        // "part", give "North east part" if the stored spaces are kept by the field read.
        for (table->Next(); !table->Eof() && prices::RayonCode(*table).isEmpty(); table->Next())
            name += prices::RowName(*table);
        break;
    }
    file.Close(table);
    return name;
}

QString TForm1Rayon::GetRayonFullName(const QString& rayon, const QString& rayonX, const QString& poyas) const
{
    return fullName(rayon, &rayonX, &poyas);
}

// Matches by RAYON alone, so among rows sharing a code the first one supplies the name.
QString TForm1Rayon::GetRayonFullNameByCode(const QString& rayon) const
{
    return fullName(rayon, nullptr, nullptr);
}
