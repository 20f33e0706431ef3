/*
 * Runs the two print commands for enlarged-rate collections. Both go through
 * PrintUkrupnenkaSbornik, which shows the dialog, fills a collection model for the current region
 * and passes it to TForm1OutForm. The form name picks the model: one form gets a CSbornikE whose
 * norms are priced by the priceNorm defined here, the other a plain CSbornik and a price date from
 * nb.ini. The accepted choice stays in m_oglavl and is offered again at the next run.
 */
#include "reports/enlarged/commands/TForm1PrintUkrupnenka.h"

#include "calculation/TForm1Pricing.h"
#include "core/CcExc.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/ui/Feedback.h"
#include "reports/enlarged/PrintSborEnlarged.h"
#include "reports/issue/TForm1OutForm.h"

#include <memory>

using namespace PrintSbor;

namespace {

const QString kResModel = QStringLiteral("SbornikEnlarge");
const QString kNcs = QStringLiteral("SbornikEnlarge2");

bool isMachinists(const QString& code)
{
    return code == u"З1000-0001" || code == u"з1000-0001";
}

} // namespace

unsigned char TForm1FillPrintSbornikEnlarge::EnlargedResourceKind(const QString& code)
{
    // Tested before the general rules, so that this code gets the kind that the form prints as a
    // line of its own and not within a sorted group.
    if (isMachinists(code))
        return kResKindMachinists;
    // Carriage of the materials (ж) and price-list materials (п): their cost
    // is in the norm's C5 too.
    if (code.startsWith(u'ж', Qt::CaseInsensitive) || WResurs::IsKodP(code))
        return 2;
    return ResourceKind(code);
}

bool TForm1FillPrintSbornikEnlarge::LimitedCosts(const std::vector<TLimitZatrat::stLimitZatrat>& limits,
                                                 bool currentPrices, TPercentVal& pr)
{
    const std::vector<const TLimitZatrat::stLimitZatrat*> priced = TLimitZatrat::PricedRows(limits);
    // Without priced rows pr stays untouched, and the false result sends RegionPrices to the
    // stored values.
    if (priced.empty())
        return false;
    // The value sums all priced rows, the percent only those whose unit is "%". A row of 2 % worth
    // 14 and a fixed row worth 5 give a percent of 2 and a value of 19.
    long double percent = 0, value = 0;
    for (const TLimitZatrat::stLimitZatrat* row : priced) {
        const QString& unit = currentPrices ? row->EDIZ_TEK_W : row->ED_IZ_W;
        if (unit.trimmed() == u"%")
            percent += WString::StrToFloat(currentPrices ? row->LIMVAL_TEK : row->LIMITVALUE);
        value += WString::StrToFloat(currentPrices ? row->LIMCAL_TEK : row->LIMIT_CALC);
    }
    pr.SetPercent(double(percent));
    pr.SetValue(double(value));
    return true;
}

void TForm1FillPrintSbornikEnlarge::RegionPrices(const PricingInput& in, const PricingResult& priced, CPrice& p,
                                                 TPriceVals& vals)
{
    // A component that is not above 0 is stored as 0, so a negative one does not lower the printed
    // sums.
    for (int k = 0; k < 5; ++k)
        p[EPriceType(k)] = in.current.c[size_t(k)] > 0 ? in.current.c[size_t(k)] : 0.0L;
    const auto& ed = in.current.ed;
    vals.GetNR().SetPercent(double(ed.NR_PRC_R));
    vals.GetNR().SetValue(double(ed.NR_R));
    vals.GetSP().SetPercent(double(ed.SP_PRC_R));
    vals.GetSP().SetValue(double(ed.SP_R));
    // The norm's limited costs as UKRUP\Limit.dbf gives them, else as stored.
    if (!LimitedCosts(in.limits, in.baseRegion.has_value(), vals.GetPR())) {
        vals.GetPR().SetPercent(double(ed.PR_PRC_R));
        vals.GetPR().SetValue(double(ed.PR_R));
    }
    // The calculation's first set, the one the position card shows for an
    // enlarged norm: the stored labour, also for a rate without resource rows.
    const auto& set = priced.prices[0];
    p[EPriceType::PrZtr] = set.GetValue(8);
    p[EPriceType::PrZtm] = set.GetValue(10);
    // A machinists' row among the resources overrides the figure just taken from the set; the
    // first such row counts.
    for (const PricingRow& row : in.rows)
        if (isMachinists(row.rv.Kod)) {
            p[EPriceType::PrZtm] = row.rv.Rashod;
            break;
        }
}

void TForm1FillPrintSbornikEnlarge::RegionLines(const PricingInput& in, int region, bool add, CNormaE& norm)
{
    // Lines are added in the first region's pass only. Adding them in each pass would repeat the
    // resources once per region; later passes just attach their prices to the existing lines.
    if (add)
        for (const PricingRow& row : in.rows)
            SetLine(*norm.AddResourceE(), row, EnlargedResourceKind(row.rv.Kod));
    // The same rows in every region, matched by their place.
    VResourcesE& lines = norm.GetResourcesE();
    for (size_t j = 0; j < lines.size() && j < in.rows.size(); ++j) {
        const PositionRecords::RV& rv = in.rows[j].rv;
        // The cost is the unrounded product: a consumption of 2.5 at a price of 40 gives 100. The
        // share stays 0 here because it depends on the group and is computed at printing.
        lines[j].SetRegionPrice(region, {rv.Cena1, rv.Rashod * rv.Cena1, 0});
    }
}

