#include "reports/collections/CtExcelOutFrmVypuskWorkHoriz.h"

#include "core/CcExc.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/MessageService.h"
#include "reportengine/CtFrmParameters.h"
#include "reports/collections/RegionWorkbookTexts.h"

#include <QFileInfo>

#include <cmath>
#include <set>

using namespace PrintSbor;
using nExcel::CCell;
using nExcel::CRow;

namespace {

const char* const kColumnCaptions[6] = {"Шифр",           "Наименование",    "Единица измерения",
                                        "Прямые затраты", "Элементы затрат", "Значения стоимостных показателей"};
const long double kColumnWidths[6] = {1.5L, 1.5L, 3.0L, 0.4L, 2.5L, 1.2L};
const char* const kNoPrices = "В сборнике нет цен по районам";

// A cell of the workbook: Times New Roman 8, all borders, wrapped text.
CCell& put(CRow& row, unsigned position, const Str::CStr& text)
{
    CCell& c = row.Get(position);
    c.Data().SetString(text);
    c.Font().SetName(QStringLiteral("Times New Roman"));
    c.Font().SetSize(8);
    c.Borders().SetAll(true, 1);
    c.Alignment().WrapText() = true;
    return c;
}

void align(CCell& c, bool left, bool right, int vertical) // vertical: 0 top, 1 centre, 2 bottom
{
    if (left)
        c.Alignment().Horizontal().SetLeft();
    else if (right)
        c.Alignment().Horizontal().SetRight();
    else
        c.Alignment().Horizontal().SetCenter();
    if (vertical == 0)
        c.Alignment().Vertical().SetTop();
    else if (vertical == 2)
        c.Alignment().Vertical().SetBottom();
    else
        c.Alignment().Vertical().SetCenter();
}

CRow& appendRow(nExcel::CTable& table)
{
    return table.Rows().Get(std::uint32_t(table.Rows().Count()));
}

} // namespace

CtExcelOutFrmVypuskWorkHoriz::CtExcelOutFrmVypuskWorkHoriz(ui::Feedback& feedback, const Str::CStr& outputPath,
                                                           const CSbornik& sbornik, const RayonsFromFile* rayons,
                                                           bool kodGESN, WorkHorizParamsEditor* editor)
    : CtBaseForm(feedback, nullptr, nullptr), m_outputPath(outputPath), m_kodGESN(kodGESN), m_sbornik(sbornik),
      m_rayonCount(unsigned(sbornik.GetRayonCount())), m_rayonsFromFile(rayons), m_editor(editor)
{
    bShowProgress = true;
    LoadRayons();
    if (m_rayons.size() != m_rayonCount)
        throw EBaseLocExcept(QStringLiteral("Ошибка при загрузке списка районов"));
    LoadLevels();
}

void CtExcelOutFrmVypuskWorkHoriz::LoadRayons()
{
    m_rayons.clear();
    m_columns.clear();
    for (const CBaseElement* element : m_sbornik.GetElementsCopy()) {
        if (element->GetType() != 1)
            continue;
        for (const CBaseTableElement* item : static_cast<const CTable*>(element)->GetElements()) {
            if (item->GetType() != 3)
                continue;
            const auto* norm = static_cast<const CNorma*>(item);
            for (const auto& [number, prices] : norm->GetPrices())
                m_rayons.push_back({number, norm->GetRayonKod(number), norm->GetRayonName(number)});
            for (size_t i = 0; i < m_rayons.size(); ++i)
                m_columns[int(i)] = m_rayons[i].Number;
            return;
        }
    }
}

void CtExcelOutFrmVypuskWorkHoriz::LoadLevels()
{
    for (const CBaseElement* element : m_sbornik.GetElementsCopy()) {
        if (element->GetType() == 0)
            m_levels.Add(nsPrintSbor::TListRangeOglav::GetLevelByLetter(
                char(static_cast<const COglav*>(element)->GetTypeOglav())));
        else if (element->GetType() == 1)
            m_levels.Add(nsPrintSbor::EType(2));
    }
}

