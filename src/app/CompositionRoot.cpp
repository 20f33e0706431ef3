#include "app/CompositionRoot.h"

#include "adjustments/ui/InstallBasAdjust.h"
#include "attributes/NormLabour.h"
#include "attributes/ui/InstallAttributes.h"
#include "calculation/CalculationDialogPort.h"
#include "calculation/ui/InstallCalculation.h"
#include "checks/InstallChecks.h"
#include "checks/MaintenanceJobs.h"
#include "checks/ui/InstallChecks.h"
#include "collections/CapacityRanges.h"
#include "collections/Protocols.h"
#include "collections/ui/InstallSbornik.h"
#include "comparison/ui/InstallComparison.h"
#include "contents/BookViews.h"
#include "contents/TransportServices.h"
#include "contents/commands/ui/InstallOglavlCommands.h"
#include "contents/ui/InstallKniga.h"
#include "contentsjobs/ui/InstallContentsJobsWindow.h"
#include "copypaste/ClosedRates.h"
#include "copypaste/UnusedRecordsJob.h"
#include "copypaste/ui/InstallCopyPaste.h"
#include "core/ReportLibrary.h"
#include "core/ui/TSQLErrorDialog1.h"
#include "corrections/ui/InstallCorrections.h"
#include "correspondence/ui/InstallCorrespondence.h"
#include "editor/Machinists.h"
#include "editor/NormAttributes.h"
#include "editor/Pricing.h"
#include "editor/ui/InstallEditor.h"
#include "editor/ui/InstallPositionEditing.h"
#include "edits/NormaPricing.h"
#include "edits/OKPD2Book.h"
#include "edits/PositionEditorServices.h"
#include "edits/ProchieResursChooser.h"
#include "edits/ProductCodeDirectory.h"
#include "edits/ResourceJobs.h"
#include "edits/ResursChooser.h"
#include "edits/WorkKindCodes.h"
#include "edits/ui/InstallEditing.h"
#include "export/ui/InstallCollectionExportWindow.h"
#include "export/ui/NbExportDialogs.h"
#include "ground/HandedLater.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "import/ui/InstallCollectionImportWindow.h"
#include "indices/NrSpVariantChooser.h"
#include "indices/ui/InstallIndexes.h"
#include "menus/ViewerWindows.h"
#include "navigation/ui/InstallView.h"
#include "navigation/ui/WordSearchServices.h"
#include "openbase/BaseChoosers.h"
#include "openbase/Navigator.h"
#include "openbase/ui/InstallOpenBase.h"
#include "positions/PositionDialogPort.h"
#include "positions/status/ui/InstallBases.h"
#include "positions/ui/InstallPosition.h"
#include "pricechecks/ui/InstallPriceChecks.h"
#include "priceimport/SootFileEditor.h"
#include "priceimport/ui/InstallImport.h"
#include "references/brands/ui/InstallBrandBooks.h"
#include "references/ui/InstallReferences.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/RayonsPricingPort.h"
#include "regions/ui/InstallPrices.h"
#include "reports/enlarged/commands/ui/InstallEnlarged.h"
#include "reports/issue/sample/ui/InstallResourceSample.h"
#include "reports/issue/ui/InstallIssue.h"
#include "reports/library/InstallReportLibrary.h"
#include "reports/library/ui/InstallVypuskEdNorma.h"
#include "secondbase/SecondBaseChooser.h"
#include "secondbase/ui/InstallSecondBase.h"
#include "tabletools/ui/InstallTableToolsWindow.h"
#include "transport/TransportDialogPort.h"
#include "transport/ui/InstallTransport.h"
#include "viewer/ui/InstallViewer.h"
#include "whereused/ui/InstallWhereUsedWindow.h"
#include "window/TForm1Window.h"

CheckPorts PortsOfChecks(const PortTable& ports, NrSpFileChoice& nrSpFile)
{
    ports.Need<Protocols, CalculationDialogPort, TransportDialogPort, SecondBaseChooser>();
    // Optional: without the maintenance jobs the removal of unused records stays disabled.
    MaintenanceJobs* maintenance = ports.Find<MaintenanceJobs>();
    return {ports.Get<Protocols>(),
            ports.Get<CalculationDialogPort>(),
            ports.Get<TransportDialogPort>(),
            ports.Get<SecondBaseChooser>(),
            nrSpFile,
            maintenance};
}

EditingBooks BooksOfEditing(const PortTable& ports)
{
    ports.Need<ProductCodeDirectory, WorkKindCodes, OKPD2Book>();
    return {&ports.Get<ProductCodeDirectory>(), &ports.Get<WorkKindCodes>(), &ports.Get<OKPD2Book>()};
}

