/*
 * Shared base for printing a price list as an RTF document: it sets up the parameters, measures
 * the columns, writes the column header and then the headings and resources. Run drives these
 * stages in order, and each one relies on the keys and widths left by the stage before. The
 * category letter taken from the tree decides which columns exist, their captions and which stored
 * price each price column reads. An empty column key means that the form lacks that column, and
 * many methods test for it. ColumnKeys maps printed column positions to keys, so header and body
 * cells are placed through the same list.
 */
#include "reports/pricelists/CtBaseFrmVypusk.h"

#include "core/CcExc.h"
#include "platform/ui/MessageService.h"
#include "reportengine/CtFrmParameters.h"
#include "reports/pricelists/PriceListParams.h"

using namespace LocalSmetaCalculation;

namespace {

// Default point sizes by heading kind, indexed by kind - 1 like ElementKeys and ElementCaptions.
const int kElementFontSizes[CtBaseFrmVypusk::ElementKinds] = {12, 11, 10, 9, 9, 9, 9, 9, 9, 9, 9};

} // namespace

// CcSbornik cannot be copied, so the form refers to the caller's tree, which must outlive it; the
// region list is held by pointer in the same way. ResKind is read once here, so a letter set on
// the tree later has no effect on this form.
CtBaseFrmVypusk::CtBaseFrmVypusk(ui::Feedback& feedback, const Str::CStr& outFile, const CcSbornik& sbornik,
                                 const RayonsFromFile* rayons)
    : CtBaseFormWord(feedback, outFile), Sbornik(sbornik), ResKind(sbornik.GetLetter()), RayonList(rayons)
{
}

void CtBaseFrmVypusk::SetParamKeys()
{
    CtBaseFormWord::SetParamKeys();
    for (int i = 0; i < ElementKinds; ++i) {
        const auto kind = static_cast<unsigned char>(i + 1);
        // The number is padded to two digits: kind 1 gives "01_Razdel" and kind 10 gives
        // "10_Sborniks". RegisterElementFonts and MakeHeadingPage look fonts up by these keys, so
        // they must be filled first.
        ElementKeys[i] =
            QStringLiteral("%1_").arg(i + 1, 2, 10, QLatin1Char('0')) + LocalSmetaCalculation::SbornikKindKeyName(kind);
        ElementCaptions[i] = LocalSmetaCalculation::SbornikKindCaption(kind);
    }
    CentrNaimRazdel = "CentrNaimRazdel";
    DashKey = "SbrnShowDeficeInsteadtZero";
}

void CtBaseFrmVypusk::RegisterElementFonts()
{
    for (int i = 0; i < ElementKinds; ++i)
        Params.FontSizes().Set(ElementKeys[i],
                               CtFrmParamFont_Size(ElementKeys[i], ElementCaptions[i],
                                                   FontCut(false, false, false, kElementFontSizes[i]), i + 1));
}

// Returns false when the parameters are not accepted or the measuring step fails; otherwise the
// result is that of the output step. The parameter stage comes before the progress display, so its
// early return has nothing to hide.
bool CtBaseFrmVypusk::Run()
{
    InitFormInfo();
    if (!PrepareParams())
        return false;
    PrepareEstimate();
    ShowProgress();
    ApplyPageParams(MainPage, 1.0L);
    PrepareLinePages(MainPage);
    // Measuring may widen columns, so it has to finish before the header and rows are printed with
    // those widths.
    if (!RunStep([this] { PrepareCollection(Sbornik); })) {
        HideProgress();
        return false;
    }
    // Page parameters are applied again because the measuring step may have changed the column
    // widths since the first call.
    ApplyPageParams(MainPage, 1.0L);
    return RunOutput(RtfWriter, OutFileName, MainPage, [this] {
        PrintTableHeader();
        PrintCollection(Sbornik);
    });
}

void CtBaseFrmVypusk::ApplyPageFormatSuffix()
{
    // Read before the base call, which may fill PageSizeCode. Only a call that finds it empty goes
    // on to extend the keys; a repeated call would otherwise append the format twice and the keys
    // would no longer match the registered parameters.
    const bool first = PageSizeCode.isEmpty();
    CtBaseFormWord::ApplyPageFormatSuffix();
    if (!first)
        return;
    const Str::CStr format = PageSizeCode + OrientCode;
    for (Str::CStr* key :
         {&ColKeyPosNumber, &ColKeyKod, &ColKeyNaim, &ColKeyEI, &ColKeyMassa, &ColKeyRayon, &ColKeyPriceA,
          &ColKeyPriceB, &KeyEIShow, &KeyPosNumberShow, &KeyReleaseShow, &KeyEstimateShow, &KeyMassaShow})
        if (!key->isEmpty())
            *key += format;
    AppendPageFormat(format);
}

