/*
 * Copies a whole base folder into a stamped folder of its own and edits the settings that govern
 * such copies. The mode and the limit come from the ini file, while the backup root comes from the
 * row "B" of the installation table, which the command writes and the copy reads back through the
 * same filter. A copy passes through checks of the mode and root, a count of the earlier copies, a
 * walk of the source tree and a file by file copy. A copy that is cancelled or fails is removed
 * again, so a stamped folder that stays stands for a finished copy.
 */
#include "openbase/TForm1Backup.h"

#include "core/WDbfFile.h"
#include "core/WDirFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "openbase/OpenBaseDialogPort.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

const QByteArray kBackupFilter = "VID = 'B'";
const QString kBackupRowName = QStringLiteral("Путь для резервного копирования НБ");

// The cursor is reset first because the box may open while BackupNormBase still holds its busy
// cursor.
void warn(const QString& text, const QString& caption)
{
    ui::cursor().reset();
    ui::messageBox(text, caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

// The files of a tree, relative to its root, leaving out the folder skip
// (the copy's own folder when it lies inside the tree).
QStringList treeFiles(const QString& root, const QString& skip, QStringList& folders)
{
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The slash keeps the match to whole folder names: skipping /a/x must not drop /a/xy as well.
    const QString skipPrefix = StoredPath::withSlash(skip);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi = it.fileInfo();
        if (path == skip || path.startsWith(skipPrefix))
            continue;
        const QString rel = QDir(root).relativeFilePath(path);
        // Folders are listed apart from files so that empty ones reach the copy too. A link to a
        // folder falls through both branches and is left out, while a link to a file is listed
        // like a file.
        if (fi.isDir() && !fi.isSymLink())
            folders << rel;
        else if (fi.isFile() && !dbf::isEngineTempFile(fi.fileName())) // a stopped pack's leftover
            files << rel;
    }
    return files;
}

} // namespace

// Example: base "N" at 14:07:09 on 5 March 2024 gives "N_2024-03-05_140709". No colon appears in
// the time, as Windows does not allow it in a folder name.
QString TForm1Backup::CopyName(const QString& baseName, const QDateTime& local)
{
    return baseName + u'_' + local.toString(QStringLiteral("yyyy-MM-dd_hhmmss"));
}

// A folder that does not exist yet is no error: its listing is empty, so the result is true with a
// count of 0.
bool TForm1Backup::CountBackups(const QString& folder, const QString& prefix, int& count)
{
    count = 0;
    if (folder.isEmpty() || folder == u"0")
        return false;
    const QString dir = StoredPath::resolve(folder);
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        // Plain folders only: no link, not hidden, not read-only.
        if (!fi.isDir() || fi.isSymLink() || fi.isHidden() || !fi.isWritable())
            continue;
        if (fi.fileName().toLower().startsWith(prefix.toLower()))
            ++count;
    }
    return true;
}

// The root may come back empty with a result of true when the row exists but its DIR is blank, so
// the caller has to test the text as well.
bool TForm1Backup::ReadBackupRoot(QString& root) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    WDbfFile dbf;
    WDbfFile::TablePtr table;
    if (!dbf.Open(table, state.Install.InstalDbf, 0))
        return false;
    try {
        if (dbf.Filter(table.get(), kBackupFilter) == 0) {
            dbf.Close(table);
            return false;
        }
        root = table->FieldByName("DIR").AsText().trimmed();
    } catch (const dbf::DbfError&) {
        dbf.Close(table);
        return false;
    }
    dbf.Close(table);
    return true;
}

// The feedback object lives until the copy returns. The other overload reads the mode again
// because it can also be called directly.
bool TForm1Backup::BackupNormBase(const QString& baseFolder)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // No progress window at all while the mode is off.
    if (!TForm1Settings(state.IniFileName).ReadBackup().UseBackupMode)
        return false;
    std::unique_ptr<ui::Feedback> feedback = ui::progress().begin(QStringLiteral("Резервное копирование НБ"), true);
    return BackupNormBase(baseFolder, *feedback);
}

