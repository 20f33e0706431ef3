#pragma once
// A table of the open base opened on a tag for one command, and the field
// readers the issue commands share.

#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include <QFileInfo>
#include <QString>

#include <optional>

// Null (after the table layer's box) when it cannot be opened, or, without a
// box, when `optional` and the file is missing.
inline WDbfFile::TablePtr openBaseTable(const OpenBase& base, schema::TableId id, const QString& index,
                                        bool optional = false)
{
    WDbfFile::TablePtr t;
    const QString path = base.File(id).str();
    if (optional && !QFileInfo::exists(path))
        return nullptr;
    OpenBase::Options o;
    o.index = index;
    o.showError = optional ? 0 : 1;
    if (!OpenBase::OpenFile(t, path, o))
        return nullptr;
    return t;
}

// The tables the contents walk of an issue reads: the contents on IDR_IND,
// the books on TS_IND, the positions on DEDR_IND.
struct ContentsTables {
    WDbfFile::TablePtr tables, books, positions;
};
// Nullopt after the box of the first that cannot be opened.
inline std::optional<ContentsTables> openContentsTables(const OpenBase& base)
{
    ContentsTables t;
    if (!(t.tables = openBaseTable(base, schema::TableId::NTabl, QStringLiteral("IDR_IND"))))
        return std::nullopt;
    if (!(t.books = openBaseTable(base, schema::TableId::NKnig, QStringLiteral("TS_IND"))))
        return std::nullopt;
    if (!(t.positions = openBaseTable(base, schema::TableId::OPoz, QStringLiteral("DEDR_IND"))))
        return std::nullopt;
    return t;
}

// The field's text of the current record read as OEM; empty without the field.
inline QString oemText(dbf::Table& t, const char* field)
{
    dbf::Field* f = t.FindField(field);
    return f ? CodePage::fromOem(f->Bytes()) : QString();
}

// A whole number (sign allowed) at the start of a trimmed text; 0 when it
// does not begin with one.
inline int leadingNumber(const QString& s)
{
    const QString t = s.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    bool ok = false;
    const int n = t.left(end).toInt(&ok);
    return ok ? n : 0;
}

// The name of the current book record: NAIM_W (ANSI) where the table has it,
// else NAIM (OEM); trimmed.
inline QString bookName(dbf::Table& books)
{
    dbf::Field* naimW = books.FindField("NAIM_W");
    return naimW ? CodePage::fromAnsi(naimW->Bytes()).trimmed() : oemText(books, "NAIM").trimmed();
}
