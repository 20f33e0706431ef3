#pragma once
// CtOutFrmVypusk ("Forma1"): the price list of one collection of materials,
// machines or labour for one region. One table: the column header (two rows
// for materials), then per resource the contents headings queued above it
// and its row of number, code, name, unit, mass and prices.
//
// Columns by the category letter of the tree: С materials, Х machines, З
// labour; another letter has none. The width, visibility and level-font
// parameters are registered per page format (A4PT, A4LS, A3PT, A3LS).
// A heading kind without a font of its level (a tree whose headings carry
// no levels, or two kinds on one level) takes its element font (01_Razdel ...
// 11_SborniksGroup). A heading that cannot be written shows "Ошибка вывода
// разделов" and the body goes on.

#include "reports/pricelists/CtBaseFrmVypusk.h"

// The price text of a price list: digits grouped by three with a blank, a
// comma before the decimals; decimals < 0 as many as the value holds,
// trailing zeros cut. Zero gives an empty text (an empty cell).
Str::CStr FormatPriceText(long double value, int decimals);

class CtOutFrmVypusk : public CtBaseFrmVypusk {
public:
    // settingsFile: the main window's settings file ([PrintSbornik] ColorMarker).
    CtOutFrmVypusk(ui::Feedback& feedback, const Str::CStr& outFile, const CcSbornik& sbornik,
                   const Str::CStr& settingsFile);

    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void SetProgressStep() override {}
    // The level fonts of the tree's headings (RegisterLevelFonts elsewhere),
    // after the element fonts.
    void RegisterElementFonts() override;
    // The column header (WriteColumnHeader elsewhere).
    void PrintTableHeader() override;
    // Headings and resource rows (WriteCollectionBody).
    void PrintCollection(const CcSbornik& sbornik) override;
    // The widths fit the price text as printed, all its decimals.
    Str::CStr FitPriceText(long double value) const override;

    void SetupBodyPage(CtPage& page, bool bold);
    void WritePendingHeadings();
    void WriteHeading(const LocalSmetaCalculation::CcSbornikElement& heading);
    bool ReadColorMarker() const;

    bool ColorMarker = false;
    Str::CStr SettingsFile;
    LocalSmetaCalculation::LevelSet LevelSet;

private:
    LocalSmetaCalculation::PendingHeadings<const LocalSmetaCalculation::CcSbornikElement*> m_pending;
    bool m_levelsKnown = false;
};
