#pragma once
// The window of kalmora-viewhtml, the viewer of the normative documentation:
// the .htm documents of one folder (NormDoc/ of the program folder) in a
// QTextBrowser. It opens on an index of the folder's documents; a link opens
// only a file inside that folder, and nothing is fetched from anywhere else
// (no network, no scripts).

#include <QDir>
#include <QTextBrowser>

class TViewHtmlBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TViewHtmlBrowser(const QString& folder, QWidget* parent = nullptr);
    // The index: a link per .htm or .html file of the folder, by name.
    void ShowIndex();
    // Opens a document of the folder; false (and the index stays) for a file
    // outside it or missing.
    bool Open(const QString& fileName);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // The file a link or resource names, when it lies inside the folder.
    QString inside(const QUrl& url) const;
    QDir m_folder;
};
