/*
 * Writes numbered findings to a device as ANSI text and makes the file that holds them. All
 * writing goes through Text, so once a write has failed nothing more is sent to the device.
 */
#include "comparison/ComparisonProtocol.h"

#include "platform/base/CodePage.h"
#include "platform/ui/MessageService.h"

void ComparisonProtocol::Text(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const QByteArray bytes = CodePage::toAnsi(lines);
    // A short write counts as a failure too, and the flag is not reset afterwards.
    if (m_failed || m_device.write(bytes) != bytes.size())
        m_failed = true;
}

void ComparisonProtocol::Line(const QString& text)
{
    // Number and flag change before the write, so a finding counts even when its text can't be
    // stored.
    ++m_number;
    m_clean = false;
    Text(QString::number(m_number) + QStringLiteral(": ") + text + u'\n');
}

bool ComparisonProtocolFile::Create(const QString& title)
{
    if (QFile::exists(m_file.fileName()))
        QFile::remove(m_file.fileName());
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    ui::messageBox(
        QStringLiteral("Не удается создать файл протокола \"%1\": %2").arg(m_file.fileName(), m_file.errorString()),
        title, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
    return false;
}

void ComparisonProtocolFile::ShowWriteFailed(const QString& title) const
{
    ui::messageBox(
        QStringLiteral("Не удается записать файл протокола \"%1\": %2").arg(m_file.fileName(), m_file.errorString()),
        title, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
}
