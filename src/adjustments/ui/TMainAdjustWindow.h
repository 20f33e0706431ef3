#pragma once
// TMainAdjust's window "Редактор базовых поправок": the adjustments in a grid
// (code, name) over the editor's rows, the note below ("Примечание" in "Вид"),
// the find panel (Ctrl+F), and the commands of its menus and toolbar.

#include "adjustments/AdjustEditorPort.h"
#include "adjustments/ui/TDockForm.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <memory>

class QAction;
class ResursChooser;
class TCommonDLL;
class TDockForm;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class QWidget;

namespace BasAdjust {
class TMainAdjust;
}

// The editor's rows as a grid: column 0 the code, column 1 the name, both
// edited in place; a posted code goes through the editor's check.
class AdjustListModel final : public QAbstractTableModel {
public:
    explicit AdjustListModel(BasAdjust::TMainAdjust& editor, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_editor(editor)
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // The rows read again after a command.
    void reset();

private:
    BasAdjust::TMainAdjust& m_editor;
};

class TMainAdjustWindow final : public QDialog {
public:
    TMainAdjustWindow(BasAdjust::TMainAdjust& editor, const TCommonDLL& dll, ResourcePickers pickers,
                      QWidget* parent = nullptr);
    ~TMainAdjustWindow() override;

    QTableView* DBGList;
    QWidget* Panel2;
    QPlainTextEdit* PrimMemo;
    QWidget* FindPanel;
    QLineEdit* LEFind;
    QToolButton* BtnCloseFindPanel;
    QAction* MISave;
    QAction* TBUndo;
    QAction* TBAdd;
    QAction* MIFind;
    QAction* NResort;
    QAction* NPrimech;
    QAction* Exit;
    QAction* TBShowAll; // "Редактировать"; elsewhere than in the grid Ctrl+E exports
    QAction* TBCut;
    QAction* TBCopy;
    QAction* TBPaste; // the toolbar's: off until a cut, off again after a copy
    QAction* MIPaste; // the menu's, Ctrl+Shift+V: on while the clipboard holds adjustments
    QAction* TBDelete;
    QAction* TBExport;
    QAction* TBImport;
    QAction* TBExcelImport;   // "Загрузить из Excel"
    QAction* TBReportFromDLL; // "Сформировать отчет"
    QAction* TBPrintReport;   // "Экспорт в Word": shown when the program folder holds B8
    QAction* VersionInfo;
    QAction* NEdit;      // the grid's menu: "Редактировать" (Ctrl+E)
    QAction* NDelRecord; // the grid's menu: "Удалить", Ctrl+D in the grid

    // The grid's menu: "Редактировать", the cut, copy and paste of Правка
    // (paste on while the clipboard holds adjustments) and "Удалить".
    std::unique_ptr<QMenu> PopupMenu1();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override { close(); }

private:
    // Runs a command; a failure is shown in the window's error box.
    void guarded(const std::function<void()>& command);
    void showCurrent();
    void postNote();
    void refresh();
    void UpdateSaveState();
    void closeFindPanel();
    // "Редактировать": the adjustment window on the current row.
    void EditCurrent();
    // The rows selected as whole rows; none when only the current one is.
    std::vector<int> selectedRows() const;
    void Export();
    void Import();
    void ExcelImport();

    BasAdjust::TMainAdjust& m_editor;
    AdjustListModel m_model;
    const TCommonDLL& m_dll;
    ResourcePickers m_pickers;
    TDockForm* m_dock = nullptr;
    bool m_closing = false;
};

// The port's window for the commands: the editor shown modally.
class AdjustEditorWindows final : public AdjustEditorPort {
public:
    AdjustEditorWindows(QWidget* parent, const TCommonDLL& dll, ResourcePickers pickers)
        : m_parent(parent), m_dll(dll), m_pickers(pickers)
    {
    }
    void runMainAdjust(BasAdjust::TMainAdjust& editor) override;

private:
    QWidget* m_parent;
    const TCommonDLL& m_dll;
    ResourcePickers m_pickers;
};
