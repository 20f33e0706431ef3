#pragma once
// The collection forms over the tree that TMakeSbor reads from a release
// text file: "Sbornik" (CtOutFrmSbor, one price zone) and "MultiSbornik"
// (CtOutFrmSborMultiZon, the united file of several zones: one row per zone
// group of a norm, the zone cell naming its regions). Letters 'A'..'K' are
// headings, letters from 'P' on rows; "#EMPTY#" fillers print nothing but
// their children. The column set follows the collection kind (0, 1 with the
// mass, 2 commissioning) and the show keys. The tree is never changed: a
// row's texts are prepared on a copy of its values.

#include "reports/collections/CtOutFrmSborBase.h"
#include "reports/collections/ReleaseReaders.h"

class RayonsFromFile;

namespace nsPrintSbor {

// The zone cell of a norm line: its last field below 1000 (the smallest key
// when none is below 1000), trailing blanks and line ends cut, then its last
// character (the union's ", " ends in a blank, cut above, then the comma).
// With a region list that is not empty, a single digit becomes the code of
// the region of that number (as written, then "0" + digit; empty when none),
// and a zone beginning with "Ф" or equal to "III" is bold.
struct TZoneText {
    Str::CStr Text;
    bool Bold = false;
    bool operator==(const TZoneText&) const = default;
};
TZoneText ZoneText(const TValues& values, const RayonsFromFile* rayons);

// A header cell over the columns [First, First + Span) of a form's column
// list; Merge 0 none, 1 opens a vertical block, 2 continues it.
struct TTreeHeadCell {
    int First = 0, Span = 1;
    Str::CStr Text;
    int Merge = 0;
    bool operator==(const TTreeHeadCell&) const = default;
};
// The column indexes of the tree forms (ColKeys; Zone the zones column).
enum ETreeColumn {
    Code = 0,
    Name,
    Unit,
    PrPZ,
    PrZPR,
    PrEMVsego,
    PrEMVTCHZPM,
    PrNeuchtMat,
    PrZtr,
    PrZtm,
    Mass,
    Zone = 100
};
// The header rows over the printed columns (in order): one for kind 2,
// three for kinds 0 and 1; multiZone gives the texts of "MultiSbornik".
std::vector<std::vector<TTreeHeadCell>> TreeHeadRows(int kind, const std::vector<int>& columns, bool multiZone);

} // namespace nsPrintSbor

// The common walk and columns of the two forms.
class CtOutFrmSborTree : public CtOutFrmSborBase {
public:
    CtOutFrmSborTree(ui::Feedback& feedback, const Str::CStr& outFile, const nsPrintSbor::TSbornik& sbornik);
    // A form over other data of the release files (kind 0, 1 or 2).
    CtOutFrmSborTree(ui::Feedback& feedback, const Str::CStr& outFile, const void* data, signed char kind);

    void SetParamKeys() override;
    void RegisterParams() override;
    void ApplyPageFormatSuffix() override;
    // The column head (WriteColumnHead).
    void PrintTableHeader() override;
    // The column list from the show keys, the header rows, the column
    // numbers; the main page takes the columns' widths.
    void WriteColumnHead();

    // Kind 1 and 2 as they are; any other kind reads as 0.
    const int Kind;

protected:
    struct TWidth {
        int Index;
        const char* Key;
        const char* Caption;
        long double A4PT, Other;
    };
    virtual std::vector<TWidth> Widths() const = 0;
    virtual bool MultiZone() const = 0;
    virtual void WriteChildNodes(const nsPrintSbor::TNode&) {}
    // Whether the header rows repeat on every page.
    virtual bool HeadRepeats() const;
    virtual std::vector<std::vector<nsPrintSbor::TTreeHeadCell>> HeadRows() const;
    // A resource's unit joined by the flags themselves, not MakeEIText.
    virtual bool PlainEIJoin() const { return false; }
    // The row of a line from 'P' on; skipped: a "С999" line not printed.
    bool Skipped(const nsPrintSbor::TValues& values) const;
    // A show key's value; a key the kind does not register reads as off.
    bool Shown(const Str::CStr& key) const;
    bool UnitShown() const { return Kind != 2 && Shown(EIShowKey); }
    // The cell of a column on a row; null when the column is not printed.
    CtCell* CellAt(CtPage& page, int row, int index);
    // The name as printed ("@@" cut, the unit or the common name added, "<"
    // and ">" as quotes, no tabs); unitAdded tells whether the unit went in.
    Str::CStr NameText(const nsPrintSbor::TValues& values, bool resource, bool& unitAdded) const;
    static Str::CStr Value(const nsPrintSbor::TValues& values, int key);

    const nsPrintSbor::TSbornik* Sbornik = nullptr;
    // The header rows keep with the next paragraph.
    bool HeadKeep = false;
    // The show key of the mass column (kind 1).
    Str::CStr MassShowName = "02_Mass";
    Str::CStr ZonesKey, ZonesCaption;
    Str::CStr Suffix;
    std::vector<int> Printed;
    std::map<int, int> Position;
};

class CtOutFrmSbor : public CtOutFrmSborTree {
public:
    using CtOutFrmSborTree::CtOutFrmSborTree;
    void InitFormInfo() override;
    void PrepareHeadPage(CtPage& page, bool bold) override;
    void WriteContent() override;
    void WriteNode(const nsPrintSbor::TNode& node, bool last, bool keepWithNext);
    void WriteNormaRow(char16_t letter, const nsPrintSbor::TValues& values, bool last, bool keepWithNext);

protected:
    std::vector<TWidth> Widths() const override;
    bool MultiZone() const override { return false; }
    bool PlainEIJoin() const override { return true; }
    void WriteChildNodes(const nsPrintSbor::TNode& node) override;
};

class CtOutFrmSborMultiZon : public CtOutFrmSborTree {
public:
    // rayons: the base's regions, not owned, may be null.
    CtOutFrmSborMultiZon(ui::Feedback& feedback, const Str::CStr& outFile, const nsPrintSbor::TSbornik& sbornik,
                         const RayonsFromFile* rayons);
    void InitFormInfo() override;
    void PrepareHeadPage(CtPage& page, bool bold) override;
    void WriteContent() override;

    struct TRowFlags {
        bool FirstOfGroup = true;
        bool EndsGroup = false;
    };
    void WriteNode(char16_t letter, const nsPrintSbor::TValues& values, const TRowFlags& flags);
    void WriteNormaRow(char16_t letter, const nsPrintSbor::TValues& values, const TRowFlags& flags);

    Str::CStr LastCode;
    const RayonsFromFile* Rayons;

protected:
    std::vector<TWidth> Widths() const override;
    bool MultiZone() const override { return true; }
    void WriteChildNodes(const nsPrintSbor::TNode& node) override;
};
