#pragma once
// The adjustment window "Поправка : <code>" beside the editor's list: four
// frames on tabs (Alt+1 … Alt+4) for the main attributes, the resources to
// replace, the accruals and the code ranges of the editor's current
// adjustment. Each frame saves and undoes its own part (TDockFormHost);
// closing saves the parts that changed and stays open when one fails.

#include "adjustments/TDockFormHost.h"

#include <QWidget>

#include <functional>

#include <memory>

class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QToolButton;
class PositionEditorServices;
class ReportLibrary;
class ResursChooser;
class TCommonDLL;

namespace BasAdjust {
class TMainAdjust;
}

// The ports the editor's windows are handed: the dialogs the resources frame
// takes a resource from (none: its button is off) and the report library.
struct ResourcePickers {
    ResursChooser* list = nullptr;          // "Вставить ресурс из списка", then the line editor
    PositionEditorServices* line = nullptr; // the resource-line editor of "Вставить ресурс"
    ReportLibrary* library = nullptr;       // the report of the list; none: the failure's box
};

class TDockForm final : public QWidget {
public:
    TDockForm(BasAdjust::TMainAdjust& editor, const TCommonDLL& dll, ResourcePickers pickers, QWidget* parent);

    // The editor's current adjustment shown in every frame.
    void Update();
    // Told after a frame saved its part.
    std::function<void()> Saved;

    QTabWidget* PC;
    // Main attributes: "Единица измерения", "Определитель", the texts for
    // the norm's name and note on the tabs "Наименование" and "Примечание к
    // шифру" (memos: their line breaks are kept) with the mode of the tab
    // shown: SBAdd adds the text, SBEgui replaces.
    QComboBox* CBEdIzm;
    QComboBox* CBOpred;
    QTabWidget* PageControl1;
    QPlainTextEdit* MName;
    QPlainTextEdit* MNote;
    QToolButton* SBAdd;
    QToolButton* SBEgui;
    // The prices: "Накладные:", "Прибыль:", ГЭСН their bases, МТСН "Зимние
    // труд", "Зимние матер" and "Возврат"; the price row SGPrc and below
    // "Поправки:" the row of price adjustments SGPprv.
    QLineEdit* LENakl;
    QComboBox* CBVRNR;
    QLineEdit* LESmet;
    QComboBox* CBVRSP;
    QLineEdit* LEZimTrud;
    QLineEdit* LEZimMat;
    QLineEdit* LEVozvrat;
    QTableWidget* SGPrc;
    QTableWidget* SGPprv;
    // The other frames' grids.
    QTableWidget* SGResurs;
    QTableWidget* SGNach;
    QTableWidget* SGRange;

    // The resources grid's menu for a column: "Добавить строку", "Удалить
    // строку" and, on the two code columns, the insert items ("Вставить
    // ресурс", "… для замены" on the replacing code).
    std::unique_ptr<QMenu> ResursPopupMenu(int column);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The grids' keys (Down past a filled last row adds one, Up on an empty
    // row removes it) and their column widths.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Part = BasAdjust::TDockFormHost::Part;
    QWidget* frame(Part part, QWidget* body);
    void load(Part part);
    BasAdjust::TDockFormHost::Filler filler(Part part);
    // The mode buttons show the mode of the active text tab.
    void showTextMode();
    void fillRows(QTableWidget* grid, const std::vector<QStringList>& rows);
    std::vector<QStringList> rowsOf(QTableWidget* grid) const;
    void addRow(QTableWidget* grid);
    void deleteRow(QTableWidget* grid, int row, Part part);
    // A resource from the line editor (after the list when `fromList`) into
    // the current row.
    void insertResource(bool fromList);

    BasAdjust::TMainAdjust& m_editor;
    const TCommonDLL& m_dll;
    ResourcePickers m_pickers;
    std::unique_ptr<BasAdjust::TDockFormHost> m_host;
    bool m_loading = false;
    int m_nameMode = 0; // 0 add, 1 replace
    int m_noteMode = 0;
};
