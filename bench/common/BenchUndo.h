#pragma once
// The real undo of a benchmark session that writes: snapshots under the
// working copy's undo folder behind the window's undo hook, and the change
// log stopped before the session's base goes.

#include "ground/RecordingView.h"
#include "ground/TForm1.h"
#include "undo/TForm1UndoSnapshots.h"
#include "platform/dbf/ChangeJournal.h"

#include <memory>

namespace bench_support {

inline std::unique_ptr<TForm1UndoSnapshots> startUndo(TForm1& form, RecordingView& view, const QString& root)
{
    form.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    auto undo = std::make_unique<TForm1UndoSnapshots>(form, view);
    TForm1UndoSnapshots* snapshots = undo.get();
    form.Hooks.SaveUndo = [snapshots](const QString& c, const QString& k) { return snapshots->SaveUndo(c, k); };
    return undo;
}

inline void stopUndo(TForm1& form)
{
    dbf::stopChangeLog();
    form.UndoState.Logs.clear();
    form.UndoState.WalkLog.reset();
}

} // namespace bench_support
