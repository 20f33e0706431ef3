#pragma once
// The program's entry: splash, main window, the long-lived dialogs, the
// message loop. Returns 0 in every case; an exception that escapes is shown
// in the standard exception box.

#include "window/LongLivedDialogs.h"

#include <QString>

#include <functional>

class TForm1Window;

struct ProgramEntryOptions {
    QString programFolder;
    QString programFileName = QStringLiteral("kalmora");
    int splashMilliseconds = 2000;
    // The long-lived dialogs; empty: the ones the subsystems registered.
    std::span<const LongLivedDialog> dialogs;
    // Runs the message loop; tests replace it.
    std::function<void(TForm1Window&)> run;
};

int WinMain(const ProgramEntryOptions& options);
