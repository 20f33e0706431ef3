/*
 * Holds the table of dialogs that live for the whole run and creates those that have a create
 * function. The two local functions build the choosers that need the main window's form and set
 * their global pointers; the other functions come from the dialogs' own units. The caller passes
 * the rows in, so it can create a different set than the full table.
 */
#include "mainwindow/ui/LongLivedDialogs.h"

#include "core/ui/TSQLErrorDialog1.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ui/TSelectNormBase1.h"
#include "mainwindow/ui/TSelectSbornikDialog1.h"
#include "prices/ui/TSelectRayonDialog1.h"
#include "prices/ui/TSelectZonaDialog1.h"

#include <array>

namespace {

// The base chooser works on the one main window's state.
QWidget* createSelectNormBase1(QWidget* owner)
{
    // Without the main form there is nothing to work on; the null returned here still ends up in
    // the list of created dialogs.
    if (!Form1)
        return nullptr;
    SelectNormBase1 = new TSelectNormBase1(*Form1, owner);
    return SelectNormBase1;
}

QWidget* createSelectSbornikDialog1(QWidget* owner)
{
    if (!Form1)
        return nullptr;
    SelectSbornikDialog1 = new TSelectSbornikDialog1(*Form1, owner);
    return SelectSbornikDialog1;
}

// TProgressBar1 is the progress window of the UI services (ui::progress()),
// installed with them before the main window exists.
const std::array<LongLivedDialog, 23> kDialogs = {{
    {"TSelectNormBase1", "SelectNormBase1", &createSelectNormBase1},
    {"TSelectRayonDialog1", "SelectRayonDialog1", &CreateSelectRayonDialog1},
    {"TSelectSbornikDialog1", "SelectSbornikDialog1", &createSelectSbornikDialog1},
    {"TSelectZonaDialog1", "SelectZonaDialog1", &CreateSelectZonaDialog1},
    {"TEditResursDialog1", "EditResursDialog1", nullptr},
    {"TEditResursDialog3", "EditResursDialog3", nullptr},
    {"TDictonaryDialog1", "DictonaryDialog1", nullptr},
    {"TAddResursDialog1", "AddResursDialog1", nullptr},
    {"TFindWordsDialog1", "FindWordsDialog1", nullptr},
    {"TSostOprDialog1", "SostOprDialog1", nullptr},
    {"TSQLErrorDialog1", "SQLErrorDialog1", &createSQLErrorDialog1},
    {"TProgressBar1", "ProgressBar1", nullptr},
    {"TInputNormaDialog1", "InputNormaDialog1", nullptr},
    {"TSelectTableDialog1", "SelectTableDialog1", nullptr},
    {"TSelectRayonsDialog1", "SelectRayonsDialog1", nullptr},
    {"TViewProtocolInStringGridDialog1", "ViewProtocolInStringGridDialog1", nullptr},
    {"TProtocolToolWindow1", "ProtocolToolWindow1", nullptr},
    {"TZayavkaDialog1", "ZayavkaDialog1", nullptr},
    {"TNBViewDialog1", "NBViewDialog1", nullptr},
    {"TFindWordsDialog2_1", "FindWordsDialog2_1", nullptr},
    {"TVypuskTekCenaResDialog1", "VypuskTekCenaResDialog1", nullptr},
    {"TVypuskEdNormaDialog1", "VypuskEdNormaDialog1", nullptr},
    {"TProtokolDialog1", "ProtokolDialog1", nullptr},
}};

} // namespace

// The span refers to a constant with static lifetime, so it stays valid for the whole run.
std::span<const LongLivedDialog> longLivedDialogs()
{
    return kDialogs;
}

// The result can be shorter than `rows`, so its positions do not match theirs: the full table
// gives five entries for 23 rows. Entries may be null, and the choosers built above belong to
// `owner` as their parent, not to the vector.
std::vector<QWidget*> createLongLivedDialogs(std::span<const LongLivedDialog> rows, QWidget* owner)
{
    std::vector<QWidget*> created;
    for (const LongLivedDialog& row : rows)
        if (row.create)
            created.push_back(row.create(owner));
    return created;
}
