#pragma once
// The lists and the key conversion of the position editor, without widgets:
// the determinants of a base, the unit names of its units table, the unit
// code of a name and the code edits' keyboard conversion.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace dbf {
class Table;
}

class TAddResursLists {
public:
    // A key typed into a code edit: a Latin letter or one of [ ] ; ' , and
    // their shifted { } : " gives the Cyrillic letter on the same key of the
    // Russian layout, keeping the case; "." and ">" give "."; the rest passes.
    // atStart: the caret stands at the start, so the key is upper-cased first.
    static QChar ConvertKeyToCyrillic(QChar typed, bool atStart);

    // The determinant list of a determinants table: "i: NAIM" for row i.
    // oprLetter: the position's OPR (OEM) when editing, else empty; oprIndex
    // becomes the row of that letter (row 0 is "Б"), -1 when no row has it,
    // and is kept when oprLetter is empty. False when the file cannot be read.
    static bool ReadOpred(const QString& path, const QByteArray& oprLetter, QStringList& items, int& oprIndex);
    // The row of a determinant letter (OEM): "Б" 0, "В" 1, ...
    static int OprRow(const QByteArray& oprLetter);

    // The unit names (ED_IZ_W, else ED_IZ from OEM, trimmed) with their KEI,
    // in the table's order.
    static std::vector<std::pair<QString, QByteArray>> UnitNames(dbf::Table& units);
    // KEI of the first unit whose name equals name without regard to case;
    // " " when none. The table is left on that row, or after its last row.
    static QByteArray GetKeiByName(dbf::Table& units, const QString& name);
};
