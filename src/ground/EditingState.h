#pragma once
// The position editing commands' part of the main window's state.

#include "ground/PositionState.h"

#include <vector>

class EditingState {
public:
    // A second list of resource rows used by the editing commands.
    std::vector<PositionState::RV> ResursRows2;
};