void CtExcelOutFrmVypuskWorkHoriz::InitFormInfo()
{
    CtBaseForm::InitFormInfo();
    Section = "CtExcelOutFrmVypuskWorkHoriz_1";
    Title = "Настройки выходной формы";
    bShowProgress = true;
    bAskParams = true;
}

void CtExcelOutFrmVypuskWorkHoriz::SetParamKeys()
{
    CtBaseForm::SetParamKeys();
    m_keys = WorkHorizWidths::Keys();
    for (int i = 0; i < 6; ++i)
        m_captions[i] = kColumnCaptions[i];
}

void CtExcelOutFrmVypuskWorkHoriz::RegisterParams()
{
    // The keys the estimate forms add are told apart from the frame's own.
    CtBaseFormMain::RegisterParams();
    std::set<Str::CStr> frame;
    for (const auto& [key, p] : Params.Params().items())
        frame.insert(key);
    CtBaseForm::RegisterParams();
    m_estimateKeys.clear();
    for (const auto& [key, p] : Params.Params().items())
        if (!frame.count(key))
            m_estimateKeys.push_back(key);
    for (int i = 0; i < 6; ++i)
        Params.Widths().Set(m_keys.Columns[size_t(i)],
                            CtFrmParamRow_Width(m_keys.Columns[size_t(i)], m_captions[i], kColumnWidths[i]));
    Params.Params().Set(m_keys.Sheet, CtFrmParam(m_keys.Sheet, DefaultSheetRayonCount));
    RegisterLevelFonts();
    SetParamsSection(Section);
}

void CtExcelOutFrmVypuskWorkHoriz::RegisterLevelFonts()
{
    for (int i = 1; i <= m_levels.IsEmpty(); ++i) {
        const Str::CStr key = QString::number(i) + m_levelKey + QString::number(i);
        Params.FontSizes().Set(
            key, CtFrmParamFont_Size(key, QString::number(i) + m_levelCaption, FontCut(false, false, false, 8 - i), i));
    }
}

void CtExcelOutFrmVypuskWorkHoriz::RemoveUnusedParams()
{
    CtBaseForm::RemoveUnusedParams();
    CtFrmParams& p = Params.Params();
    p.Remove("TablSetkaShowPartHorizForNorma");
    static const std::set<Str::CStr> kept{"DateCurrent", "DateDefine", "DateDefineMonth", "DateDefineYear",
                                          "KolontitulShowTelFax"};
    for (const Str::CStr& key : m_estimateKeys)
        if (!kept.count(key))
            p.Remove(key);
    for (const char* key : {"KonzShowVozvrat", "KonzShowNRSPofZPR", "AutoEnlargePriceColumnWidth"})
        p.Remove(key);
}

bool CtExcelOutFrmVypuskWorkHoriz::EditParams()
{
    if (!m_editor)
        return true;
    return m_editor->EditWorkHorizParams(Params, DefaultParams, FileForNew, FileCurrent, Title, m_keys);
}

bool CtExcelOutFrmVypuskWorkHoriz::Run()
{
    m_written.clear();
    if (m_rayons.empty()) {
        ui::messageBox(QString::fromUtf8(kNoPrices), Title.isEmpty() ? ui::applicationTitle() : QString(Title),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    }
    InitFormInfo();
    nExcel::CExcel excel;
    bool asked = true;
    const bool ran = RunStep([&] {
        if (!(asked = PrepareParams()))
            return;
        const int elements = int(m_sbornik.GetElementsCopy().size());
        m_sheetRayonCount = unsigned(RegionWorkbook::RegionsPerSheet(Params.Params().Get(m_keys.Sheet).AsInt()));
        std::vector<Str::CStr> codes;
        for (const TRayon& r : m_rayons)
            codes.push_back(r.Kod);
        const std::vector<RegionWorkbook::Sheet> sheets = RegionWorkbook::SplitSheets(codes, int(m_sheetRayonCount));
        ProgressMax = elements * int(sheets.size());
        ShowProgress("Формирование документа MS Excel");
        SetProgressBarStep(1);
        for (size_t i = 0; i < sheets.size(); ++i) {
            nExcel::CWorksheet sheet;
            sheet.SetName(sheets[i].Name);
            sheet.SetWorkbook(&excel.Workbook());
            WriteHeader(sheet.Table(), sheets[i].First, sheets[i].Last);
            WriteBody(sheet.Table(), sheets[i].First, sheets[i].Last);
            // Keyed by place, so the sheets stand in region order.
            excel.Workbook().Worksheets().SetValue(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), sheet);
        }
    });
    if (!asked)
        return false;
    if (!ran) {
        HideProgress();
        return false;
    }
    nExcel::CExcelToXml writer(m_outputPath, Clock);
    const bool written = writer.Write(&excel);
    HideProgress();
    if (!written)
        return false;
    m_written = writer.FileName();
    writer.Show();
    return true;
}

