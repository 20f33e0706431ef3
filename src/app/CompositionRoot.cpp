#include "app/CompositionRoot.h"

#include "adjustments/ui/InstallBasAdjust.h"
#include "attributes/ui/InstallAttributes.h"
#include "calculation/CalculationDialogPort.h"
#include "calculation/ui/InstallCalculation.h"
#include "checks/MaintenanceJobs.h"
#include "checks/ui/InstallChecks.h"
#include "collections/Protocols.h"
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
#include "secondbase/SecondBaseChooser.h"
#include "secondbase/ui/InstallSecondBase.h"
#include "tabletools/ui/InstallTableToolsWindow.h"
#include "transport/TransportDialogPort.h"
#include "transport/ui/InstallTransport.h"
#include "viewer/ui/InstallViewer.h"
#include "whereused/ui/InstallWhereUsedWindow.h"
#include "window/TForm1Window.h"

namespace {

// The required ports nobody provides, by name.
class Needed {
public:
    explicit Needed(const PortTable& ports) : m_ports(ports) {}
    template <typename Port> Needed& port()
    {
        if (m_ports.All<Port>().empty())
            m_missing.push_back(PortTable::PortName(typeid(Port).name()));
        return *this;
    }
    void check() const
    {
        if (!m_missing.empty())
            throw MissingPort(m_missing);
    }

private:
    const PortTable& m_ports;
    std::vector<std::string> m_missing;
};

} // namespace

CheckPorts PortsOfChecks(const PortTable& ports, NrSpFileChoice& nrSpFile)
{
    Needed(ports)
        .port<Protocols>()
        .port<CalculationDialogPort>()
        .port<TransportDialogPort>()
        .port<SecondBaseChooser>()
        .check();
    // Optional: without the maintenance jobs the removal of unused records stays disabled.
    MaintenanceJobs* maintenance = ports.Find<MaintenanceJobs>();
    return {ports.Get<Protocols>(),
            ports.Get<CalculationDialogPort>(),
            ports.Get<TransportDialogPort>(),
            ports.Get<SecondBaseChooser>(),
            nrSpFile,
            maintenance};
}

void InstallSubsystems(TForm1Window& window)
{
    const PortTable& ports = PartOf<PortTable>(window.form());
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
    InstallChecksWindow(window, PortsOfChecks(ports, KeepNrSpFileQuestion(window)));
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
    ports.CheckRequired();
}
