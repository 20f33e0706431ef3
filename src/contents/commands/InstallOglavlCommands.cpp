#include "contents/commands/InstallOglavlCommands.h"

#include "collections/Protocols.h"
#include "contents/commands/TForm1OglavlCheck.h"
#include "ground/Installation.h"

void InstallOglavlCommands(Installation& in)
{
    // The ports its commands cannot work without.
    in.require<Protocols>();
    TForm1& form = in.form();
    form.Hooks.OpeningChecks.push_back([&form] { CheckOglavlAtOpening(form); });
    in.keep(form.Base.Subscribe([&form](const BaseNotice& n) {
        if (n.kind != BaseNotice::Kind::Opened)
            return;
        form.KnigaFilterMode = false;
        form.FindInOglavlenieCounter = -1;
    }));
}
