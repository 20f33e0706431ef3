#pragma once
// The resource line editor of the editing dialogs as a person answers it: the
// code and consumption typed, or the dialog cancelled when nothing is typed.
// Every showing's values are kept.

#include "edits/EditingDialogPort.h"

#include <optional>
#include <utility>
#include <vector>

namespace testing_support {

class TypedResursEditor : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters&) override { return false; }
    bool runInputBox(const QString&, const QString&, QString&) override { return false; }
    bool runEditResursDialog(EditResursValues& values) override
    {
        shown.push_back(values);
        if (!typed)
            return false;
        values.Kod = typed->first;
        values.Rash = typed->second;
        return true;
    }
    std::optional<std::pair<QString, QString>> typed; // code, consumption
    std::vector<EditResursValues> shown;
};

} // namespace testing_support
