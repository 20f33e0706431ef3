#pragma once
// Small helpers of the load steps over stored field values.

#include "platform/dbf/Table.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>

namespace ImpEx::importfields {

inline QByteArray trimRight(QByteArrayView bytes)
{
    qsizetype n = bytes.size();
    while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\0'))
        --n;
    return bytes.first(n).toByteArray();
}

inline bool allBytes(QByteArrayView value, char c)
{
    return !value.isEmpty() && std::all_of(value.begin(), value.end(), [c](char x) { return x == c; });
}

// An exchange value into a base field: the stored bytes when both fields are
// alike, a number between numeric fields, else the text cut to the width.
inline void copyValue(dbf::Field& to, dbf::Field& from)
{
    const dbf::FieldDef &t = to.Def(), &f = from.Def();
    if (t.type == f.type && t.width == f.width && t.decimals == f.decimals)
        to.SetAsString(from.Bytes());
    else if (t.isNumeric() && f.isNumeric())
        to.SetAsFloat(from.AsFloat());
    else
        to.SetAsString(from.AsString().left(t.width));
}

} // namespace ImpEx::importfields
