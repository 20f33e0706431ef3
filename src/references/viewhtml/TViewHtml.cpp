/*
 * Browses the HTML documents of one folder. Clicked links, opened documents and the resources a
 * page asks for all pass through inside(), which returns a canonical path within the folder or an
 * empty string, and an empty string ends the request.
 */
#include "references/viewhtml/TViewHtml.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

TViewHtmlBrowser::TViewHtmlBrowser(const QString& folder, QWidget* parent) : QTextBrowser(parent), m_folder(folder)
{
    setObjectName(QStringLiteral("ViewHtmlBrowser"));
    // With its own navigation off, the browser only reports a click, and the handler below decides
    // what opens.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == u"index")
            ShowIndex();
        else if (const QString file = inside(url); !file.isEmpty())
            Open(file);
    });
}

void TViewHtmlBrowser::ShowIndex()
{
    const QStringList files =
        m_folder.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    QString html = QStringLiteral("<h3>Нормативная документация</h3>");
    if (files.isEmpty())
        html += QStringLiteral("<p>Документы не найдены: %1</p>").arg(m_folder.absolutePath().toHtmlEscaped());
    html += QStringLiteral("<ul>");
    // The address is percent-encoded and the label HTML-escaped, so a name with a space, quote or
    // "&" keeps the markup whole.
    for (const QString& f : files)
        html +=
            QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                .arg(QUrl::fromLocalFile(m_folder.absoluteFilePath(f)).toString(QUrl::FullyEncoded), f.toHtmlEscaped());
    html += QStringLiteral("</ul>");
    setHtml(html);
}

bool TViewHtmlBrowser::Open(const QString& fileName)
{
    const QString file = inside(QUrl::fromLocalFile(m_folder.absoluteFilePath(fileName)));
    if (file.isEmpty())
        return false;
    setSource(QUrl::fromLocalFile(file), QTextDocument::HtmlResource);
    return true;
}

QVariant TViewHtmlBrowser::loadResource(int type, const QUrl& name)
{
    const QString file = inside(name);
    if (file.isEmpty())
        return {};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Pages are decoded as UTF-8 text; other types, such as images, stay raw bytes.
    return type == QTextDocument::HtmlResource ? QVariant(QString::fromUtf8(f.readAll())) : QVariant(f.readAll());
}

QString TViewHtmlBrowser::inside(const QUrl& url) const
{
    QUrl u = url;
    if (u.isRelative() && !u.path().isEmpty())
        u = QUrl::fromLocalFile(m_folder.absoluteFilePath(u.path()));
    if (!u.isLocalFile())
        return {};
    // Resolves ".." and symbolic links, and comes back empty for a missing file.
    const QString canonical = QFileInfo(u.toLocalFile()).canonicalFilePath();
    const QString root = m_folder.canonicalPath();
    // The added slash keeps a sibling out: for root /a/Doc, /a/Doc2/x.htm does not match.
    if (canonical.isEmpty() || root.isEmpty() || !canonical.startsWith(root + u'/'))
        return {};
    return canonical;
}
