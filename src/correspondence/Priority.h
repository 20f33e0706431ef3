#pragma once
// The priority of old codes within a group of records sharing one new code:
// the criteria, as pure functions. Criterion 0 the source price closest to
// the open base's price, 1 the lowest source price, 2 the highest, 3 (labour)
// the worker grade encoded in the new code; any other the first record.

#include <QString>

#include <vector>

namespace soot {

struct PriorityCandidate {
    QString code;             // printable old code; empty for a record not marked DA_NET "*"
    long double price = 0;    // in the source base; 0 when missing
    long double distance = 0; // |price - open base's price|; 0 in the same cases
};

// The old code a labour group's new code gives priority to ("З1-100-32" gives
// "З1-1032"); empty when its beginning is none of the four patterns.
QString GradeTarget(const QString& newCode);

// The index of the record the criterion marks (ties keep the earlier one).
int ChoosePriority(int criterion, const std::vector<PriorityCandidate>& candidates, const QString& newCode);

} // namespace soot
