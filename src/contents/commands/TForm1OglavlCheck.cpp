#include "contents/commands/TForm1OglavlCheck.h"

#include "collections/TForm1Sbornik.h"
#include "ground/TForm1.h"

TForm1Oglavl MakeOglavl(TForm1& form)
{
    return TForm1Sbornik(form).Oglavl();
}

void CheckOglavlAtOpening(TForm1& form)
{
    TForm1Oglavl oglavl = MakeOglavl(form);
    oglavl.CheckOglavlStructure();
    oglavl.CheckOglavlFormat(form.Base.BaseFolder().str(), form.Install.TipNB, true);
}