EditorPorts PortsOfEditor(const PortTable& ports)
{
    ports.Need<Pricing, Protocols, ResursChooser, Navigator>();
    return {ports.Get<Pricing>(), ports.Get<Protocols>(), ports.Get<ResursChooser>(), ports.Get<Navigator>()};
}

PositionEditorAids AidsOfPositionEditor(const PortTable& ports)
{
    ports.Need<NormAttributes, CapacityRanges, Machinists, WorkKindCodes, TransportServices, NormaPricing>();
    return {&ports.Get<NormAttributes>(), &ports.Get<CapacityRanges>(),    &ports.Get<Machinists>(),
            &ports.Get<WorkKindCodes>(),  &ports.Get<TransportServices>(), &ports.Get<NormaPricing>()};
}

EditsPorts PortsOfEditing(const PortTable& ports)
{
    ports.Need<ResourceJobs, Protocols, Navigator, BookViews, ProchieResursChooser, SbornikChooser>();
    return {BooksOfEditing(ports),      ports.Get<ResourceJobs>(), ports.Get<Protocols>(),
            ports.Get<Navigator>(),     ports.Get<BookViews>(),    ports.Get<ProchieResursChooser>(),
            ports.Get<SbornikChooser>()};
}

EditsLatePorts LatePortsOfEditing(const PortTable& ports)
{
    ports.Need<PositionEditorServices, NormaPricing>();
    return {ports.Get<PositionEditorServices>(), ports.Get<NormaPricing>()};
}

IndicesPorts PortsOfIndices(const PortTable& ports)
{
    ports.Need<ReportLibrary, Protocols, CalculationDialogPort, NrSpVariantChooser>();
    return {ports.Get<ReportLibrary>(), ports.Get<Protocols>(), ports.Get<CalculationDialogPort>(),
            ports.Get<NrSpVariantChooser>()};
}

ViewPorts PortsOfView(const PortTable& ports)
{
    ports.Need<PositionDialogPort, WordSearchServices, ReportLibrary, SbornikChooser>();
    return {ports.Get<PositionDialogPort>(), ports.Get<WordSearchServices>(), ports.Get<ReportLibrary>(),
            ports.Get<SbornikChooser>()};
}

PastePorts PortsOfPaste(const PortTable& ports)
{
    ports.Need<Navigator, ClosedRates>();
    return {ports.Get<Navigator>(), ports.Get<ClosedRates>()};
}

CopyPastePorts PortsOfCopyPaste(const PortTable& ports)
{
    ports.Need<PositionEditorServices>();
    return {ports.Get<PositionEditorServices>(), PortsOfPaste(ports)};
}

UndoPorts PortsOfUndo(const PortTable& ports)
{
    ports.Need<Navigator>();
    return {ports.Get<Navigator>()};
}

ViewEditorPorts PortsOfViewEditor(const PortTable& ports)
{
    ports.Need<PositionEditorServices>();
    return {ports.Get<PositionEditorServices>()};
}

OpeningPorts PortsOfOpening(const PortTable& ports)
{
    ports.Need<Navigator, SbornikChooser>();
    return {ports.Get<Navigator>(), ports.Get<SbornikChooser>()};
}

OpenBasePorts PortsOfOpenBase(const PortTable& ports)
{
    ports.Need<RayonChooser>();
    return {ports.Get<RayonChooser>(), PortsOfOpening(ports)};
}

ExchangePorts PortsOfExchange(const PortTable& ports)
{
    ports.Need<Protocols>();
    return {ports.Get<Protocols>(), PortsOfOpening(ports)};
}

ViewerPorts PortsOfViewer(const PortTable& ports)
{
    ports.Need<PricesDialogPort, CalculationDialogPort, Navigator, Protocols>();
    return {ports.Get<PricesDialogPort>(), ports.Get<CalculationDialogPort>(), ports.Get<Navigator>(),
            ports.Get<Protocols>()};
}

KnigaPorts PortsOfKniga(const PortTable& ports)
{
    ports.Need<BookViews, Navigator, SbornikChooser>();
    return {ports.Get<BookViews>(), ports.Get<Navigator>(), ports.Get<SbornikChooser>()};
}

SbornikPorts PortsOfSbornik(const PortTable& ports)
{
    ports.Need<Navigator, Protocols>();
    return {ports.Get<Navigator>(), ports.Get<Protocols>()};
}

