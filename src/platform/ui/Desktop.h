#pragma once
// Opening addresses and documents with the desktop's default program (web
// browser, mail program). The application installs the Qt implementation;
// tests install ScriptedDesktop, which records what would have been opened.
// Qt Core only.

#include <QList>
#include <QString>
#include <QUrl>

namespace ui {

class DesktopService {
public:
    virtual ~DesktopService() = default;
    // True when the desktop took the address.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The installed service; a service that logs and opens nothing stands in
// until one is installed.
DesktopService& desktop();
void installDesktop(DesktopService* service);

// Shorthand: desktop().openUrl(url).
bool openUrl(const QUrl& url);

// Opens a local file with the program the desktop associates with it; false
// when that failed or no desktop is installed.
bool openDocument(const QString& path);

// "mailto:" followed by the address, percent-encoded (only "@" and the
// unreserved characters stay), so that no text of the address can add
// headers or attachments to the letter.
QUrl mailtoUrl(const QString& address);

class ScriptedDesktop final : public DesktopService {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return accept;
    }
    QList<QUrl> opened;
    bool accept = true; // false: the desktop has no program for the address
};

} // namespace ui
