/*
 * Prints a collection of unit rates as a three-column price list: number, name, price in thousands
 * of rubles. The base classes walk the collection and call the overrides here; SetParamKeys and
 * RegisterParams define the columns and their widths, WriteTableHead prints the heading row and
 * WriteNorma the lines. WriteTable clears m_generalPart, WriteGeneralPart fills it and NormName
 * joins it to the names that follow.
 */
#include "reports/enlarged/CtOutFrmSborEnlarg2.h"

#include "reports/collections/SborFormTexts.h"

using namespace PrintSbor;
namespace Layout = nsPrintSbor::WithoutB8Layout;
namespace Texts = nsPrintSbor::SborFormTexts;

namespace {

constexpr int kNcsNormRow = 1;

// The position in this array is the column number: SetParamKeys, RegisterParams, the head and the
// cells of WriteNorma rely on the same 0, 1, 2.
const struct {
    const char* key;
    const char* caption;
    long double cm;
} kNcsColumns[] = {
    {"01_KodOKP", " Шифр", 2.4L},
    {"02_Naim", " Наименование", 0.0L},
    {"03_PrPZ", " Нормативные цены", 2.0L},
};

} // namespace

CtOutFrmSborEnlarg2::CtOutFrmSborEnlarg2(ui::Feedback& feedback, const Str::CStr& outFile, const CBaseSbornik& model,
                                         const Str::CStr& priceDate)
    : CtOutFrmSborWithRazdWithoutB8(feedback, outFile, model), m_priceDate(priceDate)
{
}

void CtOutFrmSborEnlarg2::InitFormInfo()
{
    SectionName = "CtOutFrmSborEnlarg2";
    // Names CtOutFrmSborModelBase directly, so an InitFormInfo of the immediate parent class does
    // not run; SetParamKeys and RegisterParams call past it in the same way.
    CtOutFrmSborModelBase::InitFormInfo();
}

void CtOutFrmSborEnlarg2::SetParamKeys()
{
    CtOutFrmSborModelBase::SetParamKeys();
    if (Zones) {
        ZonesKey = "02a_Zones";
        ZonesCaption = " Зоны";
    }
    for (int i = 0; i < int(std::size(kNcsColumns)); ++i) {
        ColKeys[i] = kNcsColumns[i].key;
        ColCaptions[i] = kNcsColumns[i].caption;
    }
}

void CtOutFrmSborEnlarg2::RegisterParams()
{
    CtOutFrmSborModelBase::RegisterParams();
    // One width row for each column and page format, under the column key with the format name
    // appended. ColKeys must hold the keys from SetParamKeys by then.
    for (const char* f : kPageFormats)
        for (int i = 0; i < int(std::size(kNcsColumns)); ++i) {
            const Str::CStr key = ColKeys[i] + f;
            Params.Widths().Set(key, CtFrmParamRow_Width(key, ColCaptions[i], kNcsColumns[i].cm, i == 1 ? 1 : 0));
        }
    Params.Params().Set("ShowHeaderFirstOnly", CtFrmParam("ShowHeaderFirstOnly", false));
    Params.Params().Set("ShowKolontitul", CtFrmParam("ShowKolontitul", false));
    SetParamsSection(SectionName);
}

Str::CStr CtOutFrmSborEnlarg2::PriceHeader() const
{
    const Str::CStr date = m_priceDate.trimmed().isEmpty() ? Str::CStr("01.01.2011") : m_priceDate.trimmed();
    return "Нормативные цены строительства на " + date + ", тыс.руб. (без НДС)";
}

void CtOutFrmSborEnlarg2::WriteTableHead()
{
    const std::vector<Str::CStr> plain{kNcsColumns[0].key, kNcsColumns[1].key, kNcsColumns[2].key};
    std::vector<Layout::THeadCell> row(3);
    const Str::CStr texts[] = {"Номера расценок", "Наименование объекта, единица измерения", PriceHeader()};
    for (int i = 0; i < 3; ++i) {
        row[size_t(i)].First = i;
        row[size_t(i)].Text = texts[i];
    }
    WriteHead(plain, {row});
}

void CtOutFrmSborEnlarg2::WriteTable(const CTable& table)
{
    // Without this, a table that has no general part would put that of the table before in front
    // of its norm names.
    m_generalPart.clear();
    WriteTableTitle(table, false);
    WriteIzmeritel(table.GetIzmeritel());
    WriteTableBody(table);
}

void CtOutFrmSborEnlarg2::WriteNorma(const CNorma& norm, const Str::CStr& name)
{
    const Texts::TBorders grid = Texts::ApplyBorders({}, Flags());
    CtPage page;
    page.CopyFormat(MainPage);
    PrepareHeadPage(page, false);
    bool first = true;
    // One line for each region in the prices, so a norm without prices prints nothing. The same
    // page object is cleared, filled and output again each time.
    for (const auto& [region, prices] : norm.GetPrices()) {
        ClearRows(page, {kNcsNormRow});
        const int row = GetRowPos(kNcsNormRow);
        const int baseSize = int(page.DefaultFont().GetSize());
        if (CtCell* cell = cellAt(page, row, 0)) {
            cell->Font().SetSize(baseSize);
            cell->SetVMerge(1);
            Str::CStr code = norm.GetKod();
            // Drops one leading letter at most: "A12-3" becomes "12-3", and "12-3" stays.
            if (!code.isEmpty() && code.at(0).isLetter())
                code.remove(0, 1);
            SetVMergedCell(*cell, code, first);
        }
        if (CtCell* cell = cellAt(page, row, 1)) {
            cell->Text() = Quoted(name);
            cell->Font().SetSize(baseSize);
        }
        if (CtCell* cell = cellAt(page, row, 2)) {
            // A region without this price type counts as zero. A price of 1234000 becomes 1234 and
            // goes to FormatPrice as "1234.00"; points in the result are then turned into commas.
            const auto it = prices.find(EPriceType::PrPZ);
            // In thousands of rubles, as the head says.
            const long double value = it == prices.end() ? 0 : it->second / 1000;
            Str::CStr text = Texts::FormatPrice(1, QString::number(double(value), 'f', 2), Flags());
            text.replace(u'.', u',');
            cell->Text() = text;
            cell->Font().SetSize(baseSize);
            cell->Font().SetBold(false);
        }
        for (const auto& [i, key] : ColumnKeys.items())
            SetBorders(page.Cell(row, i), grid);
        OutputPage(page, 0);
        HideAllRows(page);
        first = false;
    }
}
