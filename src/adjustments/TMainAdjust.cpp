/*
 * Carries out the commands of the adjustments editor on a list of table record numbers, m_rows,
 * kept in order-number order. A row index is turned into a record number, the driver's one table
 * is moved there, and its fields are read or changed through the driver. Commands that add, remove
 * or reorder records call reload() afterwards, since old row indexes no longer fit, and then
 * choose the current row again, often by its order number. A row just added has no record until
 * PostCode inserts it. m_saved tells whether changes wait for Save, and Clipboard carries whole
 * adjustments from copy or cut to paste.
 */
#include "adjustments/TMainAdjust.h"

#include "adjustments/AdjustReport.h"
#include "adjustments/CtOutFrmAdjust.h"
#include "adjustments/TAdjustGlobalParametrs.h"
#include "adjustments/TDataDriverAdjust.h"
#include "core/CcFullCode.h"
#include "core/CcReportElement.h"
#include "core/ClGetKod.h"
#include "core/ReportLibrary.h"
#include "core/WDirFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "reportengine/COutFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

namespace BasAdjust {

TMainAdjust::TMainAdjust(TForm1& form, TDataDriverAdjust& driver) : m_form(form), m_driver(driver)
{
    reload();
}

// Rebuilds the row list from the driver and pulls the current row back into it. The inner max
// keeps the upper bound at 0 for an empty list, because std::clamp must not get a bound below its
// lower one.
void TMainAdjust::reload()
{
    m_rows = m_driver.RowsInOrder();
    m_current = std::clamp(m_current, 0, std::max(0, RowCount() - 1));
}

// Moves the driver's table to the row and leaves it there, as Name, Note and RowOfId do. Code that
// relies on the table's place has to go to its record again after calling them.
QString TMainAdjust::Code(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
    return m_driver.Table().FieldByName("KOD").AsText();
}

QString TMainAdjust::Name(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
    return m_driver.Table().FieldByName("NAIM").AsText();
}

QString TMainAdjust::Note(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
    return m_driver.Table().FieldByName("PRIM").AsText();
}

void TMainAdjust::SetCurrentRow(int row)
{
    m_current = std::clamp(row, 0, std::max(0, RowCount() - 1));
}

// Reads the records one by one and stops at the first match, -1 when there is none. An ID that is
// blank or not a number reads as 0.
int TMainAdjust::RowOfId(int id)
{
    for (int row = 0; row < int(m_rows.size()); ++row) {
        m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
        if (m_driver.Table().FieldByName("ID").AsString().trimmed().toInt() == id)
            return row;
    }
    return -1;
}

// Writes nothing to the table: the new row exists only through m_appended until PostCode gives it
// a code. Save, Undo and SortByCode drop it when it is still without one.
void TMainAdjust::Add()
{
    GetAdjustGlobalParametrs().SetAddRecord(true);
    m_appended = true;
    m_current = RowCount() - 1;
}

// Stores a typed code and returns whether the cell may keep it. For an existing row an unchanged
// code is accepted at once without marking the editor unsaved. For the added row this is the
// moment its record is created, with the code alone filled in; name and note can be posted only
// after that.
bool TMainAdjust::PostCode(int row, const QString& code)
{
    if (row < 0 || row >= RowCount())
        return false;
    const bool appended = IsAppended(row);
    int ownId = 0;
    if (!appended) {
        m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
        ownId = m_driver.Table().FieldByName("ID").AsString().trimmed().toInt();
        if (m_driver.Table().FieldByName("KOD").AsText() == code)
            return true;
    }
    // The row's own id goes along with the code, 0 for a row that has no record yet. Result 1 is
    // the duplicate and gets a message; other nonzero results are refused here without one.
    switch (m_driver.CheckCode(code, ownId)) {
    case 0:
        break;
    case 1:
        ui::messageBox(QStringLiteral("Поправка с кодом: ") + code + QStringLiteral(" уже существует"), kCaption,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    default:
        return false;
    }
    if (appended) {
        TAdjustment a;
        a.mDescript.mCode = code;
        if (!m_driver.InsertAdjustment(a))
            return false;
        // The flag is cleared before reload(), so the row is not counted twice, once as added and
        // once as a record.
        m_appended = false;
        reload();
        m_current = int(m_rows.size()) - 1;
    } else {
        m_driver.SetCode(recnoOf(row), code);
    }
    m_saved = false;
    return true;
}

// The bound is m_rows.size(), not RowCount(), so a row still waiting for its code is refused:
// there is no record to write to.
bool TMainAdjust::PostName(int row, const QString& name)
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    if (Name(row) == name)
        return true;
    m_driver.SetName(recnoOf(row), name);
    m_saved = false;
    return true;
}

bool TMainAdjust::PostNote(int row, const QString& note)
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    if (Note(row) == note)
        return true;
    m_driver.SetNote(recnoOf(row), note);
    m_saved = false;
    return true;
}