bool TForm1FillPrintSbornikEnlarge::FillPrintSbornikEnlarge(std::vector<RV>& entries,
                                                            const std::vector<RegionState::sRayon>& regions,
                                                            bool skipFirst, CSbornikE& model, ui::Feedback* feedback)
{
    Options options;
    options.skipFirst = skipFirst;
    options.feedback = feedback;
    options.emptyTables = true;
    return FillPrintSbornik(entries, regions, options, model);
}

void TForm1FillPrintSbornikEnlarge::priceNorm(CNorma& plain, const PositionKey& key, const QString& code,
                                              const std::vector<RegionState::sRayon>& regions, PricingLookups& lookups,
                                              LinePriceCache& linePrices, RunResursRows* runRows)
{
    // CTableE creates norms of this type, so the cast tells the enlarged model from a plain one,
    // whose norms take the base class's pricing.
    auto* enlarged = dynamic_cast<CNormaE*>(&plain);
    if (!enlarged) {
        TForm1PrintSbornik::priceNorm(plain, key, code, regions, lookups, linePrices, runRows);
        return;
    }
    CNormaE& norm = *enlarged;
    if (regions.empty())
        return;
    TForm1PricingRayons inputs = regionInputs(key, code, regions, lookups, linePrices, nullptr);
    std::unique_ptr<PricingRate> rate;
    for (size_t i = 0; i < regions.size(); ++i) {
        const int region = int(i);
        CPrice p;
        TPriceVals vals;
        // The input is fetched inside the try, so a CcExc from reading or from pricing costs this
        // region alone and the loop goes on with the next.
        try {
            const PricingInput& in = inputs.For(i);
            if (!norm.HasMassa())
                norm.SetMassa(QString(in.current.ed.MAS).trimmed());
            if (rate)
                rate->SetRegion(in);
            else
                rate = std::make_unique<PricingRate>(in, PricingRate::Sets::All);
            const PricingResult priced = rate->Price(in);
            RegionPrices(in, priced, p, vals);
            RegionLines(in, region, i == 0, norm);
        } catch (const CcExc&) {
            rate.reset(); // built afresh for the next region; this one prints 0
            p.clear();
            vals = TPriceVals();
        }
        // Runs after a failure as well. The form reads each line's price through GetRegionPrice,
        // which throws on a missing index, so a line without a record for this region gets a zero
        // one.
        for (CResourceE& line : norm.GetResourcesE())
            if (line.GetRegionPricesCopy().count(region) == 0)
                line.SetRegionPrice(region, {});
        norm.SetPercentPrices(region, vals);
        norm.SetRegionPrices(region, p);
    }
}

TForm1PrintUkrupnenka::Result TForm1PrintUkrupnenka::PrintUkrupnenkaResModelItem1Click(EnlargedDialogPort& dialogs)
{
    return PrintUkrupnenkaSbornik(dialogs, kResModel);
}

TForm1PrintUkrupnenka::Result TForm1PrintUkrupnenka::PrintUkrupnenkaNCSItem1Click(EnlargedDialogPort& dialogs)
{
    return PrintUkrupnenkaSbornik(dialogs, kNcs);
}

TForm1PrintUkrupnenka::Result TForm1PrintUkrupnenka::PrintUkrupnenkaSbornik(EnlargedDialogPort& dialogs,
                                                                            const QString& formName)
{
    m_written.clear();
    if (formName != kResModel && formName != kNcs)
        return Result::NotRun;
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The dialog works on a copy, so a cancelled dialog leaves the remembered choice as it was.
    Oglavl choice = m_oglavl;
    bool skipFirst = false;
    if (!dialogs.runPrintUkrupnenka(state.IniFileName, choice, skipFirst))
        return Result::NotRun;
    m_oglavl = choice;
    m_oglavl.Chosen = true;

    // The single region gets index 0, the index the enlarged form reads.
    const std::vector<RegionState::sRayon> regions{PartOf<RegionState>(m_form).CurRayon};
    // A copy, because the fillers take the entries by non-const reference and m_oglavl has to
    // serve the next run unchanged.
    std::vector<TForm1PrintSbornik::RV> entries = m_oglavl.Nodes;
    OutFormInput input;
    std::unique_ptr<CSbornik> model;
    {
        // The cursor and the progress display live only in this block and are gone before
        // MakeOutForm starts. The check for cancelling stands inside it because it still needs the
        // progress object.
        const ui::BusyCursor busy;
        const std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QStringLiteral("Выпуск сборника"), true);
        bool filled = false;
        if (formName == kResModel) {
            TForm1FillPrintSbornikEnlarge fill(m_form);
            fill.SetTopNode(m_top);
            auto enlarged = std::make_unique<CSbornikE>();
            filled = fill.FillPrintSbornikEnlarge(entries, regions, skipFirst, *enlarged, progress.get());
            model = std::move(enlarged);
        } else {
            TForm1PrintSbornik fill(m_form);
            fill.SetTopNode(m_top);
            model = std::make_unique<CSbornik>();
            TForm1PrintSbornik::Options options;
            options.skipFirst = skipFirst;
            options.feedback = progress.get();
            filled = fill.FillPrintSbornik(entries, regions, options, *model);
            WIniFile().ReadString(state.Base.BaseFile(u"nb.ini").str(), QStringLiteral("Version"),
                                  QStringLiteral("BaseCostDate"), input.priceDate);
        }
        if (!filled)
            return progress->isCanceled() ? Result::Cancelled : Result::Failed;
    }
    // The input holds a plain pointer; model is declared outside the block above so that it
    // outlives MakeOutForm.
    input.collection = model.get();
    TForm1OutForm out(m_form);
    const bool written = out.MakeOutForm(input, formName);
    m_written = out.WrittenFile();
    return written ? Result::Issued : Result::Failed;
}
