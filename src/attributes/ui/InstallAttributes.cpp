#include "attributes/ui/InstallAttributes.h"

#include "attributes/ui/CapacityRangeDialogs.h"
#include "attributes/ui/NormAttributeDialogs.h"
#include "attributes/ui/NormAttributeItems.h"
#include "ground/Installation.h"
#include "window/TForm1Window.h"

#include <memory>

void InstallAttributesWindow(TForm1Window& window)
{
    window.installation().provide<NormAttributes>(std::make_unique<NormAttributeDialogs>(window.form(), &window));
    window.installation().provide<CapacityRanges>(std::make_unique<CapacityRangeDialogs>(window.form(), &window));
    ConnectNormAttributeItems(window);
}