// The driver answers with a record number, which is looked up in m_rows to get the row. When it is
// not among them the current row stays.
void TMainAdjust::FindTyped(const QString& text)
{
    const quint32 recno = m_driver.FindNearestCode(text);
    const auto at = std::find(m_rows.begin(), m_rows.end(), recno);
    if (at != m_rows.end())
        m_current = int(at - m_rows.begin());
}

void TMainAdjust::FindClosed()
{
    // The rows are kept in order-number order throughout; the row found stays.
}

void TMainAdjust::SortByCode()
{
    m_driver.SortByCode();
    m_appended = false;
    reload();
    m_current = 0;
}

// The order number as the raw field bytes. restoreOrder compares the same bytes, so no conversion
// to a number is involved.
QByteArray TMainAdjust::orderOf(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
    return m_driver.Table().FieldByName("NN_POZ").AsString();
}

// Makes the first row with this order number current, or row 0 when none has it.
void TMainAdjust::restoreOrder(const QByteArray& order)
{
    m_current = 0;
    for (int row = 0; row < int(m_rows.size()); ++row)
        if (orderOf(row) == order) {
            m_current = row;
            return;
        }
}

bool TMainAdjust::Save()
{
    // Taken before the driver saves, because reload() replaces m_rows and the row index may then
    // mean another record. Undo does the same.
    const QByteArray order = orderOf(m_current);
    const bool ok = m_driver.Save(m_form);
    if (ok)
        m_saved = true;
    m_appended = false;
    reload();
    restoreOrder(order);
    return ok;
}

void TMainAdjust::Undo()
{
    const QByteArray order = orderOf(m_current);
    m_driver.Undo();
    m_saved = true;
    m_appended = false;
    reload();
    restoreOrder(order);
}

// Returns true when the editor may close. With savedBeforePost set no question is asked: either
// nothing is unsaved by now, or the result of Save decides. Otherwise the user chooses, and after
// "Yes" a failed save keeps the editor open.
bool TMainAdjust::CloseQuery(bool savedBeforePost)
{
    if (savedBeforePost)
        return m_saved || Save();
    switch (ui::messageBox(QStringLiteral("Остались несохраненные изменения!\n\tСохранить?"), kCaption,
                           ui::MsgButtons::YesNoCancel, ui::MsgIcon::Warning, 3, true)) {
    case ui::MsgResult::Yes:
        return Save();
    case ui::MsgResult::No:
        return true;
    default:
        return false;
    }
}

// Loads the current row into Current for editing. Both a row without a record and a record whose
// id reads as 0 are refused with the request to enter a code first.
bool TMainAdjust::EditCurrent()
{
    if (IsAppended(m_current) || m_current >= int(m_rows.size())) {
        ui::messageBox(QStringLiteral("Введите код поправки!"), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return false;
    }
    m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(m_current)});
    m_driver.ReadCurrent(Current);
    if (Current.mDescript.mId == 0) {
        ui::messageBox(QStringLiteral("Введите код поправки!"), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return false;
    }
    return true;
}

