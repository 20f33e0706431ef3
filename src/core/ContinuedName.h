#pragma once
// Row letters and names that run over several rows.
//
// Rows of one key are told apart by ROST, one letter stored in code page 866:
// "А" for the main row, then "Б", "В", ... "Я", "а", ... "я" (64 letters in
// the order of code page 1251). A name longer than its field goes on in the
// following rows; every other field is read from the main row.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace dbf {
class Table;
}

namespace growth {

inline constexpr int kLetterCount = 64;

// The OEM byte of the i-th row letter (0 is "А"); empty outside 0..63.
QByteArray Letter(int i);
// The place of a stored row letter (trailing blanks ignored); -1 for none.
int IndexOf(QByteArrayView letter);

} // namespace growth

struct ContinuedName {
    QString Text;       // the slices joined, trailing blanks trimmed, decoded
    bool Found = false; // the main row exists
    bool Ansi = false;  // read from NAIM_W (Windows text) rather than NAIM (866)
};

// Reads the name of `key` (the values of the active tag's fields before ROST)
// row by row through the table's active tag, from "А" on, stopping at the
// first letter that is not there. The field is `nameField`, or NAIM_W when
// the table has it and NAIM otherwise. A slice shorter than the field is
// followed by one blank; a slice that fills the field goes on without one.
// The table's cursor moves.
ContinuedName ReadContinuedName(dbf::Table& table, const QList<QByteArray>& key, QByteArrayView nameField = {});

// A key field given by name and its stored value.
struct KeyField {
    const char* name;
    QByteArray value;
};

// As ReadContinuedName, the key assigned field by field in the active tag's
// key buffer and ROST with each letter, so a tag that holds ROST anywhere
// among its fields serves (TIP+SBOR+TABL+ROST and TIP+SBOR+ROST+TABL alike).
// Every field of the tag must be among the fields or ROST.
ContinuedName ReadContinuedNameByFields(dbf::Table& table, const QList<KeyField>& key, QByteArrayView nameField = {});
