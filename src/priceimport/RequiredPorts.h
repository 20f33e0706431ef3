#pragma once
// The ports the import commands cannot work without, declared by their install.

#include "calculation/CalculationDialogPort.h"
#include "collections/Protocols.h"
#include "ground/Installation.h"
#include "openbase/Navigator.h"

inline void RequirePriceImportPorts(Installation& in)
{
    in.require<CalculationDialogPort>();
    in.require<Navigator>();
    in.require<Protocols>();
}
