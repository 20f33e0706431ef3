/*
 * Copies, deletes, lists and opens files and folders. The mask operations get their entries from
 * matching and pass single files to CopyFile and DeleteFile, while DeleteDir, copyTree and
 * GetDirSize call themselves for subfolders. CopyFile and DeleteFile tell the change journal
 * before they touch a file and give up if it cannot record the change. Most failures are only a
 * false result; CreateDir and OpenFile also show a box.
 */
#include "core/WDirFile.h"

#include "platform/base/StoredPath.h"
#include "platform/ui/CommandCaption.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// An empty text or "0" counts as not given. CopyFiles and CopyDir put their mask through the same
// test.
bool refused(const QString& folder)
{
    return folder.isEmpty() || folder == u"0";
}

bool globMatch(QStringView name, QStringView mask)
{
    // Greedy match with backtracking to the last "*".
    qsizetype n = 0;
    qsizetype m = 0;
    qsizetype star = -1;
    qsizetype starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == u'?' || mask[m].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == u'*') {
            // The star is first taken as matching nothing; its place and the current place in the
            // name are kept for a later retry.
            star = m++;
            starName = n;
        } else if (star >= 0) {
            // On a mismatch the last star takes one more character and the rest of the mask starts
            // over. For "abab" and "*ab" the first "ab" uses up the mask too early, so the star
            // grows to "a", then to "ab", and the second "ab" matches.
            m = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

// The entries of a folder matching the mask, in name order.
QFileInfoList matching(const QString& folder, const QString& mask)
{
    QFileInfoList out;
    // Hidden and system entries are included; left out, they would be missed by copies and would
    // keep DeleteDir from removing a folder that looks empty.
    const QFileInfoList all = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& e : all) {
        if (WDirFile::MatchMask(e.fileName(), mask))
            out.append(e);
    }
    return out;
}

// A link to a folder is not a real one, so the recursive methods never follow it out of the tree.
bool isRealDir(const QFileInfo& e)
{
    return e.isDir() && !e.isSymLink();
}

// target/name, matched on disk without regard to case.
QString child(const QString& folder, const QString& name)
{
    return StoredPath::resolve(StoredPath::withSlash(folder) + name);
}

// The slash keeps /base2 from counting as inside /base. The comparison is on path text, and links
// are not resolved.
bool insideOf(const QString& path, const QString& folder)
{
    const QString p = QFileInfo(path).absoluteFilePath();
    const QString f = QFileInfo(folder).absoluteFilePath();
    return p == f || p.startsWith(StoredPath::withSlash(f));
}

bool addOwnerWrite(const QString& path)
{
    QFile f(path);
    return f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

} // namespace

WDirFile::WDirFile() : Description(QStringLiteral("Класс WDirFile")) {}

// A name without a dot is tried again with one at its end, so "README" matches "*.*" as "README.".
bool WDirFile::MatchMask(const QString& name, const QString& mask)
{
    if (globMatch(name, mask))
        return true;
    return !name.contains(u'.') && globMatch(QString(name + u'.'), mask);
}

