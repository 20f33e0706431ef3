#pragma once
// The dialogs of the commands that add and delete regions. The Qt dialogs
// implement it in ui/; tests script it.

#include "ground/RegionState.h"
#include "regions/TForm1AddRayons.h"
#include "regions/TForm1TekRayons.h"

#include <QList>

#include <vector>

class RegionsDialogPort {
public:
    virtual ~RegionsDialogPort() = default;

    // TAddNewRayonDialog1 over `rows` (one empty row when there are none):
    // true on "Принять" with the rows it accepted (TForm1AddRayons::CheckRows
    // passed), false on cancel.
    virtual bool runAddNewRayonDialog(CloneMode mode, QList<TForm1AddRayons::stRayon>& rows) = 0;
    // TSelectRayonsDialog1 over every region of the open base, none ticked:
    // the regions chosen ("Принять", or the one region by itself); empty when
    // the user cancelled.
    virtual std::vector<RegionState::sRayon> runSelectRayonsDialog() = 0;
    // TCloneRayonTekCenaDialog1 with `count` rows: true on "Принять" with the
    // rows it accepted (TForm1TekRayons::CheckCloneRows passed).
    virtual bool runCloneRayonTekCenaDialog(int count, QList<TForm1TekRayons::stCloneRayon>& rows) = 0;
};
