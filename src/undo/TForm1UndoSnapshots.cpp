/*
 * Keeps undo and redo steps of the open base as change logs, one timed folder per step under
 * UndoRoot. A step is armed by SaveUndo or by an opening change scope, records what is written
 * from then on, and is kept when it holds writes or dropped when it is empty. Undo reverts a
 * step's log while a second log records the revert; redo reverts that second log. The methods
 * share CopyPasteState's UndoState: the pending step, the logs by folder, and the walk, meaning
 * the snapshot restored last (UndoCurrent) and the log of writes made since.
 */
#include "undo/TForm1UndoSnapshots.h"

#include "contents/TableHolders.h"

#include "ground/CopyPasteState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"

#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "core/WDirFile.h"
#include "core/WIniFile.h"
#include "domain/TForm1KodNormativa.h"
#include "openbase/Navigator.h"
#include "openbase/TForm1Undo.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kUndoIni = QStringLiteral("undo.ini");
const QString kUndoItem = QStringLiteral("UndoItem1");
const QString kRedoItem = QStringLiteral("RedoItem1");
const QString kUseUndoItem = QStringLiteral("UseUndoItem1");

// The stamp of a snapshot name and the number a second save in the same
// millisecond adds ("UNDO_2024-04-02_09_05_07_0042_1").
std::pair<QString, int> stampOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // The prefix takes 5 characters and the date and time 24, so the example above gives
    // "2024-04-02_09_05_07_0042" and 1. The suffix is compared as a number, which puts _10 after
    // _2.
    const QString stamp = name.mid(5, 24);
    const QString rest = name.mid(29);
    return {stamp, rest.startsWith(QLatin1Char('_')) ? rest.mid(1).toInt() : 0};
}

QString joined(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

} // namespace

TForm1UndoSnapshots::TForm1UndoSnapshots(TForm1& form, TForm1View& view, const HandedLater<UndoPorts>& ports)
    : m_form(form), m_state(PartOf<MainWindowState>(form)), m_copyPaste(PartOf<CopyPasteState>(form)), m_view(view),
      m_ports(ports)
{
    // The lambdas hold this, so the destructor must take the hooks off before the object is gone.
    dbf::StepHooks hooks;
    hooks.opening = [this](const QString& caption) { return ScopeOpening(caption); };
    hooks.closed = [this](bool committed, bool wrote, bool dropped) { ScopeClosed(committed, wrote, dropped); };
    hooks.wroteOutside = [this] { WroteOutsideScope(); };
    hooks.passesLimit = [this](qint64 bytes) { StepPassesLimit(bytes); };
    dbf::setStepHooks(std::move(hooks));
}

TForm1UndoSnapshots::~TForm1UndoSnapshots()
{
    dbf::setStepHooks({});
}

// Tests the length first, since at(18) needs 19 characters. In "UNDO_2024-04-02_09" and what
// follows it, the separators stand at 9, 12, 15 and 18; the digits themselves are not looked at.
bool TForm1UndoSnapshots::IsSnapshotName(const QString& name)
{
    return name.size() >= 19 && name.left(5).toUpper() == u"UNDO_" && name.at(9) == QLatin1Char('-') &&
           name.at(12) == QLatin1Char('-') && name.at(15) == QLatin1Char('_') && name.at(18) == QLatin1Char('_');
}

QString TForm1UndoSnapshots::BaseFolder() const
{
    return m_state.Base.BaseFolder().str();
}

// The folders a change log is started for: the base's own and, when one is set, the dictionary's.
// Every log here is started with the same roots, so a revert is recorded over the same folders as
// the writes it undoes.
QStringList TForm1UndoSnapshots::Roots() const
{
    QStringList roots{BaseFolder()};
    const QString dict = m_state.Base.DictFolder().str();
    if (!dict.isEmpty())
        roots << dict;
    return roots;
}

// The code of the position the cursor is on, stored with a step so that a restore can go back
// there. It is empty when the table is missing, closed or has no records (Eof and Bof together).
QString TForm1UndoSnapshots::CurrentKod() const
{
    dbf::Table* t = m_state.O_POZ_Table.get();
    if (!t || !t->Active() || (t->Eof() && t->Bof()))
        return {};
    auto bytes = [&](const char* name) {
        dbf::Field* f = t->FindField(QLatin1String(name));
        return f ? f->AsString() : QByteArray();
    };
    return TForm1KodNormativa(m_form).MakeKodNormativa({bytes("TIP"), bytes("SBOR"), bytes("TABL"), bytes("POZ")});
}

