#include "comparison/ComparisonProtocol.h"

#include "platform/base/CodePage.h"

void ComparisonProtocol::Text(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const QByteArray bytes = CodePage::toAnsi(lines);
    if (m_failed || m_device.write(bytes) != bytes.size())
        m_failed = true;
}

void ComparisonProtocol::Line(const QString& text)
{
    ++m_number;
    m_clean = false;
    Text(QString::number(m_number) + QStringLiteral(": ") + text + u'\n');
}
