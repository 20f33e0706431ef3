/*
 * Builds the contents object for the form's base and runs its two opening checks, the structure
 * before the format.
 */
#include "contents/commands/TForm1OglavlCheck.h"

#include "collections/TForm1Sbornik.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

TForm1Oglavl MakeOglavl(TForm1& form)
{
    return TForm1Sbornik(form).Oglavl();
}

void CheckOglavlAtOpening(TForm1& form)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    TForm1Oglavl oglavl = MakeOglavl(form);
    oglavl.CheckOglavlStructure();
    oglavl.CheckOglavlFormat(state.Base.BaseFolder().str(), state.Install.TipNB, true);
}