// Newest first; the index arithmetic in Neighbour, EndWalk and RestoreUndo depends on this order.
// The pending step's folder is left out, because it is not yet known whether that step will be
// kept.
QStringList TForm1UndoSnapshots::ListUndoSnapshots() const
{
    const QString root = m_copyPaste.UndoState.UndoRoot;
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return {};
    QStringList out;
    const QString pending = m_copyPaste.UndoState.PendingStep.Folder;
    for (const QFileInfo& e : QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (IsSnapshotName(e.fileName()) && joined(root, e.fileName()) != pending)
            out << joined(root, e.fileName());
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return stampOf(a) > stampOf(b); });
    return out;
}

// Step 1 goes to the older snapshot and -1 to the newer. With [S3, S2, S1] and current S2 they
// give S1 and S3; past either end the result is empty. An empty or unknown current gives the
// newest, S3.
QString TForm1UndoSnapshots::Neighbour(const QString& current, int step) const
{
    const QStringList list = ListUndoSnapshots();
    if (list.isEmpty())
        return {};
    const qsizetype i = current.isEmpty() ? -1 : list.indexOf(current);
    if (i < 0)
        return list.first();
    const qsizetype j = i + step;
    return j >= 0 && j < list.size() ? list.at(j) : QString();
}

QString TForm1UndoSnapshots::GetUndoTarget(const QString& current) const
{
    return Neighbour(current, 1);
}

QString TForm1UndoSnapshots::GetRedoTarget(const QString& current) const
{
    return Neighbour(current, -1);
}

// With from set, deletes that snapshot and all newer ones, and keep is ignored; a from that is not
// in the list deletes the whole list. With from empty, only the newest keep snapshots stay: keep 2
// on [S3, S2, S1] deletes S1.
void TForm1UndoSnapshots::DeleteUndoSnapshots(int keep, const QString& from)
{
    CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    const QStringList list = ListUndoSnapshots();
    QStringList gone;
    if (!from.isEmpty()) {
        const qsizetype i = list.indexOf(from);
        gone = i < 0 ? list : list.mid(0, i + 1);
    } else if (list.size() > keep) {
        gone = list.mid(keep);
    }
    // A log that still records into a folder is stopped and let go before the folder is deleted,
    // so that no later write goes to a log whose folder is gone.
    for (const QString& folder : gone) {
        if (u.WalkLog && u.WalkLog->folder() == folder) {
            if (dbf::currentChangeLog() == u.WalkLog)
                dbf::stopChangeLog();
            u.WalkLog.reset();
        }
        if (const auto it = u.Logs.find(folder); it != u.Logs.end()) {
            if (dbf::currentChangeLog() == it->second)
                dbf::stopChangeLog();
            u.Logs.erase(it);
        }
        WDirFile().DeleteDir(folder, QStringLiteral("*.*"));
    }
}

QString TForm1UndoSnapshots::MakeUndoFolderName() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Month to milliseconds are padded to a fixed width (42 ms becomes 0042), so the names sort as
    // text in order of time and stampOf can cut them by position.
    const QString name = QStringLiteral("UNDO_%1-%2-%3_%4_%5_%6_%7")
                             .arg(d.year())
                             .arg(d.month(), 2, 10, QLatin1Char('0'))
                             .arg(d.day(), 2, 10, QLatin1Char('0'))
                             .arg(t.hour(), 2, 10, QLatin1Char('0'))
                             .arg(t.minute(), 2, 10, QLatin1Char('0'))
                             .arg(t.second(), 2, 10, QLatin1Char('0'))
                             .arg(t.msec(), 4, 10, QLatin1Char('0'));
    const QString root = m_copyPaste.UndoState.UndoRoot;
    QString path = joined(root, name);
    // Two saves in one millisecond get two folders.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = joined(root, name + QStringLiteral("_%1").arg(n));
    return path;
}

void TForm1UndoSnapshots::UpdateUndoButtons()
{
    const CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    m_view.setEnabled(kUndoItem, u.UndoAvailable);
    m_view.setEnabled(kRedoItem, u.RedoAvailable);
}

