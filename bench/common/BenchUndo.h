#pragma once
// The real undo of a benchmark session that writes: snapshots under the
// working copy's undo folder, installed as the program installs them, and the
// change log stopped before the session's base goes.

#include "common/GeneratedBase.h"
#include "ground/CopyPasteState.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeJournal.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDir>

namespace bench_support {

inline TForm1UndoSnapshots* startUndo(Installation& world, RecordingView& view, Navigator& navigator,
                                      const QString& root)
{
    PartOf<CopyPasteState>(world.form()).UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    return &InstallUndo(world, {navigator});
}

inline void stopUndo(TForm1& form)
{
    dbf::stopChangeLog();
    CopyPasteState::stUndoState& state = PartOf<CopyPasteState>(form).UndoState;
    state.Logs.clear();
    state.WalkLog.reset();
}

// A benchmark session over a working copy of a generated installation: its
// base opened as the program opens it, with the undo mode on when asked (its
// change log stopped before the base goes), the copy removed after the base
// closes when asked.
class WorkingSession {
public:
    enum class Undo { Off, On };
    enum class Copy { Kept, Removed };
    WorkingSession(const QString& root, Undo mode, Copy copy = Copy::Kept) : m_root(root), m_copy(copy), base(root)
    {
        base.state.CommonDll = bindLibrary(root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!base.state.CommonDll || !base.Listed() || base.Open() != 1)
            return;
        if (mode == Undo::On)
            undo = startUndo(base.world, base.view, base.navigator, root);
        m_opened = true;
    }
    ~WorkingSession()
    {
        if (undo)
            stopUndo(base.form);
        if (m_copy == Copy::Removed) {
            base.Close();
            QDir(m_root).removeRecursively();
        }
    }
    bool Opened() const { return m_opened; }
    const QString& Root() const { return m_root; }

private:
    QString m_root;
    Copy m_copy;
    bool m_opened = false;

public:
    OpenedBase base;
    TForm1UndoSnapshots* undo = nullptr;
};

} // namespace bench_support