void CtBaseFrmVypusk::SetProgressStep()
{
    // One step per element, headings included, which matches the single StepProgress call per
    // element in WriteRegionsBody.
    ProgressMax = int(Sbornik.GetElements().Count());
}

void CtBaseFrmVypusk::RemoveUnusedParams()
{
    CtBaseFormWord::RemoveUnusedParams();
    RemoveEstimateParams(Params.Params(), {.telFax = KeepTelFax});
}

void CtBaseFrmVypusk::RemoveDateParams()
{
    // The namespace is needed: the bare name would find this method and not the free function.
    pricelists::RemoveDateParams(Params.Params());
}

void CtBaseFrmVypusk::InitPriceList(const Str::CStr& title, const Str::CStr& section, bool progress)
{
    // The base setup runs first so that the values assigned below stand. Section must be set
    // before FinishParams, which passes it on.
    CtBaseFormWord::InitFormInfo();
    Title = title;
    Section = section;
    bShowProgress = progress;
    bAskParams = true;
    MinColumnWidth = 1000;
}

// Fills the column keys and captions that depend on the category. A letter other than materials,
// machines or labour gets no lead columns here, only the position-number switch. The price column
// keys are not set here.
void CtBaseFrmVypusk::SetResourceKeys(bool unit)
{
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines, trud = ResKind == kLetterLabour;
    if (mat || mash || trud) {
        pricelists::SetLeadColumns(ColKeyPosNumber, CapPosNumber, ColKeyKod, CapKod, ColKeyNaim, CapNaim,
                                   mat ? " 3.  Строительные материалы, изделия и конструкции"
                                   : mash ? " 3.  Наименование машин"
                                          : " 3.  Наименование");
        if (unit) {
            ColKeyEI = "04_EI";
            CapEI = " 4.  Единица измерения";
        }
    }
    KeyPosNumberShow = "01_PosNumberPor_Show";
    CapPosNumberShow = "Номер по порядку";
    // Only materials get the mass column and the release, estimate and mass switches; for the
    // other categories this method leaves those keys untouched.
    if (mat) {
        ColKeyMassa = "05_Massa";
        CapMassa = " 5.  Масса брутто, кг";
        KeyReleaseShow = "07_PrcOtpusknaya";
        CapReleaseShow = "Отпускная цена";
        KeyEstimateShow = "08_PrcSmetnaya";
        CapEstimateShow = "Сметная цена";
        KeyMassaShow = "05_Massa_Show";
        CapMassaShow = "Масса";
    }
}

// Registers the switches and widths under the keys chosen earlier, so SetResourceKeys has to run
// before it. Position number and unit start switched on for materials only.
void CtBaseFrmVypusk::RegisterResourceParams(const QString& format, long double posNumber, long double kod,
                                             long double ei, long double massa)
{
    const bool mat = ResKind == kLetterMaterials;
    const auto show = [&](const Str::CStr& key, const Str::CStr& caption, bool on) {
        Params.SetShow(key, caption, on, format);
    };
    show(KeyPosNumberShow, CapPosNumberShow, mat);
    show(KeyEIShow, CapEIShow, mat);
    show(KeyReleaseShow, CapReleaseShow, true);
    show(KeyEstimateShow, CapEstimateShow, true);
    show(KeyMassaShow, CapMassaShow, true);
    Params.SetWidth(ColKeyPosNumber, CapPosNumber, posNumber, format);
    Params.SetWidth(ColKeyKod, CapKod, kod, format);
    // A width of 0 marks the name column as one to be fitted; BeginColumnHeader tests for exactly
    // this value.
    Params.SetWidth(ColKeyNaim, CapNaim, 0.0L, format, 1);
    Params.SetWidth(ColKeyEI, CapEI, ei, format);
    Params.SetWidth(ColKeyMassa, CapMassa, massa, format);
}

void CtBaseFrmVypusk::FinishParams(bool dash)
{
    RegisterElementFonts();
    Params.Params().Set(CentrNaimRazdel, CtFrmParam(CentrNaimRazdel, false));
    // The dash switch exists only in forms that ask for it, which is why DashOn checks for the key
    // before reading it.
    if (dash)
        Params.Params().Set(DashKey, CtFrmParam(DashKey, false));
    SetParamsSection(Section);
}