void TForm1UndoSnapshots::SetUndoCaption(const QString& name)
{
    m_view.setText(kUndoItem, name.isEmpty() ? QStringLiteral("Отменить") : QStringLiteral("Отменить: ") + name);
    m_view.setHint(kUndoItem,
                   name.isEmpty() ? QStringLiteral("Ctrl+Z - Отменить") : QStringLiteral("Ctrl+Z - Отменить: ") + name);
}

void TForm1UndoSnapshots::SetRedoCaption(const QString& name)
{
    const QString caption = name.isEmpty() ? QStringLiteral("Вернуть") : QStringLiteral("Вернуть: ") + name;
    m_view.setText(kRedoItem, caption);
    m_view.setHint(kRedoItem, caption);
}

QString TForm1UndoSnapshots::UndoName(const QString& folder)
{
    QString name;
    WIniFile().ReadString(joined(folder, kUndoIni), QStringLiteral("Undo"), QStringLiteral("UndoName"), name);
    return name;
}

// Records writes made after a restore. The log is held in WalkLog and not in Logs, because Logs
// already has this folder's entry for redo; EndWalk replaces that entry only if something was
// really written.
void TForm1UndoSnapshots::StartWalkLog(const QString& folder)
{
    CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    u.WalkLog = std::make_shared<dbf::ChangeLog>(folder);
    dbf::startChangeLog(u.WalkLog, Roots());
}

// Ends the walk through the snapshots and with it the chance to redo. Without force it does so
// only if something was written since the last restore. True means a walk was ended, which
// RedoItem1Click takes as nothing left to redo.
bool TForm1UndoSnapshots::EndWalk(bool force)
{
    CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    if (u.UndoCurrent.isEmpty())
        return false;
    const bool changed = u.WalkLog && !u.WalkLog->isEmpty();
    if (!force && !changed)
        return false;
    const QString current = u.UndoCurrent;
    if (changed) {
        // What was written here is the step of the snapshot restored last.
        u.Logs[current] = u.WalkLog;
        u.WalkLog.reset();
        const QStringList list = ListUndoSnapshots();
        const qsizetype i = list.indexOf(current);
        // Only snapshots newer than the current one go: with [S3, S2, S1] and current S2, S3 is
        // deleted and S2 stays as the step of the new writes.
        if (i > 0)
            DeleteUndoSnapshots(kMaxSnapshots, list.at(i - 1));
    } else {
        // Nothing was written since the restore, so the current snapshot has only its redo log and
        // goes together with the newer ones: with current S2, both S3 and S2 are deleted.
        DeleteUndoSnapshots(kMaxSnapshots, current);
    }
    u.UndoCurrent.clear();
    u.RedoAvailable = false;
    u.UndoWalk = false;
    u.UndoAvailable = !ListUndoSnapshots().isEmpty();
    SetRedoCaption({});
    UpdateUndoButtons();
    return true;
}

bool TForm1UndoSnapshots::Enabled() const
{
    return m_state.O_POZ_Table.Active() && m_view.isChecked(kUseUndoItem) && !m_copyPaste.UndoState.UndoRoot.isEmpty();
}

qint64 TForm1UndoSnapshots::DiskLimit() const
{
    int mb = kDefaultDiskLimitMB;
    WIniFile().ReadInteger(m_state.GetIniFileName(), QStringLiteral("NB"), QStringLiteral("UndoDiskLimitMB"), mb);
    // A setting of zero or less counts as 1 MB, that is 1048576 bytes. The widening comes before
    // the multiplication because 2048 MB no longer fits a 32-bit int.
    return qint64(std::max(mb, 1)) * 1024 * 1024;
}

// Arms a step for the command about to run; false means it gets none of its own. The step is only
// pending here: the scope that closes, or the next call that finishes pending steps, decides
// whether it is kept.
bool TForm1UndoSnapshots::SaveUndo(const QString& caption, const QString& kod)
{
    Q_UNUSED(kod); // a step holds every change, whatever the command restricts it to
    CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    if (!m_state.O_POZ_Table.Active())
        return false;
    if (!m_view.isChecked(kUseUndoItem)) {
        // Nothing is kept; each command's scope still puts back a failed
        // command, and its journal goes by this name.
        u.NextCaption = caption;
        dbf::stopChangeLog();
        return false;
    }
    u.NextCaption.clear();
    FinishPendingStep();
    return ArmStep(caption, CurrentKod());
}

