#include "app/CompositionRoot.h"

#include "attributes/NormLabour.h"
#include "calculation/CalculationDialogPort.h"
#include "collections/Protocols.h"
#include "contents/BookViews.h"
#include "copypaste/ClosedRates.h"
#include "editor/Pricing.h"
#include "edits/PositionEditorServices.h"
#include "edits/ResursChooser.h"
#include "ground/PortTable.h"
#include "ground/StandardException.h"
#include "ground/StateParts.h"
#include "openbase/BaseChoosers.h"
#include "openbase/Navigator.h"
#include "regions/model/PricesDialogPort.h"
#include "support/TestUiWidgets.h"
#include "window/TForm1Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

template <typename Port> void withdrawAll(PortTable& ports)
{
    for (Port* port : ports.All<Port>())
        ports.Withdraw<Port>(*port);
}

class CompositionRootTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedScriptedWidgets ui;
};

TEST_F(CompositionRootTest, EveryPortAnInstallRequiresIsProvided)
{
    TForm1Window window(dir.file("bin"));
    ASSERT_NO_THROW(InstallSubsystems(window));
    EXPECT_EQ(PartOf<PortTable>(window.form()).Missing(), std::vector<std::string>{});
}

// A port whose provider is gone is named, each provided by another subsystem.
TEST_F(CompositionRootTest, AWithdrawnRequiredPortIsNamed)
{
    struct Case {
        const char* port;
        std::function<void(PortTable&)> withdraw;
    };
    const Case cases[] = {
        {"Navigator", withdrawAll<Navigator>},
        {"BookViews", withdrawAll<BookViews>},
        {"Protocols", withdrawAll<Protocols>},
        {"SbornikChooser", withdrawAll<SbornikChooser>},
        {"RayonChooser", withdrawAll<RayonChooser>},
        {"PricesDialogPort", withdrawAll<PricesDialogPort>},
        {"Pricing", withdrawAll<Pricing>}, // provided twice: by the regions and by the calculation
        {"CalculationDialogPort", withdrawAll<CalculationDialogPort>},
        {"NormLabour", withdrawAll<NormLabour>},
        {"PositionEditorServices", withdrawAll<PositionEditorServices>},
        {"ResursChooser", withdrawAll<ResursChooser>},
        {"ClosedRates", withdrawAll<ClosedRates>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        TForm1Window window(dir.file("bin"));
        PortTable& portTable = PartOf<PortTable>(window.form());
        InstallSubsystems(window);
        c.withdraw(portTable);
        EXPECT_EQ(portTable.Missing(), std::vector<std::string>{c.port});
        try {
            portTable.CheckRequired();
            ADD_FAILURE() << "no exception";
        } catch (const MissingPort& e) {
            EXPECT_EQ(e.ports, std::vector<std::string>{c.port});
            // The start-up shows it in the standard box and stops.
            ui.messages.expect(QStringLiteral("Не подключена реализация порта: %1.").arg(c.port));
            ShowStandardException(std::current_exception());
        }
    }
}

} // namespace
