#pragma once
// TMainAdjust: the adjustments editor "Редактор базовых поправок" without its
// widgets: the rows of the driver's session in order-number order, with at
// most one appended row not stored yet (last, until its code is posted), the
// saved flag and the commands of the list. The window (ui/TMainAdjustWindow)
// shows the rows and calls these; boxes go through the message service.

#include "adjustments/Adjustment.h"
#include "adjustments/TSheetImport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class TCommonDLL;
class ReportLibrary;
namespace ui {
class Feedback;
}
class TForm1;

namespace BasAdjust {

class TDataDriverAdjust;

// The question asked before each adjustment is pasted ("Вставка"): the code
// it goes in under, and for the first one the place (0 after the current row,
// 1 before it). False: the paste is cancelled (the first question only).
class PasteQuestion {
public:
    virtual ~PasteQuestion() = default;
    virtual bool Ask(const QString& caption, QString& code, int& placement, bool first) = 0;
};

class TMainAdjust {
public:
    static inline const QString kCaption = QStringLiteral("Редактор базовых поправок. v2.3.2");

    TMainAdjust(TForm1& form, TDataDriverAdjust& driver);

    // ---- rows ----
    int RowCount() const { return int(m_rows.size()) + (m_appended ? 1 : 0); }
    // The appended row (not stored, no code yet).
    bool IsAppended(int row) const { return m_appended && row == int(m_rows.size()); }
    QString Code(int row);
    QString Name(int row);
    QString Note(int row);
    int CurrentRow() const { return m_current; }
    void SetCurrentRow(int row);
    // The row of a stored adjustment; -1 when none.
    int RowOfId(int id);

    // ---- editing ----
    // "Добавить запись": the add flag set, an empty row appended and current
    // (one at most: a second Add goes to it).
    void Add();
    // A code typed into the row's code cell: checked by the driver; 0 stored
    // (an appended row becomes a stored adjustment), 1 the warning "Поправка с
    // кодом: … уже существует" and the old value kept, 2 kept silently.
    bool PostCode(int row, const QString& code);
    // Name and note of a stored row (an appended row has none yet).
    bool PostName(int row, const QString& name);
    bool PostNote(int row, const QString& note);

    // ---- find ("Найти...", Ctrl+F) ----
    // Each key typed: the first row in code order whose code is not below the
    // text becomes current.
    void FindTyped(const QString& text);
    // Enter and Esc leave the order-number order of the rows, on the row found.
    void FindClosed();

    // "Отсортировать по коду": the order numbers 1, 2, 3 ... in code order.
    void SortByCode();

    // ---- saving ----
    bool Saved() const { return m_saved; }
    // "Сохранить": the pending changes written to the base as one undo step;
    // the row of the same order number stays current. False when it failed.
    bool Save();
    // "Отменить": the pending changes dropped.
    void Undo();
    // The window is closing, the cell being edited posted. Without changes
    // pending before that post it saves what the post changed and closes;
    // with them it asks "Остались несохраненные изменения!" (Yes saves, No
    // drops, Cancel stays open). True: close.
    bool CloseQuery(bool savedBeforePost);

    // "Редактировать": the adjustment of the current row read into `Current`;
    // false with the message "Введите код поправки!" for a row not stored yet.
    bool EditCurrent();
    TAdjustment Current;

    // ---- the clipboard ----
    // The window's own adjustments, by ID; it lives as long as the editor.
    std::map<int, TAdjustment> Clipboard;
    // The selected rows (none: the current one) read into the clipboard; the
    // order number of the first of them.
    double CopySelection(const std::vector<int>& selected);
    // Copy, then after the question "Вырезать запись?" the rows deleted and
    // the rows behind them renumbered. False: nothing was cut.
    bool Cut(const std::vector<int>& selected);
    // Every clipboard adjustment, in ID order, after or before the current
    // row under the code the question confirms. A target order number that
    // is missing shows "Ошибка!" and takes the whole paste back. False:
    // nothing pasted.
    bool Paste(PasteQuestion& question);
    // The selected rows (none: the current one) with their ranges,
    // resources, accruals and price cells, after the question "Удалить
    // записи?" ("Удалить запись?"); order numbers 1, 2, 3 ... again.
    bool Delete(const std::vector<int>& selected);
    // Order numbers 1, 2, 3 ... in the rows' order.
    void RenumberOrder();
    // The order number of a row; NaN when it has none.
    double OrderOf(int row);

    // ---- adjustment files ----
    // "Выгрузка...": every adjustment into the file (".bpf" appended to a name
    // without extension; an existing file after the question). False when
    // nothing was written.
    bool Export(QString path, const std::function<QString(const CcKodSplit&, bool)>& printable = {});
    // "Загрузка...": the pending changes saved, then the files loaded in the
    // mode in turn; a refused file ends the import with its name and reason
    // ("Ошибка загрузки"), the files before it stay loaded (pending).
    bool Import(const QStringList& files, int mode);

    // ---- "Загрузить из Excel" ----
    // The blocks of the worksheet's cells written into the pending changes,
    // then the order numbers 1, 2, 3 ... again; the progress can stop it. The
    // report: `showProtocol` with its caption and lines when cells could not
    // be read, else a box of the counts or "Не записана ни одна поправка".
    // Nothing for no cells or no column assigned.
    using ProtocolWindow = std::function<void(const QString& caption, const QStringList& lines)>;
    SheetImportResult ImportSheet(const SheetCells& cells, const ColumnMap& columns, const TCommonDLL& dll,
                                  const ProtocolWindow& showProtocol);

    // Every adjustment in the rows' order (progress "Подготовка...").
    std::vector<TAdjustment> CollectAll();
    // "Сформировать отчет": the tree of every adjustment (a child of the root
    // under the empty tag with "NPP" its place from 0, FillReportElement)
    // handed with the template "BaseAdjust.xml" to the report library. False
    // when nothing was issued: no rows, an output folder that cannot be made,
    // no library or its failure (their boxes said why).
    bool ReportFromLibrary(ReportLibrary* library, const TCommonDLL& dll);

    // "Экспорт в Word": every adjustment a row of the RTF table of
    // CtOutFrmAdjust, written into a new SM_R/RAB/DOC/out_poprav_<hex>.rtf and
    // opened by the desktop's program. A run that failed, was cancelled or
    // whose dialog was refused removes its file. The file when written.
    QString ExportToWord(const TCommonDLL& dll, ui::Feedback& feedback);

    TDataDriverAdjust& Driver() { return m_driver; }
    TForm1& Form() { return m_form; }
    // A part of the current adjustment was saved into the pending changes.
    void PartSaved() { m_saved = false; }

private:
    void reload();
    enum class PasteResult { Pasted, Refused, Missing };
    PasteResult pasteOne(const TAdjustment& adjustment, double x, int placement,
                         std::vector<std::pair<quint32, double>>& order);
    void shiftFrom(std::vector<std::pair<quint32, double>>& order, size_t from);
    quint32 recnoOf(int row) const { return m_rows.at(size_t(row)); }
    QByteArray orderOf(int row);
    void restoreOrder(const QByteArray& order);

    TForm1& m_form;
    TDataDriverAdjust& m_driver;
    std::vector<quint32> m_rows;
    bool m_appended = false;
    int m_current = 0;
    bool m_saved = true;
};

// The printable codes written beside the stored parts into adjustment files:
// norm codes and resource codes of the base's kind.
std::function<QString(const CcKodSplit&, bool resource)> PrintableCodes(const TCommonDLL& dll, char kind);

} // namespace BasAdjust
