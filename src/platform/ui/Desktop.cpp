/*
 * Sends every request to open something through one replaceable service, with a logging fallback
 * that answers false.
 */
#include "platform/ui/Desktop.h"

#include <QDebug>

namespace ui {
namespace {

class LogDesktop final : public DesktopService {
public:
    bool openUrl(const QUrl& url) override
    {
        qWarning().noquote() << "open url:" << url.toString();
        return false;
    }
};

DesktopService* g_desktop = nullptr;

} // namespace

DesktopService& desktop()
{
    static LogDesktop log;
    return g_desktop ? *g_desktop : log;
}

void installDesktop(DesktopService* service)
{
    // The pointer is not owned: the service must outlive its use, and null brings the fallback
    // back.
    g_desktop = service;
}

bool openUrl(const QUrl& url)
{
    return desktop().openUrl(url);
}

bool openDocument(const QString& path)
{
    return desktop().openUrl(QUrl::fromLocalFile(path));
}

QUrl mailtoUrl(const QString& address)
{
    // For example, a?b@c gives mailto:a%3Fb@c.
    return QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(address, "@"), QUrl::StrictMode);
}

} // namespace ui
