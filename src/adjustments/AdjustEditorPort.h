#pragma once
// The window of the adjustments editor, shown modally over the main window.
// The application shows TMainAdjustWindow (adjustments/ui); tests drive the
// editor's rows and commands in its place.

namespace BasAdjust {
class TMainAdjust;
}

class AdjustEditorPort {
public:
    virtual ~AdjustEditorPort() = default;
    // Returns when the window has closed (its close question answered).
    virtual void runMainAdjust(BasAdjust::TMainAdjust& editor) = 0;
};
