/*
 * Builds one RTF table of the adjustments, with the columns, widths and borders that the settings
 * give for the chosen page format. Run takes the settings first, turns the show flags into a list
 * of column indexes, and then uses one page object as a buffer: it writes the caption and number
 * rows, empties the page, and fills and writes one row for each adjustment. The index into
 * kColumns ties the parts together: RegisterParams makes the setting keys from it, Run selects by
 * it, and CellText chooses the text by it.
 */
#include "adjustments/CtOutFrmAdjust.h"

#include "reportengine/CRTFFile.h"

namespace BasAdjust {

// The position in this array is the column number that CellText switches on, so a row moved here
// needs its case moved too. The captions are decoded with fromUtf8, so the bytes of these literals
// must be UTF-8.
const CtOutFrmAdjust::Column CtOutFrmAdjust::kColumns[19] = {
    {"01_NPP", "01. Номер по порядку", "Номер по порядку", "№ п/п", 0.8L},
    {"02_Kod", "02. Код", "Код", "Код", 2},
    {"03_NAME", "03. Наименование", "Наименование", "Наименование", 4},
    {"04_NameAdj", "04. Поправка к наименованию", "Поправка к наименованию", "Поправка к наименованию", 4},
    {"05_PrimAdj", "05. Поправка к примечанию", "Поправка к примечанию", "Поправка к примечанию", 1},
    {"06_Range", "06. Диапазон(ы)", "Диапазон(ы)", "Диапазон(ы)", 5.5L},
    {"07_KodesOldRes", "07. Код ресурса", "Код ресурса", "Код ресурса", 1},
    {"08_KodesNewRes", "08. Код ресурса для замены", "Код ресурса для замены", "Код ресурса для замены", 1},
    {"09_EdIzmRes", "09. Единица измерения", "Единица измерения", "Единица измерения", 1},
    {"10_FormulaRashRes", "10. Формула для расхода", "Формула для расхода", "Формула для расхода", 1},
    {"11_C1Res", "11. Цена1", "С1", "С1", 1},
    {"12_C2Res", "12. Цена2", "С2", "С2", 1},
    {"13_Nachisl", "13. Начисления", "Начисления", "Начисления", 3},
    {"14_EdIzmAdj", "14. Единица измерения", "Единица измерения", "Единица измерения", 1},
    {"15_ZCHRAdj", "15. ЗЧР", "ЗЧР", "ЗЧР", 1},
    {"16_PoprAdj", "16. Поправки", "Поправки", "Поправки", 1},
    {"17_OprAdj", "17. Определитель", "Определитель", "Определитель", 1},
    {"18_NaklAdj", "18. Накладные расходы", "Накладные расходы", "Накладные расходы", 1},
    {"19_SmetAdj", "19. Сметная прибыль", "Сметная прибыль", "Сметная прибыль", 1},
};

// The list of adjustments is held by reference, not copied: the caller's vector must outlive this
// object and stay unchanged while Run walks it.
CtOutFrmAdjust::CtOutFrmAdjust(ui::Feedback& feedback, QString path, const std::vector<TAdjustment>& adjustments,
                               ReportCodePrinter print)
    : CtBaseFormMain(feedback), m_path(std::move(path)), m_adjustments(adjustments), m_print(std::move(print))
{
}

void CtOutFrmAdjust::InitFormInfo()
{
    Section = "CtOutFrmAdjust";
    Title = QStringLiteral("Базовые поправки");
    bAskParams = true;
    bShowProgress = true;
}

void CtOutFrmAdjust::RegisterParams()
{
    // Every page format gets its own show flag and width for each column, because Run looks the
    // keys up with the format it ends up with. The defaults are "shown" and the width from
    // kColumns.
    CtBaseFormMain::RegisterParams();
    for (const char* f : kPageFormats) {
        const QString format = QString::fromLatin1(f);
        for (const Column& c : kColumns) {
            const QString key = QString::fromLatin1(c.key) + format;
            Params.Shows().Set(key + kShowSuffix,
                               CtFrmParamRow_Show(key + kShowSuffix, QString::fromUtf8(c.showCaption), true));
        }
        for (const Column& c : kColumns) {
            const QString key = QString::fromLatin1(c.key) + format;
            Params.Widths().Set(key, CtFrmParamRow_Width(key, QString::fromUtf8(c.widthCaption), c.width));
        }
    }
    // "0" reads as false in CellText, so by default the ranges print their codes in full.
    Params.Params().Set(kRangeOption, CtFrmParam(kRangeOption, "0"));
    SetParamsSection(Section);
}

QString CtOutFrmAdjust::CellText(int column, int number, const TAdjustment& a) const
{
    // The option is read again for each cell, so the text follows the current parameters. `number`
    // matters to column 0 only, and an index outside 0..18 gives an empty text. Example: column 5
    // is "06_Range" in kColumns and goes to TextRange.
    const AdjustReportTexts t(m_print, Params.Params().Get(kRangeOption).AsBool());
    switch (column) {
    case 0:
        return QString::number(number);
    case 1:
        return t.TextKod(a);
    case 2:
        return t.TextName(a);
    case 3:
        return t.TextNameAdj(a);
    case 4:
        return t.TextPrimAdj(a);
    case 5:
        return t.TextRange(a);
    case 6:
        return t.TextKodesOldRes(a);
    case 7:
        return t.TextKodesNewRes(a);
    case 8:
        return t.TextEdIzmRes(a);
    case 9:
        return t.TextFormulaRashRes(a);
    case 10:
        return t.TextC1Res(a);
    case 11:
        return t.TextC2Res(a);
    case 12:
        return t.TextNachisl(a);
    case 13:
        return t.TextEdIzmAdj(a);
    case 14:
        return t.TextZCHRAdj(a);
    case 15:
        return t.TextPoprAdj(a);
    case 16:
        return t.TextOprAdj(a);
    case 17:
        return t.TextNaklAdj(a);
    case 18:
        return t.TextSmetAdj(a);
    default:
        return {};
    }
}

void CtOutFrmAdjust::ApplyHeaderLineWidth(CtBorders& borders) const
{
    // Setting 0 gives lines of width 1 and setting 1 gives width 2; another value, such as 2 or
    // -1, switches the four lines off.
    const int width = Params.Params().Get(HeaderLineWidth).AsInt();
    if (width == 0 || width == 1)
        borders.SetAll(true, width == 0 ? 1 : 2);
    else
        borders.SetAll(false, 0);
}

void CtOutFrmAdjust::ApplyGridBorders(CtBorders& borders, int position) const
{
    const CtFrmParams& p = Params.Params();
    // Hiding wins over the other flags and leaves the borders as the caller set them; Run has
    // cleared them just before.
    if (p.Get(TablSetkaHide).AsBool())
        return;
    // "Show all" is tested before "show part", so the vertical and horizontal flags count only
    // when "show all" is off. With neither set, no line is added.
    if (p.Get(TablSetkaShowAll).AsBool()) {
        borders.SetAll(true, 1);
    } else if (p.Get(TablSetkaShowPart).AsBool()) {
        if (p.Get(TablSetkaShowPartVert).AsBool()) {
            borders.SetLeft(true, 1);
            borders.SetRight(true, 1);
        }
        if (p.Get(TablSetkaShowPartHoriz).AsBool()) {
            borders.SetTop(true, 1);
            borders.SetBottom(true, 1);
        }
    }
    // This comes last because it must take away a line that the flags above may just have drawn.
    if (position == 0)
        borders.SetBottom(false, 0);
    else if (position == 1)
        borders.SetTop(false, 0);
}

bool CtOutFrmAdjust::Run()
{
    // The section name set here is what RegisterParams hands to SetParamsSection, so it has to be
    // in place before the parameters are prepared.
    InitFormInfo();
    if (!PrepareFrameParams())
        return false;
    ShowProgress();
    CtPage page;
    ApplyPageParams(page, 1.0L);
    // The same suffix was used for the keys in RegisterParams; it must be one of kPageFormats, or
    // the lookups below ask for keys that were not registered.
    const QString format = PageSizeCode + OrientCode;
    // Maps a position on the page to an index in kColumns. With only columns 0, 2 and 5 shown it
    // is {0, 2, 5}, and position 1 prints "03_NAME".
    std::vector<int> shown;
    for (int c = 0; c < 19; ++c)
        if (Params.Shows().Get(QString::fromLatin1(kColumns[c].key) + format + kShowSuffix).IsShown())
            shown.push_back(c);
    // Widths are set by page position, not by column index, so the hidden columns leave no gap.
    // The settings hold centimetres, the page takes twips.
    for (int p = 0; p < int(shown.size()); ++p)
        page.SetColumnWidth(
            p,
            TwipsFromCm(Params.Widths().Get(QString::fromLatin1(kColumns[shown[size_t(p)]].key) + format).GetWidth()));
    SetProgressMax(int(m_adjustments.size()));
    CRTFFile rtf;
    return RunOutput(rtf, m_path, page, [&] {
        // With no column chosen nothing is put on the page, and the rest may rely on at least one
        // cell in a row.
        if (shown.empty())
            return;
        const bool repeated =
            Params.Params().Get(ShowOnPagesHeader).AsBool() || Params.Params().Get(ShowOnPagesHeaderNum).AsBool();
        // Fills one row of the page for the captions, the numbers and the data alike. Borders are
        // cleared first because ApplyGridBorders only adds the lines its flags ask for.
        const auto fill = [&](int row, bool header, const std::function<QString(int position, int column)>& text) {
            page.Row(row).SetTableRow(true);
            for (int p = 0; p < int(shown.size()); ++p) {
                CtCell& cell = page.Cell(row, p);
                cell.Text() = text(p, shown[size_t(p)]);
                cell.SetWidth(page.GetColumnWidth(p));
                cell.Borders().SetAll(false, 0);
                if (header)
                    ApplyHeaderLineWidth(cell.Borders());
                else
                    ApplyGridBorders(cell.Borders(), -1);
            }
        };
        fill(0, true, [](int, int c) { return QString::fromUtf8(kColumns[c].header); });
        // The captions repeat on each page also when only the caption-with-numbers flag is on,
        // since the number row below them repeats then too.
        page.Row(0).SetHeaderRow(repeated);
        const bool numbersRepeated = Params.Params().Get(ShowOnPagesNum).AsBool();
        // Index of the number row: 1 directly under the captions, or 2 when the separating line
        // takes row 1.
        int numbers = 1;
        if (numbersRepeated) { // a 1-point empty line between the captions and the number row
            CtRow& line = page.Row(numbers++);
            line.SetTableRow(false);
            CtCell& cell = line.Cell(0);
            // The size counts half-points, so 2 is the one point mentioned above.
            cell.Font().SetSize(2);
            cell.Borders().SetAll(false, 0);
        }
        // Numbers the positions, not the columns of kColumns: for {0, 2, 5} the row reads 1, 2, 3.
        fill(numbers, true, [](int p, int) { return QString::number(p + 1); }); // the number row
        page.Row(numbers).SetHeaderRow(numbersRepeated || Params.Params().Get(ShowOnPagesHeaderNum).AsBool());
        rtf.WritePage(page);
        // The page is emptied after each write, so the next row starts again at index 0 and no row
        // is written twice. The memory needed does not grow with the list.
        page.RemoveRows(-1, 0);
        for (size_t i = 0; i < m_adjustments.size(); ++i) {
            fill(0, false, [&](int, int c) { return CellText(c, int(i) + 1, m_adjustments[i]); });
            rtf.WritePage(page);
            page.RemoveRows(-1, 0);
            StepProgress(false);
        }
    });
}

} // namespace BasAdjust
