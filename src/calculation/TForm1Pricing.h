#pragma once
// The pricing of a position of the open base for the current region: what
// PricingCore needs, read through the window's readers, and what callers rely
// on afterwards (the resource rows and the current-position record hold the
// position as read for the current region).

#include "basefiles/ResursPartyCache.h"
#include "calculation/PricingCore.h"
#include "calculation/RunResursRows.h"
#include "core/ClGetKod.h"
#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "platform/base/CodePage.h"

#include <QByteArray>

#include <QHash>
#include <QSet>

#include <array>
#include <deque>
#include <exception>
#include <functional>
#include <memory>

#include <optional>
#include <span>

class PositionState;
class TForm1;

// What the pricing looks up for the resources of one opening of a base,
// kept across positions: a grid prices the same resources again and again.
// The split codes (the support library's parse depends on the base type and
// what the opening set in it) last until a base is opened or closed; the
// resources' determinants, which edits may change, also until a commit.
// The resource parts' reads (codes, units, prices) are kept while their
// tables do not change, unless `keepReads` is off. Window thread only.
class PricingLookups {
public:
    explicit PricingLookups(bool keepReads = true) : m_keepReads(keepReads) {}

    // A base opened or closed.
    void Clear()
    {
        m_shortSplits.Clear();
        m_keySplits.Clear();
        m_splits.clear();
        m_oprs.clear();
        m_reads.Clear();
    }
    // A commit changed the base.
    void Changed() { m_oprs.clear(); }
    // What the resource parts' reads keep; null when they keep nothing.
    ResursPartyCache* Reads() { return m_keepReads ? &m_reads : nullptr; }

    template <class Make> CcKodSplit Split(const QString& kod, Make&& make)
    {
        SlotKey key;
        if (!oemKey(kod, key))
            return get(m_splits, kod, make);
        if (const CcKodSplit* kept = m_shortSplits.Find(key))
            return *kept;
        if (m_shortSplits.Size() >= size_t(kLimit))
            m_shortSplits.Clear();
        return m_shortSplits.Emplace(key, make());
    }
    // The split of a position's own code, by its key as stored.
    template <class Make> CcKodSplit KeySplit(const SlotKey& key, Make&& make)
    {
        if (const CcKodSplit* kept = m_keySplits.Find(key))
            return *kept;
        if (m_keySplits.Size() >= size_t(kLimit))
            m_keySplits.Clear();
        return m_keySplits.Emplace(key, make());
    }
    template <class Make> QString Opr(const QByteArray& key, Make&& make) { return get(m_oprs, key, make); }

private:
    template <class Key, class Value, class Make> static Value get(QHash<Key, Value>& hash, const Key& key, Make& make)
    {
        if (const auto it = hash.constFind(key); it != hash.cend())
            return *it;
        if (hash.size() >= kLimit)
            hash.clear();
        return *hash.insert(key, make());
    }

    // A code of at most 15 characters of the OEM code page, as its bytes.
    static bool oemKey(const QString& kod, SlotKey& key)
    {
        if (kod.size() >= qsizetype(key.bytes.size()))
            return false;
        key.bytes.fill(0);
        for (qsizetype i = 0; i < kod.size(); ++i) {
            const int b = CodePage::oemByte(kod[i].unicode());
            if (b <= 0)
                return false;
            key.bytes[size_t(i)] = char(b);
        }
        key.bytes.back() = char(kod.size());
        return true;
    }

    static constexpr qsizetype kLimit = 200000;
    SlotMap<CcKodSplit> m_shortSplits;
    SlotMap<CcKodSplit> m_keySplits;
    QHash<QString, CcKodSplit> m_splits;
    QHash<QByteArray, QString> m_oprs;
    bool m_keepReads;
    ResursPartyCache m_reads;
};

class TForm1KodNormativa;

class TForm1Pricing {
public:
    struct Request {
        PositionKey key; // as stored, TIP in OEM
        QString kod;     // display code
        bool listOrder = false;
        bool burBase = false;
        int priceKind = 0;
        bool param25 = false;
        bool readResurs = true;
        // The rows' names read too (a printed document's).
        bool names = false;
        // The caller puts in every value a region gives (TForm1PricingRayons):
        // the lines' prices, the position's values and its base region's and
        // the transport overheads are not read.
        bool regionValuesLater = false;
        bool storedOverheads = true;
        std::array<long double, 4> overheads{};
        int measureMode = 0;
        QStringList measureCodes;
        QString text7;
        // readResurs off: the determinants the caller's read of the rows
        // found (TForm1ResursParty::ReadResursPartyPricing), or none.
        std::vector<QString> rowOprs;
        // Applied to each resource row as read, before anything is made of
        // its code (the closing's marks in memory); none leaves the rows.
        std::function<void(PositionRecords::RV&)> markRow;
    };

