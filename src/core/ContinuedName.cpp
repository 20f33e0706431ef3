#include "core/ContinuedName.h"

#include "core/base/CodePage.h"
#include "platform/dbf/Table.h"

namespace growth {

QByteArray Letter(int i)
{
    if (i < 0 || i >= kLetterCount)
        return {};
    // "А".."Я" then "а".."я": 1251 bytes 0xC0..0xFF in order.
    return CodePage::toOem(QString(QChar(0x0410 + i)));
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

ContinuedName ReadContinuedName(dbf::Table& table, const QList<QByteArray>& key, QByteArrayView nameField)
{
    ContinuedName name;
    dbf::Field* field = nameField.isEmpty() ? table.FindField("NAIM_W") : table.FindField(nameField);
    if (nameField.isEmpty() && field)
        name.Ansi = true;
    else if (nameField.isEmpty())
        field = table.FindField("NAIM");
    else
        name.Ansi = nameField.endsWith("_W");
    if (!field)
        return name;
    const int width = field->Size();
    QByteArray bytes;
    QList<QByteArray> seek = key;
    seek.append(QByteArray());
    for (int i = 0; i < growth::kLetterCount; ++i) {
        seek.last() = growth::Letter(i);
        if (!table.FindKey(seek))
            break;
        if (i == 0)
            name.Found = true;
        QByteArrayView slice = field->Bytes();
        while (!slice.isEmpty() && slice.back() == ' ')
            slice.chop(1);
        bytes.append(slice);
        if (slice.size() < width)
            bytes.append(' ');
    }
    while (bytes.endsWith(' '))
        bytes.chop(1);
    name.Text = name.Ansi ? CodePage::fromAnsi(bytes) : CodePage::fromOem(bytes);
    return name;
}
