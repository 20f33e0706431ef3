/*
 * Hands out temporary names for a set of files and renames them into place on commit, and can put
 * back an old pair of files. An object covers the first: Temp registers names, Commit renames, and
 * the destructor drops what was not committed. The static functions cover the second with state
 * kept in the folder alone, a marker file and links to the old files, so another process can take
 * it up.
 */
#include "export/ExchangeFiles.h"

#include "platform/base/StoredPath.h"

#include <QDir>
#include <QFile>

#include <QFileInfo>

#include <cstdio>

#include <unistd.h>

namespace ImpEx {

std::function<void(const QString&)> ExchangeFiles::BeforeRename;

ExchangeFiles::ExchangeFiles(const QString& folder) : m_folder(StoredPath::withSlash(folder)) {}

ExchangeFiles::~ExchangeFiles()
{
    Discard();
}

QString ExchangeFiles::Temp(const QString& name)
{
    if (std::find(m_names.begin(), m_names.end(), name) == m_names.end())
        m_names.push_back(name);
    return m_folder + kTempPrefix + name;
}

void ExchangeFiles::RemoveAtCommit(const QString& name)
{
    m_removed.append(name);
}

// Finds the name in any letter case and returns it as spelled on disk, or an empty string. The
// filter treats the name as a wildcard pattern, so compare confirms each hit.
QString ExchangeFiles::Existing(const QString& folder, const QString& name)
{
    const QStringList found = QDir(folder).entryList({name}, QDir::Files | QDir::Hidden);
    for (const QString& f : found)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return StoredPath::withSlash(folder) + f;
    return {};
}

// The old description goes first and the new one comes last, so a description never stands beside
// a half-replaced set. On false, files already renamed stay, and Discard still removes the
// remaining temporaries.
bool ExchangeFiles::Commit(const QString& description)
{
    auto removeOld = [this](const QString& name) {
        const QString old = Existing(m_folder, name);
        return old.isEmpty() || QFile::remove(old);
    };
    if (!removeOld(description))
        return false;
    for (const QString& name : m_removed)
        if (std::find(m_names.begin(), m_names.end(), name) == m_names.end() && !removeOld(name))
            return false;
    std::vector<QString> order;
    for (const QString& name : m_names)
        if (name != description)
            order.push_back(name);
    if (std::find(m_names.begin(), m_names.end(), description) != m_names.end())
        order.push_back(description);
    for (const QString& name : order) {
        // A file of the name in another letter case would stay beside the new one.
        const QString old = Existing(m_folder, name);
        if (!old.isEmpty() && old != m_folder + name && !QFile::remove(old))
            return false;
        if (BeforeRename)
            BeforeRename(name);
        const QByteArray from = QFile::encodeName(m_folder + kTempPrefix + name);
        const QByteArray to = QFile::encodeName(m_folder + name);
        // rename(2) replaces the target in one step.
        if (std::rename(from.constData(), to.constData()) != 0)
            return false;
    }
    m_names.clear();
    return true;
}

void ExchangeFiles::Discard()
{
    for (const QString& name : m_names)
        QFile::remove(m_folder + kTempPrefix + name);
    m_names.clear();
}

namespace {

QString oldPrefix()
{
    return ExchangeFiles::kTempPrefix + QStringLiteral("old-");
}

QString pairMarker(const QString& folder)
{
    return StoredPath::withSlash(folder) + ExchangeFiles::kTempPrefix + QStringLiteral("pair");
}

} // namespace

// A hard link keeps the old data reachable after a rename replaces path; writing into path in
// place would change both. The link fails if its name exists, hence the removal before it. Call
// this before BeginPair, since a marker without a kept file means there was no old file.
bool ExchangeFiles::KeepOld(const QString& folder, const QString& path)
{
    const QString kept = StoredPath::withSlash(folder) + oldPrefix() + QFileInfo(path).fileName().toLower();
    QFile::remove(kept);
    return ::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0;
}

bool ExchangeFiles::BeginPair(const QString& folder)
{
    QFile marker(pairMarker(folder));
    return marker.open(QIODevice::WriteOnly) && marker.flush();
}

void ExchangeFiles::EndPair(const QString& folder)
{
    // The marker must go first: with the kept links gone and the marker still there, RollBackPair
    // would delete the new files.
    QFile::remove(pairMarker(folder));
    QDir dir(folder);
    for (const QString& f : dir.entryList({oldPrefix() + QStringLiteral("*")}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(f));
}

void ExchangeFiles::RollBackPair(const QString& folder)
{
    if (!QFileInfo::exists(pairMarker(folder)))
        return;
    const QString f = StoredPath::withSlash(folder);
    for (const QString& name : {QStringLiteral("co.dbf"), QStringLiteral("cnt.dbf")}) {
        const QString kept = f + oldPrefix() + name;
        const QString current = Existing(f, name);
        if (QFileInfo::exists(kept)) {
            if (!current.isEmpty() && current != f + name)
                QFile::remove(current);
            // If the current file was not yet replaced, both names are links to one file and
            // rename leaves both in place.
            std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(f + name).constData());
        } else if (!current.isEmpty()) {
            // It did not exist before the run.
            QFile::remove(current);
        }
    }
    QFile::remove(pairMarker(folder));
}

// While the marker exists this gives the file from before the run, or an empty string if there was
// none.
QString ExchangeFiles::PairFile(const QString& folder, const QString& name)
{
    if (!QFileInfo::exists(pairMarker(folder)))
        return Existing(folder, name);
    const QString kept = StoredPath::withSlash(folder) + oldPrefix() + name.toLower();
    return QFileInfo::exists(kept) ? kept : QString();
}

void ExchangeFiles::RemoveLeftovers(const QString& folder)
{
    // Must come before the sweep, which also matches the marker and the kept links.
    RollBackPair(folder);
    QDir dir(folder);
    for (const QString& f : dir.entryList({kTempPrefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden))
        if (f.startsWith(kTempPrefix))
            QFile::remove(dir.filePath(f));
}

} // namespace ImpEx
