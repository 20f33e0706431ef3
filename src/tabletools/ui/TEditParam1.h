#pragma once
// "Редактор единиц измерения" over TEditParamTable: the names in a grid, the
// name box over the current cell (Enter commits, Esc cancels, Up and Down
// move), the tool buttons Close, Save, Undo, Find, Add, Delete and Sort with
// their keys (Ctrl+S, Ctrl+Z, Ctrl+F and F3, Insert, Ctrl+Del), the find
// dialog of our own (whole word, match case, no direction) and the status
// bar (the name; the row and the number of rows). The rows stay on the same
// record after Save, Undo and Sort, and on the row of the first deleted one
// after a delete. Failures are one warning box under the caption; the
// dialog stays usable.

#include "tabletools/TEditParamTable.h"
#include "tabletools/ui/UnitsGrid.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

class TEditParam1 : public unitsgrid::UnitsDialog {
    Q_OBJECT
public:
    static const QString kCaption; // "Редактор единиц измерения"

    explicit TEditParam1(QWidget* owner = nullptr);
    ~TEditParam1() override;

    // False after the box of a failed open; the dialog then shows no table.
    bool OpenTable(const QString& path);
    // How Save and a closing with saving write the table file (RunCommand).
    void SetRunner(TEditParamTable::Runner run);

    void ShowNameEditor(const QString& text);
    // Enter in the name box.
    void CommitNameEditor();
    void tbAddClick();
    void DeleteRecords();
    void tbSaveClick();
    void tbUndoClick();
    void SortTable();
    // The search from the search position; the boxes of no match.
    void FindNext(const QString& text, bool wholeWord, bool matchCase);
    void miFindClick();

    void SetCurrentRow(int row);
    TEditParamTable& Table() const { return *m_table; }

    QToolButton* tbClose = nullptr;
    QToolButton* tbSave = nullptr;
    QToolButton* tbUndo = nullptr;
    QToolButton* tbFind = nullptr;
    QToolButton* tbAdd = nullptr;
    QToolButton* tbDelete = nullptr;
    QToolButton* tbSort = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs an action on the table; a failure is one box and reloads nothing.
    bool Guarded(const std::function<void()>& action);
    bool Ask(const QString& question) const;
    void Fill(int row);
    void UpdateStatus();

    std::unique_ptr<TEditParamTable> m_table;
    bool m_opened = false;
    bool m_adding = false;
    int m_searchFrom = 0;
    QString m_lastText;
    bool m_lastWhole = false;
    bool m_lastCase = false;
};
