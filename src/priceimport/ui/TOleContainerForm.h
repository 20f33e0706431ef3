#pragma once
// The workbook window: one price list shown read-only beside the window that
// opened it (not modal), with its sheet tabs (the current tab is the active
// sheet) and a table the user selects cells in, several areas with Ctrl.
// Reads go through the reader, which gets the selection of the current tab
// in the order it was made. While a read runs the window refuses to close;
// closing saves the values written into it when they were left to be saved,
// then calls the close notification.

#include "priceimport/TOleContainerReader.h"

#include <QWidget>

#include <functional>

class QTabBar;
class QTableView;
class WorkbookSheetModel;

class TOleContainerForm : public QWidget {
    Q_OBJECT
public:
    using CloseNotification = std::function<void(TOleContainerForm* sender)>;

    explicit TOleContainerForm(QWidget* owner, CloseNotification onClose = {});
    ~TOleContainerForm() override;

    // Opens the file and shows its sheets (the window stays hidden: the owner
    // shows it). False when the file is missing or is no workbook the layer
    // reads (encrypted, damaged, another kind of file); failure then holds why.
    bool OpenWorkbook(const QString& path, QString* failure = nullptr, const workbook::ReadLimits& limits = {});
    void GetSheetNames(QStringList& names) const { Reader.GetSheetNames(names); }
    int GetActiveSheetIndex() const { return Reader.GetActiveSheetIndex(); }
    // The active sheet, its selection honoured for an automatic request.
    int ReadActiveSheet(CsExcelData& data, ui::Feedback& progress);
    int ReadSheets(std::map<int, CsExcelData>& requests, ui::Feedback& progress);
    void AddCellValue(int sheet, int row, int col, const QString& value)
    {
        Reader.AddCellValue(sheet, row, col, value);
    }
    bool HasCellValues() const { return Reader.HasCellValues(); }
    bool WriteCellValues(bool saveNow);

    // The selected areas of the current tab, in the order they were made.
    std::vector<workbook::CellRange> SelectedAreas() const;

    TOleContainerReader Reader;
    QTabBar* SheetTabs = nullptr;
    QTableView* SheetView = nullptr;
    WorkbookSheetModel* SheetModel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showSheet(int index);

    CloseNotification m_onClose;
};