// Makes the step's folder and turns recording over to its new log. It overwrites PendingStep, so
// callers run FinishPendingStep first; otherwise the earlier pending step would be lost and its
// folder left among the snapshots.
bool TForm1UndoSnapshots::ArmStep(const QString& caption, const QString& kod)
{
    CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    const QString folder = MakeUndoFolderName();
    if (u.UndoRoot.isEmpty() || !QDir().mkpath(folder)) {
        // The command's changes join the last step; older snapshots stay usable.
        ui::showMessage(QStringLiteral("Не удалось сохранить состояние нормативной базы в папке \"%1\".\n"
                                       "Команду \"%2\" нельзя будет отменить отдельно.")
                            .arg(u.UndoRoot, caption));
        return false;
    }
    CopyPasteState::stUndoState::stPendingStep& p = u.PendingStep;
    p = {};
    p.Folder = folder;
    p.Caption = caption;
    p.Kod = kod;
    p.Log = std::make_shared<dbf::ChangeLog>(folder);
    // Must be read before the new log is started: DropPendingStep puts this one back if the
    // command writes nothing.
    p.Previous = dbf::currentChangeLog();
    dbf::startChangeLog(p.Log, Roots());
    return true;
}

void TForm1UndoSnapshots::FinishPendingStep()
{
    CopyPasteState::stUndoState::stPendingStep& p = m_copyPaste.UndoState.PendingStep;
    if (!p.Log)
        return;
    if (p.Log->isEmpty())
        DropPendingStep();
    else
        KeepPendingStep();
}

void TForm1UndoSnapshots::DropPendingStep()
{
    CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    // Taken out of the shared state first, so that the state no longer names a step whose folder
    // is about to be deleted.
    CopyPasteState::stUndoState::stPendingStep p = std::move(u.PendingStep);
    u.PendingStep = {};
    if (!p.Log)
        return;
    // Writes that follow join the step they joined before.
    if (dbf::currentChangeLog() == p.Log) {
        if (p.Previous)
            dbf::startChangeLog(p.Previous, Roots());
        else
            dbf::stopChangeLog();
    }
    p.Log.reset();
    p.Previous.reset();
    WDirFile().DeleteDir(p.Folder, QStringLiteral("*.*"));
}

// Turns the pending step into the newest snapshot. PendingStep has to stay set during EndWalk, so
// that the new folder is left out of the list and not deleted with the snapshots of the walk.
void TForm1UndoSnapshots::KeepPendingStep()
{
    CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    if (!u.PendingStep.Log)
        return;
    // A change ends the walk: the next undo keeps the present state first.
    EndWalk(true);
    u.UndoWalk = false;
    // A copy, because PendingStep is cleared below while the folder, the caption and the log are
    // still needed.
    const CopyPasteState::stUndoState::stPendingStep p = u.PendingStep;
    WIniFile ini;
    const QString file = joined(p.Folder, kUndoIni);
    const bool written = ini.WriteString(file, QStringLiteral("NB"), QStringLiteral("Kod"), p.Kod) &&
                         ini.WriteString(file, QStringLiteral("NB"), QStringLiteral("Folder"), BaseFolder()) &&
                         ini.WriteString(file, QStringLiteral("Undo"), QStringLiteral("UndoName"), p.Caption);
    u.PendingStep = {};
    if (!written) {
        ui::showMessage(QStringLiteral("Не удалось сохранить состояние нормативной базы в папке \"%1\".\n"
                                       "Команду \"%2\" нельзя будет отменить отдельно.")
                            .arg(u.UndoRoot, p.Caption));
        u.PendingStep = p;
        DropAllSteps();
        return;
    }
    // Recording into this log goes on after the step is kept, so writes made outside any command
    // later join this step.
    u.Logs[p.Folder] = p.Log;
    u.UndoAvailable = true;
    DeleteUndoSnapshots(kMaxSnapshots, QString());
    ApplyDiskLimit();
    u.UndoCurrent.clear();
    SetUndoCaption(p.Caption);
    UpdateUndoButtons();
}

