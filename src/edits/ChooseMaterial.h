#pragma once
// The resource chooser of the window offering materials only, opened on
// `search`; false when there is none or nothing was chosen.

#include "edits/ResursChooser.h"
#include "ground/TForm1.h"

inline bool ChooseMaterial(TForm1& form, const QString& search, QString& kod)
{
    ResursChooser* chooser = form.Ports.Find<ResursChooser>();
    if (!chooser)
        return false;
    ResursDialogParams params;
    params.BaseFolder = form.Install.PathNB;
    params.TipNB = form.Install.TipNB;
    params.TipC = true;
    params.TipX = false;
    params.TipZ = false;
    params.TipT = false;
    params.IniFileName = form.GetIniFileName();
    params.Search = search;
    return chooser->ResursDialog(params, kod);
}
