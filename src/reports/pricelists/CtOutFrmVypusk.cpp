/*
 * Formats prices as text and prints one collection as a table, its columns chosen by ResKind.
 * SetParamKeys sets the column keys first, because RegisterParams and PrintTableHeader both work
 * from them. PrintTableHeader then fills ColumnKeys, the index-to-key list that PrintCollection
 * uses for alignment, cell lookup and shading. Headings are queued while the elements are walked
 * and written just before the next resource, in fonts that RegisterElementFonts has put into
 * Params.
 */
#include "reports/pricelists/CtOutFrmVypusk.h"

#include "core/WIniFile.h"
#include "reportengine/CtFrmParameters.h"
#include "reports/pricelists/PriceListParams.h"

#include <cmath>

using namespace LocalSmetaCalculation;

namespace {

// Data row and separator row of the body page.
constexpr int kDataRow = 1;
constexpr int kLineRow = 3000;

} // namespace

// Turns the number into plain digits first, then splits off sign and fraction and groups the whole
// part. With two decimals 1234567.5 becomes "1 234 567,50".
Str::CStr FormatPriceText(long double value, int decimals)
{
    // Only an exact zero gives the empty text; 0.001 at two decimals still prints "0,00".
    if (value == 0)
        return {};
    QString text = QString::number(double(value), 'f', decimals < 0 ? 0 : decimals);
    if (decimals < 0) {
        // The value's significant digits, the binary tail left out.
        text = QString::number(double(value), 'g', 15);
        // The 'g' format switches to an exponent for very small or large values, which the
        // grouping below cannot handle. 0.00001 arrives as "1e-05", is redone as "0.0000100000"
        // and trimmed to "0.00001".
        if (text.contains(u'e'))
            text = QString::number(double(value), 'f', 10);
        // Zeros are cut only behind a decimal point, otherwise 1500 would shrink to 15.
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
    }
    // The sign is taken off before grouping, since it would count as a digit: "-123456" would come
    // out as "- 123 456".
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // Working from the right keeps the remaining insert positions valid, and i > 0 prevents a
    // leading blank in "123".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    QString out = (negative ? QStringLiteral("-") : QString()) + whole;
    if (!fraction.isEmpty())
        out += u',' + fraction;
    return out;
}

CtOutFrmVypusk::CtOutFrmVypusk(ui::Feedback& feedback, const Str::CStr& outFile, const CcSbornik& sbornik,
                               const Str::CStr& settingsFile)
    : CtBaseFrmVypusk(feedback, outFile, sbornik), SettingsFile(settingsFile)
{
}

void CtOutFrmVypusk::InitFormInfo()
{
    InitPriceList("Сборник", "CtOutFrmVypusk", false);
}

void CtOutFrmVypusk::SetParamKeys()
{
    CtBaseFrmVypusk::SetParamKeys();
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines, trud = ResKind == kLetterLabour;
    SetResourceKeys(true);
    // Comes after SetResourceKeys so that labour's own code key and caption are the ones that
    // remain.
    if (trud) {
        ColKeyKod = "02_Kod";
        CapKod = " 2.  Код ресурса";
    }
    if (mat) {
        ColKeyPriceA = "07_PrcOtpusknaya";
        CapPriceA = " 7.  Отпускная цена";
        ColKeyPriceB = "08_PrcSmetnaya";
        CapPriceB = " 8.  Сметная цена";
    } else if (mash) {
        ColKeyPriceA = "05_PrcExpl";
        CapPriceA = " 5.  Сметная стоимость маш.-ч";
        ColKeyPriceB = "06_PrcZP";
        CapPriceB = " 6.  В т.ч. оплата труда машинистов";
    } else if (trud) {
        ColKeyPriceA = "05_Prc";
        CapPriceA = " 5.  Cтоимость чел.-час в рублях";
    }
    KeyEIShow = "02_EI_Show";
    CapEIShow = "Единица измерения";
}

