#include "app/CompositionRoot.h"

#include "adjustments/ui/InstallBasAdjust.h"
#include "attributes/ui/InstallAttributes.h"
#include "calculation/ui/InstallCalculation.h"
#include "checks/ui/InstallChecks.h"
#include "collections/ui/InstallSbornik.h"
#include "comparison/ui/InstallComparison.h"
#include "contents/commands/ui/InstallOglavlCommands.h"
#include "contents/ui/InstallKniga.h"
#include "contentsjobs/ui/InstallContentsJobsWindow.h"
#include "copypaste/ui/InstallCopyPaste.h"
#include "core/ui/TSQLErrorDialog1.h"
#include "corrections/ui/InstallCorrections.h"
#include "correspondence/ui/InstallCorrespondence.h"
#include "editor/ui/InstallEditor.h"
#include "editor/ui/InstallPositionEditing.h"
#include "edits/ui/InstallEditing.h"
#include "export/ui/InstallCollectionExportWindow.h"
#include "export/ui/NbExportDialogs.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "import/ui/InstallCollectionImportWindow.h"
#include "indices/ui/InstallIndexes.h"
#include "navigation/ui/InstallView.h"
#include "openbase/ui/InstallOpenBase.h"
#include "positions/status/ui/InstallBases.h"
#include "positions/ui/InstallPosition.h"
#include "pricechecks/ui/InstallPriceChecks.h"
#include "priceimport/ui/InstallImport.h"
#include "references/brands/ui/InstallBrandBooks.h"
#include "references/ui/InstallReferences.h"
#include "regions/ui/InstallPrices.h"
#include "reports/enlarged/commands/ui/InstallEnlarged.h"
#include "reports/issue/sample/ui/InstallResourceSample.h"
#include "reports/issue/ui/InstallIssue.h"
#include "reports/library/InstallReportLibrary.h"
#include "reports/library/ui/InstallVypuskEdNorma.h"
#include "secondbase/ui/InstallSecondBase.h"
#include "tabletools/ui/InstallTableToolsWindow.h"
#include "transport/ui/InstallTransport.h"
#include "viewer/ui/InstallViewer.h"
#include "whereused/ui/InstallWhereUsedWindow.h"
#include "window/TForm1Window.h"

void InstallSubsystems(TForm1Window& window)
{
    window.registerLongLivedDialog("TSQLErrorDialog1", &createSQLErrorDialog1);
    InstallOpenBase(window);
    InstallKnigaWindow(window);
    InstallSbornikWindow(window);
    InstallPositionWindow(window);
    InstallEditing(window);
    InstallCopyPaste(window);
    InstallViewWindow(window);
    InstallOglavlCommandsWindow(window);
    InstallPricesWindow(window);
    InstallIndexesWindow(window);
    InstallImport(window);
    InstallCorrespondence(window);
    InstallCorrections(window);
    InstallBrandBooks(window);
    InstallComparison(window);
    InstallEditorWindow(window);
    InstallPositionEditingWindow(window);
    InstallAttributesWindow(window);
    InstallCalculationWindow(window);
    InstallBases(window);
    InstallBasAdjustWindow(window);
    InstallTransportWindow(window);
    InstallContentsJobsWindow(window);
    InstallTableToolsWindow(window);
    InstallWhereUsedWindow(window);
    InstallReferencesWindow(window);
    InstallChecksWindow(window);
    InstallPriceChecksWindow(window);
    InstallIssueWindow(window);
    InstallResourceSampleWindow(window);
    InstallEnlargedWindow(window);
    InstallViewer(window);
    InstallCollectionExportWindow(window);
    InstallBaseExportWindow(window);
    InstallCollectionImportWindow(window);
    InstallSecondBaseWindow(window);
    InstallReportLibrary(window.installation());
    InstallReportLibraryWindow(window);
    window.bindPopupShortcuts();
    // A port some command cannot work without and no install provides stops the start.
    PartOf<PortTable>(window.form()).CheckRequired();
}