void WDirFile::showBox(const QString& text) const
{
    ui::cursor().reset();
    ui::messageBox(text, Description, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

// Makes one level only: the parent must exist. A folder that is already there is a success.
bool WDirFile::CreateDir(const QString& folder)
{
    const QString path = StoredPath::resolve(folder);
    if (QFileInfo(path).isDir())
        return true;
    if (!path.isEmpty() && QDir().mkdir(path))
        return true;
    showBox(QStringLiteral("Ошибка при создании директории: ") + folder);
    return false;
}

bool WDirFile::ClearReadOnly(const QString& file)
{
    const QString path = StoredPath::resolve(file);
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    return addOwnerWrite(path);
}

namespace {

// The change journal keeps a file of the base before it is replaced or removed.
bool noteChange(const QString& path)
{
    try {
        dbf::noteFileChange(path);
        return true;
    } catch (const dbf::DbfError&) {
        return false;
    }
}

} // namespace

bool WDirFile::CopyFile(const QString& source, const QString& target, bool failIfExists)
{
    const QString from = StoredPath::resolve(source);
    const QString to = StoredPath::resolve(target);
    const QFileInfo targetInfo(to);
    if (targetInfo.exists()) {
        if (failIfExists || targetInfo.isDir())
            return false;
        // QSaveFile does not open over an existing file that is not writable.
        addOwnerWrite(to);
    }
    QFile in(from);
    if (QFileInfo(from).isDir() || !in.open(QIODevice::ReadOnly))
        return false;
    if (!noteChange(to))
        return false;
    // The data goes to a temporary file that takes the target's place at commit, so a copy broken
    // off halfway leaves the old target whole.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    for (;;) {
        chunk = in.read(1 << 20);
        if (chunk.isEmpty())
            break;
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    // An empty read means the end of the file or an error; only this test tells them apart and
    // keeps a shortened copy from being committed.
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    // Buffered data written after the time is set would move the modification time again.
    out.flush();
    out.setPermissions(in.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    out.setFileTime(in.fileTime(QFileDevice::FileModificationTime), QFileDevice::FileModificationTime);
    return out.commit();
}

bool WDirFile::DeleteFile(const QString& file)
{
    const QString path = StoredPath::resolve(file);
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone is let through by the second test and
    // can still be deleted.
    if (!info.exists() && !info.isSymLink())
        return false;
    if (isRealDir(info))
        return false;
    // Changing permissions through a link would alter the file it points to.
    if (!info.isSymLink())
        addOwnerWrite(path);
    if (!noteChange(path))
        return false;
    return QFile::remove(path);
}

// True means that the folder was gone through; a file that could not be deleted does not change
// the answer.
bool WDirFile::DeleteFiles(const QString& folder, const QString& mask)
{
    if (refused(folder))
        return false;
    for (const QFileInfo& e : matching(StoredPath::resolve(folder), mask)) {
        if (!isRealDir(e))
            DeleteFile(e.filePath());
    }
    return true;
}

bool WDirFile::CopyFiles(const QString& source, const QString& target, const QString& mask)
{
    if (refused(source) || refused(target) || refused(mask))
        return false;
    const QString to = StoredPath::resolve(target);
    for (const QFileInfo& e : matching(StoredPath::resolve(source), mask)) {
        if (isRealDir(e))
            continue;
        if (!CopyFile(e.filePath(), child(to, e.fileName())))
            return false;
    }
    return true;
}

// The mask applies to subfolder names too, and rmdir removes only an empty folder. With "*.dbf" on
// a folder holding a.dbf and b.txt, a.dbf is deleted, b.txt stays and the result is false.
bool WDirFile::DeleteDir(const QString& folder, const QString& mask)
{
    if (refused(folder))
        return false;
    const QString dir = StoredPath::resolve(folder);
    for (const QFileInfo& e : matching(dir, mask)) {
        if (isRealDir(e)) {
            addOwnerWrite(e.filePath());
            if (!DeleteDir(e.filePath(), mask))
                return false;
        } else if (!DeleteFile(e.filePath())) {
            return false;
        }
    }
    return QDir().rmdir(dir);
}

bool WDirFile::CopyDir(const QString& source, const QString& target, const QString& mask)
{
    if (refused(source) || refused(target) || refused(mask))
        return false;
    const QString from = StoredPath::resolve(source);
    const QString to = StoredPath::resolve(target);
    // A target inside the source would be met as an entry of the very tree being copied.
    if (insideOf(to, from))
        return false;
    return copyTree(from, to, mask);
}

// An empty folder copies successfully with "*" or "*.*", but gives false with a mask such as
// "*.dbf". The first failure ends the copy, and what was copied so far stays.
bool WDirFile::copyTree(const QString& from, const QString& to, const QString& mask)
{
    if (!QFileInfo(to).isDir() && !QDir().mkpath(to))
        return false;
    if (!QFileInfo(from).isDir())
        return false;
    const QFileInfoList entries = matching(from, mask);
    // The search also meets "." and "..", which "*.*" and "*" match.
    if (entries.isEmpty() && !MatchMask(QStringLiteral("."), mask))
        return false;
    for (const QFileInfo& e : entries) {
        const QString target = child(to, e.fileName());
        // A link to a folder fits neither branch and is passed over without failing the copy.
        if (isRealDir(e)) {
            if (!CreateDir(target) || !copyTree(e.filePath(), target, mask))
                return false;
        } else if (!e.isDir() && !CopyFile(e.filePath(), target)) {
            return false;
        }
    }
    return true;
}

// Subfolders count only if their own name matches the mask: "*.dbf" does not look into a folder
// called OLD.
qint64 WDirFile::GetDirSize(const QString& folder, const QString& mask)
{
    if (refused(folder))
        return 0;
    qint64 total = 0;
    for (const QFileInfo& e : matching(StoredPath::resolve(folder), mask)) {
        if (isRealDir(e))
            total += GetDirSize(e.filePath(), mask);
        else if (!e.isDir())
            total += e.size();
    }
    return total;
}

// Appends without clearing: a list of two entries and three files found gives five entries and the
// answer 3.
int WDirFile::GetFileList(const QString& folder, const QString& mask, QStringList& list)
{
    if (refused(folder))
        return 0;
    int count = 0;
    for (const QFileInfo& e : matching(StoredPath::resolve(folder), mask)) {
        if (e.isDir())
            continue;
        list.append(e.filePath());
        ++count;
    }
    return count;
}

bool WDirFile::OpenFile(const QString& file)
{
    // The command's caption, not the class's: the user reads whose document it is.
    const QString caption = ui::commandCaption().isEmpty() ? ui::applicationTitle() : ui::commandCaption();
    const auto box = [&caption](const QString& text) {
        ui::cursor().reset();
        ui::messageBox(text, caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    };
    const QString path = StoredPath::resolve(file);
    if (!QFileInfo(path).isFile()) {
        box(QStringLiteral("Файл не найден: ") + file);
        return false;
    }
    if (ui::openDocument(path))
        return true;
    box(QStringLiteral("Не найдена программа для открытия файла:\n") +
        QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) +
        QStringLiteral("\nФайл сохранен, его можно открыть другой программой."));
    return false;
}

// Returns the error text, and an empty string on success.
QString WDirFile::CopyShablon(const QString& shablon, const QString& target)
{
    if (shablon.isEmpty() || !QFileInfo::exists(shablon))
        return QStringLiteral("Не найден файл: ") + shablon;
    // QFile::copy does not overwrite, so the old target has to go first.
    QFile::remove(target);
    if (!QFile::copy(shablon, target))
        return QStringLiteral("Ошибка при копировании файла: ") + shablon + QStringLiteral("\nв файл: ") + target;
    // The copy takes over the template's permissions, which may lack the owner's write bit.
    QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
    return {};
}
