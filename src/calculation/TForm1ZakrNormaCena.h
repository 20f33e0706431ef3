#pragma once
// The closed prices of a rate in one region: the rate priced for the current
// region with its resources marked in memory as the closing will mark them,
// and the writers that put the results into the region's fields of the price
// file of its kind, the limited other expenses and the indicators.
//
// 1. Field names are the region's (RayonFields): a field the file lacks is
//    skipped; C2..C5 fall back to the plain C2..C5.
// 2. A region's fields of one row go into one edit and one post; a row that
//    is not there writes nothing.
// 3. Limit.dbf and the indicators have no region field: the last region
//    written wins.
// 4. The writers throw what the table layer throws; the caller's write guard
//    puts back what was written.

#include "attributes/TLimitZatrat.h"
#include "attributes/TTechPokazatel.h"
#include "calculation/PricingCore.h"
#include "calculation/TForm1Pricing.h"
#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "pricing/CcOtherExpensesNCS.h"

#include <QString>

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class TForm1;

namespace dbf {
class Table;
}
class RunResursRows;
class TCommonDLL;

class TForm1ZakrNormaCena {
public:
    // The closed prices of one position in one region.
    struct stZakrNormaCena {
        QString C1, C2, C3, C4, C5;
        QString C5Prochie;  // 8005 + 8006
        QString C1NoOborud; // C1 less equipment
        QString Oborud;     // 14
        QString Nakl, Prib; // 301, 302
        // Enlarged rates: the overheads record and the coefficients as read
        // (-1: none stored), component 9070.
        long double NaklValue = 0, PribValue = 0, NaklPrc = 0, PribPrc = 0;
        long double NaklKoef = 1, PribKoef = 1;
        long double PrValue = 0, PrPrc = 0;
        std::array<QString, 20> Ukrup; // C3PR_R .. OBING_R, in the pricing's order
        LocalSmetaCalculation::CcOtherExpensesNCS_List OtherExpenses;
        // The rows of UKRUP\Limit.dbf made from OtherExpenses as a base-price
        // closing stores them, by the thread that priced the last region
        // (limitRowsMade off: the writer makes them).
        std::vector<TLimitZatrat::stLimitZatrat> limitRows;
        bool limitRowsMade = false;
        std::vector<TTechPokazatel::stPokazateli> Pokazateli;
        // The price fields' texts packed by the thread that priced them, by
        // component, each with the digits it was packed to (0: none); the
        // writer packs any other.
        std::vector<std::pair<int, QByteArray>> packed;
        // Made::Written: C2..C5, C5Prochie, Nakl and Prib as numbers, their
        // texts left empty and made (WriteValue to `rounding` places) only
        // for a field not packed already; rounding -1: the texts are made.
        std::array<long double, 7> values{};
        int rounding = -1;
    };
    using Koefs = std::array<long double, 7>;

    // The texts of the price writer.
    struct CenaTexts {
        QString C1, C2, C3, C4, C5, C5Prochie, C1NoOborud, Oborud;
        std::array<QString, 20> Ukrup;
        QString Pr, PrPrc;
    };

    // keepReads: the resources' reads kept across calls while their tables
    // do not change (off: each call reads afresh).
    explicit TForm1ZakrNormaCena(TForm1& form, bool keepReads = true);
    ~TForm1ZakrNormaCena();
    TForm1ZakrNormaCena(const TForm1ZakrNormaCena&) = delete;
    TForm1ZakrNormaCena& operator=(const TForm1ZakrNormaCena&) = delete;