// A switch that has no key or was never registered counts as off, so callers can ask about columns
// their form lacks. The tests run left to right and Get is reached only for a registered key.
bool CtBaseFrmVypusk::IsShown(const Str::CStr& key) const
{
    return !key.isEmpty() && Params.Shows().Contains(key) && Params.Shows().Get(key).IsShown();
}

bool CtBaseFrmVypusk::DashOn() const
{
    return Params.Params().Contains(DashKey) && Params.Params().Get(DashKey).AsBool();
}

// Gives the key under which a region's prices hold the value for a column, or 0 for a column that
// is not a price. For materials column A reads price 2 and B price 1; for machines A reads 1 and B
// reads 2; for other letters both read 1.
int CtBaseFrmVypusk::PriceKeyOf(const Str::CStr& column) const
{
    if (column.isEmpty())
        return 0;
    if (column == ColKeyPriceA)
        return ResKind == kLetterMaterials ? 2 : 1;
    if (column == ColKeyPriceB)
        return ResKind == kLetterMachines ? 2 : 1;
    return 0;
}

Str::CStr CtBaseFrmVypusk::RayonTitle(const Str::CStr& code) const
{
    // Qualified so that the free function is called and not this method again.
    return pricelists::RayonTitle(RayonList, code);
}

Str::CStr CtBaseFrmVypusk::ResourceCode(const CcSbornikResource& res) const
{
    return bUseGESNKodes ? GetGESNKod(res.GetKod()) : res.GetKod();
}

void CtBaseFrmVypusk::WidenColumn(const Str::CStr& key, const CtCell& cell, const Str::CStr& text)
{
    if (key.isEmpty())
        return;
    // A reference, so a widened column is the starting width for the next text measured and ends
    // up wide enough for the longest one. The key must be registered, since it is looked up
    // without a Contains test.
    CtFrmParamRow_Width& width = Params.Widths().Get(key);
    long double needed = 0;
    if (MeasureTextWidth(width.GetWidth(), cell, text, &needed))
        width.SetWidth(needed - 0.2L);
}

Str::CStr CtBaseFrmVypusk::FitPriceText(long double value) const
{
    return Str::FloatToStr(value, 20, Str::EmptyZero | Str::GroupDigits);
}

// Widens the code and price columns to fit the data before anything is printed. Headings and norms
// are skipped, since only resources fill these columns.
void CtBaseFrmVypusk::PrepareCollection(const CcSbornik& sbornik)
{
    if (ColKeyKod.isEmpty())
        return;
    // A scratch page used only for measuring: it takes the format of MainPage, and its bold cell
    // makes the measured text bold.
    CtPage page;
    page.CopyFormat(MainPage);
    CtCell& cell = page.Cell(0, 0);
    cell.Font().SetBold(true);
    const CcSbornikElements& elements = sbornik.GetElements();
    for (unsigned i = 0; i < elements.Count(); ++i) {
        const auto* res = dynamic_cast<const CcSbornikResource*>(elements.At(i));
        if (!res)
            continue;
        WidenColumn(ColKeyKod, cell, res->GetKod());
        for (const auto& [index, rayon] : res->GetRayons().items())
            for (const Str::CStr* key : {&ColKeyPriceA, &ColKeyPriceB})
                if (!key->isEmpty())
                    WidenColumn(*key, cell, FitPriceText(rayon.GetPrices().GetValue(PriceKeyOf(*key))));
    }
}

// Rebuilds ColumnKeys from position 0 without gaps and returns the next free position, where
// further columns can be added. For materials with every switch on, number, code, name, unit and
// mass take 0 to 4 and the result is 5. Code and name have no switch.
int CtBaseFrmVypusk::ListResourceColumns()
{
    ColumnKeys.Clear();
    int n = 0;
    if (IsShown(KeyPosNumberShow))
        ColumnKeys.SetValue(n++, ColKeyPosNumber);
    ColumnKeys.SetValue(n++, ColKeyKod);
    ColumnKeys.SetValue(n++, ColKeyNaim);
    if (IsShown(KeyEIShow))
        ColumnKeys.SetValue(n++, ColKeyEI);
    if (ResKind == kLetterMaterials && IsShown(KeyMassaShow))
        ColumnKeys.SetValue(n++, ColKeyMassa);
    return n;
}

bool CtBaseFrmVypusk::IsResourceColumn(const Str::CStr& key) const
{
    return key == ColKeyPosNumber || key == ColKeyKod || key == ColKeyNaim || key == ColKeyEI || key == ColKeyMassa;
}

