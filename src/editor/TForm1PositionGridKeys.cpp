/*
 * Turns a key or double click on the positions grid into an action value and runs nothing itself.
 * The caller passes in the modifiers and whether there are rows, then carries out the action
 * returned.
 */
#include "editor/TForm1PositionGridKeys.h"

#include <Qt>

TForm1PositionGridKeys::Action TForm1PositionGridKeys::DBGrid1KeyDown(int key, bool shift, bool ctrl, bool rows)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!rows)
            return Action::None;
        // Ctrl+Shift+Enter opens the editor just as plain Enter does.
        return ctrl && !shift ? Action::DopParameters : Action::Edit;
    case Qt::Key_F2:
        return Action::FocusFindKod;
    case Qt::Key_Home:
        return ctrl && shift ? Action::SelectToFirst : Action::None;
    case Qt::Key_End:
        return ctrl && shift ? Action::SelectToLast : Action::None;
    case Qt::Key_Insert:
        return ctrl ? Action::CopyNorma : Action::None;
    default:
        return Action::None;
    }
}

TForm1PositionGridKeys::Action TForm1PositionGridKeys::DBGrid1DblClick(const QString& columnTitle, bool rows)
{
    if (!rows)
        return Action::None;
    if (columnTitle == u"Версия")
        return Action::RedaktInfo;
    if (columnTitle == u"Стр." || columnTitle == u"Рем." || columnTitle == u"Монт." || columnTitle == u"Сум.")
        return Action::Statistic;
    // An empty or unlisted title ends here, so a double click outside the special columns still
    // edits.
    return Action::Edit;
}