void TForm1UndoSnapshots::DropAllSteps()
{
    CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    dbf::stopChangeLog();
    // Cleared before the snapshots are listed; otherwise the list would leave out the pending
    // folder and it would stay on disk.
    u.PendingStep = {};
    u.WalkLog.reset();
    u.Logs.clear();
    for (const QString& folder : ListUndoSnapshots())
        WDirFile().DeleteDir(folder, QStringLiteral("*.*"));
    u.UndoAvailable = false;
    u.RedoAvailable = false;
    u.UndoCurrent.clear();
    u.UndoWalk = false;
    SetUndoCaption({});
    SetRedoCaption({});
    UpdateUndoButtons();
}

// Deletes the oldest snapshots until the rest fit. With 30, 50 and 40 MB, newest first, and a
// limit of 100, the total of 120 falls to 80 and two remain. A single snapshot stays even when it
// alone is over the limit.
void TForm1UndoSnapshots::ApplyDiskLimit()
{
    const qint64 limit = DiskLimit();
    QStringList list = ListUndoSnapshots();
    auto sizeOf = [](const QString& folder) {
        qint64 n = 0;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            n += it.nextFileInfo().size();
        return n;
    };
    qint64 total = 0;
    for (const QString& f : list)
        total += sizeOf(f);
    // The newest stays: it is the step just taken.
    while (total > limit && list.size() > 1) {
        const QString oldest = list.takeLast();
        // Measured before the deletion, since afterwards there is no folder left to add up. The
        // list has already lost its last entry, so its size is the number to keep.
        total -= sizeOf(oldest);
        DeleteUndoSnapshots(int(list.size()), QString());
    }
}

// Called when a change scope opens; returns the name the scope goes by. A step armed by SaveUndo
// is taken over as it is, otherwise the scope arms one itself if undo is on. NextCaption serves
// one scope only and is cleared at once.
QString TForm1UndoSnapshots::ScopeOpening(const QString& caption)
{
    CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    const QString name = u.NextCaption.isEmpty() ? caption : u.NextCaption;
    u.NextCaption.clear();
    CopyPasteState::stUndoState::stPendingStep& p = u.PendingStep;
    // The step SaveUndo armed for the command (which may have closed the
    // base's tables since).
    if (p.Log && !p.TakenByScope && p.Log->isEmpty()) {
        dbf::setStepLimit(DiskLimit());
        // Marks the step as used, so that a later scope doesn't take it for its own but finishes
        // it and arms a new one.
        p.TakenByScope = true;
        return p.Caption;
    }
    if (!Enabled())
        return name;
    dbf::setStepLimit(DiskLimit());
    FinishPendingStep();
    if (ArmStep(name, CurrentKod()))
        u.PendingStep.TakenByScope = true;
    return name;
}

// A committed write whose step was dropped is in no log. The older logs describe the base as it
// was before that write, so all the steps go and not just this one.
void TForm1UndoSnapshots::ScopeClosed(bool committed, bool wrote, bool stepDropped)
{
    if (stepDropped && committed && wrote) {
        DropAllSteps();
        return;
    }
    // The command's step: kept when it wrote something (also when its span
    // rolled back after a part of it was kept outside), else gone.
    FinishPendingStep();
}

// A write outside any scope has no closing call to settle the step, so a pending step that is
// recording is kept at once.
void TForm1UndoSnapshots::WroteOutsideScope()
{
    const CopyPasteState::stUndoState::stPendingStep& p = m_copyPaste.UndoState.PendingStep;
    if (p.Log && dbf::currentChangeLog() == p.Log)
        KeepPendingStep();
}