void CtExcelOutFrmVypuskWorkHoriz::WriteHeader(nExcel::CTable& table, int first, int last)
{
    for (unsigned i = 0; i < m_rayonCount + 5; ++i) {
        nExcel::CColumn& column = table.Columns().Get(i);
        column.SetAutoFitWidth(false);
        const Str::CStr& key = m_keys.Columns[std::min<size_t>(i, 5)];
        column.SetWidth(
            std::uint32_t(std::trunc(double(Params.Widths().Get(key).GetWidth()) * 0.39370078740157 * 100)));
    }
    const int md = m_rayonCount >= 2 ? 2 : 0;
    const auto head = [](CRow& row, unsigned position, const Str::CStr& text) -> CCell& {
        CCell& c = put(row, position, text);
        align(c, false, false, 1);
        return c;
    };
    CRow& r0 = table.Rows().Get(0);
    head(r0, 0, "Номер расценки").SetMergeDown(md);
    CCell& naim = head(r0, 1, "Наименование и характеристика работ");
    naim.SetMergeAcross(1);
    naim.SetMergeDown(md);
    CCell& costs = head(r0, 3, "Элементы затрат");
    costs.SetMergeAcross(1);
    costs.SetMergeDown(md);
    head(r0, 5, "Территориальные районы и подрайоны Российской Федерации").SetMergeAcross(last - first);
    CRow& r1 = table.Rows().Get(1);
    CRow& r2 = table.Rows().Get(2);
    for (int k = 0; k <= last - first; ++k) {
        const TRayon& region = m_rayons[size_t(first + k)];
        CCell& name = head(r1, unsigned(k), RegionWorkbook::ShortRayonName(region.Name));
        name.Alignment().Rotate() = 90;
        CCell& code = head(r2, unsigned(k), region.Kod);
        if (k == 0) {
            name.SetIndex(6);
            code.SetIndex(6);
        }
    }
    CRow& r3 = table.Rows().Get(3);
    head(r3, 0, "1");
    head(r3, 1, "2").SetMergeAcross(1);
    head(r3, 3, "3").SetMergeAcross(1);
    for (int l = 0; l <= last - first; ++l) {
        CCell& c = head(r3, unsigned(l + 4), QString::number(first + l + 4));
        if (l == 0)
            c.SetIndex(6);
    }
}

void CtExcelOutFrmVypuskWorkHoriz::WriteBody(nExcel::CTable& table, int first, int last)
{
    for (const CBaseElement* element : m_sbornik.GetElementsCopy()) {
        if (element->GetType() == 0)
            WriteOglavRow(table, *static_cast<const COglav*>(element), last - first + 1);
        else if (element->GetType() == 1)
            WriteTable(table, *static_cast<const CTable*>(element), first, last);
        StepProgressBar();
    }
}

void CtExcelOutFrmVypuskWorkHoriz::WriteOglavRow(nExcel::CTable& table, const COglav& heading, int n)
{
    CCell& c = put(appendRow(table), 0, heading.GetName());
    c.SetMergeAcross(4 + n);
    align(c, true, false, 1);
    c.Font().SetBold(true);
}

