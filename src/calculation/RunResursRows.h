#pragma once
// The resource rows of a run's rates, each resource's row made once a run:
// a run meets the same resources again and again, and a row of a resource
// part (in a base that is not of type "4" or "M", of a rate whose lines the
// extended resource book does not name) is its resource's row with the
// record's own consumption, ID_RES and place (and for an enlarged rate the
// pair's Delta, K and equipment flag). The rows are those
// TForm1ResursParty::ReadResursPartyPricing gives without prices, marked as
// the closing marks them (TForm1ZakrNormaCena::MarkResursRow) or left
// unmarked (UseNoMarks), with the
// split code and determinant the gathering gives them. Kept while the
// positions file and the units' table keep their stamps and the marks'
// options stay. Window thread only; the resources handed out are never
// changed, so any thread may read them.

#include "basefiles/SlotKey.h"
#include "calculation/PricingCore.h"
#include "domain/PositionKey.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class TForm1;

class PricingLookups;
class ResursPartyCache;

class RunResursRows {
public:
    // The marks' options: account resources, open by force, current prices.
    using Marks = std::array<bool, 3>;

    // A resource's row as the gathering makes it for the pricing, without
    // prices, the record's fields left blank.
    struct Resource {
        SlotKey key; // as stored
        // The readers' notes, kept on the window thread only, each valid
        // while the number it was made under is its holder's: the line of
        // the resource in the rate read last and its prices the run keeps
        // (TForm1PricingRayons), the marks' facts of its slot
        // (TForm1UchetResurs).
        struct Seen {
            uint64_t read = 0;
            size_t line = 0;
            uint64_t lot = 0;
            const void* prices = nullptr;
            uint64_t marks = 0;
            void* code = nullptr;
        };
        mutable Seen seen;
        bool special = false;
        // The row's code in lower case: 1 с900-0001, 2 с900-0002 or
        // х90-0001, else 0 (an enlarged rate prices these from its own).
        char ownPrice = 0;
        int accrual = -1; // an accrual's number, else -1
        char accrualKind = 0;
        QString readOpr; // the determinant the resource part's read finds (null: none)
        QString kod;     // the slot's code before its mark (TForm1Lookups::MakeKodResursa)
        PricingRow row;
        // Its key's parts as the enlarged rates' pairs are sought by, made
        // on the window thread when first sought.
        mutable std::optional<PositionKey> pairKey;
    };
    // A row of a rate: its resource and the bytes the rate's record gives it;
    // for an enlarged rate, what the pair of rate and resource gives it.
    struct Slot {
        const Resource* resource = nullptr;
        uint8_t rashSize = 0, idSize = 0;
        std::array<char, 15> rash{}; // the packed consumption
        std::array<char, 15> id{};   // ID_RES
        bool hasDelta = false;       // the pair's Delta and K read
        bool equipment = false;
        long double delta = 0, k = 0;
    };
    // A rate's rows; `lot` holds their resources.
    struct Rows {
        std::vector<Slot> entries;
        std::shared_ptr<const void> lot;
    };

    // lookups: the split codes and determinants the gathering keeps (none:
    // each made afresh).
    RunResursRows(TForm1& form, ResursPartyCache& reads, PricingLookups* lookups = nullptr)
        : m_form(form), m_reads(reads), m_lookups(lookups)
    {
    }

    // The options the rows are marked with from now on.
    void UseMarks(const Marks& marks);
    // From now on the rows are left as a plain read gives them (a print of
    // the rates, no closing).
    void UseNoMarks();
    bool Marked() const { return m_marked; }
    // From now on the rows carry their resources' names (a printed
    // document's), or none but an accrual's.
    void UseNames(bool names);
    // The rate's rows; false when they are not made here (the base or rate
    // is of a kind above, the book may name a line of the rate, a table is
    // damaged), with `out` as it was.
    // Leaves the current values as the price-less read leaves them.
    bool Read(const PositionKey& rate, Rows& out);
    // Row `place` of a rate as the gathering gives it (any thread).
    static PricingRow RowOf(const Slot& slot, size_t place);
    // A number for a holder of notes, never given before (any thread).
    static uint64_t NewNumber();

private:
    bool readable(const PositionKey& rate);
    const Resource* make(QByteArrayView slot);
    void forget();

    TForm1& m_form;
    ResursPartyCache& m_reads;
    PricingLookups* m_lookups;
    Marks m_marks{};
    bool m_marked = true;
    bool m_names = false;
    uint64_t m_positionsStamp = 0, m_unitsStamp = 0;
    const void* m_positions = nullptr;
    const void* m_units = nullptr;
    // The resources made since the last forget, at fixed addresses.
    std::shared_ptr<std::deque<Resource>> m_lot = std::make_shared<std::deque<Resource>>();
    SlotMap<const Resource*> m_known;
    size_t m_rowsHint = 0;       // the most rows a rate had
    std::vector<SlotKey> m_keys; // a rate's slots, Read's own
};
