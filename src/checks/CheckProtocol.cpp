/*
 * Formats and writes check protocols, in a file of its own or appended to a device that another
 * writer holds open. An opening method resets the number and the findings flag and makes the file;
 * Line and Unnumbered then add findings through out(), which picks the target. Close affects the
 * own file alone, so a borrowed device stays open for its owner.
 */
#include "checks/CheckProtocol.h"

#include "platform/ui/MessageService.h"

#include "platform/base/CodePage.h"
#include "regions/ProtocolFile.h"

// The last line carries no CR LF; line ends after the heading are left to NewProtocolFile.
QString CheckProtocol::Heading(const QString& phrase, const QString& baseName, const QString& rayonKod,
                               const QString& rayonName)
{
    return QStringLiteral("Протокол проверки ") + phrase + QStringLiteral("\r\n\r\nНормативная база: ") +
           baseName.trimmed() + QStringLiteral(".\r\nТекущий район: ") + rayonKod + QStringLiteral(": ") +
           rayonName.trimmed() + QStringLiteral(".");
}

bool CheckProtocol::Open(const QString& phrase, const QString& baseName, const QString& rayonKod,
                         const QString& rayonName)
{
    m_number = 0;
    m_clean = true;
    return NewProtocolFile(m_file, Heading(phrase, baseName, rayonKod, rayonName), true);
}

bool CheckProtocol::OpenBare(const QString& heading)
{
    m_number = 0;
    m_clean = true;
    return NewProtocolFile(m_file, heading, true);
}

bool CheckProtocol::OpenHeading(const QString& heading)
{
    m_number = 0;
    m_clean = true;
    return NewProtocolFile(m_file, heading, false);
}

// Counts before writing: a protocol begun with number 4 on a borrowed device writes 5 next.
void CheckProtocol::Line(const QString& text)
{
    ++m_number;
    m_clean = false;
    m_lastLine = text;
    out().write(CodePage::toAnsi(QString::number(m_number) + QStringLiteral(": ") + text) + "\r\n");
}

void CheckProtocol::Unnumbered(const QString& text)
{
    m_clean = false;
    out().write(CodePage::toAnsi(text) + "\r\n");
}

// Goes through Unnumbered, so a stopped run uses no number but no longer counts as clean.
void CheckProtocol::Cancelled(const QString& where, qint64 done, qint64 total)
{
    Unnumbered(QStringLiteral("Проверка отменена пользователем %1 (просмотрено записей: %2 из %3).")
                   .arg(where)
                   .arg(done)
                   .arg(total));
}

void CheckProtocol::ShowCannotCreate(const QString& title) const
{
    ui::messageBox(QStringLiteral("Не удается создать файл протокола \"%1\": %2").arg(path(), errorString()), title,
                   ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
}
