#include "app/CompositionRoot.h"

#include "core/ui/TSQLErrorDialog1.h"
#include "BasAdjust/ui/InstallBasAdjust.h"
#include "bases/ui/InstallBases.h"
#include "editor/ui/InstallEditor.h"
#include "editor/ui/InstallPositionEditing.h"
#include "ground/ui/TForm1Window.h"
#include "mainwindow/copypaste/ui/InstallCopyPaste.h"
#include "mainwindow/editing/ui/InstallEditing.h"
#include "mainwindow/kniga/ui/InstallKniga.h"
#include "mainwindow/openbase/ui/InstallOpenBase.h"
#include "mainwindow/position/ui/InstallPosition.h"
#include "mainwindow/sbornik/ui/InstallSbornik.h"
#include "mainwindow/view/ui/InstallOglavlCommands.h"
#include "mainwindow/view/ui/InstallRaszenki.h"
#include "mainwindow/view/ui/InstallView.h"
#include "prices/ui/InstallPrices.h"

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
}
