#pragma once
// The order of the resource grid when sorting is on: rows filtered by kind,
// then ordered by kind group, code and reading order.
//
// Group places: labour (з), materials (с), machines (х) and product codes (о)
// take the places of the settings, in that order when two share a place;
// every other kind comes before them, by the byte of its first letter. Within
// a group codes compare as bytes of the 1251 text (closed upper-case codes
// first); equal codes by their sequence number. So no two rows compare equal.

#include "ground/PositionRecords.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace SortKey {

class CcSortKey {
public:
    CcSortKey(const PositionRecords::stResursOrder& order, const PositionRecords::RV& row, int64_t arrival);

    // The place of a code's kind group (a lower place comes first).
    static int64_t GetGroupPos(const PositionRecords::stResursOrder& order, const QString& code);

    const PositionRecords::RV& Row() const { return m_row; }
    int64_t Arrival() const { return m_arrival; }
    bool operator<(const CcSortKey& other) const;

private:
    PositionRecords::RV m_row;
    QByteArray m_code; // the code in 1251
    int64_t m_group = 0;
    int64_t m_arrival = 0;
};

} // namespace SortKey

// The rows the grid shows with sorting on: kinds switched off left out, the
// rest in key order, equal codes in reverse reading order; with
// ShowFirstNeuchtenResurs open resources (lower-case с, х, з, о) first.
std::vector<PositionRecords::RV> SortResursRows(const PositionRecords::stResursOrder& order,
                                                const std::vector<PositionRecords::RV>& rows);
