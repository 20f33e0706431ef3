#pragma once
// The one way a command writes the open base:
//
//   if (!RunCommand(form, caption, [&] { /* appends, edits, deletes */ }))
//       return;  // every write was put back and one box said why
//
// It arms the command's undo step (named by the caption, the positions then
// count as changed), runs the writes in one write guard (all or nothing, one
// box on failure, as TWriteGuard::Run; the guard's hot journal keeps it whole
// across a crash) and, when the guard commits what it wrote, the open base's
// notice goes to the views. The step is kept only when the command wrote
// something to the base: a command that failed, or wrote nothing, leaves none
// (the undo rule; TForm1UndoSnapshots and the engine's step hooks). A command
// that writes only the user's own files (settings, lists of its own), no table
// of the base, says so with Writes::UserFiles and arms no step. A command run
// inside another's guard joins it and takes no step of its own. On a base
// opened read-only a command that writes the base is refused with one box.
// The guard's journal lies in the open base's folder, whatever the command
// writes first (dbf::JournalHomeScope).
//
// May call: the undo slice (TForm1UndoSnapshots, provided by InstallUndo),
// TWriteGuard.

#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/ChangeNotice.h"

#include <QString>

#include <functional>

class TForm1;

enum class Writes { Base, UserFiles };

struct CommandOptions {
    Writes writes = Writes::Base;
    QString kod;        // the code of the position the step belongs to
    QString boxCaption; // the caption of the failure box; empty: the command's caption
    QString note;       // added to the failure box

    CommandOptions WithKod(QString k) const { return with(&CommandOptions::kod, std::move(k)); }
    CommandOptions WithBoxCaption(QString c) const { return with(&CommandOptions::boxCaption, std::move(c)); }
    CommandOptions WithNote(QString n) const { return with(&CommandOptions::note, std::move(n)); }

private:
    CommandOptions with(QString CommandOptions::*member, QString value) const
    {
        CommandOptions o = *this;
        o.*member = std::move(value);
        return o;
    }
};

bool RunCommand(TForm1& form, const QString& caption, const std::function<void()>& writes,
                const CommandOptions& options = {});
// True, after the box kReadOnlyRefusal captioned caption, when the open base
// is read-only: for a command that writes it through guards of its own.
inline const QString kReadOnlyRefusal = QStringLiteral("Команда не выполнена: база открыта только для чтения.");
bool RefusedReadOnly(TForm1& form, const QString& caption);
// A command whose writes run in guards of their own (a long run that a
// cancel stops between positions, each one whole; an import that closes the
// base): its guards make its one undo step, named by the caption, and the
// views hear of all that they committed in one notice when it ends.
class CommandSpan {
public:
    CommandSpan(TForm1& form, const QString& caption);
    ~CommandSpan();
    CommandSpan(const CommandSpan&) = delete;
    CommandSpan& operator=(const CommandSpan&) = delete;

private:
    dbf::JournalHomeScope m_home;
    dbf::NoticeScope m_notice;
    dbf::StepGroup m_step;
};

inline bool RunCommand(TForm1& form, const QString& caption, Writes target, const std::function<void()>& writes)
{
    CommandOptions options;
    options.writes = target;
    return RunCommand(form, caption, writes, options);
}
