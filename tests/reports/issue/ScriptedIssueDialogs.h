#pragma once
// The dialogs of the unit-rate issue answered from a script: the parameters
// and regions given, the contents choice handed back once, and the release
// program run without a window (its run cancelled at once when `cancel`).

#include "reports/issue/IssueDialogPort.h"

#include <utility>

class ScriptedIssueDialogs final : public IssueDialogPort {
public:
    bool runParametersForModuleB8(const ModuleB8Setup& setup, nsPrintSbor::TModuleB8Params& out) override
    {
        shown = setup;
        ++parameterRuns;
        if (!ok)
            return false;
        out = params;
        return true;
    }
    std::vector<RegionState::sRayon> runSelectRayons(bool& c) override
    {
        ++regionRuns;
        c = confirmed;
        return regions;
    }
    OglavlChoice takeOglavlChoice() override { return std::exchange(choice, {}); }
    ui::RunOutcome runB8(const QString& program, const QString& workingFolder) override
    {
        ++programRuns;
        return ui::RunAndWait(
            program, {}, [this] { return cancel; }, workingFolder);
    }
    bool ok = true, confirmed = true, cancel = false;
    int programRuns = 0;
    OglavlChoice choice;
    int parameterRuns = 0, regionRuns = 0;
    ModuleB8Setup shown;
    nsPrintSbor::TModuleB8Params params;
    std::vector<RegionState::sRayon> regions;
};