// Gives the printed header text, which differs from the numbered captions used for the parameters.
// A key that is not a resource column, such as a price, gives an empty string.
Str::CStr CtBaseFrmVypusk::ResourceColumnTitle(const Str::CStr& key) const
{
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines, trud = ResKind == kLetterLabour;
    if (key == ColKeyPosNumber)
        return "№ п/п";
    if (key == ColKeyKod)
        return trud ? "Код ресурса" : mat || mash ? "Код ОКП, код отраслевой" : "";
    if (key == ColKeyNaim)
        return mat    ? "Строительные материалы, изделия и конструкции"
               : mash ? "Наименование машин"
               : trud ? "Наименование"
                      : "";
    if (key == ColKeyEI)
        return "Единица измерения";
    if (key == ColKeyMassa)
        return "Масса брутто, кг";
    return {};
}

void CtBaseFrmVypusk::BeginColumnHeader(CtPage& header)
{
    header.CopyFormat(MainPage);
    // Cell fonts take half-points, as RTF does, so a 10-point setting is passed as 20.
    header.DefaultFont().SetSize(Params.Params().Get(FontSizeHeader).AsInt() * 2);
    SetHeaderLineBorders(header.DefaultBorders());
    header.DefaultAlignment().SetVertical(1);
    header.DefaultAlignment().SetHorizontal(1);
    for (const auto& [i, key] : ColumnKeys.items())
        header.SetColumnWidth(i, TwipsFromCm(Params.Widths().Get(key).GetWidth()));
    // Done after the loop so that the widths of the other columns are already in the header when
    // the name column is fitted. EndColumnHeader later copies the result to MainPage.
    if (Params.Widths().Get(ColKeyNaim).GetWidth() == 0)
        FitColumnWidth(ColKeyNaim, ColumnKeys, header);
}

bool CtBaseFrmVypusk::HeaderRowsRepeat() const
{
    return Params.Params().Get(ShowOnPagesHeader).AsBool() || Params.Params().Get(ShowOnPagesHeaderNum).AsBool();
}

// Writes one or two header rows and returns the index of the last one, 0 or 1. With joined set,
// the two price columns share one cell in the first row; with mergeDown, the columns that merged
// accepts span both rows. BeginColumnHeader must have set the column widths already.
int CtBaseFrmVypusk::WriteHeaderRows(CtPage& header, const std::function<Str::CStr(const Str::CStr&)>& text,
                                     const std::function<bool(const Str::CStr&)>& merged, bool joined,
                                     const Str::CStr& joinedCaption, bool mergeDown, bool secondRow)
{
    const bool repeat = HeaderRowsRepeat();
    header.Row(0).SetHeaderRow(repeat);
    // Cells of the first row are counted apart from the columns, because a joined pair uses one
    // cell for two columns. With prices in columns 3 and 4, the first row has four cells and the
    // second has five.
    int c = 0;
    for (const auto& [i, key] : ColumnKeys.items()) {
        if (joined && key == ColKeyPriceB)
            continue;
        CtCell& cell = header.Cell(0, c++);
        cell.Font().SetBold(true);
        if (joined && key == ColKeyPriceA) {
            // Adds the width of the column right after A, so B must directly follow A in
            // ColumnKeys.
            cell.SetWidth(header.GetColumnWidth(i) + header.GetColumnWidth(i + 1));
            cell.Text() = joinedCaption;
        } else if (mergeDown && merged(key)) {
            // The text goes into the upper part of the vertical merge; the second row continues it
            // below with an empty cell.
            SetVMergedCell(cell, text(key), true);
        } else {
            cell.Text() = text(key);
        }
    }
    if (!secondRow)
        return 0;
    header.Row(1).SetHeaderRow(repeat);
    for (const auto& [i, key] : ColumnKeys.items()) {
        CtCell& cell = header.Cell(1, i);
        cell.Font().SetBold(true);
        if (merged(key))
            SetVMergedCell(cell, {}, false);
        else if (key == ColKeyPriceA)
            cell.Text() = "Отпускная";
        else if (key == ColKeyPriceB)
            cell.Text() = "Сметная";
    }
    return 1;
}

void CtBaseFrmVypusk::EndColumnHeader(CtPage& header, int last)
{
    int counter = last;
    AddColumnNumbersRow(header, last, counter);
    OutputPage(header, 0);
    // Body rows take their widths from MainPage, so the final header widths are copied there to
    // keep the rows aligned with the header, including a fitted name column.
    for (const auto& [i, key] : ColumnKeys.items())
        MainPage.SetColumnWidth(i, header.GetColumnWidth(i));
}