void CtExcelOutFrmVypuskWorkHoriz::WriteTable(nExcel::CTable& table, const PrintSbor::CTable& model, int first,
                                              int last)
{
    const int n = last - first + 1;
    CCell& title = put(appendRow(table), 0,
                       RegionWorkbook::NormalizeTableTitle("Таблица " + model.GetKod() + ". " + model.GetName()));
    title.SetMergeAcross(4 + n);
    align(title, true, false, 1);
    title.Font().SetBold(true);
    CRow& measure = appendRow(table);
    CCell& empty = put(measure, 0, {});
    CCell& label = put(measure, 1, "Измеритель:");
    CCell& text = put(measure, 2, model.GetIzmeritel());
    text.SetMergeAcross(2);
    CCell& rest = put(measure, 3, {});
    rest.SetMergeAcross(n - 1);
    for (CCell* c : {&empty, &label, &text, &rest})
        align(*c, true, false, 1);
    empty.Font().SetBold(true);
    label.Font().SetBold(true);
    if (!model.GetElements().empty()) {
        rest.Borders().Clear();
        rest.Borders().SetRight(true, 1);
    }
    WriteTableElements(table, model, first, last);
}

void CtExcelOutFrmVypuskWorkHoriz::WriteTableElements(nExcel::CTable& table, const PrintSbor::CTable& model, int first,
                                                      int last)
{
    for (const CBaseTableElement* element : model.GetElements()) {
        if (element->GetType() == 2)
            WriteGeneralPartRow(table, element->GetName(), last - first + 1);
        else if (element->GetType() == 3)
            WriteNorma(table, *static_cast<const CNorma*>(element), first, last);
        else
            throw ModelError("Недопустимый тип элемента таблицы");
    }
}

void CtExcelOutFrmVypuskWorkHoriz::WriteGeneralPartRow(nExcel::CTable& table, const Str::CStr& name, int n)
{
    if (name.isEmpty())
        return;
    CRow& row = appendRow(table);
    align(put(row, 0, {}), true, false, 1);
    CCell& c = put(row, 1, name);
    c.SetMergeAcross(3 + n);
    align(c, true, false, 1);
}

void CtExcelOutFrmVypuskWorkHoriz::WriteNorma(nExcel::CTable& table, const CNorma& norm, int first, int last)
{
    static const char* const kLabels[5] = {"Прямые затраты, руб.", "оплата труда рабочих", "эксплуатация машин (всего)",
                                           "в т.ч. оплата труда машинистов", "материалы"};
    for (int kind = 0; kind < 5; ++kind) {
        CRow& row = appendRow(table);
        if (kind == 0) {
            CCell& code = put(row, 0, RegionWorkbook::NormaCodeText(norm.GetKod()));
            code.SetMergeDown(4);
            align(code, true, false, 0);
            CCell& name = put(row, 1, RegionWorkbook::NormaNameText(norm.GetName()));
            name.SetMergeAcross(1);
            name.SetMergeDown(4);
            align(name, true, false, 0);
            CCell& label = put(row, 3, kLabels[0]);
            label.SetMergeAcross(1);
            align(label, true, false, 1);
        } else {
            if (kind == 1) {
                CCell& turned = put(row, 3, "В том числе, руб.");
                turned.SetIndex(4);
                turned.SetMergeDown(3);
                turned.Alignment().Rotate() = 90;
                align(turned, true, false, 2);
            }
            CCell& label = put(row, 4, kLabels[kind]);
            if (kind > 1)
                label.SetIndex(5);
            align(label, true, false, 1);
        }
        for (int p = first; p <= last; ++p)
            align(put(row, unsigned(p - first + 5), GetPriceText(norm.GetPrices(), EPriceType(kind), p)), false, true,
                  1);
    }
}

Str::CStr CtExcelOutFrmVypuskWorkHoriz::GetPriceText(const CRayonPrice& prices, EPriceType kind, int position) const
{
    const auto number = m_columns.find(position);
    if (number == m_columns.end())
        throw EBaseLocExcept(QStringLiteral("Ошибка при идентификации района"));
    try {
        return RegionWorkbook::GetPriceText(prices, kind, number->second);
    } catch (const ModelError& e) {
        throw EBaseLocExcept(e.Text());
    }
}
