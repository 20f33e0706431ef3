#pragma once
// The record editor's ports of a test world, as the composition root hands
// them: the pricing the world holds (the regions', or the calculation's when
// the test installed it after them), the world's protocols or the test's own
// where the world has none, the world's resource chooser (a cancelled one
// where the world has none) and the world's navigator (a recording one where
// the world has none).

#include "collections/Protocols.h"
#include "editor/EditorPorts.h"
#include "editor/Pricing.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "support/RecordingNavigator.h"
#include "support/StandInPorts.h"

namespace testing_support {

inline EditorPorts EditorPortsOf(const TForm1& form, Protocols& protocols)
{
    static StandInResursChooser none;
    static RecordingNavigator noViews;
    const PortTable& ports = PartOf<PortTable>(form);
    ResursChooser* chooser = ports.Find<ResursChooser>();
    Navigator* navigator = ports.Find<Navigator>();
    return {ports.Get<Pricing>(), protocols, chooser ? *chooser : none, navigator ? *navigator : noViews};
}

inline EditorPorts EditorPortsOf(const TForm1& form)
{
    return EditorPortsOf(form, PartOf<PortTable>(form).Get<Protocols>());
}

} // namespace testing_support
