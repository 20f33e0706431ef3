#pragma once
// The transport calculation numbers the materials of a base use (KTR of
// ZEN\z_poz_c.dbf) beside those of its book (KTR of every row of
// TR_CALC\ktr.dbf): one row a number, with the other side empty where that
// side lacks it.
//
// Numbers are texts from OEM with trailing blanks cut, compared exactly
// (case and leading blanks count); a blank number adds nothing. Order: the
// numbers of the base in the order of their first record, then those only in
// the book in theirs. Each file is read in one walk.
//
// May call: OpenBase, the dBASE engine, CodePage.

#include <QList>
#include <QString>

namespace transport {

struct stKTR {
    QString base; // as used in the base; empty when no material uses it
    QString book; // as present in the book; empty when the book lacks it
    bool operator==(const stKTR&) const = default;
};

enum class KtrPass { Base = 0, Book = 1 };

// Merges the numbers of one table into the list (after the table layer's box
// when it cannot be opened). The rows of the list after the pass; 0 when the
// table has no field KTR.
int ReadKtrNumbers(const QString& path, KtrPass pass, QList<stKTR>& list);

// The list of a base folder's two files.
QList<stKTR> ListKtrNumbers(const QString& materialsPath, const QString& bookPath);

// The list as text, one line a row: "%30s   %30s" in 1251 with CR LF; no
// rows give one line of blanks. False when the file cannot be written.
bool SaveKtrList(const QString& path, const QList<stKTR>& list);

} // namespace transport
