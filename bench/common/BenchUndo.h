#pragma once
// The real undo of a benchmark session that writes: snapshots under the
// working copy's undo folder, installed as the program installs them, and the
// change log stopped before the session's base goes.

#include "ground/Installation.h"
#include "ground/RecordingView.h"
#include "ground/TForm1.h"
#include "platform/dbf/ChangeJournal.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

namespace bench_support {

inline TForm1UndoSnapshots* startUndo(Installation& world, RecordingView& view, const QString& root)
{
    world.form().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    return &InstallUndo(world);
}

inline void stopUndo(TForm1& form)
{
    dbf::stopChangeLog();
    form.UndoState.Logs.clear();
    form.UndoState.WalkLog.reset();
}

} // namespace bench_support
