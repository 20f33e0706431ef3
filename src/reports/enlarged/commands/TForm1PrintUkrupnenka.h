#pragma once
// "Выпуск → Выпуск укрупненных нормативов": "Ресурсная модель" prints the
// chosen contents as a collection of enlarged rates with each norm's
// resources, shares and cost table (form "SbornikEnlarge"); "НЦС" prints it
// as a list of normative construction prices (form "SbornikEnlarge2"). Both
// print for the current region alone.
//
// 1. The current region, position record and resource rows are as before
//    the command on every path: each position is read and priced for the
//    region named, none is switched.
// 2. The contents choice stored by "Принять" is kept for the next print
//    until a base is opened (ClearOglavl); a cancelled dialog changes
//    nothing and prints nothing.
// 3. A fill that cannot open its tables prints nothing (its box shown).
// 4. The hourglass and the progress window show while the model is built,
//    and are gone before the document is written; a cancel there prints
//    nothing.

#include "attributes/TLimitZatrat.h"
#include "contents/WKnigaIDSelection.h"
#include "ground/RegionState.h"
#include "reports/enlarged/commands/EnlargedDialogPort.h"
#include "reports/issue/TForm1PrintSbornik.h"

#include <map>

#include <QString>

#include <functional>
#include <vector>

class TForm1;
struct PricingInput;
struct PricingResult;
namespace PrintSbor {
class CSbornikE;
class CNormaE;
class TPriceVals;
class TPercentVal;
enum class EPriceType : unsigned char;
} // namespace PrintSbor

// The model of a collection of enlarged rates: the unit-rate fill with the
// enlarged norms' prices by region, their overheads, profit and limited
// costs, and every line of the first region's resource part with its
// price in each region. Table nodes without rows stay with their code,
// name and measure.
//
// Prices by kind: 0..4 the position's C1..C5 in the region (a value the
// region lacks counts 0); 5 component 8 of the first result set; 6 the
// consumption of the line "З1000-0001" or "з1000-0001" (exact), else
// component 10. A region the pricing refuses prints 0 everywhere.
class TForm1FillPrintSbornikEnlarge : public TForm1PrintSbornik {
public:
    using TForm1PrintSbornik::TForm1PrintSbornik;

    // feedback: progress and cancel (a cancel: false), or none.
    bool FillPrintSbornikEnlarge(std::vector<RV>& entries, const std::vector<RegionState::sRayon>& regions,
                                 bool skipFirst, PrintSbor::CSbornikE& model, ui::Feedback* feedback = nullptr);
    // 4 for the machinists' line "З1000-0001" or "з1000-0001", 2 for the
    // carriage of materials (ж) and price-list materials (п), else
    // ResourceKind.
    static unsigned char EnlargedResourceKind(const QString& code);
    // The limited costs of the norm's priced rows of UKRUP\Limit.dbf (one an
    // expense: the chosen, else the last): the percents of the rows in "%"
    // summed, and the amounts; the current prices' fields in a region with a
    // base region. False, `pr` untouched, for a norm without rows.
    static bool LimitedCosts(const std::vector<TLimitZatrat::stLimitZatrat>& limits, bool currentPrices,
                             PrintSbor::TPercentVal& pr);
    // A region's prices by kind and its overheads, profit and limited costs
    // from the norm's input and pricing in that region.
    static void RegionPrices(const PricingInput& in, const PricingResult& priced,
                             std::map<PrintSbor::EPriceType, long double>& prices, PrintSbor::TPriceVals& vals);
    // The lines' prices in a region from the rows of its input (the lines
    // made from the rows first when `add`).
    static void RegionLines(const PricingInput& in, int region, bool add, PrintSbor::CNormaE& norm);

protected:
    void priceNorm(PrintSbor::CNorma& norm, const PositionKey& key, const QString& code,
                   const std::vector<RegionState::sRayon>& regions, PricingLookups& lookups, LinePriceCache& linePrices,
                   RunResursRows* runRows) override;
};

class TForm1PrintUkrupnenka {
public:
    using Oglavl = EnlargedDialogPort::Oglavl;
    enum class Result { NotRun, Cancelled, Issued, Failed };

    explicit TForm1PrintUkrupnenka(TForm1& form) : m_form(form) {}

    Result PrintUkrupnenkaResModelItem1Click(EnlargedDialogPort& dialogs);
    Result PrintUkrupnenkaNCSItem1Click(EnlargedDialogPort& dialogs);
    // The command of a form name; another name prints nothing.
    Result PrintUkrupnenkaSbornik(EnlargedDialogPort& dialogs, const QString& formName);

    // The top node of a contents node, for the collection kind.
    void SetTopNode(std::function<QByteArray(const QByteArray&)> top) { m_top = std::move(top); }
    const Oglavl& GetOglavl() const { return m_oglavl; }
    void ClearOglavl() { m_oglavl = {}; }
    // The document the last print wrote (empty when none).
    const QString& WrittenFile() const { return m_written; }

private:
    TForm1& m_form;
    Oglavl m_oglavl;
    std::function<QByteArray(const QByteArray&)> m_top;
    QString m_written;
};
