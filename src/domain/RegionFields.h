#pragma once
// Which fields of a table count as the same field of other regions: price
// fields of one region end in "_", R or X and two digits (C1_R01, C5_X77).

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// 4 for a name longer than 4 characters ending in "_", the letter and two
// digits; 0 otherwise.
int RegionSuffix(const QString& name, QChar letter);

// The items to tick for the source field: with a region field (R or X) as
// source, every item, cut on the right and in upper case, that is a region
// field of the same stem (C1_R01 ticks C1_R02, C1_R77, C1_X05); otherwise
// the first item equal to it. In list order.
QList<int> MarkIdenticalFields(const QString& source, const QStringList& items);