    // Prices the position (key as stored) for the current region into `out`:
    // its resource rows read and marked in memory (MarkResursRow), the stored
    // C2/C4 of this region kept under NotCalcC2 / NotCalcC4 in a current-price
    // region, the other stored prices 0.
    // The engine's CcExc passes through.
    bool CalcZakrNormaForRayon(const PositionKey& key, bool uchetResurs, bool prinuditOtkrSbor, bool tekCena,
                               stZakrNormaCena& out, const Koefs& koefs);
    // The closed prices of the position in each region of the list, each as
    // CalcZakrNormaForRayon gives them with that region current (what the
    // writer takes: Made::Written, a rate not enlarged): the rate
    // and its resource part read once for all of them (TForm1PricingRayons,
    // the lines' prices from `cache` when given),
    // the rate built once and priced again per region. The window's reads
    // are left as the last read left them.
    void CalcZakrNormaForRayonList(const PositionKey& key, bool uchetResurs, bool prinuditOtkrSbor, bool tekCena,
                                   std::span<const RegionState::sRayon> regions, std::vector<stZakrNormaCena>& out,
                                   const Koefs& koefs, LinePriceCache* cache = nullptr);
    // What the pricing of a list's regions takes besides the reads: the
    // settings it follows, the coefficients and whether each region has a
    // base-price region.
    struct Closing {
        bool notCalcC2 = false, notCalcC4 = false, mtsn = false;
        int digits = 2;
        Koefs koefs{1, 1, 1, 1, 1, 1, 1};
        std::vector<char> hasBase;
        // Whether the writer stores an enlarged rate's indicators (a base
        // with NCS in current-price mode): else they are not worked out.
        bool indicators = true;
        // The price fields' digits of each region by the price file the
        // writer takes ('e', 'z', 'u', 't') and component, 0 for none; the
        // pricing packs the texts to them (none without the library).
        std::array<std::vector<std::vector<int>>, 4> fieldDigits;
        const TCommonDLL* dll = nullptr;
    };
    Closing ClosingFor(std::span<const RegionState::sRayon> regions, const Koefs& koefs);
    // CalcZakrNormaForRayonList in two halves: the reads (window thread; the
    // rows marked as they are read) and the pricing, which touches no window
    // or table and so runs on any thread (what the reads of a region threw,
    // and the engine's CcExc, pass through).
    PricingRegions ReadForRayonList(const PositionKey& key, bool uchetResurs, bool prinuditOtkrSbor, bool tekCena,
                                    std::span<const RegionState::sRayon> regions, LinePriceCache* cache = nullptr);
    static void PriceRayonList(PricingRegions& inputs, const Closing& closing, std::vector<stZakrNormaCena>& out);
    // The regions [begin, end) alone into out (which holds every region's).
    static void PriceRayons(PricingRegions& inputs, const Closing& closing, size_t begin, size_t end,
                            std::vector<stZakrNormaCena>& out);
    // What CalcZakrNormaForRayon prices: the resource rows marked, the
    // position read for the current region (and its base region), the stored
    // values as above, the coefficients.
    PricingInput GatherZakrNorma(const PositionKey& key, bool uchetResurs, bool prinuditOtkrSbor, bool tekCena,
                                 const Koefs& koefs);
    // The first letter of a resource row's code as the closing prices it:
    // З1000-0001, С999-/с999- codes, blank codes and codes of other kinds than
    // з, с, х, н, п stay; current-price mode inverts the letter's case (an
    // upper-case Cyrillic letter lower-cased, anything else upper-cased); else
    // н is upper-cased while resources are not accounted, and the rest
    // lower-cased when the collection is opened by force.
    static void MarkResursRow(PositionRecords::RV& rv, bool uchetResurs, bool prinuditOtkrSbor, bool tekCena);
    // The record of a pricing (all members replaced): the texts of the first
    // price set (an enlarged rate's C1 from its total, or in a base "M" from
    // its stored C1), and for an enlarged rate the overheads record, the
    // coefficients as read, component 9070 and the indicators, their unit
    // costs "0006", "0008", "0010" the total over the quantities "0016",
    // "0018", "0017" as stored (0 for a quantity of at most 1e-7).
    // Made::Written: of a rate not enlarged only the numbers its price row
    // takes (C2 to C5, the materials; with the overheads and profit of a
    // transport rate: WrittenWithOverheads), in `values`, their texts not
    // made, nor the other expenses and enlarged texts kept, which its writer
    // does not read. The result's texts and indicators are taken.
    enum class Made { All, Written, WrittenWithOverheads };
    static void MakeZakrNormaCena(const PricingInput& in, PricingResult&& result, bool mtsn, int digits,
                                  stZakrNormaCena& out, Made made = Made::All);

    // Writes one region's record by the kind of the position: Ц, Б to
    // z_poz_z, У to z_poz_u (with the overheads, the limits and, in a base
    // with NCS in current-price mode, the indicators), Т to z_poz_t (with its
    // overheads), any other to z_poz_e. False when the row is not there.
    bool WriteZakrNormaRayon(const PositionKey& key, const RegionState::sRayon& region, bool tekCena,
                             const stZakrNormaCena& record);
    // The same for several regions (records[i] of regions[i]) with the bytes
    // of writing them one after the other: every region's fields go into
    // the one post of the row (a later region's text of a field wins), the
    // limits and indicators are the last region's.
    bool WriteZakrNormaRayons(const PositionKey& key, std::span<const RegionState::sRayon> regions, bool tekCena,
                              std::span<const stZakrNormaCena> records);

    // The single writers; false when the position has no row in the table.
    bool WriteZakrNormaCena(dbf::Table& table, const PositionKey& key, const RegionState::sRayon& region,
                            const CenaTexts& texts);
    bool WriteZakrNormaNrSp(dbf::Table& table, const PositionKey& key, const RegionState::sRayon& region,
                            const stZakrNormaCena& record);
    bool WriteZakrNormaNrSpT(const PositionKey& key, const RegionState::sRayon& region, const QString& nakl,
                             const QString& prib);
    // The expenses into the position's rows of UKRUP\Limit.dbf, each into
    // the row it was priced from (the other rows of its ID stay). An
    // enlarged rate composes its cost at level 1: in current prices (tekCena)
    // the amounts go to LIMCAL_TEK, the current level's field, and LIMIT_CALC
    // keeps what the row holds.
    bool SaveZakrNormaLimit(const PositionKey& key, const LocalSmetaCalculation::CcOtherExpensesNCS_List& list,
                            bool tekCena = false);
    // The same from the rows LimitRowsOf made of the list (any thread).
    bool SaveZakrNormaLimitRows(const PositionKey& key, std::vector<TLimitZatrat::stLimitZatrat> rows, bool tekCena);
    static std::vector<TLimitZatrat::stLimitZatrat>
    LimitRowsOf(const LocalSmetaCalculation::CcOtherExpensesNCS_List& list);
    // Writes VALUE_TEK of the position's indicators of the list.
    bool SaveZakrNormaPokazateli(const PositionKey& key, const std::vector<TTechPokazatel::stPokazateli>& list);

private:
    TForm1Pricing::Request requestOf(const PositionKey& key, bool uchetResurs) const;
    // The stored values the closing does not price from, and the coefficients.
    static void finishInput(PricingInput& in, bool hasBase, const Closing& closing);

    TForm1& m_form;
    // The split codes and determinants of the resources, kept across the
    // positions and regions of one run: the run writes neither; and the
    // resources' reads while their tables do not change.
    PricingLookups m_lookups;
    // The rows of rates read once for all regions, made from those met
    // before (with the reads kept).
    std::unique_ptr<RunResursRows> m_rows;

public:
    struct FieldMemo;

private:
    // The writers' fields per table and region.
    std::unique_ptr<FieldMemo> m_fields;
};
