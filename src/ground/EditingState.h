#pragma once
// The position editing commands' part of the main window's state.

class EditingState {
public:
};