// NaN stands for "no such row". It equals no number, itself included, so a search by order number
// cannot stop on it by mistake.
double TMainAdjust::OrderOf(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return std::nan("");
    return m_driver.Order(recnoOf(row));
}

// Replaces the clipboard with the selected rows, or with the current row when none is selected,
// and returns the order number of the first one, which Cut needs for renumbering. Entries are
// keyed by id, so a row given twice is held once; a row without an id is left out.
double TMainAdjust::CopySelection(const std::vector<int>& selected)
{
    Clipboard.clear();
    if (m_rows.empty())
        return std::nan("");
    const std::vector<int> rows = selected.empty() ? std::vector<int>{m_current} : selected;
    for (int row : rows) {
        if (row < 0 || row >= int(m_rows.size()))
            continue;
        m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
        TAdjustment a;
        m_driver.ReadCurrent(a);
        if (a.mDescript.mId > 0)
            Clipboard[a.mDescript.mId] = a;
    }
    return OrderOf(rows.front());
}

// Copies the rows to the clipboard, deletes them by id and closes the gap in the order numbers.
// Declining the question empties the clipboard again, so a cut that did not happen leaves nothing
// to paste.
bool TMainAdjust::Cut(const std::vector<int>& selected)
{
    if (m_rows.empty())
        return false;
    const double n = CopySelection(selected);
    if (Clipboard.empty())
        return false;
    const QString question =
        QStringLiteral("Вырезать ") + (Clipboard.size() == 1 ? QStringLiteral("запись?") : QStringLiteral("записи?"));
    if (ui::messageBox(question, kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes) {
        Clipboard.clear();
        return false;
    }
    for (const auto& entry : Clipboard)
        m_driver.DeleteAdjustment(entry.first);
    reload();
    // The rows from the one before the first cut keep counting from its number.
    size_t from = 0;
    // With rows 1 to 5 and 3 and 4 cut, n is 3: counting starts at the row numbered 2, and the
    // remaining 1, 2, 5 become 1, 2, 3. When the first cut row was number 1, had no number, or no
    // row is numbered n - 1, all rows are counted from 1.
    double k = 1;
    if (n - 1 > 0)
        for (size_t row = 0; row < m_rows.size(); ++row)
            if (m_driver.Order(m_rows[row]) == n - 1) {
                from = row;
                k = n - 1;
                break;
            }
    for (size_t row = from; row < m_rows.size(); ++row)
        m_driver.SetOrder(m_rows[row], k++);
    reload();
    m_current = std::clamp(int(from), 0, std::max(0, RowCount() - 1));
    m_saved = false;
    return true;
}

// Moves the rows from `from` on by half a step. pasteOne calls it twice, so the rows behind the
// new one end up a whole number higher. Rows with no number or 0 are not moved; their code is
// shown instead.
void TMainAdjust::shiftFrom(std::vector<std::pair<quint32, double>>& order, size_t from)
{
    for (size_t i = from; i < order.size(); ++i) {
        double& value = order[i].second;
        if (std::isnan(value) || value == 0) {
            m_driver.Table().GotoBookmark(dbf::Bookmark{order[i].first});
            ui::showMessage(m_driver.Table().FieldByName("KOD").AsText());
        } else {
            value += 0.5;
        }
    }
}

namespace {

// The rows in the order the NN_IND tag gives them: no number first.
void sortByOrder(std::vector<std::pair<quint32, double>>& order)
{
    // NaN needs its own branch: with a plain "<" it would seem equal to every number, which is not
    // a valid ordering for the sort.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (std::isnan(a.second) || std::isnan(b.second))
            return std::isnan(a.second) && !std::isnan(b.second);
        return a.second < b.second;
    });
}

