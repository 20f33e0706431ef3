/*
 * Maps row letters to and from their index and joins a name stored in slices over several rows.
 * The two public readers supply only a way to seek the row of a letter; readName picks the field,
 * walks the letters, gathers raw bytes and decodes them once at the end.
 */
#include "core/ContinuedName.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <array>

namespace growth {

QByteArray Letter(int i)
{
    if (i < 0 || i >= kLetterCount)
        return {};
    // "А".."Я" then "а".."я": 1251 bytes 0xC0..0xFF in order.
    static const std::array<QByteArray, kLetterCount> letters = [] {
        std::array<QByteArray, kLetterCount> out;
        // Converted letter by letter because code page 866 does not keep the small letters in one
        // unbroken block, so adding an index to the first byte would fail.
        for (int k = 0; k < kLetterCount; ++k)
            out[size_t(k)] = CodePage::toOem(QString(QChar(0x0410 + k)));
        return out;
    }();
    return letters[size_t(i)];
}

int IndexOf(QByteArrayView letter)
{
    while (!letter.isEmpty() && letter.back() == ' ')
        letter.chop(1);
    if (letter.size() != 1)
        return -1;
    for (int i = 0; i < kLetterCount; ++i)
        if (Letter(i).at(0) == letter.at(0))
            return i;
    return -1;
}

} // namespace growth

namespace {

// The name's slices in letter order; seek(letter) stands the table on the row
// of that letter, false when there is none.
template <class Seek> ContinuedName readName(dbf::Table& table, QByteArrayView nameField, Seek seek)
{
    ContinuedName name;
    dbf::Field* field = nameField.isEmpty() ? table.FindField("NAIM_W") : table.FindField(nameField);
    if (nameField.isEmpty() && field)
        name.Ansi = true;
    else if (nameField.isEmpty())
        field = table.FindField("NAIM");
    else
        name.Ansi = nameField.endsWith("_W");
    // Without the field no row is sought, so Found stays false even if the main row exists.
    if (!field)
        return name;
    const int width = field->Size();
    QByteArray bytes;
    for (int i = 0; i < growth::kLetterCount; ++i) {
        if (!seek(growth::Letter(i)))
            break;
        if (i == 0)
            name.Found = true;
        QByteArrayView slice = field->Bytes();
        while (!slice.isEmpty() && slice.back() == ' ')
            slice.chop(1);
        bytes.append(slice);
        // With width 5, "ABCDE" and "FG" join as "ABCDEFG", while "ABC" and "FG" join as "ABC FG".
        if (slice.size() < width)
            bytes.append(' ');
    }
    while (bytes.endsWith(' '))
        bytes.chop(1);
    name.Text = name.Ansi ? CodePage::fromAnsi(bytes) : CodePage::fromOem(bytes);
    return name;
}

} // namespace

ContinuedName ReadContinuedName(dbf::Table& table, const QList<QByteArray>& key, QByteArrayView nameField)
{
    QList<QByteArray> seek = key;
    // A placeholder for the letter, overwritten before each search.
    seek.append(QByteArray());
    return readName(table, nameField, [&](const QByteArray& letter) {
        seek.last() = letter;
        return table.FindKey(seek);
    });
}

ContinuedName ReadContinuedNameByFields(dbf::Table& table, const QList<KeyField>& key, QByteArrayView nameField)
{
    return readName(table, nameField, [&](const QByteArray& letter) {
        // The whole key is assigned again for each letter, so nothing is relied on from the
        // previous search.
        table.SetKey();
        for (const KeyField& f : key)
            table.FieldByName(f.name).SetAsString(f.value);
        table.FieldByName("ROST").SetAsString(letter);
        return table.GotoKey();
    });
}
