#include "export/ExchangeFiles.h"

#include "platform/base/StoredPath.h"

#include <QDir>
#include <QFile>

#include <cstdio>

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

QString ExchangeFiles::Existing(const QString& folder, const QString& name)
{
    const QStringList found = QDir(folder).entryList({name}, QDir::Files | QDir::Hidden);
    for (const QString& f : found)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return StoredPath::withSlash(folder) + f;
    return {};
}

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

void ExchangeFiles::RemoveLeftovers(const QString& folder)
{
    QDir dir(folder);
    for (const QString& f : dir.entryList({kTempPrefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden))
        if (f.startsWith(kTempPrefix))
            QFile::remove(dir.filePath(f));
}

} // namespace ImpEx
