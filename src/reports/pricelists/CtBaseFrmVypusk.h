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

#include "reportengine/CtBaseFormWord.h"
#include "reports/collections/TListRangeOglav.h"
#include "reports/pricelists/CcSbornik.h"

class CtBaseFrmVypusk : public CtBaseFormWord {
public:
    using CcSbornik = LocalSmetaCalculation::CcSbornik;

    CtBaseFrmVypusk(ui::Feedback& feedback, const Str::CStr& outFile, const CcSbornik& sbornik);

    bool Run() override;
    // The keys of CtBaseFormWord, then the element keys and captions.
    void SetParamKeys() override;
    void PrintBody(const CcSmeta&) override {}
    void PrintEnding(const CcKonzovka*, int, bool) override {}

    // One font a kind, the element key and caption, the kind's level as value:
    // 12 pt for "01_Razdel", 11 for "02_SubRazdel", 10 for "03_Group", else 9.
    virtual void RegisterElementFonts();
    // The form's body from the tree (named WriteCollectionBody or WriteSbornikBody by the forms).
    virtual void PrintCollection(const CcSbornik& sbornik) = 0;
    // The form's columns and pages from the tree (FitColumnWidths), before the document is opened.
    virtual void PrepareCollection(const CcSbornik& sbornik) = 0;

    static constexpr int ElementKinds = 11;
    Str::CStr ElementKeys[ElementKinds];
    Str::CStr ElementCaptions[ElementKinds];
    const CcSbornik& Sbornik;
    // The category letter of the collection's resources (С, Х, З as 1251 bytes).
    unsigned char ResKind;
    nsPrintSbor::TListRangeOglav Ranges;
};
