#pragma once
// CtOutFrmSborWithRazdWithoutB8: the form "SbornikWRazdWithoutB8", a
// collection of unit rates printed straight from its print model with its
// contents lines, tables, measures, one row per norm and region (zone) and
// the norm's resource lines. Kind 0 (ordinary) and 1 (equipment mounting,
// with a mass column) have three header rows, kind 2 (commissioning) one.
// Settings section "CtOutFrmSborWithRazd_2".
//
// The resource lines are printed in the byte order of their codes and the
// norm's mass comes from its first "С999" line; both are worked on copies,
// so the model prints the same a second time.

#include "reports/collections/CtOutFrmSborModelBase.h"
#include "reports/collections/WithoutB8Layout.h"

#include <functional>
#include <span>
#include <vector>

class CtOutFrmSborWithRazdWithoutB8 : public CtOutFrmSborModelBase {
public:
    // A column: its index into ColKeys, key, width caption, default width in cm.
    struct TColumn {
        int index;
        const char* key;
        const char* caption;
        long double cm;
    };
    // The columns of kinds 0 and 1 in the order they are registered (the
    // mass only for 1); the first eight, code to unaccounted materials, are
    // the mounting variant's too.
    static std::span<const TColumn> Columns();

    CtOutFrmSborWithRazdWithoutB8(ui::Feedback& feedback, const Str::CStr& outFile,
                                  const PrintSbor::CBaseSbornik& model);

    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void ApplyPageFormatSuffix() override;
    void WriteTableHead() override;
    void WriteTable(const PrintSbor::CTable& table) override;
    virtual void WriteTableBody(const PrintSbor::CTable& table);
    // A general-part line of the body: its own line unless SbrnShowObshChast
    // joins it into the names.
    virtual void WriteGeneralPart(const PrintSbor::CBaseTableElement& line);
    // The printed name of a norm while the general parts are lines of their own.
    virtual Str::CStr NormName(const PrintSbor::CBaseTableElement& norm) const { return norm.GetName(); }
    // The zone rows of a norm (printed name given), then its resource lines.
    // A norm without prices prints one row with its code and name.
    virtual void WriteNorma(const PrintSbor::CNorma& norm, const Str::CStr& name);
    void WriteResources(const PrintSbor::CNorma& norm);
    bool HasResourceLines(const PrintSbor::CNorma& norm) const;

    // More than one region: the zones column is printed.
    const bool Zones;
    Str::CStr ZonesKey, ZonesCaption, ZtrShowKey, ZtrShowCaption;

protected:
    // One region row of a norm, as WriteNormRows hands it to the form.
    struct TNormRow {
        CtPage& page;
        int row;
        int baseSize; // the page's font size
        bool bold;    // the zone is printed bold
        bool first;   // the norm's first row
        bool noPrices;
        const PrintSbor::CPrice& prices;
        const nsPrintSbor::SborFormTexts::TFlags& flags;
    };
    // The rows of a norm, one a region (zone), a norm without prices one row:
    // code, name, zone and measure cells, then `values` writes the form's
    // value cells; borders (the grid, a top one on the first row, a bottom one
    // on the last unless resource lines follow), the row output. Then the
    // resource lines.
    void WriteNormRows(const PrintSbor::CNorma& norm, const Str::CStr& name,
                       const std::function<void(const TNormRow&)>& values);
    // A price as the forms print it: two decimals, a comma, FormatPrice's flags.
    static Str::CStr PriceText(long double value, const nsPrintSbor::SborFormTexts::TFlags& flags);
    // The price of the type, 0 when the row lacks it.
    static long double PriceOf(const PrintSbor::CPrice& prices, PrintSbor::EPriceType type);

    // The column list (unsuffixed keys, in document order) made current, and
    // the header rows over it written as the head of every table.
    void WriteHead(const std::vector<Str::CStr>& plain,
                   const std::vector<std::vector<nsPrintSbor::WithoutB8Layout::THeadCell>>& rows);
    // The mass a norm prints: its own, or with "02_Mass_Show" in a mounting
    // collection the amount of its first "С999" line.
    Str::CStr NormMass(const PrintSbor::CNorma& norm) const;

    // The table's title line ("Таблица", its code and name) in the level font
    // of tables, with its contents entry; side borders, and a top one when asked.
    void WriteTableTitle(const PrintSbor::CTable& table, bool topBorder);

    int kind() const { return Model.GetTypeSbornik(); }
    bool shown(const Str::CStr& key) const;
    bool registeredOn(const char* key) const;
    // The suffixed key of the unsuffixed column key.
    Str::CStr keyOf(const Str::CStr& plain) const { return plain + m_suffix; }
    CtCell* cellOf(CtPage& page, int row, const Str::CStr& key);
    // The cell of ColKeys[index] (-1: the zones column); null when not printed.
    CtCell* cellAt(CtPage& page, int row, int index);
    // The norm row's code, name and zone cells of one region: the first region
    // opens the code and name cells merged down, the others continue them.
    // Answers whether the zone is printed bold (its text begins "Ф" or is "III").
    bool WriteNormLeadCells(CtPage& page, int row, const PrintSbor::CNorma& norm, const Str::CStr& name, int region,
                            bool first, bool noPrices);
    // A name's "<" and ">" as quotes, its tabs removed.
    static Str::CStr Quoted(Str::CStr text);
    static void SetBorders(CtCell& cell, const nsPrintSbor::SborFormTexts::TBorders& borders);

private:
    Str::CStr m_suffix;
    // The column-list positions of ColKeys and of the zones, -1 when not printed.
    int m_position[ColumnCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int m_zonesPosition = -1;
};
