/*
 * Checks that installing all the subsystems leaves no required port without a provider, and that a
 * gap stops the start with the name of the port. The shared state is the PortTable:
 * InstallSubsystems fills the one belonging to a window's form, and the tests then withdraw
 * providers from that table or from a copy. Gaps are found in two ways: by asking the table itself
 * through Missing() and CheckRequired(), or by calling the functions that collect a subsystem's
 * ports from a table. Both report through MissingPort, whose list of names is compared exactly.
 * Withdrawing has to come after the install, which would otherwise provide the port again.
 */
#include "app/CompositionRoot.h"

#include "calculation/CalculationDialogPort.h"
#include "checks/InstallChecks.h"
#include "checks/MaintenanceJobs.h"
#include "checks/NrSpFileChoice.h"
#include "collections/CapacityRanges.h"
#include "collections/Protocols.h"
#include "contents/BookViews.h"
#include "contents/TransportServices.h"
#include "copypaste/ClosedRates.h"
#include "core/ReportLibrary.h"
#include "editor/Machinists.h"
#include "editor/NormAttributes.h"
#include "editor/Pricing.h"
#include "edits/NormaPricing.h"
#include "edits/OKPD2Book.h"
#include "edits/PositionEditorServices.h"
#include "edits/ProchieResursChooser.h"
#include "edits/ProductCodeDirectory.h"
#include "edits/ResourceJobs.h"
#include "edits/ResursChooser.h"
#include "edits/WorkKindCodes.h"
#include "ground/PortTable.h"
#include "ground/StandardException.h"
#include "ground/StateParts.h"
#include "indices/NrSpVariantChooser.h"
#include "menus/ViewerWindows.h"
#include "navigation/ui/WordSearchServices.h"
#include "openbase/BaseChoosers.h"
#include "openbase/Navigator.h"
#include "positions/PositionDialogPort.h"
#include "priceimport/SootFileEditor.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/RayonsPricingPort.h"
#include "secondbase/SecondBaseChooser.h"
#include "support/NoCalculationDialogs.h"
#include "support/ScriptedProtocols.h"
#include "support/TestUiWidgets.h"
#include "transport/TransportDialogPort.h"
#include "undo/UndoPorts.h"
#include "window/TForm1Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// Removes all providers of one port type, since a port may have more than one and a single one
// left would still satisfy the table. Its signature fits the withdraw field of the case tables,
// where withdrawAll<Navigator> and the like stand as plain values.
template <typename Port> void withdrawAll(PortTable& ports)
{
    for (Port* port : ports.All<Port>())
        ports.Withdraw<Port>(*port);
}

// The tests that install subsystems build their own window on a path under dir. Such a window is
// local to the test body, so it is gone before the directory and the scripted widgets are.
class CompositionRootTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedScriptedWidgets ui;
};

TEST_F(CompositionRootTest, EveryPortAnInstallRequiresIsProvided)
{
    TForm1Window window(dir.file("bin"));
    // A failed install ends the test, because the list of missing ports would say nothing about a
    // table filled halfway.
    ASSERT_NO_THROW(InstallSubsystems(window));
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the names of the ports left without a provider.
    EXPECT_EQ(PartOf<PortTable>(window.form()).Missing(), std::vector<std::string>{});
}

