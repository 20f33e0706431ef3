/*
 * Connects the contents code to the opening of a base through a hook in the opening checks and a
 * notice subscriber.
 */
#include "contents/commands/InstallOglavlCommands.h"

#include "contents/commands/TForm1OglavlCheck.h"
#include "ground/Installation.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"

void InstallOglavlCommands(Installation& in)
{
    TForm1& form = in.form();
    PartOf<TForm1Hooks>(form).OpeningChecks.push_back([&form] { CheckOglavlAtOpening(form); });
    in.keep(PartOf<MainWindowState>(form).Base.Subscribe([&form](const BaseNotice& n) {
        KnigaState& kniga = PartOf<KnigaState>(form);
        if (n.kind != BaseNotice::Kind::Opened)
            return;
        kniga.KnigaFilterMode = false;
        // -1 means no search to continue; the find command offers continuing only from 0 up.
        kniga.FindInOglavlenieCounter = -1;
    }));
}
