#pragma once
// Whether a table file has the fields of a file of current price indices.

#include <QString>
#include <QStringList>

namespace indices {

enum class FieldsCheck { Missing, Lacking, Fits };

// Opens the file (a box when it does not open and `showError` is 1) and
// tells whether it has every field named; Missing when it does not open.
FieldsCheck HasIndexFields(const QString& path, const QStringList& fields, int showError);

// The fields the print and the comparison dialog require.
QStringList PrintFields();   // VID, RAYON, IND_1 to IND_6, NAIM
QStringList CompareFields(); // VID, IND_1 to IND_5, NAIM

} // namespace indices