// Comparing doubles with == holds here because whole and half numbers are stored exactly. A NaN x
// finds nothing and gives order.size().
size_t find(const std::vector<std::pair<quint32, double>>& order, double x)
{
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].second == x)
            return i;
    return order.size();
}

size_t findRecno(const std::vector<std::pair<quint32, double>>& order, quint32 recno)
{
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].first == recno)
            return i;
    return order.size();
}

} // namespace

// Inserts the adjustment and places it after the row numbered x (placement 0) or before it,
// changing numbers in `order` only. Example: rows 1, 2, 3, 4 with x = 2 and placement 0. The first
// shift makes 3 and 4 into 3.5 and 4.5, the new row gets 3 and sorts in front of them, and the
// second shift lifts them to 4 and 5. With another placement row 2 moves as well, and the new row
// takes 2.
TMainAdjust::PasteResult TMainAdjust::pasteOne(const TAdjustment& adjustment, double x, int placement,
                                               std::vector<std::pair<quint32, double>>& order)
{
    // A refused insert leaves `order` as it was, so Paste can go on with the next entry at the
    // same x.
    if (!m_driver.InsertAdjustment(adjustment))
        return PasteResult::Refused;
    const quint32 added = m_driver.Table().RecNo();
    order.emplace_back(added, m_driver.Order(added));
    sortByOrder(order);
    const size_t target = find(order, x);
    if (target == order.size())
        return PasteResult::Missing;
    shiftFrom(order, placement == 0 ? target + 1 : target);
    order[findRecno(order, added)].second = placement == 0 ? x + 1 : x;
    sortByOrder(order);
    shiftFrom(order, findRecno(order, added) + 1);
    sortByOrder(order);
    return PasteResult::Pasted;
}

// Pastes the clipboard entries one after another beside the current row. Numbers are worked out in
// `order` and written to the table after the loop, and only where they differ from `before` or the
// record is new. Paste therefore returns true if at least one entry went in, even when others were
// refused.
bool TMainAdjust::Paste(PasteQuestion& question)
{
    if (Clipboard.empty() || m_rows.empty())
        return false;
    std::vector<std::pair<quint32, double>> order;
    for (quint32 recno : m_rows)
        order.emplace_back(recno, m_driver.Order(recno));
    const std::map<quint32, double> before(order.begin(), order.end());
    double x = order[size_t(m_current)].second;
    int placement = 0;
    int i = 1;
    int pasted = 0;
    for (const auto& [id, adjustment] : Clipboard) {
        TAdjustment a = adjustment;
        QString code = a.mDescript.mCode;
        const QString caption = QStringLiteral("Вставка поправки %1 из %2").arg(i).arg(Clipboard.size());
        if (!question.Ask(caption, code, placement, i == 1) && i == 1)
            return false; // only the first question can be cancelled
        // Set before the first insert, so that BackToMark can take back the entries pasted so far
        // when a later one finds no target row.
        if (i == 1)
            m_driver.Mark();
        a.mDescript.mCode = code;
        const PasteResult result = pasteOne(a, x, placement, order);
        if (result == PasteResult::Missing) {
            ui::messageBox(QStringLiteral("Ошибка!"), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Error);
            m_driver.BackToMark();
            reload();
            return false;
        }
        if (result == PasteResult::Pasted) {
            // The next entry follows the one just pasted. Before row 2 the first entry takes 2 and
            // pushes that row to 3; with x = 3 the second entry again lands in front of it.
            x += 1;
            ++pasted;
        }
        ++i;
    }
    for (const auto& [recno, value] : order) {
        const auto was = before.find(recno);
        if (!std::isnan(value) && (was == before.end() || was->second != value))
            m_driver.SetOrder(recno, value);
    }
    reload();
    const double stand = pasted > 0 ? x - 1 : x;
    for (int row = 0; row < int(m_rows.size()); ++row)
        if (m_driver.Order(recnoOf(row)) == stand)
            m_current = row;
    if (pasted > 0)
        m_saved = false;
    return pasted > 0;
}

