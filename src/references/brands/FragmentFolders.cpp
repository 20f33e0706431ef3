/*
 * Lists, creates and deletes the direct subfolders of the folder passed as spc. Creating and
 * deleting first turn the typed name into a path through childOf, and they change nothing on disk
 * unless that yields one. The file work itself goes through WDirFile, and no state is kept between
 * calls.
 */
#include "references/brands/FragmentFolders.h"

#include "core/TCommonDLL.h"
#include "core/WDirFile.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFileInfo>

namespace FragmentFolders {
namespace {

void warn(const QString& text)
{
    ui::messageBox(text, kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

// The folder of a typed name, or nothing when the name is not one plain
// folder name directly under spc.
std::optional<QString> childOf(const QString& spc, const QString& name)
{
    // These tests come before the path is resolved, so "A/B", "..\X" and ".." all give nothing,
    // and so does an empty name.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QStringLiteral(".") ||
        name == QStringLiteral(".."))
        return std::nullopt;
    return StoredPath::resolveInside(spc, name);
}

} // namespace

QStringList FillFolderList(const QString& spc)
{
    // An empty path must stop here, because QDir would take it as the current directory and list
    // the folders there.
    if (spc.isEmpty() || spc == QStringLiteral("0"))
        return {};
    QStringList names = QDir(spc).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    return names;
}

QString TemplateFolder()
{
    return StoredPath::resolveUnder(TCommonDLL::ProgramDir(), QStringLiteral("Kalmora\\Shablon\\Specific"));
}

bool CreateFolder(const QString& spc, const QString& name, const QString& source)
{
    const std::optional<QString> path = childOf(spc, name);
    if (!path) {
        warn(QStringLiteral("Недопустимое имя папки: \"") + name + QStringLiteral("\"!"));
        return false;
    }
    // This is also true for a plain file, so a file of that name blocks the new folder too.
    if (QFileInfo::exists(*path)) {
        warn(QStringLiteral("Директория: ") + *path + QStringLiteral(" уже существует!"));
        return false;
    }
    QString from = TemplateFolder();
    if (!source.isEmpty()) {
        const std::optional<QString> other = childOf(spc, source);
        // Checked before mkpath, so a source that is no folder under spc ends the call without
        // leaving an empty new folder behind.
        if (!other || !QFileInfo(*other).isDir())
            return false;
        from = *other;
    }
    if (!QDir().mkpath(*path)) {
        warn(QStringLiteral("Ошибка при создании директории: ") + *path + QStringLiteral("!"));
        return false;
    }
    WDirFile().CopyFiles(from, *path, QStringLiteral("*.*"));
    return true;
}

bool DeleteFolder(const QString& spc, const QString& name)
{
    const std::optional<QString> path = childOf(spc, name);
    if (!path || !QFileInfo(*path).isDir())
        return false;
    const auto yes = [](const QString& text) {
        return ui::messageBox(text, kCaption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) ==
               ui::MsgResult::Yes;
    };
    // The second question appears only after Yes to the first; No or Cancel in either box returns
    // false with the folder untouched.
    if (!yes(QStringLiteral("Удалить папку: \"") + name + QStringLiteral("\"?")) ||
        !yes(QStringLiteral("Вы уверены что хотите удалить папку: \"") + name +
             QStringLiteral("\" без возможности восстановления?")))
        return false;
    return WDirFile().DeleteDir(*path, QStringLiteral("*.*"));
}

} // namespace FragmentFolders
