#pragma once
// The regions of the open base: the region list of the main window, the
// pairing of a current-price region with its base-price region, and the
// lookups of a region in rayon.dbf by its codes.
//
// Works on the base named by TForm1::Install (PathNB); reads rayon.dbf through
// WDbfFile and never writes it.

#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include <QString>

#include <vector>

class TForm1;

class TForm1Rayon {
public:
    explicit TForm1Rayon(TForm1& form) : m_form(form), m_regions(PartOf<RegionState>(form)) {}

    // Fills RayonList with the regions of rayon.dbf in table order
    // (continuation rows left out, SRC_RAYON empty, PERIOD_W as stored) and
    // returns their number; 0 with an empty list when the table cannot be
    // opened (WDbfFile shows why).
    int LoadRayonList();
    // The same without a box, the list kept when the table cannot be read
    // (after a change of rayon.dbf); false then.
    bool ReloadRayonList();
    // The regions of rayon.dbf in table order, PERIOD_W empty; empty when the
    // table cannot be opened.
    std::vector<RegionState::sRayon> GetRayonList() const;
    // The list index of the base-price region of the region `code`; 0 when the
    // code is not listed, is a base-price region, or its base is not listed.
    int GetBaseRayonIndex(const QString& code) const;
    // The base-price region of the region `code`, codes compared exactly: true
    // with every member of its record copied into `out`; false, `out` left as
    // it was, when the code is not listed, is a base-price region, or its base
    // is not listed.
    bool GetBaseRayon(const QString& code, RegionState::sRayon& out) const;
    // True when the current region is a current-price region.
    bool IsRayonBaseSet() const;
    // The list index of the first region whose RAYON equals region.RAYON
    // exactly (blanks count); 0 also when none does.
    int GetRayonIndex(const RegionState::sRayon& region) const;

    // The first row whose trimmed RAYON, RAYON_X and POYAS equal the trimmed
    // arguments (Row not filled); all texts empty without a match.
    RegionState::sRayon FindRayon(const QString& rayon, const QString& rayonX, const QString& poyas) const;
    // The name of that row followed by the names of its continuation rows;
    // empty without a match.
    QString GetRayonFullName(const QString& rayon, const QString& rayonX, const QString& poyas) const;
    // The same, matching RAYON only.
    QString GetRayonFullNameByCode(const QString& rayon) const;

    // rayon.dbf of the base in Install.
    QString RayonFileName() const;

private:
    bool readRayonList(std::vector<RegionState::sRayon>& list, int showError) const;
    // The list entry of the base-price region of `code`; null when it has none.
    const RegionState::sRayon* baseRayonOf(const QString& code) const;
    QString fullName(const QString& rayon, const QString* rayonX, const QString* poyas) const;

    TForm1& m_form;
    RegionState& m_regions;
};
