#pragma once
// The ports the editing commands cannot work without, declared by their install.

#include "edits/NormaPricing.h"
#include "edits/PositionEditorServices.h"
#include "edits/ProchieResursChooser.h"
#include "edits/ResursChooser.h"
#include "ground/Installation.h"

inline void RequireEditsPorts(Installation& in)
{
    in.require<NormaPricing>();
    in.require<PositionEditorServices>();
    in.require<ProchieResursChooser>();
    in.require<ResursChooser>();
}
