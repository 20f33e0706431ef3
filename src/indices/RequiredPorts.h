#pragma once
// The ports the index commands cannot work without, declared by their install.

#include "calculation/CalculationDialogPort.h"
#include "collections/Protocols.h"
#include "ground/Installation.h"

inline void RequireIndicesPorts(Installation& in)
{
    in.require<CalculationDialogPort>();
    in.require<Protocols>();
}
