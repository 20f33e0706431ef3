/*
 * Connects the attribute dialogs to the main window in two steps. The first registers the dialog
 * implementations with the window's installation, the second wires the menu items and adds the
 * card's work composition tab.
 */
#include "attributes/ui/InstallAttributes.h"

#include "attributes/NormLabour.h"
#include "attributes/ui/CapacityRangeDialogs.h"
#include "attributes/ui/NormAttributeDialogs.h"
#include "attributes/ui/NormAttributeItems.h"
#include "attributes/ui/TCalcTrud4Dialog1.h"
#include "attributes/ui/TKodOKPDialog1.h"
#include "attributes/ui/TProchieResursDialog1.h"
#include "attributes/ui/TResursDialog1.h"
#include "ground/Installation.h"
#include "window/TForm1Window.h"

#include <memory>

void ProvideAttributeDialogs(TForm1Window& window)
{
    // The template argument is the type the object is registered under, so users of the port need
    // not know the dialog class. The installation receives ownership; the window is passed as the
    // owner for the dialogs.
    window.installation().provide<NormAttributes>(std::make_unique<NormAttributeDialogs>(window.form(), &window));
    window.installation().provide<CapacityRanges>(std::make_unique<CapacityRangeDialogs>(window.form(), &window));
    window.installation().provide<Machinists>(std::make_unique<CalcTrud4Dialogs>(window.form(), &window));
    window.installation().provide<ProductCodeDirectory>(std::make_unique<KodOKPDialogs>(window.form(), &window));
    window.installation().provide<ProchieResursChooser>(std::make_unique<ProchieResursDialogs>(window.form(), &window));
    window.installation().provide<ResursChooser>(std::make_unique<ResursChooserDialogs>(window.form(), &window));
}

void InstallAttributesWindow(TForm1Window& window, NormLabour& labour)
{
    ConnectNormAttributeItems(window, labour);
    InstallSostavRabotTab(window);
}
