#pragma once
// The resource chooser of the window offering the kinds asked, opened on
// `search`; false when there is none or nothing was chosen.

#include "edits/ResursChooser.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"

struct ChooserKinds {
    bool c = false, x = false, z = false, t = false;
};

inline bool ChooseResurs(TForm1& form, ChooserKinds kinds, const QString& search, QString& kod)
{
    const MainWindowState& state = PartOf<MainWindowState>(form);
    ResursDialogParams params;
    params.BaseFolder = state.Install.PathNB;
    params.TipNB = state.Install.TipNB;
    params.TipC = kinds.c;
    params.TipX = kinds.x;
    params.TipZ = kinds.z;
    params.TipT = kinds.t;
    params.IniFileName = state.GetIniFileName();
    params.Search = search;
    return PartOf<PortTable>(form).Get<ResursChooser>().ResursDialog(params, kod);
}

// Materials only.
inline bool ChooseMaterial(TForm1& form, const QString& search, QString& kod)
{
    return ChooseResurs(form, {.c = true}, search, kod);
}
