#pragma once
// The ports the editing commands cannot work without, declared by their install.

#include "collections/Protocols.h"
#include "contents/BookViews.h"
#include "edits/NormaPricing.h"
#include "edits/PositionEditorServices.h"
#include "edits/ProchieResursChooser.h"
#include "edits/ResursChooser.h"
#include "ground/Installation.h"
#include "openbase/Navigator.h"

inline void RequireEditsPorts(Installation& in)
{
    in.require<BookViews>();
    in.require<Navigator>();
    in.require<NormaPricing>();
    in.require<PositionEditorServices>();
    in.require<ProchieResursChooser>();
    in.require<Protocols>();
    in.require<ResursChooser>();
}
