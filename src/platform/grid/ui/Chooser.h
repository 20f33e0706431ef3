#pragma once
// The parts every wizard chooser shares.
//
// ChooserSteps: the buttons "Далее", "Назад" and "Отменить" of a wizard step
// and the result they leave in the dialog's result field (1 Next, 0 Back,
// -1 Cancel), Esc as Back. A chooser over a tree uses it over its own buttons.
//
// Chooser: ChooserSteps over a grid of a grid::TableModel: the helper creates
// the grid and the three buttons under the names given, owned by the dialog
// (the dialog lays them out), the record the chooser opens on, and a search
// box. A run: Start() (result 0, nothing chosen), the dialog fills Model(),
// GotoRemembered(); Next, Back, Cancel or Esc end the modal run; Finish()
// stores the chosen record on result 1 and closes the model.
//
// ChooserDialog: a dialog made of a Chooser, whose grid's rows are the
// dialog's own (CurrentRow, SetCurrentRow, RowCount, CellText).

#include "platform/grid/TableModel.h"

#include <QDialog>
#include <QObject>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace grid {

// Where the caller keeps the record chosen last, between runs.
struct RememberedRow {
    int* slot = nullptr; // nothing remembered when null
    int bias = 0;        // the slot holds the record number plus bias
    // A record that is not listed: the slot's value as a row number kept
    // inside the list; else the first row.
    bool unlistedKeepsRow = false;
};

// Object names of the controls the helper creates.
struct ChooserNames {
    const char* grid = "DBGridEh1";
    const char* next = "NextButton1";
    const char* back = "BackButton1";
    const char* cancel = "CancelButton1";
};

class ChooserSteps : public QObject {
    Q_OBJECT
public:
    // True when "Далее" may end the run.
    using AcceptFn = std::function<bool()>;

    // `result` is the dialog's result field; the buttons are the dialog's.
    ChooserSteps(QDialog& dialog, int& result, QPushButton* next, QPushButton* back, QPushButton* cancel);

    // Without one, "Далее" always ends the run.
    void SetAccept(AcceptFn accept) { m_accept = std::move(accept); }
    // Runs before "Далее" (accepted) or "Назад" ends the run; Esc and
    // "Отменить" leave without it.
    void SetLeaving(std::function<void()> leaving) { m_leaving = std::move(leaving); }

    // Result 0.
    void Start() { m_result = 0; }
    int Result() const { return m_result; }

    void Next();
    void Back();
    void Cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leave(int result);

    QDialog& m_dialog;
    int& m_result;
    AcceptFn m_accept;
    std::function<void()> m_leaving;
};

class Chooser : public QObject {
    Q_OBJECT
public:
    // What "Далее" makes of the row under the cursor (-1 for none): the row
    // chosen (-1: none, with nothing to choose from), or nullopt to stay.
    using AcceptFn = std::function<std::optional<int>(int row)>;
    // The first row from `from` on that the text finds; -1 for none.
    using SearchFn = std::function<int(const QString& text, int from)>;

    // `result` is the dialog's result field.
    Chooser(QDialog& dialog, int& result, const ChooserNames& names = {});

    TableModel& Model() const { return *m_model; }
    QTableView* Grid() const { return m_grid; }
    QPushButton* NextButton() const { return m_next; }
    QPushButton* BackButton() const { return m_back; }
    QPushButton* CancelButton() const { return m_cancel; }

    // Without one, "Далее" accepts the row under the cursor, nothing without a row.
    void SetAccept(AcceptFn accept) { m_accept = std::move(accept); }
    void SetRemembered(RememberedRow remembered) { m_remembered = remembered; }
    // Edits of `box` search from the first row; `againKey` (0: none) searches
    // from the row after the cursor.
    void SetSearch(QLineEdit* box, SearchFn find, int againKey = 0);

    // Result 0, nothing chosen.
    void Start();
    // The cursor on the remembered record (see RememberedRow).
    void GotoRemembered();
    // Stores the chosen record on result 1; closes the model.
    void Finish();

    void Next();
    void Back();
    void Cancel();
    void Search(bool fromNext);

    // The row under the cursor (-1 for none) and moving it.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    int RowCount() const;
    QString CellText(int row, int column) const;
    // The record "Далее" chose in this run, 0 for none.
    quint32 ChosenRecNo() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool acceptRow();

    QDialog& m_dialog;
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_cancel = nullptr;
    ChooserSteps m_steps;
    AcceptFn m_accept;
    RememberedRow m_remembered;
    QLineEdit* m_searchBox = nullptr;
    SearchFn m_find;
    int m_againKey = 0;
    quint32 m_chosen = 0;
};

class ChooserDialog : public QDialog {
    Q_OBJECT
public:
    // The row under the cursor (-1 for none) and moving it.
    int CurrentRow() const { return m_chooser.CurrentRow(); }
    void SetCurrentRow(int row) { m_chooser.SetCurrentRow(row); }
    int RowCount() const { return m_chooser.RowCount(); }
    // The text a cell of the grid shows.
    QString CellText(int row, int column) const { return m_chooser.CellText(row, column); }

    // 1 chosen, 0 Back (also Esc), -1 Cancel.
    int Result = 0;

protected:
    explicit ChooserDialog(QWidget* owner, const ChooserNames& names = {});

    Chooser& chooser() { return m_chooser; }
    const Chooser& chooser() const { return m_chooser; }

    // Places `table` on the record of `row`; false without one.
    bool GotoRow(dbf::Table* table, int row) { return table && m_chooser.Model().GotoRow(*table, row); }
    // At every resize the first column takes the width `frame` leaves it
    // (beside the other columns when besideOthers); StretchFirstColumn()
    // does it now.
    void KeepFirstColumnStretched(QWidget* frame, bool besideOthers);
    void StretchFirstColumn();

    void resizeEvent(QResizeEvent* event) override;

private:
    Chooser m_chooser;
    QWidget* m_stretchFrame = nullptr;
    bool m_stretchBesideOthers = false;
};

} // namespace grid
