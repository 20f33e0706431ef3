/*
 * Reads the records that share a four-part key out of a table into a row buffer and edits the rows
 * held there. AddKeyRows chooses between an index range and a full scan, and both pass each hit to
 * AddRow. A buffer keeps names and values as parallel lists, by row and by column, with Count in
 * step. SetKey and Value work on the buffer alone and touch no table.
 */
#include "copypaste/KeyRows.h"

#include "contents/ContentsKeys.h"
#include "core/OpenBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

namespace keyrows {

// The pointer is borrowed: the slot goes on owning the table, so it must not be kept past a close
// of the slot.
dbf::Table* OpenTable(const TableSlot& slot)
{
    return slot && slot->Active() ? slot.get() : nullptr;
}

// Index 0 gives "А" and 31 gives "Я"; 32 starts the lower-case run at "а", so 0 to 63 covers both
// alphabets (Ё lies outside them).
QByteArray RowLetter(int i)
{
    return CodePage::toOem(QString(QChar(char16_t(u'А' + i))));
}

bool IsRashName(const QByteArray& upper)
{
    return upper == "RASH_6" || upper == "RASH" || upper == "RASH_1";
}

// Padding never cuts: "ab" in a field of width 4 becomes "ab  ", longer text stays whole.
QByteArray StoredValue(const dbf::Field& f)
{
    const QByteArray bytes = f.Bytes().toByteArray();
    return f.Def().isNumeric() ? bytes : bytes.leftJustified(f.Def().width, ' ');
}

QList<QByteArray> KeyValues(dbf::Table& t, const Key& key)
{
    // The order must match the key tag's; CopyNorma appends a row letter as a fifth part.
    return {kniga::fieldKey(t, "TIP", key.TIP), kniga::fieldKey(t, "SBOR", key.SBOR),
            kniga::fieldKey(t, "TABL", key.TABL), kniga::fieldKey(t, "POZ", key.POZ)};
}

bool HoldsKey(dbf::Table& t, const Key& key)
{
    using kniga::chopBlanks;
    return chopBlanks(t.FieldByName("TIP").AsString()) == chopBlanks(key.TIP) &&
           chopBlanks(t.FieldByName("SBOR").AsString()) == chopBlanks(key.SBOR) &&
           chopBlanks(t.FieldByName("TABL").AsString()) == chopBlanks(key.TABL) &&
           chopBlanks(t.FieldByName("POZ").AsString()) == chopBlanks(key.POZ);
}

void AddRow(dbf::Table& t, Rows& rows)
{
    QList<QByteArray> names, values;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const dbf::Field* f = t.Fields(i);
        names.append(f->FieldName().toLatin1());
        values.append(StoredValue(*f));
    }
    // Names are stored again for each row, so Fields[r] always describes Values[r].
    rows.Fields.append(names);
    rows.Values.append(values);
    ++rows.Count;
}

void AddKeyRows(dbf::Table& t, const Key& key, Rows& rows)
{
    const QString tag = PositionKeyTag(t);
    if (tag.isEmpty()) {
        TagScope scope(t, QString());
        for (t.First(); !t.Eof(); t.Next())
            if (HoldsKey(t, key))
                AddRow(t, rows);
        return;
    }
    TagScope scope(t, tag);
    const QList<QByteArray> k = KeyValues(t, key);
    // Equal lower and upper bounds limit the walk to this one key.
    t.SetRange(k, k);
    for (t.First(); !t.Eof(); t.Next())
        AddRow(t, rows);
    // Cancelled while the key tag is still selected; the scope puts the former tag back only
    // afterwards.
    t.CancelRange();
}

void SetKey(Rows& rows, const Key& key)
{
    for (qsizetype r = 0; r < rows.Fields.size(); ++r)
        for (qsizetype i = 0; i < rows.Fields[r].size() && i < rows.Values[r].size(); ++i) {
            const QByteArray& name = rows.Fields[r][i];
            if (name == "TIP")
                rows.Values[r][i] = key.TIP;
            else if (name == "SBOR")
                rows.Values[r][i] = key.SBOR;
            else if (name == "TABL")
                rows.Values[r][i] = key.TABL;
            else if (name == "POZ")
                rows.Values[r][i] = key.POZ;
        }
}

// Pass `field` in upper case, since only the stored name is folded. A row number out of range also
// gives an empty value.
QByteArray Value(const Rows& rows, int row, const QByteArray& field)
{
    if (row < 0 || row >= rows.Fields.size())
        return {};
    const QList<QByteArray>& names = rows.Fields[row];
    for (qsizetype i = 0; i < names.size() && i < rows.Values[row].size(); ++i)
        if (names[i].toUpper() == field)
            return rows.Values[row][i];
    return {};
}

} // namespace keyrows
