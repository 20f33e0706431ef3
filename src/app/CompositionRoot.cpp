#include "app/CompositionRoot.h"

#include "core/ui/TSQLErrorDialog1.h"
#include "adjustments/ui/InstallBasAdjust.h"
#include "positions/status/ui/InstallBases.h"
#include "editor/ui/InstallEditor.h"
#include "editor/ui/InstallPositionEditing.h"
#include "window/TForm1Window.h"
#include "copypaste/ui/InstallCopyPaste.h"
#include "edits/ui/InstallEditing.h"
#include "contents/ui/InstallKniga.h"
#include "openbase/ui/InstallOpenBase.h"
#include "positions/ui/InstallPosition.h"
#include "collections/ui/InstallSbornik.h"
#include "contents/commands/ui/InstallOglavlCommands.h"
#include "navigation/ui/InstallRaszenki.h"
#include "navigation/ui/InstallView.h"
#include "regions/ui/InstallPrices.h"

void InstallSubsystems(TForm1Window& window)
{
    window.registerLongLivedDialog("TSQLErrorDialog1", &createSQLErrorDialog1);
    InstallOpenBase(window);
    InstallKniga(window);
    InstallSbornik(window);
    InstallPosition(window);
    InstallEditing(window);
    InstallCopyPaste(window);
    InstallView(window);
    InstallRaszenki(window);
    InstallOglavlCommands(window);
    InstallPrices(window);
    InstallEditor(window);
    InstallPositionEditing(window);
    InstallBases(window);
    InstallBasAdjust(window);
    window.bindPopupShortcuts();
}
