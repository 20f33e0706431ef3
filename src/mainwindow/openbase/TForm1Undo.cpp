#include "mainwindow/openbase/TForm1Undo.h"

#include "ground/TForm1.h"

#include "core/WDirFile.h"

void TForm1Undo::ResetUndo()
{
    TForm1::stUndoState& u = m_form.UndoState;
    const QString folder = u.Folder.trimmed();
    if (!folder.isEmpty() && folder != u"0")
        WDirFile().DeleteDir(folder, QStringLiteral("*.*"));
    u.Flag1 = false;
    u.Flag2 = false;
    u.Snapshot.clear();
    u.Flag3 = false;
}