    // The window's current-position record, its values and resource rows put
    // back when the scope ends: a caller that paints gathers into scratch.
    class KeepReads {
    public:
        explicit KeepReads(TForm1& form);
        ~KeepReads();
        KeepReads(const KeepReads&) = delete;
        KeepReads& operator=(const KeepReads&) = delete;

    private:
        PositionState& m_position;
        PositionRecords::stNormativ m_normativ;
        std::array<long double, 10> m_values;
        std::vector<PositionRecords::RV> m_rows;
        QString m_massNetto, m_massBrutto, m_trud2;
    };

    // lookups: kept by the caller across positions; without, every one is
    // made afresh.
    explicit TForm1Pricing(TForm1& form, PricingLookups* lookups = nullptr) : m_form(form), m_lookups(lookups) {}
    virtual ~TForm1Pricing() = default;

    // Reads the position and its resource part for the current region and,
    // when it has a base region, first for that one under a region scope;
    // the current region's reads are what the window holds afterwards; when
    // a read throws, the window holds what it held before.
    PricingInput Gather(const Request& request);
    // Gather, then the pricing; the engine's CcExc passes through.
    PricingResult CalcNormaCost(const Request& request);

    // The base region of `region`; false when it has none.
    bool BaseRayonOf(const RegionState::sRayon& region, RegionState::sRayon& base) const;
    // A transport position's overheads and profit in `region`; none for
    // another kind or without its row.
    std::optional<PricingInput::NrSp> TransportNrSp(const PositionKey& key, const RegionState::sRayon& region) const;
    // The same in each of `regions`, the row sought once.
    std::vector<std::optional<PricingInput::NrSp>>
    TransportNrSpRayons(const PositionKey& key, std::span<const RegionState::sRayon> regions) const;
    // A resource row of a rate that is not enlarged, in a base not of kind
    // "M", as Gather makes it: its code's split and its determinant (the
    // read's when not null, else looked up).
    PricingRow PlainRow(const PositionRecords::RV& rv, const QString& readOpr) const;
    // An accrual's number in its code ("Н12" 12); none for another code.
    static std::optional<int> AccrualNumber(const QString& kod);
    // The kind of accrual `number` in the accrual dictionary: 'K', '%', 'R' or '0'.
    char AccrualKind(int number) const;

protected:
    // The reads of the position and its rows for the region now current.
    virtual PricingRegionValues readRegion(const Request& request);

    TForm1& m_form;

private:
    QString oprOfRow(const TForm1KodNormativa& codes, const PositionRecords::RV& row) const;

    PricingLookups* m_lookups;
    // The rows' determinants the last resource-part read found (null: none).
    std::vector<QString> m_rowOprs;
    // The kept codes the last read made each row from (null: none).
    std::vector<const ResursPartyCache::SlotCodes*> m_rowCodes;
    CcKodSplit splitOfKod(const QString& kod) const;
    CcKodSplit splitOfRow(const PositionRecords::RV& rv) const;
    CcKodSplit splitOfKey(const PositionKey& key) const;
};

// The prices of resources in a fixed list of regions (C1, C2 and TRUD_4 as
// the region reader gives them, each row sought once, and whether it found
// the row), kept across the positions of a run. A resource the run may
// change (`fresh`, or a rate of the run) is not kept by Find; a rate of a
// run given in its order is kept by FindRun apart before and after its
// write. Window thread only.
class LinePriceCache {
public:
    struct Read {
        std::array<long double, 3> values{}; // C1, C2, TRUD_4
        bool found = false;
    };
    LinePriceCache(TForm1& form, std::vector<RegionState::sRayon> regions, QSet<QByteArray> fresh);
    // The run's rates in the order it writes them: each is written once,
    // unless met twice (then read each time).
    struct RunOrder {
        explicit RunOrder(std::span<const PositionKey> keys) : rates(keys) {}
        std::span<const PositionKey> rates;
    };
    LinePriceCache(TForm1& form, std::vector<RegionState::sRayon> regions, RunOrder run);

