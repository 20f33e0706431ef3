#pragma once
// CtOutFrmSborEnlarge: the form "SbornikEnlarge", "Сборник укрупненных
// расценок" printed from the enlarged-rate print model: a heading per
// contents node; per table its title, its measure line and its norms; per
// norm its title line, the column header, its resources in four groups
// (labour, the machinists' line, machines, materials) with price, cost and
// share, and its cost table. Everything printed is of region index 0.
// Settings section "CtOutFrmSborEnlarge"; portrait and 9 pt by default.
//
// 1. Shares are computed and the groups sorted on copies of the lines, so
//    the model prints the same a second time.
// 2. Sums are taken over the unrounded values; only the texts round.
// 3. A norm or line without region index 0 ends the run with the model's
//    "Out Of Range".

#include "reports/collections/CtOutFrmSborModelBase.h"
#include "reports/enlarged/PrintSborEnlarged.h"

class CtOutFrmSborEnlarge : public CtOutFrmSborModelBase {
public:
    CtOutFrmSborEnlarge(ui::Feedback& feedback, const Str::CStr& outFile, const PrintSbor::CSbornikE& model);

    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void ApplyPageFormatSuffix() override;
    // The whole collection (WriteCollection).
    void WriteContent() override;
    void WriteTableHead() override {}
    // Title line, measure line and norms of a table.
    void WriteTable(const PrintSbor::CTable& table) override;
    // "Измеритель: " and the measure in the second of two cells.
    void WriteIzmeritel(const Str::CStr& text) override;
    // The block of one norm, its name printed as given.
    virtual void WriteNorma(const PrintSbor::CNormaE& norm, const Str::CStr& name);

    // The measure as the line prints it after "Измеритель: ".
    Str::CStr IzmeritelValue(const Str::CStr& text) const;

    static constexpr int kColumns = 7;
    // The page-format suffix of the run, empty before it is applied.
    const Str::CStr& Suffix() const { return m_suffix; }

protected:
    void PrepareColumns();
    void WriteColumnHeader();
    void WriteResources(const PrintSbor::CNormaE& norm);
    void WriteCostTable(const PrintSbor::CNormaE& norm);
    // The width of column i in twips.
    std::int32_t ColumnWidth(int i) const;
    // The page's column widths, the name column fitted when its width is 0.
    void SetColumns(CtPage& page);

private:
    Str::CStr m_suffix;
};
