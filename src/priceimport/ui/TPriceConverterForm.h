#pragma once
// The price converter: a price list opened beside it (the workbook window),
// its sheets given kinds and cell ranges, the columns of each kind chosen on
// the pages "Мат.", "Оборуд.", "Маш." and "ОЗП" (remembered in the settings
// file), the lines converted into the result grid and edited there, and
// "Записать в НБ" handing them to the command that opened it. Two modes:
// prices of resources of the base, and new resources with their attributes
// and codes. What is not a widget is TPriceConverterState.

#include "priceimport/TPriceConverterState.h"

#include <QDialog>
#include <QPointer>
#include <QTableView>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QWidget;
class PriceLinesModel;
class TOleContainerForm;

// The result grid: Ctrl+A selects every line (pressing "A" marks the grid,
// releasing Ctrl or "A" with Ctrl held selects); a letter alone selects nothing.
class ResultGridView : public QTableView {
    Q_OBJECT
public:
    explicit ResultGridView(QWidget* parent) : QTableView(parent) {}
    void keyboardSearch(const QString&) override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool m_mark = false;
};

class TPriceConverterForm : public QDialog {
    Q_OBJECT
public:
    TPriceConverterForm(QWidget* owner, PriceImportDialogPort& port, TPriceConverterState::CodeGenerator codes);
    ~TPriceConverterForm() override;

    // The setters of the opening commands.
    void SetReplaceMode(bool replace);
    void SetIniFileName(const QString& path);
    void SetSalaryCodes(const QStringList& codes);
    void SetCodeTemplate(const QString& kod) { State.SetCodeTemplate(kod); }
    void SetDictTemplateFileName(const QString& path) { State.SetDictTemplateFileName(path); }
    void GetPrices(std::vector<CsPrice>& prices) const { State.GetPrices(prices); }

    // Opens a price list in a new workbook window (the one there was closed).
    void OpenExcelFile(const QString& path);
    void UpdateConvertButton();
    void ShowPrices(int added);
    void SetupResultColumns();
    void WorkbookClosed();

    TPriceConverterState State;
    // The workbook window; null without one.
    TOleContainerForm* ExcelForm() const;

    // Settings area.
    QGroupBox* WorkSheetsGroupBox = nullptr;
    QTableWidget* WorkSheetsStringGrid = nullptr;
    QGroupBox* UpdateExcelGroupBox = nullptr;
    QComboBox* UpdateExcelCodeComboBox = nullptr;
    QCheckBox* UseCodesDictCheckBox = nullptr;
    QCheckBox* EditExcelAtWritingCheckBox = nullptr;
    QTabWidget* ColumnsPageControl = nullptr;
    QWidget* ReplaceMatPanel = nullptr;
    QComboBox* MatCodeComboBox = nullptr;
    QComboBox* MatC1ComboBox = nullptr;
    QComboBox* MatC2ComboBox = nullptr;
    QFrame* MatDelPanel = nullptr;
    QComboBox* MatUnitComboBox = nullptr;
    QWidget* AddMatPanel = nullptr;
    QTableWidget* MatColumnsStringGrid = nullptr;
    QComboBox* AddMatColComboBox = nullptr;
    QWidget* ReplaceEquipPanel = nullptr;
    QComboBox* EquipCodeComboBox = nullptr;
    QComboBox* EquipC1ComboBox = nullptr;
    QComboBox* EquipC2ComboBox = nullptr;
    QWidget* AddEquipPanel = nullptr;
    QTableWidget* EquipColumnsStringGrid = nullptr;
    QComboBox* AddEquipColComboBox = nullptr;
    QComboBox* MashCodeComboBox = nullptr;
    QLabel* MashNameLabel = nullptr;
    QComboBox* MashNameComboBox = nullptr;
    QLabel* MashUnitLabel = nullptr;
    QComboBox* MashUnitComboBox = nullptr;
    QCheckBox* MashUnitDefCheckBox = nullptr;
    QComboBox* MashC1ComboBox = nullptr;
    QFrame* MashDelPanel = nullptr;
    QComboBox* MashC2ComboBox = nullptr;
    QComboBox* SalCodeComboBox = nullptr;
    QComboBox* SalC1ComboBox = nullptr;
    QPlainTextEdit* SalariesMemo = nullptr;
    QSplitter* Splitter = nullptr;
    // Result area.
    QGroupBox* GridGroupBox = nullptr;
    ResultGridView* ResultStringGrid = nullptr;
    PriceLinesModel* ResultModel = nullptr;
    QWidget* ProgressBarPanel = nullptr;
    QLabel* ProgressBarLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    // Buttons.
    QPushButton* OpenButton = nullptr;
    QPushButton* ConvertButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    // Menus.
    QMenu* TypePopupMenu = nullptr;
    QAction* MarginsItem = nullptr;
    QMenu* ResultPopupMenu = nullptr;
    QAction* SetCodeItem = nullptr;
    QAction* SetCodeSeparator = nullptr;
    QAction* DelSelecedItem = nullptr;
    QAction* DelZeroC1Item = nullptr;
    QAction* DelZeroC2Item = nullptr;
    QAction* SelectAllItem = nullptr;
    QAction* TestItem = nullptr;

    // Handlers, as a person starts them.
    void OpenButtonClick();
    void ConvertButtonClick();
    void ClearButtonClick();
    void OKButtonClick();
    void CancelButtonClick();
    void WorkSheetsStringGridClick();
    void KindItemClick(int kind);
    void MarginsItemClick();
    void ResultPopupMenuPopup(const QPoint& at);
    void SetCodeItemClick();
    void DelSelecedItemClick();
    void DelZeroItemClick(QString CsPrice::*price);
    void SelectAllItemClick();
    void TestItemClick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    QComboBox* columnBox(QWidget* parent, const char* name, const QString& accessibleName);
    void connectBox(QComboBox* box, TPriceConverterState::Box key);
    void buildSettings(QWidget* area);
    QWidget* buildMatPage();
    QWidget* buildEquipPage();
    QWidget* buildMashPage();
    QWidget* buildSalPage();
    void buildResult(QWidget* area);
    void buildMenus();
    // The mode's layout and every control from the state.
    void showSettings();
    void showSheets();
    void showColumnGrid(QTableWidget* grid, const QStringList& titles, const int* columns, int rows);
    void updateMashDelPanel();
    void editColumnCell(QTableWidget* grid, QComboBox* box);
    void applyColumnBox(QTableWidget* grid, QComboBox* box);
    void hideColumnBox(QTableWidget* grid, QComboBox* box);

    PriceImportDialogPort& m_port;
    TPriceConverterState::CodeGenerator m_codes;
    QPointer<TOleContainerForm> m_excelForm;
    bool m_loading = false;
};
