#pragma once
// Small helpers of the load steps over stored field values.

#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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

// The unit name and note fields of a units table: the 1251 ones when it has them.
struct UnitFields {
    dbf::Field* name = nullptr;
    bool nameAnsi = false;
    dbf::Field* note = nullptr;
    bool noteAnsi = false;
};

inline UnitFields unitFieldsOf(dbf::Table& t)
{
    UnitFields f;
    f.name = t.FindField("ED_IZ_W");
    f.nameAnsi = f.name != nullptr;
    if (!f.name)
        f.name = t.FindField("ED_IZ");
    f.note = t.FindField("ED_COOT_W");
    f.noteAnsi = f.note != nullptr;
    if (!f.note)
        f.note = t.FindField("ED_COOT");
    return f;
}

inline QString textOf(dbf::Field* f, bool ansi)
{
    if (!f)
        return {};
    const QByteArray b = f->AsString();
    return (ansi ? CodePage::fromAnsi(b) : CodePage::fromOem(b)).trimmed();
}

// Writes a text into every field of the pair the table has (866 and 1251).
inline void setTextPair(dbf::Table& t, const char* oem, const char* ansi, const QString& text)
{
    if (dbf::Field* f = t.FindField(oem))
        f->SetAsString(CodePage::toOem(text).left(f->Def().width));
    if (dbf::Field* f = t.FindField(ansi))
        f->SetAsString(CodePage::toAnsi(text).left(f->Def().width));
}

inline void openTable(dbf::Table& table, const QString& path)
{
    table.SetTableName(path);
    table.Open();
}

// "%s%-3s%-3s%-3s" of the TIP, SBOR, TABL and POZ fields of the current row.
inline QByteArray positionKey(dbf::Field* const (&f)[4])
{
    return trimRight(f[0]->Bytes()) + trimRight(f[1]->Bytes()).leftJustified(3, ' ') +
           trimRight(f[2]->Bytes()).leftJustified(3, ' ') + trimRight(f[3]->Bytes()).leftJustified(3, ' ');
}

// A base field with its exchange field (null: none) and the rule that fills it.
template <class Rule> struct ImportColumn {
    dbf::Field* to;
    dbf::Field* from;
    Rule rule;
};

} // namespace ImpEx::importfields
