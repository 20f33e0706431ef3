#pragma once
// CtBaseResPotreb: what the two requirement lists of a resource calculation
// share: the columns code, name, unit and the estimate and release prices
// ("01_Kod" ... "05_PrOtpusknaya", one width each a page format), the
// switches, the run and the resource rows of a group.
//
// Run: without the estimate false; the dialog (refused: false), progress,
// the page, then in the document the form's table header (PrintTableHeader)
// and its body; the held pages are dropped at the end.
//
// Rows: the calculation's entries of the group in split-code order; the
// code as "UseGESNKodes" asks, the estimate price component 1 and the release
// price ReleaseComponent of the prices of level 1, two decimals, digit
// groups, a comma; an empty price is "-" with "SbrnShowDeficeInsteadtZero".

#include "reportengine/CtBaseFormWord.h"

#include <initializer_list>

namespace pricelists {

// A price of a requirement list: two decimals, digit groups, a comma; empty for 0.
Str::CStr RequirementPriceText(long double value);
// The code of a resource of a group of the price type, as "UseGESNKodes" asks.
Str::CStr RequirementCode(const Str::CStr& code, unsigned char priceType, bool gesn);
// The release price component of a resource: 6 for the default type of kind 4, else 2.
int ReleaseComponent(const LocalSmetaCalculation::CcResource& resource);
// The prices of level 1 of an entry of the calculation: where the
// requirement pass of a norm puts them (its price sets proper stay empty).
const LocalSmetaCalculation::CcPrices& RequirementPrices(const LocalSmetaCalculation::CcResource& resource);
// Whether the resource belongs to the group of the price type (equipment:
// the equipment group), as the requirement lists select their rows.
bool InRequirementGroup(const LocalSmetaCalculation::CcResCalc& calc, const LocalSmetaCalculation::CcResource& resource,
                        unsigned char priceType, bool equipment);

} // namespace pricelists

class CtBaseResPotreb : public CtBaseFormWord {
public:
    CtBaseResPotreb(ui::Feedback& feedback, const Str::CStr& outFile, CcResCalc* resCalc, CcSmeta* smeta);

    // "-" for an empty text with "SbrnShowDeficeInsteadtZero" on.
    Str::CStr DashIfEmpty(const Str::CStr& text) const;

    bool Run() override;
    void ResetState() override;
    // After the base, the five column keys and the captions of code, name and unit.
    void SetParamKeys() override;
    // After the base step, the page format appended once (AppendPageFormat).
    void ApplyPageFormatSuffix() override;
    void PrintEnding(const LocalSmetaCalculation::CcKonzovka*, int, bool) override {}
    // SetupBodyPage.
    void BuildRowTemplate(CtPage& page, int, int) override { SetupBodyPage(page, false); }
    // WriteResourceRows: one row an entry of the group.
    void PrintResourceGroup(const CcResCalc& resCalc, unsigned char priceType, CtPage& page, int& counter,
                            bool equipment) override;

    // The five column keys; a form appends to its own after this.
    virtual void AppendPageFormat(const Str::CStr& format);
    // The page, then the document: the table header, the body, the held pages dropped.
    bool WriteList();
    // SetupRowPage with the name column left-aligned.
    virtual void SetupBodyPage(CtPage& page, bool bold);

    // Row kind 100 at 0; for each listed column side grid borders, bold when
    // asked, prices right or centred by "CenterPriseColumns", others centred;
    // the name left with nameLeft, else as the page has it.
    void SetupRowPage(CtPage& page, bool bold, bool nameLeft);
    // The widths of one page format: code 2.0, name 0 (flag 1), unit 1.6, the prices 2.0.
    void RegisterColumnWidths(const QString& format);
    // The switches, each off, then the form's section on every parameter.
    void RegisterSwitches(std::initializer_list<const char*> keys);
    // The estimate parameters of the bases and the date parameters.
    void RemoveListParams(bool keepShowIfEmpty);
    // A switch registered and on.
    bool Flag(const char* key) const;
    // "NoShowPricesCols" registered and off.
    bool WithPrices() const;

    Str::CStr ColKeyKod, ColKeyNaim, ColKeyEI, ColKeyPrSmetnaya, ColKeyPrOtpusknaya;
    Str::CStr CapKod, CapNaim, CapEI, CapPrSmetnaya, CapPrOtpusknaya;
};
