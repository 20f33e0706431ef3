#pragma once
// The ports the export and import of collections cannot work without,
// handed to their installs by the composition root and by them to
// TForm1ExchangeCommands.

#include "openbase/OpeningPorts.h"

class Protocols;

struct ExchangePorts {
    Protocols& protocols; // the run's report offered
    OpeningPorts opening; // the base opened again
};
