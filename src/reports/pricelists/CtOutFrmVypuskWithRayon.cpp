/*
 * Prints a price list in which a resource takes one table row per region, with its own columns
 * merged down over those rows. SetParamKeys chooses the column keys and captions by ResKind,
 * RegisterParams stores widths under them, and PrintTableHeader puts the columns to be shown into
 * ColumnKeys. PrintCollection then looks its cells up by the same key fields, so a column the
 * header step left out is skipped in the body. The keys must therefore be set first, and the
 * header step must run before the body.
 */
#include "reports/pricelists/CtOutFrmVypuskWithRayon.h"

#include "reportengine/CtFrmParameters.h"
#include "reports/pricelists/PriceListParams.h"

using namespace LocalSmetaCalculation;

CtOutFrmVypuskWithRayon::CtOutFrmVypuskWithRayon(ui::Feedback& feedback, const Str::CStr& outFile,
                                                 const CcSbornik& sbornik, const RayonsFromFile* rayons)
    : CtBaseFrmVypusk(feedback, outFile, sbornik, rayons)
{
}

Str::CStr CtOutFrmVypuskWithRayon::PriceText(long double value, bool dash)
{
    Str::CStr text = Str::FloatToStr(value, 2, Str::EmptyZero | Str::GroupDigits);
    // The test is on the formatted text, because EmptyZero has already turned 0 into an empty
    // string: 0 gives "-" with dash and "" without it, while 1234.5 gives "1 234.50" either way.
    if (dash && text.isEmpty())
        return "-";
    return text;
}

bool CtOutFrmVypuskWithRayon::IsBoldRayon(const Str::CStr& text)
{
    // The letter is a prefix test and the numeral a whole match, so "Ф2" and "III" are bold but
    // "II" and "IIIа" are not.
    return !text.isEmpty() && (text.startsWith(u'Ф') || text == QStringLiteral("III"));
}

void CtOutFrmVypuskWithRayon::InitFormInfo()
{
    InitPriceList(pricelists::LetterTitle(ResKind), "CtOutFrmVypuskWithRayon", true);
}

void CtOutFrmVypuskWithRayon::SetParamKeys()
{
    // The base goes first so that the captions and keys assigned below replace whatever it has
    // set.
    CtBaseFrmVypusk::SetParamKeys();
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines, trud = ResKind == kLetterLabour;
    SetResourceKeys(!trud);
    if (mat) {
        ColKeyRayon = "06_Rayon";
        CapRayon = " 6.  Район";
        ColKeyPriceA = "07_PrcOtpusknaya";
        CapPriceA = " 7.  Отпускная цена";
        ColKeyPriceB = "08_PrcSmetnaya";
        CapPriceB = " 8.  Сметная цена";
    } else if (mash) {
        ColKeyRayon = "05_Rayon";
        CapRayon = " 5.  Район";
        ColKeyPriceA = "06_PrcOtpusknaya";
        CapPriceA = " 6.  Сметная стоимость маш.-ч";
        ColKeyPriceB = "07_PrcSmetnaya";
        CapPriceB = " 7.  В т.ч. оплата труда машинистов";
    } else if (trud) {
        // The labour captions are numbered 2, 4 and 5 while the keys carry 05 and 06; columns are
        // found by key, so the two need not agree. This branch assigns no ColKeyPriceA, as labour
        // has a single price.
        CapKod = " 2.  Код";
        ColKeyRayon = "05_Rayon";
        CapRayon = " 4.  Район";
        ColKeyPriceB = "06_PrcZP";
        CapPriceB = " 5.  Стоимость";
    }
    // A letter that is none of the three also passes this test: it gets the unit switch, though no
    // region or price key was assigned above.
    if (!trud) {
        KeyEIShow = "04_EI_Show";
        CapEIShow = "Единица измерения";
    }
}

void CtOutFrmVypuskWithRayon::RegisterParams()
{
    CtBaseFrmVypusk::RegisterParams();
    for (const char* f : kPageFormats) {
        const QString format = QString::fromLatin1(f);
        RegisterResourceParams(format, 1.2L, 2.1L, 1.8L, 1.5L);
        Params.SetWidth(ColKeyRayon, CapRayon, 1.5L, format);
        Params.SetWidth(ColKeyPriceA, CapPriceA, 2.0L, format);
        Params.SetWidth(ColKeyPriceB, CapPriceB, 2.0L, format);
    }
    FinishParams(true);
}

