#pragma once
// The window's resource rows, current record and its values, serving a walk
// as working space, put back when the walk ends however it ends.

#include "ground/PositionState.h"
#include "ground/StateParts.h"

class KeptRecord {
public:
    explicit KeptRecord(TForm1& form)
        : m_position(PartOf<PositionState>(form)), m_rows(m_position.ResursRows2), m_normativ(m_position.Normativ),
          m_values(m_position.CurValues)
    {
    }
    ~KeptRecord()
    {
        m_position.ResursRows2 = std::move(m_rows);
        m_position.Normativ = m_normativ;
        m_position.CurValues = m_values;
    }
    KeptRecord(const KeptRecord&) = delete;
    KeptRecord& operator=(const KeptRecord&) = delete;

private:
    PositionState& m_position;
    std::vector<PositionRecords::RV> m_rows;
    PositionRecords::stNormativ m_normativ;
    std::array<long double, 10> m_values;
};
