/*
 * Lets the user pick the source and reference bases, working on a copy read from the open base's
 * folder; file and caller receive the result only after acceptance.
 */
#include "correspondence/ui/SootBasesChooser.h"

#include "correspondence/SootBases.h"
#include "correspondence/ui/TSelectRuvudoduvDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"

bool ChooseSootBases(TForm1& form, OpenBaseDialogPort& bases, PricesDialogPort& regions, QWidget* owner,
                     SootBases& chosen)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const QString folder = state.Base.BaseFolder().str();
    // The content of chosen on entry is not used: the preselection comes from the folder, and a
    // cancel leaves chosen untouched.
    SootBases b = SootBases::Read(folder);
    TSelectRuvudoduvDialog1 dialog(form, bases, regions, owner);
    dialog.SetParamsRuvudoduv(state.Install, PartOf<RegionState>(form).CurRayon, b.source.base, b.source.rayon,
                              b.useReference, b.reference.base, b.reference.rayon);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetParamsSecondNB(b.source.base, b.source.rayon);
    dialog.GetParamsRuvudoduv(b.useReference, b.reference.base, b.reference.rayon);
    // Written before chosen is set, so caller and file agree.
    b.Write(folder);
    chosen = b;
    return true;
}
