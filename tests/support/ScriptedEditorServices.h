#pragma once
// The position editor's windows for the tests of the commands below it: the
// resource-line editor and the resource chooser answer as the test says (no
// answer: Cancel); opening a position and the editions dialog are recorded.

#include "edits/PositionEditorServices.h"

#include <QStringList>

#include <functional>

namespace testing_support {

class ScriptedEditorServices final : public PositionEditorServices {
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