CorrespondencePorts PortsOfCorrespondence(const PortTable& ports)
{
    ports.Need<Protocols, Navigator, PricesDialogPort, ResursChooser, PositionDialogPort, WordSearchServices>();
    return {ports.Get<Protocols>(),     ports.Get<Navigator>(),          ports.Get<PricesDialogPort>(),
            ports.Get<ResursChooser>(), ports.Get<PositionDialogPort>(), ports.Get<WordSearchServices>()};
}

ComparisonPorts PortsOfComparison(const PortTable& ports)
{
    ports.Need<ReportLibrary, Protocols, SecondBaseChooser, PricesDialogPort, SootFileEditor>();
    return {ports.Get<ReportLibrary>(), ports.Get<Protocols>(), ports.Get<SecondBaseChooser>(),
            ports.Get<PricesDialogPort>(), ports.Get<SootFileEditor>()};
}

SecondBasePorts PortsOfSecondBase(const PortTable& ports)
{
    ports.Need<Protocols, Navigator, ResursChooser, PositionEditorServices, ProchieResursChooser>();
    return {ports.Get<Protocols>(),
            ports.Get<Navigator>(),
            ports.Get<ResursChooser>(),
            BooksOfEditing(ports),
            {ports.Get<PositionEditorServices>(), ports.Get<ProchieResursChooser>()}};
}

WhereUsedPorts PortsOfWhereUsed(const PortTable& ports)
{
    ports.Need<Protocols, Navigator, SbornikChooser>();
    return {ports.Get<Protocols>(), ports.Get<Navigator>(), ports.Get<SbornikChooser>()};
}

ReferencesPorts PortsOfReferences(const PortTable& ports)
{
    ports.Need<Navigator, Protocols>();
    return {ports.Get<Navigator>(), ports.Get<Protocols>()};
}

BasAdjustPorts PortsOfBasAdjust(const PortTable& ports)
{
    ports.Need<ResursChooser, PositionEditorServices, ReportLibrary>();
    return {ports.Get<ResursChooser>(), ports.Get<PositionEditorServices>(), ports.Get<ReportLibrary>()};
}

TransportPorts PortsOfTransport(const PortTable& ports)
{
    ports.Need<SecondBaseChooser, Protocols, PricesDialogPort, ResursChooser>();
    return {ports.Get<SecondBaseChooser>(), ports.Get<Protocols>(), ports.Get<PricesDialogPort>(),
            ports.Get<ResursChooser>()};
}

CalculationPorts PortsOfCalculation(const PortTable& ports)
{
    ports.Need<PricesDialogPort, Protocols>();
    return {ports.Get<PricesDialogPort>(), ports.Get<Protocols>()};
}

PricesPorts PortsOfPrices(const PortTable& ports)
{
    ports.Need<CalculationDialogPort, RayonsPricingPort>();
    return {ports.Get<CalculationDialogPort>(), ports.Get<RayonsPricingPort>()};
}

PriceImportPorts PortsOfPriceImport(const PortTable& ports)
{
    ports.Need<SootFileEditor, Protocols, Navigator, CalculationDialogPort>();
    return {ports.Get<SootFileEditor>(), ports.Get<Protocols>(), ports.Get<Navigator>(),
            ports.Get<CalculationDialogPort>()};
}

PriceCheckPorts PortsOfPriceChecks(const PortTable& ports)
{
    ports.Need<Protocols, NumberedChecks, ViewerWindows>();
    return {ports.Get<Protocols>(), ports.Get<NumberedChecks>(), ports.Get<ViewerWindows>()};
}

