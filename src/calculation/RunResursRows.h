#pragma once
// The resource rows of a run's rates, each resource's row made once a run:
// a run meets the same resources again and again, and a row of a resource
// part (in a base that is not of type "4" or "M" and has no extended
// resource book, of a rate that is not enlarged) is its resource's row with
// the record's own consumption, ID_RES and place. The rows are those
// TForm1ResursParty::ReadResursPartyPricing gives without prices, marked as
// the closing marks them (TForm1ZakrNormaCena::MarkResursRow). Kept while
// the positions file and the units' table keep their stamps and the marks'
// options stay. Window thread only.

#include "domain/PositionKey.h"
#include "ground/TForm1.h"
#include "positions/SlotKey.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class ResursPartyCache;

class RunResursRows {
public:
    // The marks' options: account resources, open by force, current prices.
    using Marks = std::array<bool, 3>;

    RunResursRows(TForm1& form, ResursPartyCache& reads) : m_form(form), m_reads(reads) {}

    // The options the rows are marked with from now on.
    void UseMarks(const Marks& marks);
    // The rate's rows into form.ResursRows2 and the determinants the read
    // finds into oprs (null where it finds none); false when the rows are
    // not made here (the base or rate is of a kind above, a table is
    // damaged), with form.ResursRows2 as it was.
    bool Read(const PositionKey& rate, std::vector<QString>& oprs);

private:
    struct Known {
        PositionState::RV rv;
        QString opr;
    };
    bool readable(const PositionKey& rate);
    Known make(QByteArrayView slot);

    TForm1& m_form;
    ResursPartyCache& m_reads;
    Marks m_marks{};
    uint64_t m_positionsStamp = 0, m_unitsStamp = 0;
    const void* m_positions = nullptr;
    const void* m_units = nullptr;
    SlotMap<Known> m_known;
    size_t m_rowsHint = 0; // the most rows a rate had
};
