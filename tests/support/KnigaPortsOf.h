#pragma once
// The book tabs' ports of a test world, as the composition root hands them:
// the views, navigator and collection chooser the world holds when asked
// (the base fixture's stand-ins and scripted chooser, or the views and ports
// the test installed or provided before). A test hands them to the contents
// install through a HandedLater it sets once they are all there.

#include "contents/BookViews.h"
#include "contents/KnigaPorts.h"
#include "ground/HandedLater.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "openbase/BaseChoosers.h"
#include "openbase/Navigator.h"

namespace testing_support {

inline KnigaPorts KnigaPortsOf(const TForm1& form)
{
    const PortTable& ports = PartOf<PortTable>(form);
    return {ports.Get<BookViews>(), ports.Get<Navigator>(), ports.Get<SbornikChooser>()};
}

// The same with a navigator of the test's own (one that records its calls).
inline KnigaPorts KnigaPortsOf(const TForm1& form, Navigator& navigator)
{
    const PortTable& ports = PartOf<PortTable>(form);
    return {ports.Get<BookViews>(), navigator, ports.Get<SbornikChooser>()};
}

} // namespace testing_support
