#pragma once
// Bytes for the tests of codes and packing.

#include "platform/base/CodePage.h"

#include <QByteArray>
#include <QString>

namespace commondll_test {

inline QByteArray oem(const QString& text)
{
    return CodePage::toOem(text);
}

// "0A 1B" → the two bytes.
inline QByteArray hex(const char* spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

} // namespace commondll_test
