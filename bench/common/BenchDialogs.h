#pragma once
// The collection choosers of a benchmark session: none is shown, each
// answers Cancel. Installing the collection choice over them gives the
// opening and the views the list of collections as the program has it.

#include "collections/SbornikDialogPort.h"

namespace bench_support {

class NoSbornikDialogs final : public SbornikDialogPort {
public:
    int runSelectSbornik() override { return -1; }
    int runSelectSbornikID(bool&) override { return -1; }
    bool runSelectOglavlNode(QByteArray&) override { return false; }
};

} // namespace bench_support
