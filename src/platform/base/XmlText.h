#pragma once
// Text as XML content holds it.

#include <QChar>
#include <QString>

// The character as element text: "&", "<" and ">" as their entities, any
// other as it is.
inline void AppendXmlEscaped(QString& out, QChar c)
{
    if (c == u'&')
        out += QStringLiteral("&amp;");
    else if (c == u'<')
        out += QStringLiteral("&lt;");
    else if (c == u'>')
        out += QStringLiteral("&gt;");
    else
        out += c;
}
