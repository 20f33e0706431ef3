#pragma once
// The price indices' part of the main window's state.

#include <QString>

#include <array>

class IndexState {
public:
    // Titles of the index kinds.
    std::array<QString, 5> IndexTitles = {
        QStringLiteral("Средние индексы по оглавлению"), QStringLiteral("Средние индексы по сборнику"),
        QStringLiteral("Средние индексы по таблице"), QStringLiteral("Индексы по каждой единичной позиции"),
        QStringLiteral("Индексы по оглавлению")};
};
