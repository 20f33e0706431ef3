#pragma once
// The main window. It owns the state (TForm1) and the widgets, which carry
// the system's control names, and implements TForm1View. The subsystems plug
// in through their install functions: they connect the menu items and
// buttons by name, register their long-lived dialogs and keep their slices
// here (the program's composition root calls them).

#include "ground/Installation.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1View.h"
#include "window/LongLivedDialogs.h"
#include "window/TForm1Menus.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QMenu;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTextEdit;
class QToolButton;
class QTreeView;
class QTreeWidget;

class TForm1Window : public QMainWindow, public TForm1View {
    Q_OBJECT
public:
    // The state of a fresh main window of the program in programFolder, and its widgets.
    explicit TForm1Window(const QString& programFolder, QWidget* parent = nullptr);
    ~TForm1Window() override;

    TForm1& form() { return m_form; }
    TForm1View& view() { return *this; }
    TForm1Controls& controls() { return m_controls; }

    // A control, menu or menu item by its name; null when there is none.
    QObject* control(const QString& name) const;
    QAction* action(const QString& name) const { return m_menus.actions.value(name); }

    // ---- what the install functions of the subsystems use ----
    // Connects a menu item (enabling it) or a tool button to a command. An item
    // nobody connects stays disabled whatever the commands ask.
    void connectItem(const QString& name, std::function<void()> command);
    // Connects an item whose command writes the open base, as connectItem
    // does; the item is off while the base is read-only.
    void connectWritingItem(const QString& name, std::function<void()> command);
    // Marks a submenu whose commands write the open base: off while the base
    // is read-only.
    void markWritingMenu(const QString& name);
    // The items connectWritingItem and markWritingMenu marked.
    QList<QAction*> writingItems() const;
    // The name of the undo step of a menu command: its text without "&" and a trailing "...".
    static QString StepName(const QString& menuText);
    void connectButton(const QString& name, std::function<void()> command);
    // Whether an item or button has a command connected.
    bool hasCommand(const QString& name) const { return m_connected.contains(control(name)); }
    // The positions list read again (it holds rows it read before), so that
    // it shows what a command wrote or deleted.
    void refreshPositionsList();
    // Switches off every item whose command writes the base while it is
    // read-only; back on, each item has the state its commands gave it.
    void setBaseReadOnly(bool readOnly);
    // Makes the shortcut of every item of a context menu work in the widgets
    // the menu belongs to, as the menu shows it (call once the install
    // functions have given the shortcuts).
    void bindPopupShortcuts();
    // The create function of a long-lived dialog of the start-up table.
    void registerLongLivedDialog(const char* className, LongLivedDialog::Create create);
    // The start-up table with the create functions registered so far.
    std::vector<LongLivedDialog> longLivedDialogs() const;
    // What the headless halves of the install functions were given; it keeps
    // their slices, ports and subscriptions for the window's life.
    Installation& installation() { return m_installation; }
    // Keeps an object (a slice, a dialog set) for the window's life.
    template <typename T> T& keep(std::unique_ptr<T> object) { return m_installation.keep(std::move(object)); }
    // The steps of construction and the creation event; false ends the program.
    std::function<bool()> ConstructStep;
    std::function<bool()> FormCreateStep;
    // The destroy event, run first when the window is destroyed.
    std::function<void()> FormDestroyStep;
    bool Construct() { return !ConstructStep || ConstructStep(); }
    bool FormCreate() { return !FormCreateStep || FormCreateStep(); }
    // The splash window that the first activation closes.
    void setSplash(QWidget* splash) { m_splash = splash; }

    // Window commands; the click of the resource grid runs StringGridResurs1Clicked.
    void StringGridResurs1Click();
    std::function<void()> StringGridResurs1Clicked;
    void GridEnter();

    // TForm1View
    QString caption() const override;
    void setCaption(const QString& text) override;
    void setStatusText(int panel, const QString& text) override;
    void setEnabled(const QString& control, bool on) override;
    void setVisible(const QString& control, bool on) override;
    bool isDown(const QString& button) const override;
    int width(const QString& control) const override;
    int height(const QString& control) const override;
    int left(const QString& control) const override;
    void setWidth(const QString& control, int value) override;
    void setHeight(const QString& control, int value) override;
    void setTop(const QString& control, int value) override;
    int columnCount(const QString& grid) const override;
    QString columnTitle(const QString& grid, int column) const override;
    int columnWidth(const QString& grid, int column) const override;
    bool columnVisible(const QString& grid, int column) const override;
    void setColumnWidth(const QString& grid, int column, int width) override;
    void fitColumnToTexts(const QString& grid, int column) override;
    void cutRows(const QString& grid, int rowCount) override;
    QString currentRowText(const QString& grid, int column) const override;
    int activePage(const QString& pageControl) const override;
    QString text(const QString& control) const override;
    void installExceptionHook(std::function<void(std::exception_ptr)> handler) override;
    void closeSplash() override;
    void setActivePage(const QString& pageControl, int index) override;
    void setText(const QString& control, const QString& text) override;
    void setCaretAtEnd(const QString& control) override;
    void setChecked(const QString& control, bool on) override;
    bool isChecked(const QString& control) const override;
    void refresh() override;
    QString hint(const QString& control) const override;
    void setHint(const QString& control, const QString& text) override;
    void setColors(const QString& control, unsigned textColor, unsigned backgroundColor) override;
    bool setFocus(const QString& control) override;
    bool hasFocus(const QString& control) const override;
    int itemIndex(const QString& combo) const override;
    void setItemIndex(const QString& combo, int index) override;
    void setAlign(const QString& control, Align align) override;
    void setColumnTitle(const QString& grid, int column, const QString& title) override;
    int rowCount(const QString& grid) const override;
    void setRowCount(const QString& grid, int rows) override;
    QString cellText(const QString& grid, int column, int row) const override;
    void setCellText(const QString& grid, int column, int row, const QString& text) override;
    int currentRow(const QString& grid) const override;
    std::pair<int, int> selectedRows(const QString& grid) const override;
    void setCurrentRow(const QString& grid, int row) override;
    QStringList comboItems(const QString& combo) const override;
    void setComboItems(const QString& combo, const QStringList& items) override;
    bool isShown(const QString& control) const override;

signals:
    // The window was activated (also once after it is first shown: without a
    // window manager no activation may ever come).
    void activated();
    // The window is closing.
    void closing();

public:
    // Controls, by the system's names.
    QWidget* Panel1 = nullptr;
    QToolButton* OpenNormBaseButton1 = nullptr;
    QToolButton* OpenSbornikButton1 = nullptr;
    QToolButton* SelectRayonButton1 = nullptr;
    QLabel* FindLabel1 = nullptr;
    QComboBox* FindKodComboBox1 = nullptr;
    QToolButton* FindButton1 = nullptr;
    QToolButton* TechTButton1 = nullptr;
    QToolButton* PanelWindowButton1 = nullptr;
    QCheckBox* ResursPanelCheckBox1 = nullptr;
    QCheckBox* AttributPanelCheckBox1 = nullptr;
    QCheckBox* CenaPanelCheckBox1 = nullptr;
    QToolButton* NBViewButton1 = nullptr;
    QToolButton* NBViewButton2 = nullptr;
    QToolButton* HelpButton1 = nullptr;
    QToolButton* ExitButton1 = nullptr;
    QLabel* PanelForName1 = nullptr;