void CtOutFrmVypuskWithRayon::PrintTableHeader()
{
    const bool mat = ResKind == kLetterMaterials, mash = ResKind == kLetterMachines, trud = ResKind == kLetterLabour;
    const bool release = mat && IsShown(KeyReleaseShow), estimate = mat && IsShown(KeyEstimateShow);
    ColumnKeys.Clear();
    // Without a code key the list stays cleared, and PrintCollection takes the zero count as a
    // sign to print no resource rows.
    if (ColKeyKod.isEmpty())
        return;
    int n = ListResourceColumns();
    ColumnKeys.SetValue(n++, ColKeyRayon);
    // The two switches matter for materials alone. Machines get both price columns and labour gets
    // the second one, whatever the switches say.
    if (release || mash)
        ColumnKeys.SetValue(n++, ColKeyPriceA);
    if (estimate || mash || trud)
        ColumnKeys.SetValue(n++, ColKeyPriceB);

    CtPage header;
    BeginColumnHeader(header);
    const auto merged = [&](const Str::CStr& key) { return IsResourceColumn(key) || key == ColKeyRayon; };
    // The shared resource titles are tried first; an empty answer means the key is a region or
    // price column, titled here by the kind of resource.
    const auto text = [&](const Str::CStr& key) -> Str::CStr {
        const Str::CStr title = ResourceColumnTitle(key);
        if (!title.isEmpty())
            return title;
        if (key == ColKeyRayon)
            return "Код района";
        if (key == ColKeyPriceA)
            return mat ? "Отпускная цена (руб.)" : "Сметная стоимость маш.-ч";
        if (key == ColKeyPriceB)
            return mat    ? "Сметная цена (руб.)"
                   : mash ? "в т.ч. оплата труда машинистов"
                          : "Стоимость чел.-час в рублях";
        return {};
    };
    // The common "Цена (руб.)" heading is wanted just when both material prices are shown.
    // Machines have two price columns as well, but theirs stand side by side with no joint title.
    const bool joined = release && estimate;
    EndColumnHeader(header, WriteHeaderRows(header, text, merged, joined, "Цена (руб.)", true, joined));
}

void CtOutFrmVypuskWithRayon::PrintCollection(const CcSbornik& sbornik)
{
    const bool withDash = DashOn();
    WriteRegionsBody(sbornik, [&](const CcSbornikResource& resource) {
        if (ColumnKeys.Count() == 0)
            return;
        const CcSbornikResource* res = &resource;
        CtPage page;
        page.CopyFormat(MainPage);
        const int fill = res->IsMarked() ? 16 : 0;
        int row = 0;
        for (const auto& [index, rayon] : res->GetRayons().items()) {
            // Row 0 starts the vertical merge and later rows continue it. The row number is
            // counted here rather than taken from index, so the rows have no gaps even if the
            // indexes do.
            const bool first = row == 0;
            const Str::CStr title = RayonTitle(rayon.GetKod());
            const bool bold = IsBoldRayon(title);
            // The resource's own columns merged down its region rows: the
            // number right, the name left, the others centred.
            const auto mergedCell = [&](const Str::CStr& key, const Str::CStr& text) {
                // A null cell means the column is not on the page, so callers may offer any key
                // without checking the switches themselves.
                if (CtCell* cell = ColumnCell(page, row, key)) {
                    SetVMergedCell(*cell, text, first);
                    SetGridSideBorders(cell->Borders());
                    cell->Alignment().SetHorizontal(key == ColKeyPosNumber ? 2 : key == ColKeyNaim ? 0 : 1);
                    cell->Alignment().SetVertical(0);
                    cell->Shading().SetColor(fill);
                }
            };
            // h: 1 centred, 2 right.
            const auto ownCell = [&](const Str::CStr& key, const Str::CStr& text, unsigned char h) {
                if (CtCell* cell = ColumnCell(page, row, key)) {
                    cell->Text() = text;
                    SetGridSideBorders(cell->Borders());
                    cell->Alignment().SetHorizontal(h);
                    cell->Font().SetBold(bold);
                    cell->Shading().SetColor(fill);
                }
            };
            PutResourceCells(*res, mergedCell);
            ownCell(ColKeyRayon, title, 1);
            // An empty key is skipped before the price lookup, which is how a kind with one price
            // passes through this loop.
            for (const Str::CStr* key : {&ColKeyPriceA, &ColKeyPriceB})
                if (!key->isEmpty())
                    ownCell(*key, PriceText(rayon.GetPrices().GetValue(PriceKeyOf(*key)), withDash), 2);
            ++row;
        }
        // The page goes out once, after all region rows are filled, so the merged cells of a
        // resource stay together in one output.
        OutputPage(page, 0);
    });
}