    const std::vector<RegionState::sRayon>& Regions() const { return m_regions; }
    // What a rate priced in a list of regions reads: the regions, then their
    // base regions not among them; each region's base region among the reads
    // (-1: none) and each read's place in this cache's list (none when one
    // is not there).
    struct RegionReads {
        std::vector<RegionState::sRayon> reads;
        std::vector<int> base;
        std::vector<int> cacheAt;
    };
    // Those of `regions`, made by `make` (reads and base) once while the
    // list given stays the same.
    template <class Make> const RegionReads& ReadsOf(std::span<const RegionState::sRayon> regions, Make&& make)
    {
        if (!m_readsOf || !sameList(regions)) {
            m_readsOf = make();
            placeReads(*m_readsOf);
            m_readsFor.assign(regions.begin(), regions.end());
        }
        return *m_readsOf;
    }
    // The place of a region in the list; -1 when it is not there. The
    // place `hint` is tried first (callers that read the list in its order).
    int IndexOf(const RegionState::sRayon& region, size_t hint = 0) const;
    // A resource's reads, never changed once kept: they stay where they are
    // while the lot they were kept in is held (Lot), also past the cache.
    using Reads = std::vector<Read>;
    // The reads of a resource (key as stored) in every region of the list;
    // null when it is read each time.
    const Reads* Find(const PositionKey& key);
    // The same by the key's bytes; makeKey gives its key when it is read.
    // Kept by the key with its type letter in upper case: the letter's case
    // (the accounted mark) changes no price read.
    template <class MakeKey> const Reads* Find(const SlotKey& stored, MakeKey&& makeKey)
    {
        // A resource read each time is never kept.
        const SlotKey upper = UpperTip(stored);
        if (const Reads* const* kept = m_reads.Find(upper))
            return *kept;
        if (m_fresh.Size() > 0 && m_fresh.Find(upper))
            return nullptr;
        return read(upper, makeKey());
    }
    // The run's rates before `place` are written, those from it on not yet.
    void WrittenBefore(size_t place) { m_written = place; }
    // A rate's place in the run (key as stored); kNoPlace for none: not a
    // rate of the run, met twice, or the run's order not given.
    static constexpr uint32_t kNoPlace = UINT32_MAX;
    uint32_t RunPlace(const SlotKey& stored) const
    {
        if (m_fresh.Size() == 0)
            return kNoPlace;
        const uint32_t* place = m_fresh.Find(UpperTip(stored));
        return place ? *place : kNoPlace;
    }
    // The reads of a rate of the run as the rate at place `reader` reads
    // them now: one written before the reader, once written; one written
    // after it, until written. Null when read each time (no place, the
    // reader's own, or not yet written but written before the reader).
    template <class MakeKey> const Reads* FindRun(const SlotKey& stored, uint32_t reader, MakeKey&& makeKey)
    {
        const uint32_t place = RunPlace(stored);
        if (place == kNoPlace || reader == kNoPlace || place == reader)
            return nullptr;
        const bool after = place < reader;
        if (after != (place < m_written))
            return nullptr;
        const SlotKey upper = UpperTip(stored);
        SlotMap<const Reads*>& kept = after ? m_afterWrite : m_beforeWrite;
        if (const Reads* const* found = kept.Find(upper))
            return *found;
        return read(upper, makeKey(), kept);
    }
    // The lot the reads found from now on are kept in, and its number,
    // never given to another lot of any cache.
    const std::shared_ptr<const void>& Lot() const { return m_lot; }
    uint64_t LotNumber() const { return m_lotNumber; }
    // Whether the run may change the resource (key as stored).
    bool Fresh(const PositionKey& key) const;
    bool Fresh(const SlotKey& stored) const { return m_fresh.Size() > 0 && m_fresh.Find(UpperTip(stored)); }
    // The key with its type letter in upper case, as the run's rates are kept.
    SlotKey UpperTip(const SlotKey& stored) const
    {
        SlotKey upper = stored;
        upper.bytes[0] = char(m_upper[static_cast<unsigned char>(stored.bytes[0])]);
        return upper;
    }

private:
    bool sameList(std::span<const RegionState::sRayon> regions) const;
    void placeReads(RegionReads& r) const;
    // upper: the key with its type letter in upper case; into: the map it is kept in.
    const Reads* read(const SlotKey& upper, const PositionKey& key) { return read(upper, key, m_reads); }
    const Reads* read(const SlotKey& upper, const PositionKey& key, SlotMap<const Reads*>& into);