// Any answer but Yes leaves by EAbort. A plain return lets the write go on; if the scope then
// reports its step as dropped, ScopeClosed clears every step.
void TForm1UndoSnapshots::StepPassesLimit(qint64 bytes)
{
    Q_UNUSED(bytes);
    if (ui::messageBox(QStringLiteral("Эту операцию нельзя будет отменить: для отмены не хватает отведённого места. "
                                      "Продолжить?"),
                       ui::applicationTitle(), ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        throw EAbort();
}

// Moves the base from UndoCurrent to the target by reverting the logs between them; an empty
// target means the next older or newer snapshot. All refusals come before the first revert, so a
// refused restore leaves the base and the walk as they were.
void TForm1UndoSnapshots::RestoreUndo(Direction direction, const QString& target)
{
    CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    const bool undo = direction == Direction::Undo;
    if (undo ? !u.UndoAvailable : !u.RedoAvailable)
        return;
    const QString to = !target.isEmpty() ? target : undo ? GetUndoTarget(u.UndoCurrent) : GetRedoTarget(u.UndoCurrent);
    if (to.isEmpty())
        return;
    const QStringList list = ListUndoSnapshots();
    const qsizetype ti = list.indexOf(to);
    const qsizetype ci = u.UndoCurrent.isEmpty() ? -1 : list.indexOf(u.UndoCurrent);
    if (ti < 0 || (!u.UndoCurrent.isEmpty() && ci < 0))
        return;
    // The logs to revert, in order: older ones for undo, the current one and
    // those up to the target for redo.
    QStringList steps;
    // With [S3, S2, S1], undo from S3 to S1 reverts S2 and then S1; redo from S1 to S3 reverts S1
    // and then S2. With no walk under way ci is -1, so undo begins with the newest log.
    if (ti > ci)
        for (qsizetype i = ci + 1; i <= ti; ++i)
            steps << list.at(i);
    else
        for (qsizetype i = ci; i > ti; --i)
            steps << list.at(i);
    QString refusal;
    bool wholeFiles = false;
    for (const QString& s : steps) {
        QString folder;
        WIniFile().ReadString(joined(s, kUndoIni), QStringLiteral("NB"), QStringLiteral("Folder"), folder);
        // Logs are looked up in memory, so a folder on disk without an entry there can't be
        // reverted. The stored base folder must be the open one; QDir compares the paths, not
        // their spelling alone.
        const auto it = u.Logs.find(s);
        if (it == u.Logs.end() || QDir(folder) != QDir(BaseFolder()))
            refusal = QStringLiteral("Состояние \"%1\" сохранено не для открытой нормативной базы.").arg(s);
        else
            wholeFiles = wholeFiles || it->second->hasWholeFiles();
    }
    if (!refusal.isEmpty()) {
        ui::showMessage(refusal);
        return;
    }

    ui::BusyCursor busy;
    // One notice of every revert, once the tables are open again.
    const QString verb = undo ? QStringLiteral("Отменить: ") : QStringLiteral("Вернуть: ");
    dbf::NoticeScope notice(verb + (steps.isEmpty() ? QString() : UndoName(steps.first())));
    std::vector<OpenBase::Parked> parked;
    const std::vector<TableHolders*> holders = PartOf<PortTable>(m_form).All<TableHolders>();
    // Logs with whole files need the base's tables closed. The holders let go before the tables
    // are closed, and take back only after they are open again below.
    if (wholeFiles) {
        for (TableHolders* holder : holders)
            holder->LetGo();
        parked = m_state.Base.CloseBaseTables();
    }
    struct Applied {
        QString folder;
        std::shared_ptr<dbf::ChangeLog> before;
        std::shared_ptr<dbf::ChangeLog> after;
    };
    std::vector<Applied> applied;
    QString failure;
    u.WalkLog.reset();
    for (const QString& s : steps) {
        auto before = u.Logs[s];
        auto after = std::make_shared<dbf::ChangeLog>(s);
        // Listed before the revert runs, so that a step that fails halfway is also taken back by
        // its after log.
        applied.push_back({s, before, after});
        dbf::startChangeLog(after, Roots());
        try {
            dbf::revertChangeLog(*before, verb + UndoName(s));
        } catch (const dbf::DbfError& e) {
            failure = QString::fromUtf8(e.what());
            break;
        }
        // The log of the revert replaces the one reverted, which is why undo and redo can go
        // through the same loop: the next pass over this step reverses this one.
        u.Logs[s] = after;
    }
    // Recording stops before any taking back, or those writes would be added to the last after log
    // while it is being reverted.
    dbf::stopChangeLog();
    if (!failure.isEmpty()) {
        // Every step taken is taken back: the base stays as before the command.
        for (auto it = applied.rbegin(); it != applied.rend(); ++it) {
            try {
                dbf::revertChangeLog(*it->after, verb + UndoName(it->folder));
            } catch (const dbf::DbfError& e) {
                failure += QLatin1Char('\n') + QString::fromUtf8(e.what());
            }
            // With the revert taken back, the old log is again the one that fits the base. It
            // returns even if taking back failed, and that error is added to the message.
            u.Logs[it->folder] = it->before;
        }
    }
    if (wholeFiles) {
        m_state.Base.ReopenBaseTables(parked);
        for (TableHolders* holder : holders)
            holder->TakeBack();
    }
    if (!failure.isEmpty()) {
        notice.drop();
        // Back where the walk stood: its log records again.
        if (u.UndoCurrent.isEmpty()) {
            // With no walk under way, the newest snapshot's log goes on recording, so later writes
            // still join the last step.
            if (!list.isEmpty())
                dbf::startChangeLog(u.Logs[list.first()], Roots());
        } else {
            StartWalkLog(u.UndoCurrent);
        }
        ui::showMessage(
            (undo ? QStringLiteral("Не удалось отменить изменения") : QStringLiteral("Не удалось вернуть изменения")) +
            QStringLiteral(": нормативная база оставлена как была.\n") + failure);
        return;
    }

    // The word list of the word search is built again when next needed.
    QFile::remove(m_state.Base.BaseFile(QStringLiteral("ZEN/dict.txt")).str());

    u.UndoCurrent = to;
    StartWalkLog(to);
    QString kod;
    WIniFile().ReadString(joined(to, kUndoIni), QStringLiteral("NB"), QStringLiteral("Kod"), kod);

    // The two captions come from different snapshots. At S2 of [S3, S2, S1] the next undo reverts
    // S1's log and is named by S1, while redo goes to S3 by reverting S2's log and is named by S2.
    const QString older = GetUndoTarget(u.UndoCurrent);
    u.UndoAvailable = !older.isEmpty();
    SetUndoCaption(older.isEmpty() ? QString() : UndoName(older));
    // Redo reverts the log of the snapshot restored, that is, the command it names.
    const QString newer = GetRedoTarget(u.UndoCurrent);
    u.RedoAvailable = !newer.isEmpty();
    SetRedoCaption(newer.isEmpty() ? QString() : UndoName(u.UndoCurrent));
    UpdateUndoButtons();

    PartOf<KnigaState>(m_form).PositionsChanged = true;
    notice.publish();
    // The contents tree is read again: cleared, and filled at once when shown.
    TForm1KnigaTabs::ClearKnigaID(m_form);
    if (WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(m_form);
        kniga && m_view.activePage(QStringLiteral("KnigaPageControl1")) == 1)
        kniga->Fill();
    m_view.setHint(QStringLiteral("RaszenkiStringGrid1"), QString());
    GotoUndoPosition(kod);
}

void TForm1UndoSnapshots::UndoItem1Click()
{
    CopyPasteState::stUndoState& u = m_copyPaste.UndoState;
    FinishPendingStep();
    EndWalk(false);
    QString t;
    if (!u.UndoWalk) {
        ui::BusyCursor busy;
        // Read before ArmStep adds a snapshot, which would then be the newest and come back as the
        // target. With [S2, S1] the target is S2; the list becomes [S3, S2, S1], and S3 is where
        // redo returns to.
        t = GetUndoTarget(u.UndoCurrent);
        // The present state becomes the newest snapshot, so that redo comes back to it.
        if (!t.isEmpty() && m_state.O_POZ_Table.Active() && m_view.isChecked(kUseUndoItem) &&
            ArmStep(QStringLiteral("Отменить"), CurrentKod()))
            KeepPendingStep();
        // Set after KeepPendingStep, which clears it. While it is set, further undos go on from
        // UndoCurrent and don't save the present state again.
        u.UndoWalk = true;
    }
    RestoreUndo(Direction::Undo, t);
}

void TForm1UndoSnapshots::RedoItem1Click()
{
    FinishPendingStep();
    // Writes made since the last restore end the walk and delete the newer snapshots, so there is
    // nothing to redo.
    if (EndWalk(false))
        return;
    ui::BusyCursor busy;
    RestoreUndo(Direction::Redo, QString());
}

void TForm1UndoSnapshots::UseUndoItem1Click()
{
    const bool on = m_view.isChecked(kUseUndoItem);
    WIniFile().WriteBool(m_state.GetIniFileName(), QStringLiteral("NB"), QStringLiteral("UseUndo"), on);
    TForm1Undo(m_form, &m_view).ResetUndo();
}

void TForm1UndoSnapshots::GotoUndoPosition(const QString& kod)
{
    if (kod.isEmpty())
        return;
    QString code = kod;
    // Needs a first character, which the check for an empty code above ensures.
    code[0] = code.at(0).toUpper();
    m_ports->navigator.GotoKod(code, 0);
}
