#pragma once
// The part every wizard chooser shares: a grid over a grid::TableModel, the
// buttons "Далее", "Назад" and "Отменить", Esc as Back, the result (1 Next,
// 0 Back, -1 Cancel), the record the chooser opens on, and a search box.
//
// The dialog keeps its own members: the controls under their names and its
// result field, which the helper writes. The helper creates the grid and the
// three buttons under the names given, owned by the dialog; the dialog lays
// them out.
//
// A run: Start() (result 0, nothing chosen), the dialog fills Model(),
// GotoRemembered(); Next, Back, Cancel or Esc end the modal run; Finish()
// stores the chosen record on result 1 and closes the model.

#include "platform/grid/TableModel.h"

#include <QObject>

#include <functional>
#include <optional>

class QDialog;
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
    QDialog& m_dialog;
    int& m_result;
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_cancel = nullptr;
    AcceptFn m_accept;
    RememberedRow m_remembered;
    QLineEdit* m_searchBox = nullptr;
    SearchFn m_find;
    int m_againKey = 0;
    quint32 m_chosen = 0;
};

} // namespace grid
