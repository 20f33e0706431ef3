#pragma once
// The resource chooser the caller is handed, offering the kinds asked, opened
// on `search`; false when nothing was chosen.

#include "edits/ResursChooser.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

struct ChooserKinds {
    bool c = false, x = false, z = false, t = false;
};

inline bool ChooseResurs(TForm1& form, ResursChooser& chooser, ChooserKinds kinds, const QString& search, QString& kod)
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
    return chooser.ResursDialog(params, kod);
}

// Materials only.
inline bool ChooseMaterial(TForm1& form, ResursChooser& chooser, const QString& search, QString& kod)
{
    return ChooseResurs(form, chooser, {.c = true}, search, kod);
}
