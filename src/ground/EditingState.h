#pragma once
// The position editing commands' part of the main window's state.

#include <QByteArray>

class EditingState {
public:
};
