#pragma once
// The dialogs of the resource samples, implemented in ui/ and scripted in
// tests.

#include "collections/SbornikiList.h"
#include "ground/RegionState.h"

#include <vector>

class SampleDialogPort {
public:
    virtual ~SampleDialogPort() = default;
    // "Выбор районов" over every region of the base, the region `rayon`
    // ticked and locked: the regions chosen in the base's order, and whether
    // the chooser was confirmed.
    virtual std::vector<RegionState::sRayon> runSelectRayons(const QString& rayon, bool& confirmed) = 0;
    // "Выборка ресурсов" over [VyborkaResurs], full or compact, the deviation
    // box enabled or not: true on "Выборка", which wrote the section, with
    // the collections chosen.
    virtual bool runVyborkaResurs(bool fullForm, bool deviationAllowed, std::vector<stSborniki>& chosen) = 0;
};
