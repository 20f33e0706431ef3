/*
 * Holds one workbook in memory, copies blocks of its cells into requests as trimmed text, and
 * carries queued values back to a file. Reading goes from ReadActiveSheet or ReadSheets through
 * readBlock to readRows, which fills rows keyed by sheet row and column. Writing has two stages:
 * WriteCellValues moves the queue into the sheets and into m_written, then save() brings them to
 * disk, at once or from Close(). m_saveOnClose stays set between the stages until a save succeeds.
 * Sheet numbers are 1-based for callers and 0-based in m_active and the workbook.
 */
#include "priceimport/TOleContainerReader.h"

#include "priceimport/PriceImportDialogPort.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

namespace {

// Covers the space, tab, CR and LF, but not the no-break space (160), which stays in the text.
bool blankOrControl(QChar c)
{
    return c.unicode() <= 32;
}

// The destructor lowers the flag, so Reading() turns false again even when reading ends in an
// exception.
class ReadingFlag {
public:
    explicit ReadingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ReadingFlag() { m_flag = false; }
    ReadingFlag(const ReadingFlag&) = delete;
    ReadingFlag& operator=(const ReadingFlag&) = delete;

private:
    bool& m_flag;
};

// The cells of one block of rows, stored under their sheet numbers.
void readRows(const workbook::Sheet& sheet, const workbook::CellRange& block, CellRows& cells, ui::Feedback* progress)
{
    for (int r = block.firstRow; r <= block.lastRow; ++r) {
        CellRow& row = cells[r];
        // Columns come in rising order, so the end() hint suits a new row. When an earlier area
        // has already filled the cell, insert_or_assign replaces its text, which is how a later
        // selected area wins.
        for (int c = block.firstColumn; c <= block.lastColumn; ++c)
            row.insert_or_assign(row.end(), c, CellText(sheet.value(r, c)));
        if (progress)
            progress->step();
    }
}

bool manyCells(const workbook::CellRange& area)
{
    return area.lastRow > area.firstRow || area.lastColumn > area.firstColumn;
}

} // namespace

QString CellText(const workbook::Value& value)
{
    if (value.isEmpty())
        return {};
    QString text = value.toText();
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blankOrControl(text[begin]))
        ++begin;
    while (end > begin && blankOrControl(text[end - 1]))
        --end;
    if (begin > 0 || end < text.size())
        text = text.mid(begin, end - begin);
    return text;
}

TOleContainerReader::TOleContainerReader() = default;
TOleContainerReader::~TOleContainerReader() = default;

// The old book and its state go first, so an exception from load leaves the reader without a
// workbook. Unlike Close(), this does not save values still waiting for the old file.
void TOleContainerReader::OpenWorkbook(const QString& path, const workbook::ReadLimits& limits)
{
    m_book.reset();
    m_selection.clear();
    m_queue.clear();
    m_saveOnClose = false;
    m_written.clear();
    m_copyName.clear();
    m_fileName = path;
    m_format = workbook::detectFormat(path);
    m_book = workbook::load(path, limits);
    m_active = m_book->sheetCount() > 0 ? m_book->activeSheet() : 0;
}

void TOleContainerReader::GetSheetNames(QStringList& names) const
{
    names.clear();
    if (!m_book)
        return;
    for (int i = 0; i < m_book->sheetCount(); ++i)
        names.append(m_book->sheet(i).name());
}

int TOleContainerReader::GetActiveSheetIndex() const
{
    return m_book && m_book->sheetCount() > 0 ? m_active + 1 : 0;
}

void TOleContainerReader::SetActiveSheetIndex(int index)
{
    if (!m_book || index < 1 || index > m_book->sheetCount())
        return;
    // The areas belong to one sheet, so they are dropped when the sheet changes; setting the same
    // index again keeps them.
    if (m_active != index - 1)
        m_selection.clear();
    m_active = index - 1;
}

int TOleContainerReader::readBlock(const workbook::Sheet& sheet, CsExcelData& data, ui::Feedback& progress)
{
    workbook::CellRange block;
    if (data.Automatic()) {
        block.lastRow = qMax(1, sheet.lastRow());
        block.lastColumn = qMax(1, sheet.lastColumn());
    } else {
        // Checked before Cells is cleared, so a refused request keeps the cells it had.
        if (data.FirstRow < 1 || data.FirstCol < 1)
            throw ELocException(
                QStringLiteral("Диапазон ячеек листа \"%1\" задан неправильно: первая строка и первый столбец "
                               "должны быть не меньше 1.")
                    .arg(sheet.name()));
        block = {data.FirstRow, data.FirstCol, data.LastRow, data.LastCol};
    }
    ReadingFlag reading(m_reading);
    data.Cells.clear();
    progress.setRange(block.lastRow - block.firstRow);
    progress.setValue(0);
    readRows(sheet, block, data.Cells, &progress);
    progress.setValue(0);
    // Counts blank rows too: a block from row 3 to row 7 gives 5 whatever its cells hold. A block
    // whose last row is above its first gives 0.
    return int(data.Cells.size());
}

