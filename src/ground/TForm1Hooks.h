#pragma once
// Where a subsystem must start the work of a later one (the open-base wizard
// runs the region and collection choosers, opening and closing a base tell
// the subsystems that hold something of it), it calls a hook of this table.
// The composition root fills the table through the install functions, tests
// fill what they need; a hook nobody set does nothing (a chooser answers -1).

#include <functional>
#include <vector>

struct TForm1Hooks {
    // Choosers of the open-base wizard after the base: 1 Next (the state is
    // set), 0 Back, -1 Cancel.
    std::function<int()> SelectRayonDialog;
    std::function<int()> SelectZonaDialog;
    std::function<int()> SelectSbornikDialog;

    // Run in order after a base was opened, and before its tables close.
    std::vector<std::function<void()>> BaseOpened;
    std::vector<std::function<void()>> BaseClosing;

    static int Run(const std::function<int()>& chooser) { return chooser ? chooser() : -1; }
    static void RunAll(const std::vector<std::function<void()>>& hooks)
    {
        for (const auto& h : hooks)
            if (h)
                h();
    }
};