    QSplitter* Splitter2 = nullptr; // book and resources above, prices and attributes below
    QSplitter* Splitter1 = nullptr; // book panel and resource panel
    QWidget* KnigaPanel1 = nullptr;
    QTabWidget* KnigaPageControl1 = nullptr;
    QWidget* KnigaTabSheet1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QWidget* KnigaIDTabSheet1 = nullptr;
    QSplitter* Splitter7 = nullptr;
    QTreeView* KnigaIDTreeView1 = nullptr;
    QTableView* RaszenkiStringGrid1 = nullptr;

    QWidget* ResursPanel1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* ResursPartyTabSheet1 = nullptr;
    QSplitter* Splitter3 = nullptr;
    QTableWidget* StringGridResurs1 = nullptr;
    QPlainTextEdit* ResursNameMemo1 = nullptr;
    QWidget* ZamenaResursTabSheet1 = nullptr;
    QSplitter* Splitter5 = nullptr;
    QTableWidget* ZamenaResursStringGrid1 = nullptr;
    QPlainTextEdit* ZamenaResursNameMemo1 = nullptr;

    QWidget* CenaAttrPanel1 = nullptr;
    QWidget* CenaPanel1 = nullptr;
    QLabel* C1_Panel = nullptr;
    QLabel* C2_Panel = nullptr;
    QLabel* C3_Panel = nullptr;
    QLabel* C4_Panel = nullptr;
    QLabel* C5_Panel = nullptr;
    QLabel* Trud2_Panel = nullptr;
    QLabel* NR_Panel = nullptr;
    QLabel* SP_Panel = nullptr;
    QLabel* C1_CalcPanel = nullptr;
    QLabel* C2_CalcPanel = nullptr;
    QLabel* C3_CalcPanel = nullptr;
    QLabel* C4_CalcPanel = nullptr;
    QLabel* C5_CalcPanel = nullptr;
    QLabel* Trud2_CalcPanel = nullptr;
    QLabel* NR_CalcPanel = nullptr;
    QLabel* SP_CalcPanel = nullptr;
    QLabel* Label1 = nullptr; // "Cтоимости (С1-С5):"
    QLabel* Label2 = nullptr; // "Скалькулир. ресурсы:"
    QComboBox* Cena_ComboBox1 = nullptr;
    QToolButton* CalcResPanelSpeedButton1 = nullptr;
    QLineEdit* ResCalcParamEdit1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTextEdit* OglavlRichEdit1 = nullptr;
    QTableWidget* CenaForAllRayonsStringGrid1 = nullptr;
    QPlainTextEdit* SostavRabotMemo1 = nullptr;
    QTextEdit* ProtocolRichEdit1 = nullptr;
    QTextEdit* ProtocolNameRichEdit1 = nullptr;
    QTableWidget* ProtocolStringGrid1 = nullptr;
    QWidget* BazPopTabSheet1 = nullptr;
    QTableWidget* BazPopStringGrid1 = nullptr;
    QPlainTextEdit* BazPopMemo1 = nullptr;

    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 9> StatusPanels{};

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void createToolPanel();
    void createPanels();
    void createStatusBar();
    void nameForScreenReaders();
    void wireWindow();
    void collectNames();
    QWidget* widget(const QString& name) const;
    QTableWidget* stringGrid(const QString& name) const;

    TForm1Ptr m_ownForm; // held apart, so that the window's users need not see it whole
    TForm1& m_form;
    TForm1Controls m_controls;
    TForm1Menus m_menus;
    QList<std::pair<QMenu*, QWidget*>> m_popupOwners; // each context menu and a widget showing it
    QHash<QString, QObject*> m_named;
    QSet<QObject*> m_connected; // items and buttons with a command
    std::map<QString, LongLivedDialog::Create> m_dialogs;
    QPointer<QWidget> m_splash;
    bool m_fitted = false;
    Installation m_installation{m_form, *this, m_controls};
};
