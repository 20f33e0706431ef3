#pragma once
// The reading side of the workbook window: one open price list held in
// memory, its active sheet and the user's selection there, read into cell
// texts, and the cell values queued for writing back. Qt Core only.
//
// 1. Every cell of a block read gets an entry; its text is the value's text
//    trimmed of blanks and control characters (a formula gives its cached
//    value, merged cells their top-left value).
// 2. The automatic block runs from A1 to the sheet's last row and column
//    (A1 alone on an empty sheet); formatting alone does not count.
// 3. A given block whose first row or column is below 1 is refused with an
//    ELocException naming the sheet; nothing is read.
// 4. Selected areas are read in the order they were selected; where they
//    overlap, the later one wins.
// 5. While a block or a selection is read, Reading() is true.
// 6. Values written into the sheets are kept until a save writes them into
//    the file: an .xlsx is patched in place (only those cells change), a
//    .csv rewritten in its own separator and encoding, and an .xls or
//    SpreadsheetML book, which is never written, is saved whole into a new
//    .xlsx beside it, chosen once through the dialog port. A save that fails
//    says why in a box with Retry and Cancel; after Cancel the values stay
//    to be saved.
//
// May call: the workbook layer, ui::Feedback, the message service, the
// dialog port.

#include "priceimport/CsExcelData.h"

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFile.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace ui {
class Feedback;
}

class PriceImportDialogPort;

class TOleContainerReader {
public:
    TOleContainerReader();
    ~TOleContainerReader();

    // Reads the file (.xlsx, .xls, SpreadsheetML, .csv) within the limits.
    // Throws workbook::Error naming why; the reader then holds no workbook.
    void OpenWorkbook(const QString& path, const workbook::ReadLimits& limits = {});
    bool Opened() const { return m_book != nullptr; }
    // Requires: Opened().
    const workbook::Workbook& Book() const { return *m_book; }
    const QString& FileName() const { return m_fileName; }

    // The sheet names in the workbook's order; empty without a workbook.
    void GetSheetNames(QStringList& names) const;
    // The active sheet from 1; 0 without a workbook.
    int GetActiveSheetIndex() const;
    // Requires: 1 <= index <= the number of sheets. Forgets the selection.
    void SetActiveSheetIndex(int index);
    // The selected areas of the active sheet, in the order they were selected.
    void SetSelection(std::vector<workbook::CellRange> areas) { m_selection = std::move(areas); }
    const std::vector<workbook::CellRange>& Selection() const { return m_selection; }

    // The active sheet by the request's block; an automatic request reads
    // the selection instead when it holds more than one cell. The rows now
    // in the request's cells; 0 without a workbook.
    int ReadActiveSheet(CsExcelData& data, ui::Feedback& progress);
    // Every sheet keyed in the map by its own request (the selection is not
    // consulted); keys past the last sheet are left untouched. The sum of
    // the rows read; 0 without a workbook.
    int ReadSheets(std::map<int, CsExcelData>& requests, ui::Feedback& progress);
    bool Reading() const { return m_reading; }

    // Asks for the new .xlsx of a book the layer only reads; without a port
    // such a book is not saved.
    void SetDialogPort(PriceImportDialogPort* port) { m_port = port; }

    // The queue of values to write; ignored without a workbook.
    void AddCellValue(int sheet, int row, int col, const QString& value);
    bool HasCellValues() const { return Opened() && !m_queue.empty(); }
    // Writes the queue into the sheets in queue order and empties it; saves
    // the file at once when saveNow, else marks it to be saved on Close().
    // False when the save did not happen (the user gave up, or cancelled the
    // choice of the new .xlsx); the values then stay to be saved.
    bool WriteCellValues(bool saveNow);
    bool SaveOnClose() const { return m_saveOnClose; }
    // The file the values go to: the book's own, or its new .xlsx once chosen.
    QString SavedFileName() const { return m_copyName.isEmpty() ? m_fileName : m_copyName; }
    // Saves when marked, then forgets the workbook.
    void Close();

private:
    int readBlock(const workbook::Sheet& sheet, CsExcelData& data, ui::Feedback& progress);
    bool save();
    // One try; throws workbook::Error. False when no new .xlsx was chosen.
    bool writeFile();

    std::unique_ptr<workbook::Workbook> m_book;
    workbook::Format m_format = workbook::Format::Xlsx;
    QString m_fileName;
    QString m_copyName;
    PriceImportDialogPort* m_port = nullptr;
    std::vector<workbook::CellText> m_written; // in the sheets, not yet in the file
    int m_active = 0;                          // 0-based
    std::vector<workbook::CellRange> m_selection;
    std::vector<ExcelValue> m_queue;
    bool m_saveOnClose = false;
    bool m_reading = false;
};

// A cell value as the reader gives it: its text trimmed of blanks and
// control characters.
QString CellText(const workbook::Value& value);
