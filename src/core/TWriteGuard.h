#pragma once
// The write guard of a command that writes more than one record: every write
// of the dBASE engine from here to Commit() is journaled, and any failure puts
// them all back (dbf::WriteGuard). A guard made inside another joins it; only
// the outermost commits, rolls back and shows the failure.
//
//   if (!TWriteGuard::Run(caption, [&] { ...writes... }))
//       return;  // rolled back, one box shown
//
// The outermost guard is also the command's hot journal (a killed program's
// command is rolled back by the next opening) and its one undo step, both
// named by the caption.

#include "platform/dbf/WriteGuard.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TWriteGuard {
public:
    // Throws dbf::BaseBusy when another program holds the base (its message
    // is the box to show).
    explicit TWriteGuard(QString caption);
    // Without Commit(): rolls back; the tables that could not be put back are
    // shown in a box.
    ~TWriteGuard();
    TWriteGuard(const TWriteGuard&) = delete;
    TWriteGuard& operator=(const TWriteGuard&) = delete;

    bool Joined() const { return m_guard.joined(); }
    void Commit();

    // Runs save in a guard and commits. On any exception every write is put
    // back and one box shows the failure (and the tables that could not be put
    // back, if any, then `note` when given); false then. EAbort rolls back
    // without a box. A base another program holds: its box, false. A guard inside another rethrows, so that the
    // outermost shows the one box.
    static bool Run(const QString& caption, const std::function<void()>& save, const QString& note = QString());
    // The same with the caption of the notice of what it wrote (the command's
    // caption) apart from the box's.
    static bool Run(const QString& boxCaption, const QString& noticeCaption, const std::function<void()>& save,
                    const QString& note);

    // The text of the box: the failure, then what could not be put back.
    static QString FailureText(const QString& failure, const QStringList& notRestored);

    // Raises a change counter by one. Inside a guard the raise is taken back
    // when the outermost guard rolls back, so a writer that ran inside
    // another command leaves no count behind when that command fails.
    static void CountChange(int32_t& counter);

private:
    QString m_caption;
    dbf::WriteGuard m_guard;
    std::vector<std::function<void()>> m_onRollback; // the outermost guard's
};
