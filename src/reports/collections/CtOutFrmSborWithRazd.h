#pragma once
// CtOutFrmSborWithRazd: the forms "SbornikWRazd" and "SbornikWRazdMultiZon",
// a collection printed in sections from the lines TMakeSborRazd reads from
// the united T.txt and its contents: headings by contents level, table
// titles with the column head before them when due, one row per norm or
// resource line, blank lines and page breaks. With zones a norm's lines
// (one per zone, one code) print as one block: code, name and labour merged
// down, one zone and one set of prices per line. Settings section
// "CtOutFrmSborWithRazd"; the running head carries the collection's number
// and name from info.ini.

#include "reports/collections/CtOutFrmSbor.h"

#include <memory>

class CtOutFrmSborWithRazd : public CtOutFrmSborTree {
public:
    // rayons: the base's regions, not owned, may be null.
    CtOutFrmSborWithRazd(ui::Feedback& feedback, const Str::CStr& outFile, const nsPrintSbor::TRazdSbornik& sbornik,
                         bool zones, const RayonsFromFile* rayons);

    void InitFormInfo() override;
    void RegisterParams() override;
    void PrepareHeadPage(CtPage& page, bool bold) override;
    // The running head: "ОЕР-РФ-2001-" + number + " " + name + " Часть 1.".
    void PrintTableHeader() override;
    // The walk over the lines.
    void WriteContent() override;

    void WriteTableHead();
    void WriteHeading(nsPrintSbor::EType kind, nsPrintSbor::TValues fields);
    void WriteBlankLines(nsPrintSbor::EType kind, const nsPrintSbor::TValues& fields);
    void WriteNormLine(nsPrintSbor::EType kind, const nsPrintSbor::TValues& fields, bool endOfBlock,
                       bool nextIsResource, bool newNorm, bool keepZone);
    // Size (half-points), bold, italic and upper case of a contents level;
    // unchanged for a level without a font.
    void GetLevelFont(nsPrintSbor::EType kind, int& size, bool& bold, bool& italic, bool& upper) const;
    // A table's entry: every ". " as ten blanks.
    static Str::CStr MakeTocText(const Str::CStr& text);
    static Str::CStr RunningHeadText(const nsPrintSbor::TSbornikInfo& info);

    const bool Zones;
    bool HeadWritten = false;

protected:
    std::vector<TWidth> Widths() const override;
    bool MultiZone() const override { return Zones; }
    bool HeadRepeats() const override;
    std::vector<std::vector<nsPrintSbor::TTreeHeadCell>> HeadRows() const override;

private:
    // The flags a line reads, taken once a run.
    struct TLineFlags {
        bool NoC999 = false, MassShown = false, EIShown = false, EIFromLines = false, ObshChast = false;
        bool ShowAll = false, SmallResources = false;
        nsPrintSbor::SborFormTexts::TFlags Texts;
    };
    TLineFlags m_flags;
    // The data page of the lines, prepared once a head: each line sets
    // every mark it uses on its row.
    std::unique_ptr<CtPage> m_data;
    const nsPrintSbor::TRazdSbornik& m_lines;
    const RayonsFromFile* m_rayons;
};
