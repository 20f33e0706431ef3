#pragma once
// "SbornikWRazdWithoutB8_LorvikExcel": the unit-rate workbook by regions. A
// collection print model becomes a SpreadsheetML workbook: per norm its code,
// name, direct costs and their four cost elements, one column a region, at
// most "WSheetRayonCount" regions a sheet (several sheets in region order).
//
// 1. The regions are those the first norm of the first table with a norm has
//    prices for; every norm is read through the same numbers.
// 2. A collection without such regions is refused before anything is asked
//    or made ("В сборнике нет цен по районам").
// 3. The workbook is written only after every sheet is built; a cancel, a
//    refused dialog or a parameter error leaves no file. Model errors pass
//    to the caller.
// Its parameter dialog is "Настройки выходной формы" behind WorkHorizParamsEditor.

#include "reportengine/CExcelToXml.h"
#include "reportengine/CtBaseForm.h"
#include "reportengine/ExcelModel.h"
#include "reports/collections/PrintSborModel.h"
#include "reports/collections/TListRangeOglav.h"
#include "reports/collections/WorkHorizWidths.h"

#include <map>
#include <vector>

class RayonsFromFile;

// The width dialog of the workbook: true on "Выпустить". It may change the
// live set (and save it to saveFile when that file exists).
class WorkHorizParamsEditor {
public:
    virtual ~WorkHorizParamsEditor() = default;
    virtual bool EditWorkHorizParams(CtFrmParameters& live, const CtFrmParameters& defaults, const Str::CStr& loadFile,
                                     const Str::CStr& saveFile, const Str::CStr& caption,
                                     const PrintSbor::WorkHorizWidths::Keys& keys) = 0;
};

class CtExcelOutFrmVypuskWorkHoriz : public CtBaseForm {
public:
    struct TRayon {
        int Number = 0;
        Str::CStr Kod;
        Str::CStr Name;
    };

    // Throws EBaseLocExcept "Ошибка при загрузке списка районов" when the
    // regions of the first priced norm are not the collection's regions.
    CtExcelOutFrmVypuskWorkHoriz(ui::Feedback& feedback, const Str::CStr& outputPath,
                                 const PrintSbor::CSbornik& sbornik, const RayonsFromFile* rayons, bool kodGESN,
                                 WorkHorizParamsEditor* editor);

    bool EditParams() override;
    bool Run() override;
    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void RemoveUnusedParams() override;
    void ApplyPageFormatSuffix() override {}
    void PrepareEstimate() override {}

    const std::vector<TRayon>& Rayons() const { return m_rayons; }
    const nsPrintSbor::TListRangeOglav& Levels() const { return m_levels; }
    // The written workbook, empty before a run that wrote one.
    const Str::CStr& WrittenFile() const { return m_written; }
    // Kept for the dispatcher; the workbook does not read them.
    bool KodGESN() const { return m_kodGESN; }
    const RayonsFromFile* BaseRayons() const { return m_rayonsFromFile; }

    static constexpr int DefaultSheetRayonCount = 25;

private:
    void LoadRayons();
    void LoadLevels();
    void RegisterLevelFonts();
    void WriteHeader(nExcel::CTable& table, int first, int last);
    void WriteBody(nExcel::CTable& table, int first, int last);
    void WriteOglavRow(nExcel::CTable& table, const PrintSbor::COglav& heading, int n);
    void WriteTable(nExcel::CTable& table, const PrintSbor::CTable& model, int first, int last);
    void WriteTableElements(nExcel::CTable& table, const PrintSbor::CTable& model, int first, int last);
    void WriteGeneralPartRow(nExcel::CTable& table, const Str::CStr& name, int n);
    void WriteNorma(nExcel::CTable& table, const PrintSbor::CNorma& norm, int first, int last);
    Str::CStr GetPriceText(const PrintSbor::CRayonPrice& prices, PrintSbor::EPriceType kind, int position) const;

    Str::CStr m_outputPath;
    bool m_kodGESN;
    const PrintSbor::CSbornik& m_sbornik;
    std::vector<TRayon> m_rayons;
    std::map<int, int> m_columns;
    unsigned m_rayonCount = 0;
    const RayonsFromFile* m_rayonsFromFile;
    unsigned m_sheetRayonCount = DefaultSheetRayonCount;
    nsPrintSbor::TListRangeOglav m_levels;
    PrintSbor::WorkHorizWidths::Keys m_keys;
    Str::CStr m_captions[6];
    Str::CStr m_levelKey = "_Level", m_levelCaption = ". Уровень";
    WorkHorizParamsEditor* m_editor;
    Str::CStr m_written;
    std::vector<Str::CStr> m_estimateKeys;
};
