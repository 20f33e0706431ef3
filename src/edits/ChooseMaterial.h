#pragma once
// The resource chooser of the window offering the kinds asked, opened on
// `search`; false when there is none or nothing was chosen.

#include "edits/ResursChooser.h"
#include "ground/TForm1.h"

struct ChooserKinds {
    bool c = false, x = false, z = false, t = false;
};

inline bool ChooseResurs(TForm1& form, ChooserKinds kinds, const QString& search, QString& kod)
{
    ResursDialogParams params;
    params.BaseFolder = form.Install.PathNB;
    params.TipNB = form.Install.TipNB;
    params.TipC = kinds.c;
    params.TipX = kinds.x;
    params.TipZ = kinds.z;
    params.TipT = kinds.t;
    params.IniFileName = form.GetIniFileName();
    params.Search = search;
    return form.Ports.Get<ResursChooser>().ResursDialog(params, kod);
}

// Materials only.
inline bool ChooseMaterial(TForm1& form, const QString& search, QString& kod)
{
    return ChooseResurs(form, {.c = true}, search, kod);
}
