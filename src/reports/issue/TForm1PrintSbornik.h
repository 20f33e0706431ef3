#pragma once
// TForm1PrintSbornik: the print model of a collection of unit rates filled
// from the open base (FillPrintSbornik). The chosen contents entries become
// headings and tables in list order; the base rows bound to a table node
// become norms, their names split into a common head and tails; every norm
// gets its prices in every chosen region (the position gathered once for all
// regions and priced by the engine region by region) and the open resources
// of its resource part as read for the first region.
//
// 1. The window's current region, position record and resource rows are as
//    before the fill, whatever ends it.
// 2. A contents or collections table that cannot be opened ends the fill
//    with the table layer's box and false; the model is then unchanged.
// 3. Prices by kind: 0 direct costs (C1 for a "у" code, else
//    C2 + C3 + C5 + NR + SP + PR, each of the last three 0 below 1e-7),
//    1 C2, 2 C3, 3 C4, 4 C5, 5 component 8, 6 the consumption of
//    "З1000-0001" (either case) in the resource part, else component 10.
// 4. With the edition filter, entries are marked by edition first
//    (MarkNodesByVersions: a node is marked when a child is, else when one
//    of its rows carries an edition the text holds); an unmarked entry and a
//    row of another edition are left out.

#include "contents/WKnigaIDSelection.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class TForm1;
namespace ui {
class Feedback;
}
namespace PrintSbor {
class CSbornik;
class CBaseSbornik;
class CSbornikElement;
} // namespace PrintSbor
namespace PrintSbor {
class CBaseResource;
class CNorma;
} // namespace PrintSbor
namespace dbf {
class Table;
}
class LinePriceCache;
class PricingLookups;
class RunResursRows;
class TForm1PricingRayons;
struct PositionKey;
struct PricingRow;

class TForm1PrintSbornik {
public:
    using RV = WKnigaIDSelection::RV;

    struct Options {
        bool skipFirst = false; // "Не печатать первую позицию оглавления"
        bool colon = false; // "Добавлять двоеточие между общей частью наименования и окончанием"
        bool versionFilter = false; // "Фильтровать по номерам версий:"
        QString versions;           // the edition numbers text
        bool emptyTables = false;   // a table node without rows stays, with its code, name and measure
        // Progress by entry; a cancel, checked at every norm, ends the fill
        // with false. Null: none.
        ui::Feedback* feedback = nullptr;
    };

    explicit TForm1PrintSbornik(TForm1& form) : m_form(form) {}
    virtual ~TForm1PrintSbornik() = default;

    // The category of a contents node: the top-level node of the entry.
    // Gives the identifier of the top node (empty when not found).
    using TopNode = std::function<QByteArray(const QByteArray& id)>;
    void SetTopNode(TopNode top) { m_top = std::move(top); }

    bool FillPrintSbornik(std::vector<RV>& entries, const std::vector<RegionState::sRayon>& regions,
                          const Options& options, PrintSbor::CSbornik& model);

    // The marks by edition, entry 0 and its descendants (changed in place).
    void MarkNodesByVersions(std::vector<RV>& entries, const QString& versions);
    // The collection kind from the first entry's top node: 1 under the
    // category "Монтаж оборудования", 2 under "Пусконаладочные работы", else 0; with no entry, 1 for a current
    // collection of letter "Ц" or "Б".
    void SetTypePrintSbornik(PrintSbor::CBaseSbornik& model, const std::vector<RV>& entries);
    // The print mark (PRINT "1": a new page) and number (PRINT_TT above 0:
    // blank lines) of the contents row the table stands on.
    static void SetPrintMarks(dbf::Table& contents, PrintSbor::CSbornikElement& element);
    // Whether a text of edition numbers holds an edition (as a substring; an
    // empty edition is never held).
    static bool ContainsEdition(const QString& versions, const QString& edition);
    // The kind of a resource line by its code: 3 labour, 1 machines,
    // 2 materials, 0 other.
    static unsigned char ResourceKind(const QString& code);

protected:
    // The prices of every region and, from the first, the open resources.
    virtual void priceNorm(PrintSbor::CNorma& norm, const PositionKey& key, const QString& code,
                           const std::vector<RegionState::sRayon>& regions, PricingLookups& lookups,
                           LinePriceCache& linePrices, RunResursRows* runRows);
    // The pricing inputs of a norm in each region, its rows' names read too.
    TForm1PricingRayons regionInputs(const PositionKey& key, const QString& code,
                                     const std::vector<RegionState::sRayon>& regions, PricingLookups& lookups,
                                     LinePriceCache& linePrices, RunResursRows* runRows) const;
    // A resource line of the printed norm: the kind given, the row's code,
    // name, consumption as written and unit.
    static void SetLine(PrintSbor::CBaseResource& line, const PricingRow& row, unsigned char kind);

    TForm1& m_form;

private:
    TopNode m_top;
};
