#include "core/WMessage.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

WMessage::WindowHooks& hooks()
{
    static WMessage::WindowHooks h;
    return h;
}

} // namespace

WMessage::WMessage() : Description(QStringLiteral("WMessage: Класс для работы с системными сообщениями")) {}

void WMessage::ProcessMessages()
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WMessage::CloseActiveWindow()
{
    if (hooks().closeActiveWindow)
        hooks().closeActiveWindow();
}

void WMessage::BeepOff() {}

QString WMessage::GetComputerName()
{
    return QSysInfo::machineHostName();
}

QString WMessage::GetUserName()
{
    const QString named = qEnvironmentVariable("USER");
    if (!named.trimmed().isEmpty())
        return named;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return {};
}

bool WMessage::CopyToClipboard(const QString& text)
{
    return hooks().copyToClipboard && hooks().copyToClipboard(text);
}

void WMessage::SetWindowHooks(WindowHooks h)
{
    hooks() = std::move(h);
}
