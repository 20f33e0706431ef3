#pragma once
// The documents of the catalogue's folders as the deletes reach them: an
// item's anchors removed from the document of the folder it belongs to
// (whatever document the window shows), and that document written back.
// Made for one command; a folder without a document, or whose file is
// missing, has nothing to change.

#include "corrections/CorrectionsDocument.h"
#include "corrections/HtmlSource.h"

#include <QString>

#include <functional>
#include <map>

class CatalogueDocuments : public CorrectionsDocument {
public:
    // documentsFolder: NormDoc/МДС/; fileOf: a folder's document file name (FILENAME).
    CatalogueDocuments(QString documentsFolder, std::function<QString(const QString& subdir)> fileOf);

    void DeleteAnchor(const QString& subdir, const QString& id) override;
    // A changed document written back; throws dbf::DbfError naming the file
    // when it cannot be, so the command's guard puts everything back.
    void SaveDocument(const QString& subdir) override;
    // The document's path, empty when the folder has none that exists.
    QString PathOf(const QString& subdir) const;

private:
    HtmlSource* document(const QString& subdir);

    QString m_folder;
    std::function<QString(const QString&)> m_fileOf;
    std::map<QString, HtmlSource> m_open;
};
