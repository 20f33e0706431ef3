/*
 * Checks a table file for a list of named fields and supplies the two lists, one for printing and
 * one for comparison.
 */
#include "indices/IndexFileFields.h"

#include "core/WDbfFile.h"

namespace indices {

FieldsCheck HasIndexFields(const QString& path, const QStringList& fields, int showError)
{
    // A file that does not open is told apart from one that opens but lacks a field; an empty list
    // fits whatever opens.
    WDbfFile::TablePtr table;
    if (!WDbfFile().Open(table, path, showError))
        return FieldsCheck::Missing;
    for (const QString& name : fields)
        if (!table->FindField(name))
            return FieldsCheck::Lacking;
    return FieldsCheck::Fits;
}

QStringList PrintFields()
{
    return {QStringLiteral("VID"),   QStringLiteral("RAYON"), QStringLiteral("IND_1"),
            QStringLiteral("IND_2"), QStringLiteral("IND_3"), QStringLiteral("IND_4"),
            QStringLiteral("IND_5"), QStringLiteral("IND_6"), QStringLiteral("NAIM")};
}

// A subset of PrintFields() without RAYON and IND_6, so a file fit for printing also passes here.
QStringList CompareFields()
{
    return {QStringLiteral("VID"),   QStringLiteral("IND_1"), QStringLiteral("IND_2"), QStringLiteral("IND_3"),
            QStringLiteral("IND_4"), QStringLiteral("IND_5"), QStringLiteral("NAIM")};
}

} // namespace indices
