/*
 * Wraps values and paths in the quotes of statement text, and decodes statement bytes for display.
 */
#include "platform/sql/Quote.h"

#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"

#include <QFile>
#include <QStringDecoder>

namespace sql {

QByteArray quoteLiteral(QByteArrayView bytes)
{
    return '\'' + commondll::convertApostrof(bytes) + '\'';
}

QByteArray quoteTable(const QString& path)
{
    return '"' + commondll::convertDoubleApostrof(QFile::encodeName(path)) + '"';
}

QString displayText(QByteArrayView statement)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(statement);
    // Checked after the assignment to text, because the decoding happens in that conversion; bytes
    // that are not UTF-8 set the error.
    if (!utf8.hasError())
        return text;
    return CodePage::fromAnsi(statement);
}

} // namespace sql
