/*
 * Decides whether two unit texts mean the same unit. SplitEdIzm cuts a text into number and word,
 * Read fills a set of word pairs through Add, and Same compares numbers first, then words, then
 * looks in that set. Add and Same both lower-case and trim before splitting, so letter case never
 * prevents a match.
 */
#include "correspondence/UnitMatch.h"

#include "core/WDbfFile.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>

namespace soot {

namespace {

QString wordOf(const QString& unit)
{
    return SplitEdIzm(unit.toLower().trimmed()).word;
}

} // namespace

SplitUnit SplitEdIzm(const QString& text)
{
    SplitUnit s;
    qsizetype i = 0;
    // Digits count only at the very start: "100 м2" stops at i = 3 and gives 100 and "м2", while
    // "м2" gives 0 and "м2".
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    s.word = text.mid(i).trimmed();
    s.multiplier = i == 0 ? 0 : text.left(i).toInt();
    return s;
}

EIexTable EIexTable::Read(const QString& dictFolder)
{
    EIexTable t;
    const QString path = NativePath::fromNative(dictFolder).file(u"DOP/EIex.dbf").str();
    if (!QFileInfo::exists(path))
        return t;
    WDbfFile file;
    WDbfFile::TablePtr table;
    if (!file.Open(table, path, 0))
        return t;
    const dbf::Field* unit = table->FindField(QLatin1String("UNIT"));
    const dbf::Field* unitNb = table->FindField(QLatin1String("UNIT_NB"));
    if (unit && unitNb)
        for (table->First(); !table->Eof(); table->Next())
            t.Add(unit->AsText(), unitNb->AsText());
    file.Close(table);
    return t;
}

void EIexTable::Add(const QString& unit, const QString& unitNb)
{
    // Only the words are kept, so a number in the table's units plays no part in a match.
    m_pairs.emplace(wordOf(unit), wordOf(unitNb));
}

bool EIexTable::Same(const QString& unitCurrent, const QString& unitOther) const
{
    const SplitUnit c = SplitEdIzm(unitCurrent.toLower().trimmed());
    const SplitUnit o = SplitEdIzm(unitOther.toLower().trimmed());
    if (c.multiplier != o.multiplier)
        return false;
    if (c.word == o.word)
        return true;
    return m_pairs.count({o.word, c.word}) != 0;
}

} // namespace soot
