#pragma once
// The ports the copy, paste and delete commands cannot work without, declared by their install.

#include "collections/Protocols.h"
#include "copypaste/ClosedRates.h"
#include "ground/Installation.h"
#include "openbase/Navigator.h"

inline void RequireCopyPastePorts(Installation& in)
{
    in.require<ClosedRates>();
    in.require<Navigator>();
    in.require<Protocols>();
}