// Gives the rows the numbers 1, 2, 3 and so on without gaps, in their present order. Numbers that
// already fit are not written again; a missing one is NaN, differs from any k and so gets filled
// in.
void TMainAdjust::RenumberOrder()
{
    reload();
    double k = 0;
    for (quint32 recno : m_rows)
        if (m_driver.Order(recno) != ++k)
            m_driver.SetOrder(recno, k);
    reload();
}

// Deletes the selected rows, or the current one when none is selected, after a question. Either
// way the order numbers close up, so the number the current row had now belongs to the row that
// moved up: of 1, 2, 3, 4 without 2, the former 3 becomes 2 and is made current.
bool TMainAdjust::Delete(const std::vector<int>& selected)
{
    reload();
    if (m_rows.empty())
        return false;
    const double at = OrderOf(m_current);
    if (!selected.empty()) {
        if (ui::messageBox(QStringLiteral("Удалить записи?"), kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1,
                           true) != ui::MsgResult::Yes)
            return false;
        // The ids are collected first, because row indexes and m_rows do not follow the deletes
        // until the next reload().
        std::vector<int> ids;
        for (int row : selected)
            if (row >= 0 && row < int(m_rows.size())) {
                m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
                ids.push_back(m_driver.Table().FieldByName("ID").AsString().trimmed().toInt());
            }
        // More than 20 rows: the progress of the deletes (no cancel).
        std::unique_ptr<ui::Feedback> progress;
        if (ids.size() > 20) {
            progress = ui::progress().begin(QStringLiteral("Удаление..."), false);
            progress->setRange(qint64(ids.size()));
        }
        for (int id : ids) {
            m_driver.DeleteAdjustment(id);
            if (progress)
                progress->step();
        }
        progress.reset();
        RenumberOrder();
    } else {
        if (ui::messageBox(QStringLiteral("Удалить запись?"), kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1,
                           true) != ui::MsgResult::Yes)
            return false;
        const int row = m_current;
        m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
        m_driver.DeleteAdjustment(m_driver.Table().FieldByName("ID").AsString().trimmed().toInt());
        std::vector<quint32> behind(m_rows.begin() + row + 1, m_rows.end());
        for (quint32 recno : behind) {
            // Rows without a number stay without one; the others behind the deleted row move down
            // by 1.
            const double order = m_driver.Order(recno);
            if (!std::isnan(order))
                m_driver.SetOrder(recno, order - 1);
        }
        reload();
    }
    m_saved = false;
    for (int row = 0; row < int(m_rows.size()); ++row)
        if (OrderOf(row) == at) {
            m_current = row;
            break;
        }
    // After the last row is deleted no row has the old number, and the clamp puts the current row
    // on the new last one.
    m_current = std::clamp(m_current, 0, std::max(0, RowCount() - 1));
    return true;
}

// Writes the adjustments to a file, adding ".bpf" when the path has no suffix. False means either
// that the user kept an existing file or that the export threw; the second is reported here.
bool TMainAdjust::Export(QString path, const std::function<QString(const CcKodSplit&, bool)>& printable)
{
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".bpf");
    try {
        if (QFileInfo::exists(path)) {
            if (ui::messageBox(QStringLiteral("Файл с таким именен уже существует!\n\tПерезаписать?"), kCaption,
                               ui::MsgButtons::YesNo, ui::MsgIcon::Warning, 1, true) != ui::MsgResult::Yes)
                return false;
            QFile::remove(path);
        }
        m_driver.ExportFile(path, printable);
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromStdString(e.what()), QStringLiteral("Ошибка"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Error, 1, true);
        reload();
        return false;
    }
    reload();
    m_current = 0;
    ui::messageBox(QStringLiteral("Данные были успешно выгружены"), kCaption, ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, 1, true);
    return true;
}

