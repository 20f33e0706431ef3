/*
 * Holds the documents a command has touched, one per folder, and writes back those that changed.
 * DeleteAnchor loads a document on first use and edits it in memory; the disk is not written until
 * SaveDocument is called for that folder. Several deletes in one folder share the loaded copy and
 * can end in a single write.
 */
#include "corrections/CatalogueDocuments.h"

#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"

#include <QDir>
#include <QFileInfo>

CatalogueDocuments::CatalogueDocuments(QString documentsFolder, std::function<QString(const QString&)> fileOf)
    : m_folder(std::move(documentsFolder)), m_fileOf(std::move(fileOf))
{
}

QString CatalogueDocuments::PathOf(const QString& subdir) const
{
    const QString name = m_fileOf ? m_fileOf(subdir).trimmed() : QString();
    if (name.isEmpty())
        return {};
    // A file name read from the table: only a file of the documents folder.
    const std::optional<QString> path = StoredPath::resolveInside(m_folder, name);
    // A name that does not resolve, a missing file and a directory all give an empty path, which
    // document turns into null.
    return path && QFileInfo(*path).isFile() ? *path : QString();
}

HtmlSource* CatalogueDocuments::document(const QString& subdir)
{
    // The lower-case key makes "MTSN" and "mtsn" share one copy; two copies could overwrite each
    // other's edits.
    const QString key = subdir.toLower();
    auto it = m_open.find(key);
    if (it == m_open.end()) {
        const QString path = PathOf(subdir);
        if (path.isEmpty())
            return nullptr;
        HtmlSource source;
        QString error;
        if (!source.Load(path, &error))
            throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("Не удалось прочитать документ: ") +
                                                        QDir::toNativeSeparators(path) + QStringLiteral(" (") + error +
                                                        u')');
        // A std::map does not move its elements, so pointers returned earlier stay valid when more
        // documents are loaded.
        it = m_open.emplace(key, std::move(source)).first;
    }
    return &it->second;
}

void CatalogueDocuments::DeleteAnchor(const QString& subdir, const QString& id)
{
    if (HtmlSource* doc = document(subdir))
        doc->RemoveAnchors(id.trimmed());
}

void CatalogueDocuments::SaveDocument(const QString& subdir)
{
    const auto it = m_open.find(subdir.toLower());
    // Looks in the map instead of calling document, so saving a folder that was never opened does
    // not load its file.
    if (it == m_open.end() || !it->second.Changed())
        return;
    it->second.WriteBack();
}
