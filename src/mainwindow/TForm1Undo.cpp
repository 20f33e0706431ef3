/*
 * Discards the undo state and deletes its folder from disk.
 */
#include "mainwindow/TForm1Undo.h"

#include "mainwindow/TForm1.h"

#include <QDir>

void TForm1Undo::ResetUndo()
{
    TForm1::stUndoState& u = m_form.UndoState;
    const QString folder = u.Folder.trimmed();
    // QDir takes an empty path as the current directory, so a blank name must not reach
    // removeRecursively.
    if (!folder.isEmpty() && folder != u"0")
        QDir(folder).removeRecursively();
    u.Flag1 = false;
    u.Flag2 = false;
    u.Snapshot.clear();
    u.Flag3 = false;
}
