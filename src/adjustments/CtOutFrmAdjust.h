#pragma once
// "Базовые поправки": every adjustment a row of one RTF table, with the
// columns the user shows for the page format (section CtOutFrmAdjust of the
// settings file). A column's width keeps its key (column key + page format,
// "A4LS" …) and its show flag the same key + "_Show", so the two settings
// never meet under one key; a file with only the width still shows the
// column. The range option "NoShowNumberSbornikForDiapason" prints the
// ranges' codes without their collection. The cell texts: AdjustReportTexts.
//
// The engine's owner setter is not needed here (the dialog goes through the
// engine's port), so there is no SetMainAdjust or SetOwnerWindow.

#include "adjustments/AdjustReport.h"
#include "reportengine/CtBaseFormMain.h"

#include <vector>

namespace BasAdjust {

class CtOutFrmAdjust final : public CtBaseFormMain {
public:
    struct Column {
        const char* key;
        const char* widthCaption;
        const char* showCaption;
        const char* header;
        long double width; // cm
    };
    static const Column kColumns[19];
    static inline const QString kRangeOption = QStringLiteral("NoShowNumberSbornikForDiapason");
    static inline const QString kShowSuffix = QStringLiteral("_Show");

    CtOutFrmAdjust(ui::Feedback& feedback, QString path, const std::vector<TAdjustment>& adjustments,
                   ReportCodePrinter print);

    void InitFormInfo() override;
    void RegisterParams() override;
    // True when the document was written whole; false when the dialog was
    // refused, the run cancelled, a parameter failed (its box shown) or the
    // file could not be written (its box shown).
    bool Run() override;

    // The texts of column `column` (0 the running number) of an adjustment.
    QString CellText(int column, int number, const TAdjustment& adjustment) const;
    // The borders of a caption or number cell: "HeaderLineWidth" 0 thin, 1
    // thick, anything else none.
    void ApplyHeaderLineWidth(CtBorders& borders) const;
    // The grid of a data cell as the "TablSetka…" flags choose it; position 0
    // then drops the bottom line, 1 the top line, -1 neither.
    void ApplyGridBorders(CtBorders& borders, int position) const;

private:
    QString m_path;
    const std::vector<TAdjustment>& m_adjustments;
    ReportCodePrinter m_print;
};

} // namespace BasAdjust