    // About 2.5 KB a resource in 40 regions: dropped when this many are kept.
    static constexpr size_t kLimit = 50000;
    TForm1& m_form;
    std::vector<RegionState::sRayon> m_regions;
    std::vector<int> m_firstOf;             // the first place of each place's region
    std::array<unsigned char, 256> m_upper; // a type letter in upper case
    mutable SlotMap<uint32_t> m_fresh;      // a rate's place in the run; Find does not change it
    size_t m_written = 0;
    std::shared_ptr<const void> m_lot; // m_kept, held by the rates' reads
    uint64_t m_lotNumber = 0;
    std::deque<Reads>* m_kept = nullptr;
    SlotMap<const Reads*> m_reads;
    // The run's rates' reads: after their write, and before it.
    SlotMap<const Reads*> m_afterWrite;
    SlotMap<const Reads*> m_beforeWrite;
    // ReadsOf's last list and its reads.
    std::vector<RegionState::sRayon> m_readsFor;
    std::optional<RegionReads> m_readsOf;
};

// The input of one position for each region of a list, made of what was read
// once (TForm1PricingRayons::Read): the reads of the position gathered once
// and, for each region, what the region changes. It touches no window or
// table, so it is used on any thread (one at a time); copies price the
// regions apart on several threads, each region by one copy.
class PricingRegions {
public:
    size_t Count() const { return m_count; }
    // The input for region i as Gather gives it under a scope of that region;
    // the caller may change it until the next call. What the reads of that
    // region threw passes through.
    PricingInput& For(size_t i);
    // For(i) but the rows' prices, which keep what they held: Lines(i)
    // gives the region's, for the rate to take directly. Null, nothing
    // changed, where region i needs For(i) (gathered in full, its reads
    // threw, or an enlarged norm's rows priced from the norm's).
    PricingInput* ForLines(size_t i);
    // Region i's lines' prices as For(i) puts them into the rows, those of
    // the base region only where the pricing takes them; valid until the
    // next call.
    PricingLineSource Lines(size_t i);
    // The rows' prices in the regions [begin, end) and, where the pricing
    // takes them, their base regions kept region by region, which Lines
    // reads in order, until DropRegionPrices.
    void KeepRegionPrices(size_t begin, size_t end);
    void DropRegionPrices();
    // The resource rows read once for all regions, or those the regions
    // gathered one by one read.
    size_t RowCount() const { return m_rowKeys.size(); }
    // Whether the rows name every resource whose prices the reads took:
    // not when a region's reads threw.
    bool RowsKnown() const { return m_rowsKnown; }
    // Row j's resource key as stored (its parts padded to three bytes).
    SlotKey RowKey(size_t j) const { return m_rowKeys[j]; }
    // Row j's resource read in region k of the reads (the regions, then
    // their base regions not among them): its C1 when the read found it,
    // else -1; none when the regions were gathered one by one.
    std::optional<long double> FoundC1(size_t j, size_t k) const
    {
        if (!m_fast || j >= m_rowLine.size() || k >= m_readCount)
            return std::nullopt;
        const LinePriceCache::Read& r = lineRead(m_rowLine[j], k);
        return r.found ? r.values[0] : -1.0L;
    }
    // The places in the run (LinePriceCache::RunPlace) of the rows' resources
    // that are rates of the run, found while the rows were read through the
    // run's cache; null when not found so (RowKey then names them).
    const std::vector<uint32_t>* RunRates() const { return m_runRatesKnown ? &m_runRates : nullptr; }
    // The rows the run made, slot by slot as the rate's records hold them
    // (none when it made none), and once a region's input was given,
    // whether each one's consumption counts (TForm1UchetResurs::Consumed).
    std::span<const RunResursRows::Slot> RunRows() const { return m_runRows.entries; }
    std::span<const char> RunRowsConsumed() const { return m_runConsumed; }

private:
    friend class TForm1PricingRayons;
    // One region's read of the position.
    struct PositionRead {
        int result = 0;
        PricingRegionValues values;
        long double trud2 = 0, trud4 = 0;
    };

    // rows: the rows' prices put in too.
    PricingRegionValues regionValues(size_t read, bool current, bool rows = true);
    // The rows' prices of region `read` of the reads, the own-price rows'
    // from the position's.
    void putRowPrices(size_t read, bool current);
    // Region i's values into m_in (rows: and the rows' prices).
    void putRegion(size_t i, bool rows);
    // Row j's C1, C2 and TRUD_4 in region k of the reads, as the rows take
    // them (an enlarged norm's own-price rows aside).
    std::array<long double, 3> rowPrices(size_t j, size_t k) const
    {
        const size_t line = m_rowLine[j];
        const auto& v = m_lineFirst[line][m_lineKept[line] ? size_t(m_cacheAt[k]) : k].values;
        long double c1 = v[0], c2 = v[1];
        if (m_mtsn) {
            c1 *= m_kpriv[j];
            c2 *= m_kpriv[j];
        }
        return {c1 > 0 ? c1 : 0, c2 > 0 ? c2 : 0, v[2]};
    }
    // The lines' reads, met in no order, found and fetched before a region
    // is priced (on the thread that prices it).
    void findLines();
    void fetchLines(size_t k);
    static void linesOf(const void* self, size_t row, PricingLinePrices& out);
    // The rows of the run's resources made on the thread that prices.
    void makeRows();
    // A line's resource read in region k of the reads.
    const LinePriceCache::Read& lineRead(size_t line, size_t k) const
    {
        return (*m_lineReads[line])[m_lineKept[line] ? size_t(m_cacheAt[k]) : k];
    }