void CtOutFrmVypusk::RegisterParams()
{
    CtBaseFrmVypusk::RegisterParams();
    const bool trud = ResKind == kLetterLabour;
    // An empty code key marks a category without columns, so no widths are registered;
    // PrintTableHeader makes the same test.
    if (!ColKeyKod.isEmpty()) {
        for (const char* f : kPageFormats) {
            const QString format = QString::fromLatin1(f);
            // Labour's code and price columns are wider but on A3 landscape.
            const bool wide = trud && format != QStringLiteral("A3LS");
            RegisterResourceParams(format, 0.8L, wide ? 3.0L : 2.0L, 1.6L, 1.5L);
            Params.SetWidth(ColKeyPriceA, CapPriceA, wide ? 3.0L : 2.5L, format);
            Params.SetWidth(ColKeyPriceB, CapPriceB, 2.5L, format);
        }
    }
    FinishParams(false);
}

void CtOutFrmVypusk::RegisterElementFonts()
{
    CtBaseFrmVypusk::RegisterElementFonts();
    LevelSet.clear();
    m_levelsKnown = false;
    const CcSbornikElements& elements = Sbornik.GetElements();
    for (unsigned i = 0; i < elements.Count(); ++i) {
        const CcSbornikElement* e = elements.At(i);
        // A single heading with a level other than -1 switches the whole tree to level fonts.
        if (IsHeadingKind(e->GetKind()) && e->GetLevel() != -1)
            m_levelsKnown = true;
    }
    // Without levels every kind keeps its element font.
    if (!m_levelsKnown)
        return;
    // A second pass is needed because whether levels count is known only after all elements have
    // been seen.
    for (unsigned i = 0; i < elements.Count(); ++i) {
        const CcSbornikElement* e = elements.At(i);
        if (e->GetKind() == kSbornikResource || !IsHeadingKind(e->GetKind()))
            continue;
        RazdelInfo info;
        info.SetKind(e->GetKind());
        info.SetLevel(e->GetLevel());
        LevelSet.insert(info);
    }
    // Must precede the loop, which reads each entry's font size. The keys stored there are the
    // ones WriteHeading looks up through FindKeyByKind.
    AssignLevelFontSizes(LevelSet);
    for (const RazdelInfo& info : LevelSet) {
        const Str::CStr key = info.MakeKey();
        Params.FontSizes().Set(key,
                               CtFrmParamFont_Size(key, info.GetCaption(),
                                                   FontCut(false, false, false, info.GetFontSize()), info.GetKind()));
    }
}

Str::CStr CtOutFrmVypusk::FitPriceText(long double value) const
{
    // -1 keeps the value's own decimals, so 12.346 is measured as "12,346", while the body prints
    // two decimals.
    return FormatPriceText(value, -1);
}

void CtOutFrmVypusk::PrintTableHeader()
{
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines;
    const bool showRelease = mat && IsShown(KeyReleaseShow), showEstimate = mat && IsShown(KeyEstimateShow);
    ColumnKeys.Clear();
    if (ColKeyKod.isEmpty())
        return;
    // n continues after the resource columns, so a hidden materials price leaves no gap in the
    // indexes. Machines get both prices, labour only the first.
    int n = ListResourceColumns();
    if (showRelease || !mat)
        ColumnKeys.SetValue(n++, ColKeyPriceA);
    if (showEstimate || mash)
        ColumnKeys.SetValue(n++, ColKeyPriceB);

    CtPage header;
    BeginColumnHeader(header);
    const auto text = [&](const Str::CStr& key) -> Str::CStr {
        const Str::CStr title = ResourceColumnTitle(key);
        if (!title.isEmpty())
            return title;
        if (key == ColKeyPriceA && !mat)
            return mash ? "Сметная стоимость маш.-ч" : "Стоимость чел.-час в рублях";
        if (key == ColKeyPriceB && mash)
            return "в т.ч. оплата труда машинистов";
        return {};
    };
    const auto merged = [&](const Str::CStr& key) { return IsResourceColumn(key); };
    const int last =
        WriteHeaderRows(header, text, merged, showRelease && showEstimate, "Цена на 01.01.2000г., руб.", mat, mat);
    EndColumnHeader(header, last);
}