// Loads the files in turn and stops at the first one refused. Pending changes are saved before the
// first file, and a failed save cancels the import. Files loaded before a refused one stay in the
// table, so the editor then counts as unsaved.
bool TMainAdjust::Import(const QStringList& files, int mode)
{
    if (files.isEmpty())
        return false;
    if (!m_saved && !Save())
        return false;
    bool loaded = false;
    try {
        for (const QString& path : files) {
            QString reason;
            if (!m_driver.ImportFile(path, mode, reason)) {
                ui::messageBox(path + u'\n' + reason, QStringLiteral("Ошибка загрузки"), ui::MsgButtons::Ok,
                               ui::MsgIcon::Error, 1, true);
                reload();
                if (loaded)
                    m_saved = false;
                return false;
            }
            loaded = true;
            // Set after each file, so the changes still count as unsaved when a later file throws.
            m_saved = false;
        }
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromStdString(e.what()), QStringLiteral("Ошибка загрузки"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Error, 1, true);
        reload();
        return false;
    }
    reload();
    m_current = 0;
    ui::messageBox(QStringLiteral("Данные были успешно загружены"), kCaption, ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, 1, true);
    return true;
}

// Imports adjustments from sheet cells. A column number above 0 marks a field as assigned; with
// none assigned, or no cells, an empty result comes back and nothing is touched.
SheetImportResult TMainAdjust::ImportSheet(const SheetCells& cells, const ColumnMap& columns, const TCommonDLL& dll,
                                           const ProtocolWindow& showProtocol)
{
    if (cells.empty() || std::none_of(columns.begin(), columns.end(), [](const auto& c) { return c.second > 0; }))
        return {};
    ui::BusyCursor busy;
    SheetImportResult result;
    {
        // The inner block ends the progress display before the renumbering and the closing
        // messages.
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QStringLiteral("Запись в базу"), true);
        result = TSheetImport(m_driver, dll, GetAdjustGlobalParametrs().GetTypeNB()).Run(cells, columns, *progress);
    }
    RenumberOrder();
    // The import may have overwritten the adjustment held in Current, so its id goes back to 0,
    // which means none is loaded.
    Current.mDescript.mId = 0;
    if (result.added + result.overwritten > 0)
        m_saved = false;
    if (!result.protocol.isEmpty()) {
        if (showProtocol)
            showProtocol(QStringLiteral("Протокол ошибок. Добавлено %1 поправок. Перезаписано %2 поправок.")
                             .arg(result.added)
                             .arg(result.overwritten),
                         result.protocol);
    } else if (result.added + result.overwritten > 0) {
        ui::messageBox(QStringLiteral("Добавлено %1 поправок.\nПерезаписано %2 поправок.")
                           .arg(result.added)
                           .arg(result.overwritten),
                       QStringLiteral("Запись завершена"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
    } else {
        ui::messageBox(QStringLiteral("Не записана ни одна поправка"), QStringLiteral("Ошибка"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
    }
    return result;
}

// Reads all adjustments in full, in row order. The id is taken from the row's record first, as
// ReadAdjustment looks the adjustment up by id and not by the table's place.
std::vector<TAdjustment> TMainAdjust::CollectAll()
{
    reload();
    std::vector<TAdjustment> all;
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QStringLiteral("Подготовка..."), false);
    progress->setRange(qint64(m_rows.size()));
    for (size_t row = 0; row < m_rows.size(); ++row) {
        m_driver.Table().GotoBookmark(dbf::Bookmark{m_rows[row]});
        const int id = m_driver.Table().FieldByName("ID").AsString().trimmed().toInt();
        TAdjustment a;
        m_driver.ReadAdjustment(id, a);
        all.push_back(std::move(a));
        progress->step();
    }
    return all;
}

// Builds a tree with one child per adjustment and passes it to the report library. NPP counts from
// 0. An empty list returns false without a message, while a null library is reported like a failed
// report.
bool TMainAdjust::ReportFromLibrary(ReportLibrary* library, const TCommonDLL& dll)
{
    reload();
    if (m_rows.empty())
        return false;
    const QString out = TForm1PrintIndexses::OutFolder(m_form);
    if (!QDir().mkpath(out)) {
        ui::messageBox(QStringLiteral("Невозможно создать директорию: ") + out, kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 0, true);
        return false;
    }
    const std::vector<TAdjustment> all = CollectAll();
    CcReportElement root;
    const ReportCodePrinter print = PrintableCodes(dll, GetAdjustGlobalParametrs().GetTypeNB());
    for (size_t i = 0; i < all.size(); ++i) {
        CcReportElement& element = root.AddChild(QString());
        element.SetAttribute(QStringLiteral("NPP"), QString::number(i));
        FillReportElement(all[i], element, print);
    }
    if (!library || !library->CreateReportFromDLL(root, TForm1PrintIndexses::ReportLibraryFile(m_form),
                                                  TForm1PrintIndexses::ReportTemplatesFolder(m_form),
                                                  QStringLiteral("BaseAdjust.xml"),
                                                  TForm1PrintIndexses::GetTabulonIniDir(m_form), out)) {
        TForm1PrintIndexses::ReportLibraryFailed();
        return false;
    }
    return true;
}

// Writes the adjustments to a new .rtf file in the output folder, opens it and returns its name;
// an empty string means there is no file.
QString TMainAdjust::ExportToWord(const TCommonDLL& dll, ui::Feedback& feedback)
{
    reload();
    if (m_rows.empty())
        return {};
    const QString out = TForm1PrintIndexses::OutFolder(m_form);
    if (!QDir().mkpath(out)) {
        ui::messageBox(QStringLiteral("Невозможно создать директорию: ") + out, kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 0, true);
        return {};
    }
    const QString file = MakeUniqueOutFileName(out, QStringLiteral("out_poprav"), QStringLiteral(".rtf"));
    if (file.isEmpty())
        return {};
    const std::vector<TAdjustment> all = CollectAll();
    CtOutFrmAdjust form(feedback, file, all, PrintableCodes(dll, GetAdjustGlobalParametrs().GetTypeNB()));
    const QString ini = PartOf<MainWindowState>(m_form).IniFileName;
    form.SetParamFiles(ini, ini);
    bool written = false;
    try {
        written = form.Run();
    } catch (...) {
        // A partly written file is removed before the exception goes on to the caller; a Run that
        // returns false gets the same cleanup below.
        QFile::remove(file);
        throw;
    }
    if (!written) {
        QFile::remove(file);
        return {};
    }
    WDirFile().OpenFile(file);
    return file;
}

// Returns a function that prints stored code parts: resource codes through ClGetKod, others
// through CcFullCode. It holds `dll` by reference, so `dll` must outlive it. A code without parts,
// or a resource code that cannot be built, prints as an empty string.
std::function<QString(const CcKodSplit&, bool)> PrintableCodes(const TCommonDLL& dll, char kind)
{
    return [&dll, kind](const CcKodSplit& code, bool resource) -> QString {
        if (code.Count() == 0)
            return {};
        if (resource) {
            ClGetKod parser(dll, QString(QChar::fromLatin1(kind)));
            ClGetKod::Parts parts{code.GetPartText(1).toAnsi(), code.GetPartText(2).toAnsi(),
                                  code.GetPartText(3).toAnsi(), code.GetPartText(4).toAnsi()};
            QString text;
            return parser.MakeKod(parts, kind, text) ? text : QString();
        }
        CcFullCode full(dll, kind == '4', kind);
        full.SetParts(code.GetPartText(1), code.GetPartText(2), code.GetPartText(3), code.GetPartText(4));
        return QString(full.GetFullCode());
    };
}

} // namespace BasAdjust
