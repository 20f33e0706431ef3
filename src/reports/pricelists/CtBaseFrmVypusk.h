#pragma once
// CtBaseFrmVypusk: the base of the RTF price lists printed from a collection
// tree (one region, regions down, regions across). It names the eleven kinds
// of contents elements with one font each and fixes the run; a form prepares
// its columns from the tree (PrepareCollection) and prints its body
// (PrintCollection). The tree belongs to the caller and outlives the run.
//
// Run: InitFormInfo, PrepareParams (a refused dialog: false, no document),
// PrepareEstimate once more, progress, the main page's format and the line
// pages, PrepareCollection, then inside RunOutput the table header and the
// collection. A parameter error shows its box, a cancel or a failed write
// ends with false; no partial document is left.
//
// It also writes what the forms share: the resource columns (number, code,
// name, unit, mass) and their parameters, the price columns A and B, the
// column header's page, the heading rows. A form sets the keys for its letter;
// a key the letter does not use stays empty and is left out everywhere.

#include "reportengine/CtBaseFormWord.h"
#include "reportengine/RayonsFromFile.h"
#include "reports/collections/TListRangeOglav.h"
#include "reports/pricelists/CcSbornik.h"

#include <functional>

class CtBaseFrmVypusk : public CtBaseFormWord {
public:
    using CcSbornik = LocalSmetaCalculation::CcSbornik;
    using CcSbornikResource = LocalSmetaCalculation::CcSbornikResource;

    // rayons: the base's regions, borrowed; may be null.
    CtBaseFrmVypusk(ui::Feedback& feedback, const Str::CStr& outFile, const CcSbornik& sbornik,
                    const RayonsFromFile* rayons = nullptr);

    bool Run() override;
    // The keys of CtBaseFormWord, then the element keys and captions.
    void SetParamKeys() override;
    // After the base step, the page format appended to every key of the
    // columns and visibilities once, then AppendPageFormat.
    void ApplyPageFormatSuffix() override;
    // The date and price-level parameters: a price list prints no estimate.
    void RemoveDateParams() override;
    void PrintBody(const CcSmeta&) override {}
    void PrintEnding(const CcKonzovka*, int, bool) override {}

    // One font a kind, the element key and caption, the kind's level as value:
    // 12 pt for "01_Razdel", 11 for "02_SubRazdel", 10 for "03_Group", else 9.
    virtual void RegisterElementFonts();
    // The form's body from the tree (named WriteCollectionBody or WriteSbornikBody by the forms).
    virtual void PrintCollection(const CcSbornik& sbornik) = 0;
    // The form's columns and pages from the tree (FitColumnWidths), before
    // the document is opened: the code column widened to every code, the
    // price columns to every region's price as FitPriceText gives it.
    virtual void PrepareCollection(const CcSbornik& sbornik);
    // The price text a price column is widened to: all decimals, digit groups.
    virtual Str::CStr FitPriceText(long double value) const;
    // After the base step, the estimate parameters a price list does not use;
    // "KolontitulShowTelFax" too unless KeepTelFax.
    void RemoveUnusedParams() override;
    // One step an element of the tree.
    void SetProgressStep() override;
    void BuildRowTemplate(CtPage& page, int, int) override { page.CopyFormat(MainPage); }
    // The form's own page-dependent keys.
    virtual void AppendPageFormat(const Str::CStr&) {}
    // The heading page of the regions forms: one full-width cell in the
    // element font of the kind, the kind as its contents level.
    virtual void MakeHeadingPage(unsigned char kind, const Str::CStr& text, CtPage& page);

    // Init: title, settings section, progress; the dialog asked, columns of 1000 twips at least.
    void InitPriceList(const Str::CStr& title, const Str::CStr& section, bool progress);
    // The columns of a known letter: number, code "02_KodOKP", the name by
    // letter, the unit when unit; for materials the mass. The visibility of
    // the number, for materials those of release price, estimate price, mass.
    void SetResourceKeys(bool unit);
    // For one page format: the visibilities (number and unit shown for
    // materials; release, estimate, mass shown), the widths of number, code,
    // name (0, flag 1), unit and mass.
    void RegisterResourceParams(const QString& format, long double posNumber, long double kod, long double ei,
                                long double massa);
    // The level fonts, "CentrNaimRazdel", the dash switch when asked, the section.
    void FinishParams(bool dash);

