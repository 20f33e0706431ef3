#pragma once
// The dialogs of the unit-rate issue answered from a script: the parameters
// and regions given, the contents choice handed back once, and the release
// program run without a window (its run cancelled at once when `cancel`);
// and the table node the issue tests print.

#include "reports/issue/IssueDialogPort.h"
#include "reports/issue/TForm1VypuskEdRaszenki.h"
#include "tools/BasePlan.h"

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

// The first table node of a plan with a rate "Е" bound to it; -1 when none.
inline int FirstRateTable(const basegen::Plan& plan)
{
    for (size_t i = 0; i < plan.nodes.size(); ++i)
        if (plan.nodes[i].vid == 'T')
            for (const basegen::Position& p : plan.positions)
                if (p.node == int(i) && p.role == basegen::Role::Norm && p.code.startsWith(u'Е'))
                    return int(i);
    return -1;
}

// What the book tree hands the issue for one table node of a plan.
inline TForm1VypuskEdRaszenki::Selection NodeSelection(const basegen::Plan& plan, int node)
{
    const basegen::Node& n = plan.nodes[size_t(node)];
    TForm1VypuskEdRaszenki::Selection s;
    s.ID = n.id;
    s.TIP = n.tip;
    s.SBOR = n.sbor;
    s.TABL = n.tabl;
    s.Nodes = {{1, n.id, n.ded, 0}};
    s.Text = n.name;
    return s;
}
