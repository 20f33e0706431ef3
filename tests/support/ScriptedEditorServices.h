#pragma once
// The position editor's windows and the resource chooser for the tests of the
// commands below them: the resource-line editor and the chooser answer as the
// test says (no answer: Cancel); opening a position and the editions dialog
// are recorded. Provide it as both ports.

#include "edits/PositionEditorServices.h"
#include "edits/ResursChooser.h"

#include <QStringList>

#include <functional>

namespace testing_support {

class ScriptedEditorServices final : public PositionEditorServices, public ResursChooser {
public:
    bool EditResursDialog(EditResursValues& values) override
    {
        lineEditorShown.push_back(values);
        return lineEditor && lineEditor(values);
    }
    bool ResursDialog(const ResursDialogParams& params, QString& kod) override
    {
        chooserShown.push_back(params);
        return chooser && chooser(params, kod);
    }
    void EditOrGotoSelected(bool ctrl, bool shift) override
    {
        calls << QStringLiteral("editor %1%2").arg(int(ctrl)).arg(int(shift));
    }
    void EditRedaktInfo() override { calls << QStringLiteral("edition"); }

    std::function<bool(EditResursValues&)> lineEditor;
    std::function<bool(const ResursDialogParams&, QString&)> chooser;
    std::vector<EditResursValues> lineEditorShown;
    std::vector<ResursDialogParams> chooserShown;
    QStringList calls;
};

} // namespace testing_support
