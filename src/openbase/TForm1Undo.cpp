#include "openbase/TForm1Undo.h"

#include "ground/CopyPasteState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"

#include "core/WDirFile.h"

void TForm1Undo::ResetUndo()
{
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(m_form);
    CopyPasteState::stUndoState& u = copyPaste.UndoState;
    // The logs go first: they keep files in the snapshot folders.
    dbf::stopChangeLog();
    u.PendingStep = {};
    u.NextCaption.clear();
    u.WalkLog.reset();
    u.Logs.clear();
    const QString folder = u.UndoRoot.trimmed();
    if (!folder.isEmpty() && folder != u"0")
        WDirFile().DeleteDir(folder, QStringLiteral("*.*"));
    u.UndoAvailable = false;
    u.RedoAvailable = false;
    u.UndoCurrent.clear();
    u.UndoWalk = false;
    if (m_view) {
        m_view->setText(QStringLiteral("UndoItem1"), QStringLiteral("Отменить"));
        m_view->setHint(QStringLiteral("UndoItem1"), QStringLiteral("Ctrl+Z - Отменить"));
        m_view->setText(QStringLiteral("RedoItem1"), QStringLiteral("Вернуть"));
        m_view->setHint(QStringLiteral("RedoItem1"), QStringLiteral("Вернуть"));
        m_view->setEnabled(QStringLiteral("UndoItem1"), false);
        m_view->setEnabled(QStringLiteral("RedoItem1"), false);
    }
}