bool TForm1Backup::BackupNormBase(const QString& baseFolder, ui::Feedback& feedback)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const TForm1Settings::Backup mode = TForm1Settings(state.IniFileName).ReadBackup();
    if (!mode.UseBackupMode)
        return false;
    QString root;
    if (!ReadBackupRoot(root))
        return false;
    // An empty or relative root would put the copy under the current folder.
    if (root.isEmpty()) {
        warn(QStringLiteral("Не задан путь для резервного копирования НБ!\n"
                            "Укажите его командой \"Резервная копия НБ...\"."),
             state.ProgramTitle);
        return false;
    }
    if (!StoredPath::isAbsolute(root)) {
        warn(QStringLiteral("Путь для резервного копирования НБ должен быть полным путем:\n") + root,
             state.ProgramTitle);
        return false;
    }

    const QDateTime now = QDateTime::currentDateTime();
    // The trailing slash has to go, since QFileInfo::fileName() is empty for a path that ends in
    // one. With source /b/N and root /r the copy goes to /r/N/N_<stamp>.
    const QString source = StoredPath::withoutSlash(StoredPath::resolve(baseFolder));
    const QString name = QFileInfo(source).fileName();
    const QString backupFolder = StoredPath::withSlash(StoredPath::resolve(root)) + name;
    const QString copyFolder = backupFolder + u'/' + CopyName(name, now);

    const int maxCopies = mode.MaxCopyNB;
    int count = 0;
    CountBackups(backupFolder + u'/', name + u'_', count);
    // The count is taken before the new copy and only warns; the copy goes on. With a limit of 3
    // and 3 copies present nothing is shown and a fourth is made, and the next run finds 4 and
    // warns.
    if (count > maxCopies)
        warn(
            QStringLiteral("Количество резервных копий текущей НБ (%1) больше максимально установленного значения %2!\n"
                           "Путь к резервным НБ: %3")
                .arg(count)
                .arg(maxCopies)
                .arg(backupFolder),
            state.ProgramTitle);

    ui::BusyCursor busy;
    WDirFile dir;
    // mkpath also succeeds on a folder that already exists, which happens when two copies start
    // within the same second, so files in it are deleted first.
    bool ok = QDir().mkpath(copyFolder) && dir.DeleteFiles(copyFolder, QStringLiteral("*.*"));
    if (ok) {
        QStringList folders;
        // The copy's folder exists by now, so when the root lies inside the base the walk would
        // meet it; passing it as skip keeps the copy from copying itself.
        const QStringList files = treeFiles(source, copyFolder, folders);
        QList<qint64> sizes;
        qint64 total = 0;
        // sizes runs parallel to files and is reused for the progress steps, so the bar ends
        // exactly at its range: files of 100 and 300 bytes give a range of 400 and the values 100
        // and 400.
        for (const QString& f : files)
            total += sizes.emplace_back(QFileInfo(source + u'/' + f).size());
        feedback.setRange(total);
        feedback.setText(QStringLiteral("Копирование НБ в ") + copyFolder);
        for (const QString& sub : folders)
            ok = ok && QDir().mkpath(copyFolder + u'/' + sub);
        qint64 done = 0;
        for (qsizetype i = 0; ok && i < files.size(); ++i) {
            // Cancelling is noticed between files only, so a large file is finished first, and a
            // cancel during the last file leaves a complete copy.
            if (feedback.isCanceled()) {
                // Half a copy must not pass for a backup.
                QDir(copyFolder).removeRecursively();
                return false;
            }
            ok = dir.CopyFile(source + u'/' + files[i], copyFolder + u'/' + files[i]);
            done += sizes[i];
            feedback.setValue(done);
        }
    }
    if (!ok) {
        QDir(copyFolder).removeRecursively();
        warn(QStringLiteral("Ошибка при копировании файлов из директории:\n") + source +
                 QStringLiteral("\nв директорию\n") + copyFolder,
             state.ProgramTitle);
        return false;
    }
    return true;
}

// The dialog edits the mode, path and limit in place, and nothing is written unless it returns
// true. If the installation table cannot be opened, the dialog is not shown at all.
void TForm1Backup::NBBackupItem1Click(OpenBaseDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const TForm1Settings settings(state.IniFileName);
    TForm1Settings::Backup backup = settings.ReadBackup();

    WDbfFile dbf;
    WDbfFile::TablePtr table;
    if (!dbf.Open(table, state.Install.InstalDbf, 1))
        return;
    try {
        const bool found = dbf.Filter(table.get(), kBackupFilter) > 0;
        QString path = found ? table->FieldByName("DIR").AsText().trimmed() : QString();
        if (dialogs.runBackupDialog(backup.UseBackupMode, path, backup.MaxCopyNB)) {
            // The ini settings are saved before the row, so they stay saved even when writing the
            // table then throws.
            settings.WriteBackup(backup);
            if (found) {
                table->Edit();
            } else {
                table->Append();
                // VID must be "B", or the filter would not find the new row next time and another
                // one would be appended.
                table->FieldByName("VID").SetAsText(u"B");
                table->FieldByName("NAIM").SetAsText(kBackupRowName);
            }
            table->FieldByName("DIR").SetAsText(path);
            table->Post();
        }
    } catch (const dbf::DbfError& e) {
        warn(e.Message(), state.ProgramTitle);
    }
    dbf.Close(table);
}
