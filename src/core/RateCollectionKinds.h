#pragma once
// The ten kinds of unit-rate collections, in the order of their numbers 1..10
// (the flags of a kind choice stand for them in this order).

#include <QStringList>

inline const QStringList& RateCollectionKinds()
{
    static const QStringList kinds = {QStringLiteral("Строительные работы"),
                                      QStringLiteral("Ремонтно-строительные работы"),
                                      QStringLiteral("Монтаж оборудования"),
                                      QStringLiteral("Ремонт оборудования"),
                                      QStringLiteral("Пусконаладочные работы"),
                                      QStringLiteral("Реставрационные работы"),
                                      QStringLiteral("Техническое обслуживание и ремонт"),
                                      QStringLiteral("Укрупненные нормативы"),
                                      QStringLiteral("Техническая эксплуатация зданий и сооружений"),
                                      QStringLiteral("Перевозка грузов")};
    return kinds;
}
