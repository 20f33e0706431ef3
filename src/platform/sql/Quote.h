#pragma once
// Putting values and table paths into statement texts safely. Values are
// better bound as parameters (":NAME"); where a text is built, these are the
// only ways a value or path goes into it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace sql {

// 'text' with every apostrophe doubled (the support library's ConvertApostrof).
QByteArray quoteLiteral(QByteArrayView bytes);

// "path" with every double quote doubled: any file path, apostrophes and double
// quotes included, reads back as the same table name. The path is taken in the
// file system's encoding.
QByteArray quoteTable(const QString& path);

// The statement text as it is shown to the user: UTF-8 when it is valid UTF-8
// (paths), otherwise the bytes read in the Windows code page.
QString displayText(QByteArrayView statement);

} // namespace sql
