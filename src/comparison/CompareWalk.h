#pragma once
// The walk of the two-base comparison over the positions of the open base:
// the protocol's heading and which positions the filters of the run let
// through.

#include "comparison/CompareSettings.h"

#include <QString>

// A base and its region as the heading names them.
struct HeadingBase {
    QString name, rayonKod, rayonName;
};

// The heading: the title line, the open base and the second base with their
// regions, the tolerance when prices or physical parameters are compared and
// one was given (as typed: "с процентом расхождения цен: 10%" or "с
// коэффициентом: 2"), then an empty line.
QString ComparisonHeading(const HeadingBase& current, const HeadingBase& second, const CompareSettings& s);

// One base row of the walk: its type letter, display code, status and version.
struct WalkRow {
    QString tip, kod, status, version;
};

// True when the position is compared: its type letter is a unit rate's, з,
// с, х or п, and no filter of the settings stops it (the version filter, the
// materials Сxxx-9xxx of a base of kind G, basket and request positions, the
// kinds left out). versions: VersionItems of the filter text.
bool PassesFilters(const WalkRow& row, const CompareSettings& s, const QStringList& versions, const QString& baseType);
