/*
 * Holds the fixed tables of file kinds and print levels and the lookups over them. The kind's name
 * is the link: FileKindName() gives it for a variant, and FitsLevel() matches a file's NAIM
 * against it to find the print level.
 */
#include "indices/IndexLevels.h"

namespace indices {

const std::array<IndexFileKind, 5>& FileKinds()
{
    // The order here is the order of LevelNames(), not of vidIndex, so rows are found by their
    // vidIndex and never by position.
    static const std::array<IndexFileKind, 5> kinds = {{
        {3, u"Средние индексы по оглавлению", 1},
        {1, u"Средние индексы по сборнику", 2},
        {2, u"Средние индексы по таблице", 3},
        {0, u"Индексы по каждой единичной позиции", 4},
        {4, u"Индексы по оглавлению", 1},
    }};
    return kinds;
}

const std::array<IndexPrintLevel, 5>& PrintLevels()
{
    // Each row's position equals its level. The outName values match the document prefixes of the
    // report forms.
    static const std::array<IndexPrintLevel, 5> levels = {{
        {0, "PrintIndexsesShortItem1", u"Краткая форма", "ind", u""},
        {1, "PrintIndexsesLargeForOgalvlItem1", u"По оглавлению", "ind_o",
         u"Внимание! Индексный файл сформирован не по среднему индексу для оглавления. Продолжить выпуск формы?"},
        {2, "PrintIndexsesLargeForSbornikItem1", u"По сборнику", "ind_s",
         u"Внимание! Индексный файл сформирован не по среднему индексу для сборника. Продолжить выпуск формы?"},
        {3, "PrintIndexsesLargeForTableItem1", u"По таблице", "ind_t",
         u"Внимание! Индексный файл сформирован не по среднему индексу для таблицы. Продолжить выпуск формы?"},
        {4, "PrintIndexsesLargeForPositionItem1", u"По единичной позиции", "ind_e",
         u"Внимание! Индексный файл сформирован не для каждой единичной позиции. Продолжить выпуск формы?"},
    }};
    return levels;
}

QString FileKindName(int vidIndex)
{
    for (const IndexFileKind& k : FileKinds())
        if (k.vidIndex == vidIndex)
            return QString::fromUtf16(k.name);
    return {};
}

QStringList LevelNames()
{
    QStringList names;
    for (const IndexFileKind& k : FileKinds())
        names << QString::fromUtf16(k.name);
    return names;
}

bool FitsLevel(const QString& naim, int level)
{
    if (level == 0)
        return true;
    // Both sides are lowered by Qt, which covers Cyrillic letters too. Level 1 has two kinds,
    // vidIndex 3 and 4, so either name fits it.
    const QString name = naim.trimmed().toLower();
    for (const IndexFileKind& k : FileKinds())
        if (k.printLevel == level && QString::fromUtf16(k.name).toLower() == name)
            return true;
    return false;
}

} // namespace indices