void CtOutFrmVypusk::SetupBodyPage(CtPage& page, bool bold)
{
    // kDataRow and kLineRow are row identifiers, not page indexes; they are mapped here to rows 0
    // and 1, and PrintCollection asks GetRowPos for the index.
    SetRowPos(kDataRow, 0);
    SetRowPos(kLineRow, 1);
    MakeRuleRow(page.Row(1));
    // Needs ColumnKeys already filled by PrintTableHeader; with an empty list no cell is
    // formatted.
    for (const auto& [i, key] : ColumnKeys.items()) {
        CtCell& cell = page.Cell(0, i);
        SetGridSideBorders(cell.Borders());
        cell.Font().SetBold(bold);
        const bool left = key == ColKeyNaim || key == ColKeyKod;
        const bool right = key == ColKeyPriceA || key == ColKeyPriceB;
        cell.Alignment().SetHorizontal(left ? 0 : right ? 2 : 1);
    }
    HideAllRows(page);
}

bool CtOutFrmVypusk::ReadColorMarker() const
{
    bool on = false;
    // Without a settings file, or when the read fails, the marker is off.
    if (!SettingsFile.isEmpty() && !WIniFile().ReadBool(SettingsFile, "PrintSbornik", "ColorMarker", on))
        return false;
    return on;
}

void CtOutFrmVypusk::PrintCollection(const CcSbornik& sbornik)
{
    CtPage page;
    page.CopyFormat(MainPage);
    SetupBodyPage(page, false);
    ColorMarker = ReadColorMarker();
    // Drops headings left over from an earlier run, as those after the last resource are never
    // taken from the queue.
    m_pending = {};
    const CcSbornikElements& elements = sbornik.GetElements();
    for (unsigned n = 0; n < elements.Count(); ++n) {
        const CcSbornikElement* e = elements.At(n);
        StepProgress(false);
        ClearRows(page, {kDataRow});
        const int row = GetRowPos(kDataRow);
        if (IsHeadingKind(e->GetKind())) {
            // A heading prints nothing yet, so one with no resource after it does not appear.
            m_pending.Push(e, e->GetLevel());
            continue;
        }
        if (const auto* res = dynamic_cast<const CcSbornikResource*>(e)) {
            WritePendingHeadings();
            // A column that is not shown yields no cell, and its text is skipped.
            const auto put = [&](const Str::CStr& key, const Str::CStr& text) {
                if (CtCell* cell = ColumnCell(page, row, key))
                    cell->Text() = text;
            };
            PutResourceCells(*res, put);
            // Every region writes to the same two cells, so with several regions the last one's
            // prices would stay.
            for (const auto& [index, rayon] : res->GetRayons().items())
                for (const Str::CStr* key : {&ColKeyPriceA, &ColKeyPriceB})
                    put(*key, FormatPriceText(rayon.GetPrices().GetValue(PriceKeyOf(*key)), 2));
            // The page is reused for each row, so unmarked resources must set 0 explicitly or they
            // would keep the 16 of a marked row before them.
            if (ColorMarker)
                for (const auto& [i, key] : ColumnKeys.items())
                    page.Cell(row, i).Shading().SetColor(res->IsMarked() ? 16 : 0);
        }
        OutputPage(page, 0);
        HideAllRows(page);
    }
}

void CtOutFrmVypusk::WritePendingHeadings()
{
    // Each heading is guarded separately, so a failure in one does not stop the others.
    for (const CcSbornikElement* heading : m_pending.Take())
        WriteHeadingGuarded([&] { WriteHeading(*heading); });
}

void CtOutFrmVypusk::WriteHeading(const CcSbornikElement& heading)
{
    const unsigned char kind = heading.GetKind();
    Str::CStr key = m_levelsKnown ? FindKeyByKind(LevelSet, kind) : Str::CStr();
    int level = m_levelsKnown ? FindLevelByKind(LevelSet, kind) : -1;
    // The element font is the fallback when levels are unknown or the kind has no key. Kinds count
    // from 1, so kind 1 reads ElementKeys[0].
    if (key.isEmpty())
        key = ElementKeys[kind - 1];
    const CtFrmParamFont_Size& param = Params.FontSizes().Get(key);
    // Replaces the -1 of a tree without levels before the unsigned cast below, which would turn it
    // into 4294967295.
    if (level < 1)
        level = param.GetValue();

    // A page of its own keeps the heading's font and shading away from the body page that
    // PrintCollection reuses.
    CtPage page;
    page.CopyFormat(MainPage);
    page.DefaultShading().SetColor(0);
    CtCell& cell = FillHeadingCell(page, param.GetFont(), heading.GetNaim(), std::uint32_t(level));
    SetGridSideBorders(cell.Borders());
    OutputPage(page, 0);
}
