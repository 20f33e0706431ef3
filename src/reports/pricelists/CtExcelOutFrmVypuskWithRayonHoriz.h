#pragma once
// CtExcelOutFrmVypuskWithRayonHoriz ("Forma1_Gorizont" as a workbook): the
// price list of one collection for several regions as an XML Spreadsheet
// 2003 workbook, one worksheet a category present in the tree ("Заработная
// плата", "Материалы", "Машины и механизмы", "Прочие" in the byte order of
// their names), the prices of every chosen region across and "-" for zero.
//
// A resource's category is the first letter of its code (З, С, Х), else N.
// A heading goes on the sheet of its own letter. The tree is only read: the
// category goes to the sheet writers as an argument. Without a region list
// the region headings show the codes the tree holds. A cancel ends Run with
// false, no workbook written and nothing opened.

#include "reportengine/CtBaseForm.h"
#include "reportengine/ExcelModel.h"
#include "reportengine/RayonsFromFile.h"
#include "reports/pricelists/CcSbornik.h"

#include <QStringList>

class CtExcelOutFrmVypuskWithRayonHoriz : public CtBaseForm {
public:
    using CcSbornik = LocalSmetaCalculation::CcSbornik;

    // Throws std::runtime_error "Не найдено ни одного ресурса!" for a tree
    // without a resource. The tree and the region list are borrowed; rayons
    // may be null. kodGesn is kept; the codes follow UseGESNKodes.
    CtExcelOutFrmVypuskWithRayonHoriz(ui::Feedback& feedback, const Str::CStr& outName, const CcSbornik& sbornik,
                                      const RayonsFromFile* rayons, bool kodGesn);

    static unsigned char GetResourceCategory(const Str::CStr& code);
    // The price cell text: two decimals, digit groups, "-" for zero, a comma.
    static Str::CStr PriceCellText(long double value);
    // The worksheet name of a category; empty for a letter without a sheet.
    static Str::CStr SheetName(unsigned char letter);

    bool Run() override;
    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void RemoveUnusedParams() override;
    void ApplyPageFormatSuffix() override;
    void PrepareEstimate() override {}

    bool HasCategory(unsigned char letter) const;
    void SetupPage(nExcel::CWorksheetOptions& options);
    void RegisterSectionFonts();
    void WriteSheetHeader(nExcel::CTable& table, unsigned char letter);
    void WriteSheetBody(nExcel::CTable& table, unsigned char letter);
    void WriteSectionRow(unsigned char kind, const Str::CStr& name, nExcel::CTable& table, unsigned char letter);

    Str::CStr OutName;
    const CcSbornik& Sbornik;
    int RayonCount = 0;
    unsigned char SbornikLetter;
    QStringList RayonCodes;
    const RayonsFromFile* RayonList = nullptr;
    bool KodGESN = false;
    // The file written by the last Run; empty before.
    Str::CStr WrittenFile;

    Str::CStr ColKeyPosNumber, ColKeyKod, ColKeyNaim, ColKeyEI, ColKeyMassa, ColKeyRayon;
    Str::CStr CapPosNumber, CapKod, CapNaim, CapEI, CapMassa, CapRayon;
    Str::CStr KeyPosNumberShow, CapPosNumberShow, KeyReleaseShow, CapReleaseShow, KeyEstimateShow, CapEstimateShow,
        KeyMassaShow, CapMassaShow;
    Str::CStr CentrNaimRazdel, DashKey;

private:
    void FillRayonCodes();
    bool shown(const Str::CStr& key) const;
    // Both materials price rows shown.
    bool materialsTwoRows() const;
    Str::CStr rayonHeading(const QString& code) const;
    void defineColumns(nExcel::CTable& table, bool materials);
    void writeLabourHeader(nExcel::CTable& table);
    void writeMachinesHeader(nExcel::CTable& table);
    void writeMaterialsHeader(nExcel::CTable& table);
    void writeResource(nExcel::CTable& table, const LocalSmetaCalculation::CcSbornikResource& res,
                       unsigned char letter);
};