int TOleContainerReader::ReadActiveSheet(CsExcelData& data, ui::Feedback& progress)
{
    if (!m_book || m_book->sheetCount() == 0)
        return 0;
    const workbook::Sheet& sheet = m_book->sheet(m_active);
    progress.setText(QStringLiteral("Чтение данных"));
    // One selected cell is no more than a cursor position, so it does not narrow an automatic
    // request; the whole sheet is read then. A request with its own block ignores the selection.
    const bool useSelection =
        data.Automatic() && (m_selection.size() > 1 || (m_selection.size() == 1 && manyCells(m_selection.front())));
    if (!useSelection)
        return readBlock(sheet, data, progress);
    ReadingFlag reading(m_reading);
    data.Cells.clear();
    for (const workbook::CellRange& area : m_selection)
        readRows(sheet, area, data.Cells, nullptr);
    // Rows shared by several areas count once: A1:A3 with C2:C5 gives 5 rows, and rows 2 and 3
    // hold cells of both columns.
    return int(data.Cells.size());
}

int TOleContainerReader::ReadSheets(std::map<int, CsExcelData>& requests, ui::Feedback& progress)
{
    if (!m_book)
        return 0;
    const QString suffix = QStringLiteral(" из %1.").arg(requests.size() + 1);
    int total = 0;
    int step = 0;
    // Walking the sheets rather than the map keeps workbook order and never indexes a sheet that
    // does not exist.
    for (int i = 1; i <= m_book->sheetCount(); ++i) {
        const auto it = requests.find(i);
        if (it == requests.end())
            continue;
        progress.setText(QStringLiteral("Чтение данных. Шаг %1").arg(++step) + suffix);
        total += readBlock(m_book->sheet(i - 1), it->second, progress);
    }
    return total;
}

void TOleContainerReader::AddCellValue(int sheet, int row, int col, const QString& value)
{
    if (m_book)
        m_queue.push_back({sheet, row, col, value});
}

bool TOleContainerReader::WriteCellValues(bool saveNow)
{
    if (!m_book || m_queue.empty())
        return true;
    for (const ExcelValue& v : m_queue) {
        // A value outside the book or the sheet limits is passed over and leaves with the queue;
        // it does not make the call fail.
        if (v.Sheet >= 1 && v.Sheet <= m_book->sheetCount() && v.Row >= 1 && v.Row <= workbook::kMaxRows &&
            v.Col >= 1 && v.Col <= workbook::kMaxColumns) {
            m_book->sheet(v.Sheet - 1).setText(v.Row, v.Col, v.Value);
            // Kept beside the sheet because patching an .xlsx needs the list of changed cells,
            // while the other formats are written from the sheets.
            m_written.push_back({v.Sheet - 1, v.Row, v.Col, v.Value});
        }
    }
    m_queue.clear();
    m_saveOnClose = true;
    return !saveNow || save();
}

bool TOleContainerReader::writeFile()
{
    switch (m_format) {
    case workbook::Format::Xlsx:
        workbook::patchXlsx(m_fileName, m_written);
        return true;
    case workbook::Format::Csv: {
        // The options are taken from the existing file before it is overwritten, which keeps its
        // separator and encoding.
        workbook::CsvOptions options = workbook::csvOptionsOf(m_fileName);
        options.sheet = 0;
        workbook::writeCsv(*m_book, m_fileName, options);
        return true;
    }
    case workbook::Format::Xls:
    case workbook::Format::SpreadsheetMl:
        break;
    }
    // Once chosen, the name is kept, so a Retry or a later save writes to the same copy without
    // asking again.
    if (m_copyName.isEmpty()) {
        const QFileInfo source(m_fileName);
        QString chosen = m_port ? m_port->runSaveXlsxCopyDialog(source.path() + u'/' + source.completeBaseName() +
                                                                QStringLiteral(".xlsx"))
                                : QString();
        if (chosen.isEmpty())
            return false;
        // The suffix is added, not replaced: "new.xls" becomes "new.xls.xlsx".
        if (QFileInfo(chosen).suffix().compare(u"xlsx", Qt::CaseInsensitive) != 0)
            chosen += QStringLiteral(".xlsx");
        m_copyName = chosen;
    }
    workbook::save(*m_book, m_copyName);
    return true;
}

bool TOleContainerReader::save()
{
    // Retry repeats the whole of writeFile. m_written and the mark are cleared only after it
    // succeeds, so every new try still has all the values. A copy dialog that was cancelled
    // returns false without the box.
    while (true) {
        try {
            if (!writeFile())
                return false;
            m_written.clear();
            m_saveOnClose = false;
            return true;
        } catch (const workbook::Error& e) {
            if (ui::messageBox(QStringLiteral("Шифры не записаны в книгу.\n") + e.Message(), ui::applicationTitle(),
                               ui::MsgButtons::RetryCancel, ui::MsgIcon::Warning) != ui::MsgResult::Retry)
                return false;
        }
    }
}

void TOleContainerReader::Close()
{
    // Must come before the reset, since saving reads m_book and m_written. Values still in the
    // queue are not part of this save and are dropped.
    if (m_book && m_saveOnClose)
        save();
    m_book.reset();
    m_selection.clear();
    m_queue.clear();
    m_written.clear();
    m_saveOnClose = false;
    m_active = 0;
}
