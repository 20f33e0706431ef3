#pragma once
// The lifecycle lists of the main window that the notices of the open base
// do not cover: steps of the window's start and of the opening, and the
// closing of the collection chooser. The install functions add to them;
// everything else between subsystems is a notice (OpenBase::Subscribe) or a
// port (PortTable.h).

#include <functional>
#include <vector>

class QPlainTextEdit;
class QWidget;

struct TForm1Hooks {
    // Run in order at the first activation of the window, after its view
    // settings were read and before a base is opened.
    std::vector<std::function<void()>> FirstActivation;
    // Run in order by the opening (full mode) after the upgrades of the
    // positions and before the tables open: the contents check of an older
    // base. Their failures do not stop the opening.
    std::vector<std::function<void()>> OpeningChecks;
    // Run in order when the collection chooser closed.
    std::vector<std::function<void()>> SbornikChooserClosed;
    // Run by the position editor for each memo a name or a work composition
    // is typed in (the word completion attaches there).
    std::vector<std::function<void(QWidget& host, QPlainTextEdit& memo)>> EditorMemos;

    static void RunAll(const std::vector<std::function<void()>>& hooks)
    {
        for (const auto& h : hooks)
            if (h)
                h();
    }
};