// Returns null when the column is not part of the current print, so the caller must test the
// result before writing to it.
CtCell* CtBaseFrmVypusk::ColumnCell(CtPage& page, int row, const Str::CStr& key)
{
    int at = -1;
    if (key.isEmpty() || !ColumnKeys.FindValue(key, &at))
        return nullptr;
    return &page.Cell(row, at);
}

// Offers all five resource fields to put, whether or not their columns are printed. The key may be
// empty or missing from ColumnKeys, and put has to cope with that, for example through ColumnCell.
void CtBaseFrmVypusk::PutResourceCells(const CcSbornikResource& res,
                                       const std::function<void(const Str::CStr&, const Str::CStr&)>& put) const
{
    put(ColKeyPosNumber, res.GetNomerPP());
    put(ColKeyKod, ResourceCode(res));
    put(ColKeyNaim, res.GetNaim());
    put(ColKeyEI, res.GetEdIzm());
    put(ColKeyMassa, res.GetMassa());
}

CtCell& CtBaseFrmVypusk::FillHeadingCell(CtPage& page, const FontCut& font, const Str::CStr& text, std::uint32_t level)
{
    CtCell& cell = page.Cell(0, 0);
    // The heading is a single cell across the whole text width, independent of the table columns.
    cell.SetWidth(std::int32_t(page.GetTextWidth()));
    cell.Font().SetSize(font.GetSize() * 2);
    cell.Font().SetBold(font.IsBold());
    cell.Font().SetItalic(font.IsItalic());
    cell.Font().SetUnderline(font.IsUpper());
    cell.Alignment().SetHorizontal(Params.Params().Get(CentrNaimRazdel).AsBool() ? 1 : 0);
    cell.Text() = text;
    // The same text and font also go into the cell's table-of-contents item, so the font must be
    // fully set before it is copied here.
    CtItemTableOfContents& toc = cell.TocItem();
    toc.Font() = cell.Font();
    toc.Text() = text;
    toc.Level() = level;
    return cell;
}

void CtBaseFrmVypusk::MakeHeadingPage(unsigned char kind, const Str::CStr& text, CtPage& page)
{
    // The kind must be 1 to 11, since it indexes ElementKeys directly; callers check it with
    // IsHeadingKind. The kind also serves as the contents level, not the Level stored in the
    // element.
    const FontCut font = Params.FontSizes().Get(ElementKeys[kind - 1]).GetFont();
    page.CopyFormat(MainPage);
    page.Row(0).SetKeepWithNext(false);
    FillHeadingCell(page, font, text, kind);
}

void CtBaseFrmVypusk::WriteHeadingGuarded(const std::function<void()>& write)
{
    try {
        write();
    } catch (const CcExc_OutFormAbortedByCancel&) {
        throw;
    } catch (const std::exception&) {
        ui::messageBox(QStringLiteral("Ошибка вывода разделов"), Title, ui::MsgButtons::Ok, ui::MsgIcon::Error);
    }
}

void CtBaseFrmVypusk::WriteLastHeadingOfKind(const CcSbornikElements& elements, unsigned n)
{
    const CcSbornikElement* e = elements.At(n);
    // In a run of neighbouring headings of one kind only the last is printed. For the kinds 1, 3,
    // 3, 12 the output has the heading of kind 1 and the second of kind 3. The bounds test comes
    // first because At throws past the end.
    if (n + 1 < elements.Count() && elements.At(n + 1)->GetKind() == e->GetKind())
        return;
    WriteHeadingGuarded([&] {
        CtPage heading;
        MakeHeadingPage(e->GetKind(), e->GetNaim(), heading);
        OutputPage(heading, 0);
        DropHeldPages();
    });
}

// Walks the elements in tree order, handling headings here and handing each resource to the
// callback. Other kinds print nothing but still advance the progress.
void CtBaseFrmVypusk::WriteRegionsBody(const CcSbornik& sbornik,
                                       const std::function<void(const CcSbornikResource&)>& resource)
{
    const CcSbornikElements& elements = sbornik.GetElements();
    for (unsigned n = 0; n < elements.Count(); ++n) {
        const CcSbornikElement* e = elements.At(n);
        StepProgress(false);
        if (IsHeadingKind(e->GetKind()))
            WriteLastHeadingOfKind(elements, n);
        else if (const auto* res = dynamic_cast<const CcSbornikResource*>(e))
            resource(*res);
    }
}