void InstallSubsystems(TForm1Window& window)
{
    const PortTable& ports = PartOf<PortTable>(window.form());
    window.registerLongLivedDialog("TSQLErrorDialog1", &createSQLErrorDialog1);
    // Providers that need nothing installed before them, so that every
    // subsystem can be handed them.
    InstallReportLibrary(window.installation());
    ProvideAttributeDialogs(window);
    ProvideReferenceBooks(window);
    ProvideResourceJobs(window);
    ProvideContentsJobs(window);
    auto& late = window.installation().keep(std::make_unique<HandedLaterSlots>());
    // The viewer's windows and search are handed their ports once the
    // regions, the views and the calculation have installed.
    auto& viewer = late.Make<ViewerPorts>();
    // The paste's ports, for the viewer, the copy and paste and the
    // correspondence, once the calculation has installed.
    auto& paste = late.Make<PastePorts>();
    InstallViewer(window, viewer, paste);
    auto& openBase = late.Make<OpenBasePorts>();
    InstallOpenBase(window, openBase);
    // The contents book subscribes to the notices of the open base before the
    // views (it makes its tree at an opening and lets go of it first at a
    // closing) and is handed their ports once they are installed.
    auto& kniga = late.Make<KnigaPorts>();
    InstallKnigaWindow(window, kniga);
    auto& sbornik = late.Make<SbornikPorts>();
    InstallSbornikWindow(window, sbornik);
    InstallPositionWindow(window, kniga);
    auto& copyPaste = late.Make<CopyPastePorts>();
    auto& undo = late.Make<UndoPorts>();
    InstallCopyPaste(window, BooksOfEditing(ports), ports.Get<UnusedRecordsJob>(), ports.Get<ResursChooser>(),
                     copyPaste, undo);
    auto& viewEditor = late.Make<ViewEditorPorts>();
    InstallViewWindow(window, PortsOfView(ports), viewEditor);
    kniga.Set(PortsOfKniga(ports));
    sbornik.Set(PortsOfSbornik(ports));
    // The opening again of a base a job closed, once the views and the
    // collection chooser are there.
    const OpeningPorts& opening = window.installation().keep(std::make_unique<OpeningPorts>(PortsOfOpening(ports)));
    // After the views, whose protocols it is handed (it installs nothing the
    // ones before need).
    auto& editingLate = late.Make<EditsLatePorts>();
    InstallEditing(window, PortsOfEditing(ports), editingLate);
    auto& prices = late.Make<PricesPorts>();
    InstallPricesWindow(window, ports.Get<Protocols>(), *kniga, prices);
    openBase.Set(PortsOfOpenBase(ports));
    // The correspondence's second-base chooser goes to the transport, whose
    // book goes to the contents filter and the position editor.
    InstallCorrespondence(window, PortsOfCorrespondence(ports), paste);
    InstallTransportWindow(window, PortsOfTransport(ports));
    InstallOglavlCommandsWindow(window, ports.Get<TransportServices>(), ports.Get<Protocols>(), *kniga);
    InstallCorrections(window);
    InstallBrandBooks(window, ports.Get<Protocols>(), ports.Get<Navigator>());
    InstallComparison(window, PortsOfComparison(ports));
    // After the prices, whose pricing its own overrides; before the editor it prices for.
    InstallCalculationWindow(window, PortsOfCalculation(ports));
    viewer.Set(PortsOfViewer(ports));
    prices.Set(PortsOfPrices(ports));
    paste.Set(PortsOfPaste(ports));
    // After the calculation, whose parameter dialogs they are handed.
    InstallIndexesWindow(window, PortsOfIndices(ports));
    InstallImport(window, PortsOfPriceImport(ports));
    InstallEditorWindow(window);
    InstallPositionEditingWindow(window, BooksOfEditing(ports), PortsOfEditor(ports), AidsOfPositionEditor(ports),
                                 *kniga);
    copyPaste.Set(PortsOfCopyPaste(ports));
    editingLate.Set(LatePortsOfEditing(ports));
    undo.Set(PortsOfUndo(ports));
    viewEditor.Set(PortsOfViewEditor(ports));
    InstallAttributesWindow(window, ports.Get<NormLabour>());
    InstallBases(window, ports.Get<Protocols>());
    InstallBasAdjustWindow(window, PortsOfBasAdjust(ports));
    InstallContentsJobsWindow(window, ports.Get<Protocols>(), ports.Get<Navigator>());
    InstallTableToolsWindow(window, ports.Get<Protocols>(), opening);
    InstallWhereUsedWindow(window, PortsOfWhereUsed(ports));
    InstallReferencesWindow(window, PortsOfReferences(ports));
    InstallChecksWindow(window, PortsOfChecks(ports, KeepNrSpFileQuestion(window, ports.Get<NrSpVariantChooser>())),
                        opening);
    InstallPriceChecksWindow(window, PortsOfPriceChecks(ports));
    InstallIssueWindow(window, ports.Get<Protocols>(), PortsOfOpening(ports));
    InstallResourceSampleWindow(window, PortsOfComparison(ports));
    InstallEnlargedWindow(window, ports.Get<Protocols>());
    InstallCollectionExportWindow(window, PortsOfExchange(ports));
    InstallBaseExportWindow(window, ports.Get<PricesDialogPort>());
    InstallCollectionImportWindow(window, PortsOfExchange(ports));
    InstallSecondBaseWindow(window, PortsOfSecondBase(ports));
    InstallReportLibraryWindow(window, ports.Get<RayonsPricingPort>(), ports.Get<Protocols>());
    window.bindPopupShortcuts();
    // A port some command cannot work without and no install provides stops
    // the start, and so does a slot of ports handed later left unset.
    ports.CheckRequired();
    late.CheckSet();
}
