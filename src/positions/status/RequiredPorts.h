#pragma once
// The ports the status commands cannot work without, declared by their install.

#include "collections/Protocols.h"
#include "ground/Installation.h"

inline void RequireStatusPorts(Installation& in)
{
    in.require<Protocols>();
}