// A port whose provider is gone is named, each provided by another subsystem.
TEST_F(CompositionRootTest, AWithdrawnRequiredPortIsNamed)
{
    // Pairs a port's name, as MissingPort must report it, with the step that takes the port away.
    // The name is typed by hand, so renaming a port means changing it here too.
    struct Case {
        const char* port;
        std::function<void(PortTable&)> withdraw;
    };
    const Case cases[] = {
        {"Navigator", withdrawAll<Navigator>},
        {"Protocols", withdrawAll<Protocols>},
        {"CalculationDialogPort", withdrawAll<CalculationDialogPort>},
        {"TransportDialogPort", withdrawAll<TransportDialogPort>},
        {"SecondBaseChooser", withdrawAll<SecondBaseChooser>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        // A new window for each case, because withdraw changes the form's own table. With a shared
        // window the second case would find Navigator missing as well as Protocols.
        TForm1Window window(dir.file("bin"));
        // Taken before the install and used after it, so this must be a reference to the form's
        // table; a copy made here would miss what the install provides.
        PortTable& portTable = PartOf<PortTable>(window.form());
        InstallSubsystems(window);
        c.withdraw(portTable);
        // The whole list is compared: withdrawing one port must yield its name once and no other
        // name.
        EXPECT_EQ(portTable.Missing(), std::vector<std::string>{c.port});
        try {
            portTable.CheckRequired();
            // Reached when CheckRequired() returns normally. Without this line a check that throws
            // nothing would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const MissingPort& e) {
            EXPECT_EQ(e.ports, std::vector<std::string>{c.port});
            // The start-up shows it in the standard box and stops.
            ui.messages.expect(QStringLiteral("Не подключена реализация порта: %1.").arg(c.port));
            // Has to run inside the handler, since std::current_exception() gives null once the
            // exception is no longer being handled. For the first case the box must read "Не
            // подключена реализация порта: Navigator."
            ShowStandardException(std::current_exception());
        }
    }
}

// The checks are handed their ports: one missing stops the start, naming
// each missing one; the maintenance jobs are optional.
struct NoTransport final : TransportDialogPort {
    // This stub and the three after it supply objects whose addresses the next test compares. The
    // bodies exist because a class needs them to be instantiated; the test does not call them
    // itself.
    bool runTransportCalcBook(QString&, bool) override { return false; }
};
struct NoSecondBase final : SecondBaseChooser {
    bool chooseSecondBase(SecondBase&) override { return false; }
};
struct NoNrSpFile final : NrSpFileChoice {
    QString SelectFileNR_SP(TForm1&) override { return {}; }
};
struct NoJobs final : MaintenanceJobs {
    // Returns no job at all; the test looks at whether the provider is handed over, not at what it
    // makes.
    std::unique_ptr<TDelUnusedRecord> NewDelUnusedRecord() override { return nullptr; }
};

TEST_F(CompositionRootTest, TheChecksAreHandedThePortsProvided)
{
    // The port objects are declared before the table, so they outlive it. The table refers to them
    // and does not own copies, as the address comparisons below confirm.
    testing_support::RecordingProtocols protocols;
    testing_support::NoCalculationDialogs calcParams;
    NoTransport transport;
    NoSecondBase secondBase;
    NoNrSpFile nrSpFile;
    NoJobs jobs;
    PortTable table;
    // The type in angle brackets is the port under which the object is filed. Naming the interface
    // lets a request for Protocols find an object of the derived class RecordingProtocols.
    table.Provide<Protocols>(protocols);
    table.Provide<CalculationDialogPort>(calcParams);
    table.Provide<TransportDialogPort>(transport);
    table.Provide<SecondBaseChooser>(secondBase);

    // The table holds exactly the four required ports at this point. The choice of the file is
    // passed as an argument of its own and does not go through the table.
    CheckPorts ports = PortsOfChecks(table, nrSpFile);
    // Addresses are compared because the checks must work with the very objects provided, not with
    // equal ones.
    EXPECT_EQ(&ports.protocols, &protocols);
    EXPECT_EQ(&ports.calcParams, &calcParams);
    EXPECT_EQ(&ports.transport, &transport);
    EXPECT_EQ(&ports.secondBase, &secondBase);
    EXPECT_EQ(&ports.nrSpFile, &nrSpFile);
    // The optional port is a pointer where the required ones are references: with no provider it
    // is null and nothing is thrown.
    EXPECT_EQ(ports.maintenance, nullptr);

    table.Provide<MaintenanceJobs>(jobs);
    // Asks again, because ports was collected before the jobs were provided.
    EXPECT_EQ(PortsOfChecks(table, nrSpFile).maintenance, &jobs);

    struct Case {
        const char* port;
        std::function<void(PortTable&)> withdraw;
    };
    // The four required ports. MaintenanceJobs has no row, since its absence is allowed, as shown
    // above.
    const Case cases[] = {
        {"Protocols", withdrawAll<Protocols>},
        {"CalculationDialogPort", withdrawAll<CalculationDialogPort>},
        {"TransportDialogPort", withdrawAll<TransportDialogPort>},
        {"SecondBaseChooser", withdrawAll<SecondBaseChooser>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        // Withdraws from a copy, so that table stays complete for the next case. The copy refers
        // to the same port objects.
        PortTable without = table;
        c.withdraw(without);
        try {
            PortsOfChecks(without, nrSpFile);
            ADD_FAILURE() << "no exception";
        } catch (const MissingPort& e) {
            EXPECT_EQ(e.ports, std::vector<std::string>{c.port});
        }
    }
    // With an empty table one exception must carry all four names, so the collecting cannot stop
    // at the first gap. The order of the names is compared too, and the optional maintenance jobs
    // must not be among them.
    try {
        PortsOfChecks(PortTable(), nrSpFile);
        ADD_FAILURE() << "no exception";
    } catch (const MissingPort& e) {
        // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas in the list would split it into extra macro arguments.
        EXPECT_EQ(e.ports, (std::vector<std::string>{"Protocols", "CalculationDialogPort", "TransportDialogPort",
                                                     "SecondBaseChooser"}));
    }
}

// Each subsystem handed a struct of ports: every required one, withdrawn
// from the table the installs before it filled, stops the start naming it.
TEST_F(CompositionRootTest, EachRequiredPortHandedOverIsNamedWhenMissing)
{
    // Adds the function under test to the pair used above. handOver takes a const table, so
    // collecting ports cannot change the table it reads.
    struct Case {
        const char* port;
        std::function<void(PortTable&)> withdraw;
        std::function<void(const PortTable&)> handOver;
    };
    // The wrappers give functions with different result types one signature and drop the result.
    // What counts here is whether the call throws.
    const auto editing = [](const PortTable& t) { BooksOfEditing(t); };
    const auto edits = [](const PortTable& t) { PortsOfEditing(t); };
    // Editing collects its ports through two functions. PositionEditorServices and NormaPricing
    // are tested against this one, the rest of the editing ports against the function above.
    const auto editsLate = [](const PortTable& t) { LatePortsOfEditing(t); };
    const auto editor = [](const PortTable& t) { AidsOfPositionEditor(t); };
    const auto indices = [](const PortTable& t) { PortsOfIndices(t); };
    const auto views = [](const PortTable& t) { PortsOfView(t); };
    const auto kniga = [](const PortTable& t) { PortsOfKniga(t); };
    const auto sbornik = [](const PortTable& t) { PortsOfSbornik(t); };
    const auto viewer = [](const PortTable& t) { PortsOfViewer(t); };
    const auto openBase = [](const PortTable& t) { PortsOfOpenBase(t); };
    const auto opening = [](const PortTable& t) { PortsOfOpening(t); };
    const auto exchange = [](const PortTable& t) { PortsOfExchange(t); };
    const auto copyPaste = [](const PortTable& t) { PortsOfCopyPaste(t); };
    const auto undo = [](const PortTable& t) { PortsOfUndo(t); };
    const auto paste = [](const PortTable& t) { PortsOfPaste(t); };
    const auto viewEditor = [](const PortTable& t) { PortsOfViewEditor(t); };
    const auto correspondence = [](const PortTable& t) { PortsOfCorrespondence(t); };
    const auto comparison = [](const PortTable& t) { PortsOfComparison(t); };
    const auto secondBase = [](const PortTable& t) { PortsOfSecondBase(t); };
    const auto whereUsed = [](const PortTable& t) { PortsOfWhereUsed(t); };
    const auto references = [](const PortTable& t) { PortsOfReferences(t); };
    const auto basAdjust = [](const PortTable& t) { PortsOfBasAdjust(t); };
    const auto priceChecks = [](const PortTable& t) { PortsOfPriceChecks(t); };
    const auto transport = [](const PortTable& t) { PortsOfTransport(t); };
    const auto priceImport = [](const PortTable& t) { PortsOfPriceImport(t); };
    const auto calculation = [](const PortTable& t) { PortsOfCalculation(t); };
    const auto prices = [](const PortTable& t) { PortsOfPrices(t); };
    const auto recordEditor = [](const PortTable& t) { PortsOfEditor(t); };
    // One row for each pair of a port and a function that requires it, so a port comes back under
    // several functions: OKPD2Book stands once with editing and once with edits. Only the pairs
    // listed are tested, so a port newly required by one of these functions needs a row of its
    // own. The order of the rows does not matter, because each works on its own copy of the table.
    const Case cases[] = {
        {"ProductCodeDirectory", withdrawAll<ProductCodeDirectory>, editing},
        {"WorkKindCodes", withdrawAll<WorkKindCodes>, editing},
        {"OKPD2Book", withdrawAll<OKPD2Book>, editing},
        {"ResourceJobs", withdrawAll<ResourceJobs>, edits},
        {"Protocols", withdrawAll<Protocols>, edits},
        {"Navigator", withdrawAll<Navigator>, edits},
        {"BookViews", withdrawAll<BookViews>, edits},
        {"OKPD2Book", withdrawAll<OKPD2Book>, edits},
        {"ProchieResursChooser", withdrawAll<ProchieResursChooser>, edits},
        {"SbornikChooser", withdrawAll<SbornikChooser>, edits},
        {"PositionEditorServices", withdrawAll<PositionEditorServices>, editsLate},
        {"NormaPricing", withdrawAll<NormaPricing>, editsLate},
        {"NormAttributes", withdrawAll<NormAttributes>, editor},
        {"CapacityRanges", withdrawAll<CapacityRanges>, editor},
        {"Machinists", withdrawAll<Machinists>, editor},
        {"WorkKindCodes", withdrawAll<WorkKindCodes>, editor},
        {"TransportServices", withdrawAll<TransportServices>, editor},
        {"NormaPricing", withdrawAll<NormaPricing>, editor},
        {"PositionDialogPort", withdrawAll<PositionDialogPort>, views},
        {"WordSearchServices", withdrawAll<WordSearchServices>, views},
        {"ReportLibrary", withdrawAll<ReportLibrary>, views},
        {"SbornikChooser", withdrawAll<SbornikChooser>, views},
        {"BookViews", withdrawAll<BookViews>, kniga},
        {"Navigator", withdrawAll<Navigator>, kniga},
        {"SbornikChooser", withdrawAll<SbornikChooser>, kniga},
        {"Navigator", withdrawAll<Navigator>, sbornik},
        {"Protocols", withdrawAll<Protocols>, sbornik},
        {"PricesDialogPort", withdrawAll<PricesDialogPort>, viewer},
        {"CalculationDialogPort", withdrawAll<CalculationDialogPort>, viewer},
        {"Navigator", withdrawAll<Navigator>, viewer},
        {"Protocols", withdrawAll<Protocols>, viewer},
        {"RayonChooser", withdrawAll<RayonChooser>, openBase},
        {"Navigator", withdrawAll<Navigator>, openBase},
        {"SbornikChooser", withdrawAll<SbornikChooser>, openBase},
        {"Navigator", withdrawAll<Navigator>, opening},
        {"SbornikChooser", withdrawAll<SbornikChooser>, opening},
        {"Protocols", withdrawAll<Protocols>, exchange},
        {"Navigator", withdrawAll<Navigator>, exchange},
        {"SbornikChooser", withdrawAll<SbornikChooser>, exchange},
        {"PositionEditorServices", withdrawAll<PositionEditorServices>, copyPaste},
        {"Navigator", withdrawAll<Navigator>, undo},
        {"Navigator", withdrawAll<Navigator>, paste},
        {"ClosedRates", withdrawAll<ClosedRates>, paste},
        {"Navigator", withdrawAll<Navigator>, copyPaste},
        {"ClosedRates", withdrawAll<ClosedRates>, copyPaste},
        {"PositionEditorServices", withdrawAll<PositionEditorServices>, viewEditor},
        {"ReportLibrary", withdrawAll<ReportLibrary>, indices},
        {"Protocols", withdrawAll<Protocols>, indices},
        {"CalculationDialogPort", withdrawAll<CalculationDialogPort>, indices},
        {"NrSpVariantChooser", withdrawAll<NrSpVariantChooser>, indices},
        {"Protocols", withdrawAll<Protocols>, correspondence},
        {"Navigator", withdrawAll<Navigator>, correspondence},
        {"PricesDialogPort", withdrawAll<PricesDialogPort>, correspondence},
        {"ResursChooser", withdrawAll<ResursChooser>, correspondence},
        {"PositionDialogPort", withdrawAll<PositionDialogPort>, correspondence},
        {"WordSearchServices", withdrawAll<WordSearchServices>, correspondence},
        {"ReportLibrary", withdrawAll<ReportLibrary>, comparison},
        {"Protocols", withdrawAll<Protocols>, comparison},
        {"SecondBaseChooser", withdrawAll<SecondBaseChooser>, comparison},
        {"PricesDialogPort", withdrawAll<PricesDialogPort>, comparison},
        {"SootFileEditor", withdrawAll<SootFileEditor>, comparison},
        {"Protocols", withdrawAll<Protocols>, secondBase},
        {"Navigator", withdrawAll<Navigator>, secondBase},
        {"ResursChooser", withdrawAll<ResursChooser>, secondBase},
        {"PositionEditorServices", withdrawAll<PositionEditorServices>, secondBase},
        {"ProchieResursChooser", withdrawAll<ProchieResursChooser>, secondBase},
        {"Protocols", withdrawAll<Protocols>, whereUsed},
        {"Navigator", withdrawAll<Navigator>, whereUsed},
        {"SbornikChooser", withdrawAll<SbornikChooser>, whereUsed},
        {"Navigator", withdrawAll<Navigator>, references},
        {"Protocols", withdrawAll<Protocols>, references},
        {"ResursChooser", withdrawAll<ResursChooser>, basAdjust},
        {"PositionEditorServices", withdrawAll<PositionEditorServices>, basAdjust},
        {"ReportLibrary", withdrawAll<ReportLibrary>, basAdjust},
        {"Protocols", withdrawAll<Protocols>, priceChecks},
        {"NumberedChecks", withdrawAll<NumberedChecks>, priceChecks},
        {"ViewerWindows", withdrawAll<ViewerWindows>, priceChecks},
        {"SecondBaseChooser", withdrawAll<SecondBaseChooser>, transport},
        {"Protocols", withdrawAll<Protocols>, transport},
        {"PricesDialogPort", withdrawAll<PricesDialogPort>, transport},
        {"SootFileEditor", withdrawAll<SootFileEditor>, priceImport},
        {"Protocols", withdrawAll<Protocols>, priceImport},
        {"Navigator", withdrawAll<Navigator>, priceImport},
        {"CalculationDialogPort", withdrawAll<CalculationDialogPort>, priceImport},
        {"PricesDialogPort", withdrawAll<PricesDialogPort>, calculation},
        {"Protocols", withdrawAll<Protocols>, calculation},
        {"CalculationDialogPort", withdrawAll<CalculationDialogPort>, prices},
        {"RayonsPricingPort", withdrawAll<RayonsPricingPort>, prices},
        {"Pricing", withdrawAll<Pricing>, recordEditor}, // provided twice: by the regions and by the calculation
        {"Protocols", withdrawAll<Protocols>, recordEditor},
        {"ResursChooser", withdrawAll<ResursChooser>, recordEditor},
        {"Navigator", withdrawAll<Navigator>, recordEditor},
        {"ResursChooser", withdrawAll<ResursChooser>, transport},
    };
    // One window serves all the rows, unlike the test of withdrawn ports above, because here
    // nothing is withdrawn from the form's own table.
    TForm1Window window(dir.file("bin"));
    ASSERT_NO_THROW(InstallSubsystems(window));
    // The const reference keeps the rows from withdrawing anything here by mistake: withdraw needs
    // a table it can change and would not compile with this one.
    const PortTable& installed = PartOf<PortTable>(window.form());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        // Shows first that the function succeeds with the full table, so that the exception
        // expected below can be put down to the withdrawal alone.
        EXPECT_NO_THROW(c.handOver(installed));
        // The copy lives for one row, so the next one starts again from everything installed.
        PortTable without = installed;
        c.withdraw(without);
        try {
            c.handOver(without);
            ADD_FAILURE() << "no exception";
        } catch (const MissingPort& e) {
            // For the row of ClosedRates and paste, the list must be just "ClosedRates". A second
            // name would mean that the function lacks another port too, or that withdrawing one
            // port took another with it.
            EXPECT_EQ(e.ports, std::vector<std::string>{c.port});
        }
    }
}

} // namespace
