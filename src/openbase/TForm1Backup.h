#pragma once
// Backups of a base: in backup mode the whole base folder is copied, each
// time the work with the base ends, into <backup root>/<N>/<N>_<stamp>, where
// N is the base folder's name and the backup root is the row "B" of the
// installation table. Copies are never deleted; MaxCopyNB only sets the count
// above which the user is warned.

#include <QDateTime>
#include <QString>

class OpenBaseDialogPort;
class TForm1;
class TForm1View;

namespace ui {
class Feedback;
}

class TForm1Backup {
public:
    TForm1Backup(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // Copies the base folder (with or without a trailing separator); true
    // when a copy was made. Shows the progress of the copy.
    bool BackupNormBase(const QString& baseFolder);
    // The same with the caller's feedback (progress, cancel).
    bool BackupNormBase(const QString& baseFolder, ui::Feedback& feedback);
    // Counts the subfolders of folder whose names begin with prefix (letter
    // case ignored); false for a folder text that is empty or "0".
    static bool CountBackups(const QString& folder, const QString& prefix, int& count);
    // "Резервная копия НБ...": edits the mode, the backup root and the limit.
    void NBBackupItem1Click(OpenBaseDialogPort& dialogs);

    // "N_yyyy-MM-dd_hhmmss" of a local time.
    static QString CopyName(const QString& baseName, const QDateTime& local);

private:
    // Reads DIR of the first row "B"; false when the table cannot be opened
    // or has no such row.
    bool ReadBackupRoot(QString& root) const;

    TForm1& m_form;
    TForm1View& m_view;
};
