/*
 * Holds the fixed creation order of the long-lived dialogs and runs the create functions of the
 * rows that have one.
 */
#include "window/LongLivedDialogs.h"

#include <array>

namespace {

// TProgressBar1 is the progress window of the UI services (ui::progress()),
// installed with them before the main window exists.
const std::array<LongLivedDialog, 23> kDialogs = {{
    {"TSelectNormBase1", "SelectNormBase1", {}},
    {"TSelectRayonDialog1", "SelectRayonDialog1", {}},
    {"TSelectSbornikDialog1", "SelectSbornikDialog1", {}},
    {"TSelectZonaDialog1", "SelectZonaDialog1", {}},
    {"TEditResursDialog1", "EditResursDialog1", {}},
    {"TEditResursDialog3", "EditResursDialog3", {}},
    {"TDictonaryDialog1", "DictonaryDialog1", {}},
    {"TAddResursDialog1", "AddResursDialog1", {}},
    {"TFindWordsDialog1", "FindWordsDialog1", {}},
    {"TSostOprDialog1", "SostOprDialog1", {}},
    {"TSQLErrorDialog1", "SQLErrorDialog1", {}},
    {"TProgressBar1", "ProgressBar1", {}},
    {"TInputNormaDialog1", "InputNormaDialog1", {}},
    {"TSelectTableDialog1", "SelectTableDialog1", {}},
    {"TSelectRayonsDialog1", "SelectRayonsDialog1", {}},
    {"TViewProtocolInStringGridDialog1", "ViewProtocolInStringGridDialog1", {}},
    {"TProtocolToolWindow1", "ProtocolToolWindow1", {}},
    {"TZayavkaDialog1", "ZayavkaDialog1", {}},
    {"TNBViewDialog1", "NBViewDialog1", {}},
    {"TFindWordsDialog2_1", "FindWordsDialog2_1", {}},
    {"TVypuskTekCenaResDialog1", "VypuskTekCenaResDialog1", {}},
    {"TVypuskEdNormaDialog1", "VypuskEdNormaDialog1", {}},
    {"TProtokolDialog1", "ProtokolDialog1", {}},
}};

} // namespace

std::span<const LongLivedDialog> longLivedDialogs()
{
    // The span points to a static constant array, so it stays valid for the whole run, but its
    // rows cannot be changed through it; create functions go into a copy.
    return kDialogs;
}

std::vector<QWidget*> createLongLivedDialogs(std::span<const LongLivedDialog> rows, QWidget* owner)
{
    std::vector<QWidget*> created;
    for (const LongLivedDialog& row : rows)
        if (row.create)
            created.push_back(row.create(owner));
    return created;
}
