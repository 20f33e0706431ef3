#include "platform/base/StoredPath.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <map>

namespace StoredPath {
namespace {

QMutex& mapMutex()
{
    static QMutex m;
    return m;
}

std::map<char16_t, QString>& driveMap()
{
    static std::map<char16_t, QString> m;
    return m;
}

bool hasDrive(const QString& s)
{
    return s.size() >= 2 && s[1] == u':' && s[0].isLetter() && s[0].unicode() < 0x80;
}

// The entry of dir whose name equals name without regard to case; empty if none.
QString matchEntry(const QString& dir, const QString& name)
{
    const QFileInfo exact(dir + name);
    if (exact.exists() || exact.isSymLink())
        return name;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    }
    return {};
}

QString& defaultRoot()
{
    static QString root = QStringLiteral("/");
    return root;
}

} // namespace

void setDefaultDriveRoot(const QString& root)
{
    QMutexLocker lock(&mapMutex());
    defaultRoot() = root.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(root);
}

void setDriveRoot(QChar drive, const QString& root)
{
    QMutexLocker lock(&mapMutex());
    driveMap()[drive.toUpper().unicode()] = QDir::cleanPath(root);
}

void clearDriveMap()
{
    QMutexLocker lock(&mapMutex());
    driveMap().clear();
    defaultRoot() = QStringLiteral("/");
}

QString driveRoot(QChar drive)
{
    QMutexLocker lock(&mapMutex());
    const auto it = driveMap().find(drive.toUpper().unicode());
    return it == driveMap().end() ? defaultRoot() : it->second;
}

QString toNative(const QString& stored)
{
    // A native absolute path keeps its characters: "\\" may be a letter of a name.
    if (stored.startsWith(u'/'))
        return stored;
    QString s = stored;
    s.replace(u'\\', u'/');
    if (hasDrive(s)) {
        QString rest = s.mid(2);
        while (rest.startsWith(u'/'))
            rest.remove(0, 1);
        s = withSlash(driveRoot(s[0])) + rest;
    }
    return s;
}

QString resolve(const QString& stored)
{
    const QString native = toNative(stored);
    if (native.isEmpty())
        return native;
    const bool trailing = native.endsWith(u'/') || native.endsWith(u'\\');
    const bool absolute = native.startsWith(u'/');
    const QStringList parts = native.split(u'/', Qt::SkipEmptyParts);

    QString done = absolute ? QStringLiteral("/") : QString();
    bool onDisk = true; // false once a component is missing: the rest is kept as given
    auto add = [&](const QString& part) {
        if (part == u".")
            return;
        if (part == u"..") {
            done += QStringLiteral("../");
            return;
        }
        QString name = part;
        if (onDisk) {
            const QString found = matchEntry(done.isEmpty() ? QStringLiteral("./") : done, part);
            if (found.isEmpty())
                onDisk = false;
            else
                name = found;
        }
        done += name + u'/';
    };
    for (const QString& part : parts) {
        // In a native path a name may hold "\\"; one that names nothing on disk is
        // a stored tail joined to a native folder ("/nb/base/" + "ZEN\\o_poz.dbf").
        if (part.contains(u'\\') &&
            (!onDisk || matchEntry(done.isEmpty() ? QStringLiteral("./") : done, part).isEmpty())) {
            for (const QString& piece : part.split(u'\\', Qt::SkipEmptyParts))
                add(piece);
            continue;
        }
        add(part);
    }
    if (!trailing && done.size() > 1)
        done.chop(1);
    if (done.isEmpty())
        done = QStringLiteral(".");
    return done;
}

std::optional<QString> resolveInside(const QString& folder, const QString& relative)
{
    QString rel = relative.trimmed();
    if (rel.isEmpty() || isAbsolute(rel))
        return std::nullopt;
    rel.replace(u'\\', u'/');
    const QStringList parts = rel.split(u'/', Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        if (p == u".." || p.contains(u':'))
            return std::nullopt;
    }
    return resolve(withSlash(toNative(folder)) + rel);
}

QString resolveUnder(const QString& nativeFolder, const QString& storedRelative)
{
    QString rel = storedRelative;
    rel.replace(u'\\', u'/');
    const bool trailing = rel.endsWith(u'/');
    QString done = withSlash(nativeFolder.isEmpty() ? QStringLiteral(".") : nativeFolder);
    bool onDisk = QFileInfo(done).isDir();
    for (const QString& part : rel.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        QString name = part;
        if (onDisk && part != u"..") {
            const QString found = matchEntry(done, part);
            if (found.isEmpty())
                onDisk = false;
            else
                name = found;
        }
        done += name + u'/';
    }
    if (!trailing && done.size() > 1)
        done.chop(1);
    return done;
}

bool isAbsolute(const QString& stored)
{
    return hasDrive(stored) || stored.startsWith(u'/') || stored.startsWith(u'\\');
}

QString toStored(const QString& native)
{
    QString s = native;
    s.replace(u'/', u'\\');
    return s;
}

QString withoutSlash(QString path)
{
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

QString withSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

} // namespace StoredPath
