#pragma once
// Undo and redo of the open base. A snapshot is a folder under the undo root
// with its undo.ini (code of the current position, caption, base folder) and
// the change log of everything the base's files went through from that
// snapshot to the next (dbf::ChangeLog: record images, counts, copies of
// whole files, spilled into the folder). Undo reverts logs newest first
// through the engine; the writes of a revert are themselves logged, and that
// log replaces the reverted one, so redo reverts it back.
//
// The list is the folders of the root, newest first (by stamp, then by the
// number a save within the same millisecond adds); at most 32 stay, and at
// most `[NB] UndoDiskLimitMB` of the settings file (4096 unless set) on disk.
//
// One step per command: every outermost write guard (dbf::ChangeScope) that
// changes the base while the mode is on becomes one step, named by the caption
// SaveUndo gave before it, else by the guard's own caption. A command that
// wrote nothing, or whose guard rolled back, leaves no step, no folder and no
// caption. The object installs itself as the engine's step hooks while it
// lives (dbf::setStepHooks).

#include "ground/HandedLater.h"
#include "undo/UndoPorts.h"

#include <QString>
#include <QStringList>

class TForm1;
class MainWindowState;
class CopyPasteState;
class TForm1View;

class TForm1UndoSnapshots {
public:
    enum class Direction { Undo, Redo };
    static constexpr int kMaxSnapshots = 32;

    static constexpr int kDefaultDiskLimitMB = 4096;

    // ports: read when an undo or a redo goes to its position.
    TForm1UndoSnapshots(TForm1& form, TForm1View& view, const HandedLater<UndoPorts>& ports);
    ~TForm1UndoSnapshots();
    TForm1UndoSnapshots(const TForm1UndoSnapshots&) = delete;
    TForm1UndoSnapshots& operator=(const TForm1UndoSnapshots&) = delete;

    // The undo entry of every changing command (the command runner calls it,
    // RunCommand.h, and has marked the positions changed): the caption
    // and the current position name the command's step, which is kept once
    // the command wrote something. True when the step is armed; false with
    // the positions table closed, with the mode off (nothing is kept then),
    // or when its folder cannot be made (one box says so; the command's
    // changes join the last step).
    bool SaveUndo(const QString& caption, const QString& kod);
    void RestoreUndo(Direction direction, const QString& target);
    void UndoItem1Click();
    void RedoItem1Click();
    // The option as its menu item was left (a ticked item turns itself over),
    // kept in NB/UseUndo; the snapshots start afresh.
    void UseUndoItem1Click();
    void GotoUndoPosition(const QString& kod);

    QStringList ListUndoSnapshots() const;
    QString GetUndoTarget(const QString& current) const;
    QString GetRedoTarget(const QString& current) const;
    void DeleteUndoSnapshots(int keep, const QString& from);
    QString MakeUndoFolderName() const;
    void UpdateUndoButtons();

    // True for a name the list takes: "UNDO_" in any case, "-" at the 10th
    // and 13th characters and "_" at the 16th and 19th.
    static bool IsSnapshotName(const QString& name);

    // The disk the steps may take (bytes), from the settings file.
    qint64 DiskLimit() const;

private:
    // The step hooks (dbf::StepHooks).
    QString ScopeOpening(const QString& caption);
    void ScopeClosed(bool committed, bool wrote, bool stepDropped);
    void WroteOutsideScope();
    void StepPassesLimit(qint64 bytes);
    bool Enabled() const;
    // Starts the log of the next step in a new folder; false (one box) when
    // the folder cannot be made.
    bool ArmStep(const QString& caption, const QString& kod);
    // The step under way: kept when it wrote something, else gone.
    void FinishPendingStep();
    void KeepPendingStep();
    void DropPendingStep();
    // A command changed the base without a step: no step before it can be
    // undone any more.
    void DropAllSteps();
    // The oldest steps go while the steps take more than the limit.
    void ApplyDiskLimit();
    // A change made during the walk without a snapshot of its own ends the
    // walk: it becomes the step of the snapshot last restored, and the
    // snapshots newer than that one go. force: the walk ends anyway (a new
    // snapshot). True when a walk ended.
    bool EndWalk(bool force);
    // The snapshot `step` places older (+) or newer (-) than current; the
    // newest when current is empty or not listed; none past either end.
    QString Neighbour(const QString& current, int step) const;
    QString CurrentKod() const;
    QString BaseFolder() const;
    // The folders a step records: the base's and its dictionaries'.
    QStringList Roots() const;
    void StartWalkLog(const QString& folder);
    void SetUndoCaption(const QString& name);
    void SetRedoCaption(const QString& name);
    static QString UndoName(const QString& folder);

    TForm1& m_form;
    MainWindowState& m_state;
    CopyPasteState& m_copyPaste;
    TForm1View& m_view;
    const HandedLater<UndoPorts>& m_ports;
};
