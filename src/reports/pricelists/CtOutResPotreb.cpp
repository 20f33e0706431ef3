/*
 * Prints the resource requirement list as a single table. This class supplies the captions, the
 * switches and a three-row column header, while the rows come from the inherited
 * PrintResourceList. PrintTableHeader fills ColumnKeys and hands the final column widths to
 * MainPage, so it must run before the body for the rows to line up with their headings.
 */
#include "reports/pricelists/CtOutResPotreb.h"

#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "reports/pricelists/PriceListParams.h"

using namespace LocalSmetaCalculation;

CtOutResPotreb::CtOutResPotreb(ui::Feedback& feedback, const Str::CStr& outFile, CcResCalc* resCalc, CcSmeta* smeta)
    : CtBaseResPotreb(feedback, outFile, resCalc, smeta)
{
}

void CtOutResPotreb::InitFormInfo()
{
    CtBaseResPotreb::InitFormInfo();
    Section = "OutResPotreb";
    Title = "Ведомость потр.рес.";
    bShowProgress = true;
}

void CtOutResPotreb::SetParamKeys()
{
    CtBaseResPotreb::SetParamKeys();
    // Set after the base call so that these captions replace any it gives to the price columns.
    CapPrSmetnaya = " 4. Цена по районам - сметная";
    CapPrOtpusknaya = " 5. Цена по районам - отпускная";
}

void CtOutResPotreb::RegisterParams()
{
    CtBaseResPotreb::RegisterParams();
    for (const char* f : kPageFormats)
        RegisterColumnWidths(QString::fromLatin1(f));
    RegisterSwitches({"CenterPriseColumns", "SbrnShowDeficeInsteadtZero", "NoShowPricesCols"});
}

void CtOutResPotreb::RemoveUnusedParams()
{
    CtBaseResPotreb::RemoveUnusedParams();
    RemoveListParams(true);
}

void CtOutResPotreb::PrintTableHeader()
{
    const CtFrmParams& p = Params.Params();
    const bool prices = WithPrices();
    ColumnKeys.Clear();
    // The order is fixed: the code below addresses the resource columns as 0 to 2 and the prices
    // as 3 and 4.
    ColumnKeys.SetValue(0, ColKeyKod);
    ColumnKeys.SetValue(1, ColKeyNaim);
    ColumnKeys.SetValue(2, ColKeyEI);
    if (prices) {
        ColumnKeys.SetValue(3, ColKeyPrSmetnaya);
        ColumnKeys.SetValue(4, ColKeyPrOtpusknaya);
    }
    CtPage header;
    header.CopyFormat(MainPage);
    header.DefaultFont().SetSize(p.Get(FontSizeHeader).AsInt() * 2);
    SetHeaderLineBorders(header.DefaultBorders());
    header.DefaultAlignment().SetVertical(1);
    header.DefaultAlignment().SetHorizontal(1);
    const bool repeat = p.Get(ShowOnPagesHeader).AsBool() || p.Get(ShowOnPagesHeaderNum).AsBool();
    for (const auto& [i, key] : ColumnKeys.items())
        header.SetColumnWidth(i, TwipsFromCm(Params.Widths().Get(key).GetWidth()));
    // A name width of 0 means the width is to be worked out from the page, which needs the other
    // column widths set first.
    if (Params.Widths().Get(ColKeyNaim).GetWidth() == 0)
        FitColumnWidth(ColKeyNaim, ColumnKeys, header);
    // In rows 0 and 1 the two price columns share one cell of this width, holding the title and
    // then the region; row 2 splits it into the two price kinds.
    const std::int32_t priceWidth = prices ? header.GetColumnWidth(3) + header.GetColumnWidth(4) : 0;
    const char* const captions[] = {"Код ресурса", "Наименование", "Единица измерения"};
    for (int r = 0; r < 3; ++r) {
        header.Row(r).SetHeaderRow(repeat);
        for (int c = 0; c < 3; ++c) {
            CtCell& cell = header.Cell(r, c);
            cell.Font().SetBold(true);
            SetVMergedCell(cell, r == 0 ? Str::CStr(captions[c]) : Str::CStr(), r == 0);
        }
        // Without prices the row ends after the three merged resource cells.
        if (!prices)
            continue;
        if (r < 2) {
            CtCell& cell = header.Cell(r, 3);
            cell.SetWidth(priceWidth);
            cell.Font().SetBold(true);
            cell.Text() = r == 0 ? Str::CStr("Цены по районам (зонам), руб") : Smeta->GetSmetaInfo().GetRayon();
        } else {
            for (int c : {3, 4}) {
                CtCell& cell = header.Cell(r, c);
                cell.Font().SetBold(true);
                cell.Text() = c == 3 ? "Сметная" : "Отпускная";
            }
        }
    }
    int last = 2, counter = 2;
    AddColumnNumbersRow(header, last, counter);
    OutputPage(header, 0);
    // The widths are read back from the header, not from the parameters, so that a fitted name
    // column is carried over too.
    for (const auto& [i, key] : ColumnKeys.items())
        MainPage.SetColumnWidth(i, header.GetColumnWidth(i));
}