    bool IsShown(const Str::CStr& key) const;
    // "SbrnShowDeficeInsteadtZero" registered and on.
    bool DashOn() const;
    // The price key of a price column: A release (2) for materials, else 1;
    // B the machinists' wage (2) for machines, else 1; 0 for none.
    int PriceKeyOf(const Str::CStr& column) const;
    // The region's second code from the region list, else the code itself.
    Str::CStr RayonTitle(const Str::CStr& code) const;
    // The code as "UseGESNKodes" asks.
    Str::CStr ResourceCode(const CcSbornikResource& res) const;

    // A width widened to the text measured in cell; nothing for an empty key.
    void WidenColumn(const Str::CStr& key, const CtCell& cell, const Str::CStr& text);

    // The column list from 0: number and unit when shown, code, name, mass
    // for materials when shown. Returns the next position.
    int ListResourceColumns();
    bool IsResourceColumn(const Str::CStr& key) const;
    // The header caption of a resource column; empty for another key.
    Str::CStr ResourceColumnTitle(const Str::CStr& key) const;
    // The header page: the header font, header borders, centred, the column
    // widths, the name column fitted to the page when its width is 0.
    void BeginColumnHeader(CtPage& header);
    bool HeaderRowsRepeat() const;
    // The first header row, a second one with secondRow. With joined, the
    // price columns share one first-row cell of joinedCaption; mergeDown:
    // the merged columns start a vertical merge. The second row continues
    // the merges and names the price columns "Отпускная" and "Сметная".
    // Returns the last row written.
    int WriteHeaderRows(CtPage& header, const std::function<Str::CStr(const Str::CStr&)>& text,
                        const std::function<bool(const Str::CStr&)>& merged, bool joined,
                        const Str::CStr& joinedCaption, bool mergeDown, bool secondRow);
    // The column numbers after row last, the page written, its widths kept for the body.
    void EndColumnHeader(CtPage& header, int last);

    // The cell of a column in a row; null for an empty key or one not listed.
    CtCell* ColumnCell(CtPage& page, int row, const Str::CStr& key);
    // Number, code, name, unit and mass of a resource, each through put.
    void PutResourceCells(const CcSbornikResource& res,
                          const std::function<void(const Str::CStr&, const Str::CStr&)>& put) const;
    // Row 0 of page as a heading: full width, the font, left or centred by
    // "CentrNaimRazdel", the text and its contents entry of level.
    CtCell& FillHeadingCell(CtPage& page, const FontCut& font, const Str::CStr& text, std::uint32_t level);
    // write; a failure other than a cancel shows "Ошибка вывода разделов" and the body goes on.
    void WriteHeadingGuarded(const std::function<void()>& write);
    // The heading at n by MakeHeadingPage, unless the next element is a
    // heading of its kind; the held pages are dropped after it.
    void WriteLastHeadingOfKind(const LocalSmetaCalculation::CcSbornikElements& elements, unsigned n);
    // The body of the regions forms: a progress step an element, the
    // headings by WriteLastHeadingOfKind, each resource by resource.
    void WriteRegionsBody(const CcSbornik& sbornik, const std::function<void(const CcSbornikResource&)>& resource);

    static constexpr int ElementKinds = 11;
    Str::CStr ElementKeys[ElementKinds];
    Str::CStr ElementCaptions[ElementKinds];
    const CcSbornik& Sbornik;
    // The category letter of the collection's resources (С, Х, З as 1251 bytes).
    unsigned char ResKind;
    nsPrintSbor::TListRangeOglav Ranges;
    const RayonsFromFile* RayonList = nullptr;
    bool KeepTelFax = true;

    Str::CStr CentrNaimRazdel, DashKey;
    Str::CStr ColKeyPosNumber, ColKeyKod, ColKeyNaim, ColKeyEI, ColKeyMassa, ColKeyRayon, ColKeyPriceA, ColKeyPriceB;
    Str::CStr CapPosNumber, CapKod, CapNaim, CapEI, CapMassa, CapRayon, CapPriceA, CapPriceB;
    Str::CStr KeyEIShow, CapEIShow, KeyPosNumberShow, CapPosNumberShow;
    Str::CStr KeyReleaseShow, CapReleaseShow, KeyEstimateShow, CapEstimateShow, KeyMassaShow, CapMassaShow;
};
