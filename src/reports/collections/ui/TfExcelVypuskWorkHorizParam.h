#pragma once
// "Настройки выходной формы" of the unit-rate workbook: the regions a sheet
// and the six rows of column widths (the name and the cost elements as
// groups with their first column). "Выпустить" checks the widths, takes them
// into the live set for this run and saves the set when the settings file
// exists; "Отменить" changes nothing.

#include "reports/collections/CtExcelOutFrmVypuskWorkHoriz.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TfExcelVypuskWorkHorizParam : public QDialog {
    Q_OBJECT
public:
    explicit TfExcelVypuskWorkHorizParam(QWidget* owner = nullptr);

    void SetParameters(CtFrmParameters& live, const CtFrmParameters& defaults);
    void SetParamFiles(const Str::CStr& loadFile, const Str::CStr& saveFile);
    void SetCaption(const Str::CStr& caption) { setWindowTitle(caption); }
    void SetColumnKeys(const PrintSbor::WorkHorizWidths::Keys& keys) { m_keys = keys; }

    // The spin edit and the width column from the set; a key the set lacks
    // raises EBaseLocExcept "Не определен параметр " + key.
    void LoadValues();
    // The six texts of the width column.
    QStringList WidthTexts() const;
    // OK: the check, then the widths taken and saved; false keeps the dialog open.
    bool FormCloseQuery();

    QLabel* lbWsheetRayonCount = nullptr;
    QSpinBox* cspinWsheetRayonCount = nullptr;
    QLabel* lbColWidth = nullptr;
    QTableWidget* sgrdColWidth = nullptr;
    QPushButton* bbtOk = nullptr;
    QPushButton* bbCancel = nullptr;

private:
    void sgrdColWidthSetEditText(int row, int column);

    CtFrmParameters* m_live = nullptr;
    const CtFrmParameters* m_defaults = nullptr;
    Str::CStr m_loadFile, m_saveFile;
    PrintSbor::WorkHorizWidths::Keys m_keys;
};

// The dialog made per use, behind the workbook form's port.
class TfExcelVypuskWorkHorizParamEditor : public WorkHorizParamsEditor {
public:
    explicit TfExcelVypuskWorkHorizParamEditor(QWidget* owner) : m_owner(owner) {}
    bool EditWorkHorizParams(CtFrmParameters& live, const CtFrmParameters& defaults, const Str::CStr& loadFile,
                             const Str::CStr& saveFile, const Str::CStr& caption,
                             const PrintSbor::WorkHorizWidths::Keys& keys) override;

private:
    QWidget* m_owner;
};