    size_t m_count = 0;
    size_t m_linesRegion = 0; // Lines'
    bool m_fast = false;
    bool m_rowsKnown = false;
    bool m_mtsn = false;
    // Whether the pricing takes the lines' base-region prices
    // (PricingCore::LinesTakeBasePrices): else Lines gives only the region's.
    bool m_baseLines = true;
    size_t m_readCount = 0;  // the regions, then base regions not among them
    std::vector<int> m_base; // a region's base region among the reads, -1 for none
    std::vector<PositionRead> m_position;
    // A line's reads: those the run's cache keeps, in its regions' order,
    // or read here, in the reads' order; m_held holds them.
    std::vector<const LinePriceCache::Reads*> m_lineReads;
    std::vector<std::shared_ptr<const void>> m_held;
    std::vector<const LinePriceCache::Read*> m_lineFirst; // a line's first read
    // KeepRegionPrices': a read's block of rows' prices (-1: none kept).
    std::vector<int> m_blockOf;
    std::vector<std::array<long double, 3>> m_byRegion;
    std::vector<char> m_lineKept;
    std::vector<int> m_cacheAt;    // a read's place among the cache's regions
    std::vector<size_t> m_rowLine; // a row's line
    std::vector<SlotKey> m_rowKeys;
    std::vector<uint32_t> m_runRates;
    bool m_runRatesKnown = false;
    std::vector<long double> m_kpriv;
    std::vector<size_t> m_specialRows;
    std::vector<size_t> m_ownPriceRows; // an enlarged norm's rows priced from the norm's row
    std::vector<PositionRecords::RV> m_special;
    std::vector<std::optional<PricingInput::NrSp>> m_nrSp;
    // A region gathered in full (shared by copies: each region is priced
    // by one of them), or what its reads threw.
    std::vector<std::shared_ptr<PricingInput>> m_full;
    std::vector<std::exception_ptr> m_failed;
    PricingInput m_in; // gathered once, its region's values replaced
    // The rows as the run made them, made into m_in.rows once.
    RunResursRows::Rows m_runRows;
    bool m_rowsMade = false;
    const TCommonDLL* m_dll = nullptr; // the consumption test's, with rows made by the run
    std::vector<char> m_runConsumed;
};

// The input of one position for each region of a list: gathered once, then
// for each region only what the region changes, read through the one region
// reader with each row sought once for all regions: the position's prices and
// values, every line's prices (an enlarged norm's special rows from the
// norm's row), the same in the base region, the transport overheads. Base
// "4" (zone prices) and a region whose position row gives no read are
// gathered in full under a region scope. Window thread only; the
// window's reads are the caller's to keep (KeepReads).
class TForm1PricingRayons {
public:
    // cache: the lines' prices kept by the caller across positions, used
    // when it holds every region read here.
    // rows: the run's rows made from those met before, when the request
    // reads the rows.
    TForm1PricingRayons(TForm1& form, PricingLookups* lookups, const TForm1Pricing::Request& request,
                        std::span<const RegionState::sRayon> regions, LinePriceCache* cache = nullptr,
                        RunResursRows* rows = nullptr);

    // The input for regions[i], as Gather gives it under a scope of that
    // region; valid until the next call. What Gather throws passes through.
    const PricingInput& For(size_t i);
    // An enlarged rate's row of a code priced from the rate's own row: 1
    // for с900-0001 (unless the other materials are priced apart), 2 for
    // с900-0002 and х90-0001 (in any case), 0 for any other code.
    static char OwnPriceCode(const QString& kod);
    // Everything read at once; what a region's reads throw is kept for it.
    // What the gathering of the position throws but the engine's CcExc
    // passes through.
    PricingRegions Read();

private:
    void prepare(PricingRegions& out);

    TForm1& m_form;
    PricingLookups* m_lookups;
    LinePriceCache* m_cache;
    RunResursRows* m_rows;
    TForm1Pricing::Request m_request;
    std::span<const RegionState::sRayon> m_regions;
    bool m_read = false;
    PricingRegions m_data;
};
