/*
 * Drives the import of prices from a workbook: the dialog opens the file in a window of its own,
 * lets the user say what each sheet and column holds, converts, and shows the resulting lines for
 * editing before they are accepted. Decisions and data live in State; the widgets pass changes to
 * it and are then redrawn from it by showSettings, showSheets, UpdateConvertButton and ShowPrices.
 * m_loading is set while boxes are filled from State, so that their change signals are not taken
 * for the user's choices. The workbook window reports its closing back through WorkbookClosed.
 */
#include "priceimport/ui/TPriceConverterForm.h"

#include "priceimport/ui/PriceLinesModel.h"
#include "priceimport/ui/TLogForm.h"
#include "priceimport/ui/TMarginsForm.h"
#include "priceimport/ui/TOleContainerForm.h"
#include "priceimport/ui/TStringGridForm.h"

#include "ground/StandardException.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

using Box = TPriceConverterState::Box;

// The progress panel over the result grid while a conversion runs; the
// window's controls wait meanwhile, and messages run whenever the bar
// moves by a whole percent.
class PanelFeedback final : public ui::Feedback {
public:
    // Lives as long as one conversion or read. The controls are disabled before the first
    // processEvents, because events handled during the run could otherwise start a second action
    // from the same buttons. The destructor undoes this, also when an exception leaves the scope.
    PanelFeedback(QWidget* panel, QLabel* label, QProgressBar* bar, QList<QWidget*> waiting)
        : m_panel(panel), m_label(label), m_bar(bar), m_waiting(std::move(waiting))
    {
        for (QWidget* w : m_waiting)
            w->setEnabled(false);
        m_bar->setValue(0);
        m_panel->show();
        m_panel->raise();
        QCoreApplication::processEvents();
    }
    ~PanelFeedback() override
    {
        m_bar->setValue(0);
        m_panel->hide();
        // Every waiting control is enabled, whatever its state was before the run, so the caller
        // has to work out the buttons that depend on State again; ConvertButtonClick does so for
        // its own button.
        for (QWidget* w : m_waiting)
            w->setEnabled(true);
    }
    void setRange(qint64 total) override
    {
        Feedback::setRange(total);
        // The bar counts in int while totals are qint64: a negative total becomes 0 and one beyond
        // INT_MAX is cut to it.
        m_bar->setRange(0, int(std::clamp<qint64>(total, 0, INT_MAX)));
        // No real percentage equals -1, so the first setValue after a new range gets through even
        // at 0 percent.
        m_percent = -1;
    }
    void setValue(qint64 done) override
    {
        Feedback::setValue(done);
        // Integer division gives whole percents: of a total of 400, 7 done is 1 and 8 done is 2,
        // so the steps between cost neither a repaint nor an event round. A total of 0 counts as 0
        // percent instead of dividing by it.
        const int percent = m_total > 0 ? int(done * 100 / m_total) : 0;
        if (percent == m_percent)
            return;
        m_percent = percent;
        // A count above the maximum is held at the maximum, since QProgressBar ignores values
        // outside its range.
        m_bar->setValue(int(qMin<qint64>(done, m_bar->maximum())));
        // The work runs in the GUI thread, and without this the window would not repaint until the
        // end.
        QCoreApplication::processEvents();
    }
    void setText(const QString& text) override
    {
        Feedback::setText(text);
        m_label->setText(text);
    }

private:
    QWidget* m_panel;
    QLabel* m_label;
    QProgressBar* m_bar;
    QList<QWidget*> m_waiting;
    int m_percent = -1;
};

QLabel* label(const QString& text, QWidget* parent, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QFrame* blackBar(QWidget* parent, const char* name)
{
    auto* bar = ui::named(new QFrame(parent), name);
    bar->setFixedHeight(2);
    // A plain child widget does not paint its background by itself; without this flag the black
    // palette colour would not appear.
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, Qt::black);
    bar->setPalette(p);
    return bar;
}

// A two-column grid of row title and chosen column name. The cells cannot be edited in place: for
// column 1 editColumnCell lays a combo box over the cell, which is why the edit triggers are off.
QTableWidget* columnGrid(QWidget* parent, const char* name, const QString& accessibleName, int rows)
{
    auto* grid = ui::named(new QTableWidget(rows, 2, parent), name);
    grid->setAccessibleName(accessibleName);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->setColumnWidth(1, 90);
    grid->verticalHeader()->setDefaultSectionSize(18);
    return grid;
}

} // namespace

void ResultGridView::keyPressEvent(QKeyEvent* event)
{
    // The letter A is kept from the base class with or without Ctrl, so neither its keyboard
    // search nor its own select-all sees the key press. The press is just remembered; the
    // selection is made on release.
    if (event->key() == Qt::Key_A) {
        m_mark = true;
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ResultGridView::keyReleaseEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // The keys may be released in either order. Ctrl+A with A let go first selects on the release
    // of A, as Ctrl is still down; with Ctrl let go first, the remembered mark makes the release
    // of Ctrl select.
    if (m_mark && ((event->key() == Qt::Key_Control) || (event->key() == Qt::Key_A && ctrl)))
        selectAll();
    // The release of A leaves the mark standing, and the release of another key ends it.
    if (event->key() != Qt::Key_A)
        m_mark = false;
    QTableView::keyReleaseEvent(event);
}

TPriceConverterForm::TPriceConverterForm(QWidget* owner, PriceImportDialogPort& port,
                                         TPriceConverterState::CodeGenerator codes)
    : QDialog(owner), m_port(port), m_codes(std::move(codes))
{
    setObjectName(QStringLiteral("TPriceConverterForm"));
    setWindowTitle(TPriceConverterState::kDesignCaption);
    resize(740, 500);
    setMinimumSize(720, 500);
    State.ProgramFile = QCoreApplication::applicationFilePath();
    // Lets State close the workbook without knowing the window. The form refuses to close while it
    // reads, so its visibility is tested again after close(), and it is deleted only when it is
    // really hidden.
    State.CloseWorkbook = [this] {
        if (m_excelForm && m_excelForm->isVisible())
            m_excelForm->close();
        if (m_excelForm && !m_excelForm->isVisible())
            delete m_excelForm;
    };

    Splitter = ui::named(new QSplitter(Qt::Vertical, this), "Splitter");
    auto* settings = ui::named(new QWidget(Splitter), "SettingsPanel");
    settings->setMinimumHeight(122);
    buildSettings(settings);
    auto* result = ui::named(new QWidget(Splitter), "GridPanel");
    buildResult(result);
    Splitter->addWidget(settings);
    Splitter->addWidget(result);
    // Extra height goes to the prices, while the settings keep their size when the window grows.
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({190, 270});
    Splitter->setChildrenCollapsible(false);
    Splitter->handle(1)->setAccessibleName(QStringLiteral("Граница настроек и цен"));

    OpenButton = ui::named(new QPushButton(QStringLiteral("Открыть файл"), this), "OpenButton");
    ConvertButton = ui::named(new QPushButton(QStringLiteral("Конвертировать"), this), "ConvertButton");
    ClearButton = ui::named(new QPushButton(QStringLiteral("Очистить"), this), "ClearButton");
    OKButton = ui::named(new QPushButton(QStringLiteral("Записать в НБ"), this), "OKButton");
    CancelButton = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton");
    // Push buttons in a QDialog are auto-default, so Enter in a combo box or grid could press one
    // of them, for instance the one that writes the prices.
    for (QPushButton* b : {OpenButton, ConvertButton, ClearButton, OKButton, CancelButton})
        b->setAutoDefault(false);
    ConvertButton->setEnabled(false);
    ClearButton->setEnabled(false);
    OKButton->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OpenButton);
    buttons->addWidget(ConvertButton);
    buttons->addWidget(ClearButton);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter, 1);
    layout->addLayout(buttons);

    // The menus must exist before the calls at the end of the constructor: showSettings shows or
    // hides SetCodeItem and its separator, UpdateConvertButton touches TestItem, and ShowPrices
    // enables and disables the actions. The settings and the result model are built above for the
    // same reason.
    buildMenus();
    connect(OpenButton, &QPushButton::clicked, this, &TPriceConverterForm::OpenButtonClick);
    connect(ConvertButton, &QPushButton::clicked, this, &TPriceConverterForm::ConvertButtonClick);
    connect(ClearButton, &QPushButton::clicked, this, &TPriceConverterForm::ClearButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &TPriceConverterForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TPriceConverterForm::CancelButtonClick);
    showSettings();
    showSheets();
    ShowPrices(0);
}

TPriceConverterForm::~TPriceConverterForm() = default;

TOleContainerForm* TPriceConverterForm::ExcelForm() const
{
    return m_excelForm;
}

QComboBox* TPriceConverterForm::columnBox(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* box = ui::named(new QComboBox(parent), name);
    // Filling an empty box makes its first item current and emits currentIndexChanged. The callers
    // connect the box afterwards, so this does not reach State or the result grid, which is built
    // later.
    box->addItems(TPriceConverterState::ColumnItems());
    box->setMaxVisibleItems(27);
    box->setAccessibleName(accessibleName);
    return box;
}

// Ties one box to one column setting. State gets the new index first, and what depends on it is
// redrawn after that: the bar on the machines page for the two machine prices, the result columns
// for the material unit, machine name and machine unit.
void TPriceConverterForm::connectBox(QComboBox* box, Box key)
{
    connect(box, &QComboBox::currentIndexChanged, this, [this, key](int index) {
        if (m_loading)
            return;
        // While the unit box is switched off by State, a change of its index is not the user's
        // choice and must not replace the stored column.
        if (key == Box::MashUnit && !State.MashUnitEnabled())
            return;
        State.ChangeColumn(key, index);
        if (key == Box::MashC1 || key == Box::MashC2)
            updateMashDelPanel();
        if (key == Box::MatUnit || key == Box::MashName || key == Box::MashUnit)
            SetupResultColumns();
    });
}

void TPriceConverterForm::buildSettings(QWidget* area)
{
    WorkSheetsGroupBox = ui::named(new QGroupBox(QStringLiteral("Настройки листов"), area), "WorkSheetsGroupBox");
    WorkSheetsStringGrid = ui::named(new QTableWidget(1, 2, WorkSheetsGroupBox), "WorkSheetsStringGrid");
    WorkSheetsStringGrid->setAccessibleName(QStringLiteral("Настройки листов"));
    WorkSheetsStringGrid->setHorizontalHeaderLabels({QStringLiteral("Закладка"), QStringLiteral("Обрабатывать как:")});
    WorkSheetsStringGrid->verticalHeader()->hide();
    WorkSheetsStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WorkSheetsStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    WorkSheetsStringGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    WorkSheetsStringGrid->setColumnWidth(0, 100);
    WorkSheetsStringGrid->setColumnWidth(1, 140);
    WorkSheetsStringGrid->verticalHeader()->setDefaultSectionSize(18);
    auto* sheets = new QVBoxLayout(WorkSheetsGroupBox);
    sheets->setContentsMargins(6, 2, 6, 2);
    sheets->addWidget(WorkSheetsStringGrid);
    connect(WorkSheetsStringGrid, &QTableWidget::cellClicked, this, [this] { WorkSheetsStringGridClick(); });

    UpdateExcelGroupBox =
        ui::named(new QGroupBox(QStringLiteral("Настройки редактируемых Excel столбцов"), area), "UpdateExcelGroupBox");
    UpdateExcelCodeComboBox =
        columnBox(UpdateExcelGroupBox, "UpdateExcelCodeComboBox", QStringLiteral("Столбец шифров в Excel"));
    UseCodesDictCheckBox = ui::named(
        new QCheckBox(QStringLiteral("Использовать справочник шифров"), UpdateExcelGroupBox), "UseCodesDictCheckBox");
    EditExcelAtWritingCheckBox = ui::named(
        new QCheckBox(QStringLiteral("Редактировать Excel только при записи данных в НБ"), UpdateExcelGroupBox),
        "EditExcelAtWritingCheckBox");
    auto* excel = new QGridLayout(UpdateExcelGroupBox);
    excel->setContentsMargins(6, 2, 6, 2);
    excel->setVerticalSpacing(1);
    excel->addWidget(label(QStringLiteral("Шифр"), UpdateExcelGroupBox, UpdateExcelCodeComboBox), 0, 0);
    excel->addWidget(UpdateExcelCodeComboBox, 0, 1);
    excel->addWidget(UseCodesDictCheckBox, 1, 0, 1, 2);
    excel->addWidget(EditExcelAtWritingCheckBox, 2, 0, 1, 2);
    connectBox(UpdateExcelCodeComboBox, Box::UpdateExcelCode);
    // clicked is emitted for the user's action and not for setChecked, so loading the check box
    // from State does not come back here. The same holds for the other check boxes connected this
    // way.
    connect(UseCodesDictCheckBox, &QCheckBox::clicked, this, [this](bool checked) {
        State.ChangeUseCodesDictionary(checked);
        SetupResultColumns();
    });
    connect(EditExcelAtWritingCheckBox, &QCheckBox::clicked, this,
            [this](bool checked) { State.ChangeEditExcelAtWriting(checked); });

    auto* columns = ui::named(new QGroupBox(QStringLiteral("Настройки столбцов"), area), "ColumnsGroupBox");
    columns->setFixedWidth(318);
    ColumnsPageControl = ui::named(new QTabWidget(columns), "ColumnsPageControl");
    // Each page is created without a parent, and addTab takes it over. The elements of the list
    // are built from left to right, so the tabs come in the order written.
    const struct {
        QWidget* page;
        const char16_t* caption;
        const char16_t* hint;
    } pages[] = {{buildMatPage(), u"Мат.", u"Материалы"},
                 {buildEquipPage(), u"Оборуд.", u"Оборудование"},
                 {buildMashPage(), u"Маш.", u"Машины"},
                 {buildSalPage(), u"ОЗП", u"Зарплата"}};
    for (const auto& p : pages) {
        const int i = ColumnsPageControl->addTab(p.page, QString::fromUtf16(p.caption));
        ColumnsPageControl->setTabToolTip(i, QString::fromUtf16(p.hint));
    }
    auto* columnsLayout = new QVBoxLayout(columns);
    columnsLayout->setContentsMargins(4, 2, 4, 2);
    columnsLayout->addWidget(ColumnsPageControl);

    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(WorkSheetsGroupBox, 1);
    left->addWidget(UpdateExcelGroupBox);
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 1);
    layout->addWidget(columns);
}

QWidget* TPriceConverterForm::buildMatPage()
{
    auto* page = new QWidget;
    ReplaceMatPanel = ui::named(new QWidget(page), "ReplaceMatPanel");
    MatCodeComboBox = columnBox(ReplaceMatPanel, "MatCodeComboBox", QStringLiteral("Шифр материалов"));
    MatC1ComboBox = columnBox(ReplaceMatPanel, "MatC1ComboBox", QStringLiteral("Сметная цена материалов"));
    MatC2ComboBox = columnBox(ReplaceMatPanel, "MatC2ComboBox", QStringLiteral("Отпускная цена материалов"));
    MatDelPanel = blackBar(ReplaceMatPanel, "MatDelPanel");
    MatUnitComboBox = columnBox(ReplaceMatPanel, "MatUnitComboBox", QStringLiteral("Проверять единицы измерения"));
    auto* grid = new QGridLayout(ReplaceMatPanel);
    grid->addWidget(label(QStringLiteral("Шифр"), ReplaceMatPanel, MatCodeComboBox), 0, 0);
    grid->addWidget(MatCodeComboBox, 0, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Цена:"), ReplaceMatPanel), 1, 0);
    grid->addWidget(label(QStringLiteral("сметная"), ReplaceMatPanel, MatC1ComboBox), 1, 1);
    grid->addWidget(MatC1ComboBox, 1, 2);
    grid->addWidget(label(QStringLiteral("отпускная"), ReplaceMatPanel, MatC2ComboBox), 2, 1);
    grid->addWidget(MatC2ComboBox, 2, 2);
    grid->addWidget(MatDelPanel, 3, 0, 1, 3);
    grid->addWidget(label(QStringLiteral("Проверять единицы измерения"), ReplaceMatPanel, MatUnitComboBox), 4, 0, 1, 2);
    grid->addWidget(MatUnitComboBox, 4, 2);
    grid->setRowStretch(5, 1);
    connectBox(MatCodeComboBox, Box::MatCode);
    connectBox(MatC1ComboBox, Box::MatC1);
    connectBox(MatC2ComboBox, Box::MatC2);
    connectBox(MatUnitComboBox, Box::MatUnit);

    AddMatPanel = ui::named(new QWidget(page), "AddMatPanel");
    MatColumnsStringGrid = columnGrid(AddMatPanel, "MatColumnsStringGrid", QStringLiteral("Столбцы материалов"),
                                      TAddPriceConverterSettings::kMatRows);
    // The box is a child of the viewport, not of the grid, so the cell rectangle that
    // editColumnCell gets from the grid can be used as its position unchanged.
    AddMatColComboBox = columnBox(MatColumnsStringGrid->viewport(), "AddMatColComboBox", QStringLiteral("Столбец"));
    AddMatColComboBox->hide();
    auto* add = new QVBoxLayout(AddMatPanel);
    add->setContentsMargins(0, 0, 0, 0);
    add->addWidget(MatColumnsStringGrid);
    connect(MatColumnsStringGrid, &QTableWidget::cellDoubleClicked, this,
            [this] { editColumnCell(MatColumnsStringGrid, AddMatColComboBox); });
    connect(MatColumnsStringGrid, &QTableWidget::cellClicked, this,
            [this] { hideColumnBox(MatColumnsStringGrid, AddMatColComboBox); });
    // Applies a change at once, such as one made with the arrow keys or the wheel, and leaves the
    // box open.
    connect(AddMatColComboBox, &QComboBox::currentIndexChanged, this,
            [this] { applyColumnBox(MatColumnsStringGrid, AddMatColComboBox); });
    // activated also comes when the user picks the item that was current already.
    // currentIndexChanged stays silent then, and without this connection the box would remain over
    // the cell.
    connect(AddMatColComboBox, &QComboBox::activated, this, [this] {
        applyColumnBox(MatColumnsStringGrid, AddMatColComboBox);
        hideColumnBox(MatColumnsStringGrid, AddMatColComboBox);
    });
    // The filter catches the loss of focus, which ends the editing when the user goes elsewhere
    // without picking an item.
    AddMatColComboBox->installEventFilter(this);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    // Both panels are in the layout, and showSettings leaves one of them visible: the boxes in
    // replace mode, the grid in add mode.
    layout->addWidget(ReplaceMatPanel);
    layout->addWidget(AddMatPanel);
    return page;
}

QWidget* TPriceConverterForm::buildEquipPage()
{
    auto* page = new QWidget;
    ReplaceEquipPanel = ui::named(new QWidget(page), "ReplaceEquipPanel");
    EquipCodeComboBox = columnBox(ReplaceEquipPanel, "EquipCodeComboBox", QStringLiteral("Шифр оборудования"));
    EquipC1ComboBox = columnBox(ReplaceEquipPanel, "EquipC1ComboBox", QStringLiteral("Сметная цена оборудования"));
    EquipC2ComboBox = columnBox(ReplaceEquipPanel, "EquipC2ComboBox", QStringLiteral("Отпускная цена оборудования"));
    auto* grid = new QGridLayout(ReplaceEquipPanel);
    grid->addWidget(label(QStringLiteral("Шифр"), ReplaceEquipPanel, EquipCodeComboBox), 0, 0);
    grid->addWidget(EquipCodeComboBox, 0, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Цена:"), ReplaceEquipPanel), 1, 0);
    grid->addWidget(label(QStringLiteral("сметная"), ReplaceEquipPanel, EquipC1ComboBox), 1, 1);
    grid->addWidget(EquipC1ComboBox, 1, 2);
    grid->addWidget(label(QStringLiteral("отпускная"), ReplaceEquipPanel, EquipC2ComboBox), 2, 1);
    grid->addWidget(EquipC2ComboBox, 2, 2);
    grid->setRowStretch(3, 1);
    connectBox(EquipCodeComboBox, Box::EquipCode);
    connectBox(EquipC1ComboBox, Box::EquipC1);
    connectBox(EquipC2ComboBox, Box::EquipC2);

    AddEquipPanel = ui::named(new QWidget(page), "AddEquipPanel");
    EquipColumnsStringGrid = columnGrid(AddEquipPanel, "EquipColumnsStringGrid", QStringLiteral("Столбцы оборудования"),
                                        TAddPriceConverterSettings::kEquipRows);
    // Works as the column box of the materials page does. applyColumnBox and editColumnCell tell
    // the two apart by the grid they are given, so each box must always be passed with its own
    // grid.
    AddEquipColComboBox =
        columnBox(EquipColumnsStringGrid->viewport(), "AddEquipColComboBox", QStringLiteral("Столбец"));
    AddEquipColComboBox->hide();
    auto* add = new QVBoxLayout(AddEquipPanel);
    add->setContentsMargins(0, 0, 0, 0);
    add->addWidget(EquipColumnsStringGrid);
    connect(EquipColumnsStringGrid, &QTableWidget::cellDoubleClicked, this,
            [this] { editColumnCell(EquipColumnsStringGrid, AddEquipColComboBox); });
    connect(EquipColumnsStringGrid, &QTableWidget::cellClicked, this,
            [this] { hideColumnBox(EquipColumnsStringGrid, AddEquipColComboBox); });
    connect(AddEquipColComboBox, &QComboBox::currentIndexChanged, this,
            [this] { applyColumnBox(EquipColumnsStringGrid, AddEquipColComboBox); });
    connect(AddEquipColComboBox, &QComboBox::activated, this, [this] {
        applyColumnBox(EquipColumnsStringGrid, AddEquipColComboBox);
        hideColumnBox(EquipColumnsStringGrid, AddEquipColComboBox);
    });
    AddEquipColComboBox->installEventFilter(this);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(ReplaceEquipPanel);
    layout->addWidget(AddEquipPanel);
    return page;
}

// One set of widgets serves both modes here. The name and unit rows, with their labels kept in
// members for this purpose, are hidden by showSettings in replace mode.
QWidget* TPriceConverterForm::buildMashPage()
{
    auto* page = new QWidget;
    MashCodeComboBox = columnBox(page, "MashCodeComboBox", QStringLiteral("Шифр машин"));
    MashNameComboBox = columnBox(page, "MashNameComboBox", QStringLiteral("Наименование машин"));
    MashUnitComboBox = columnBox(page, "MashUnitComboBox", QStringLiteral("Единица измерения машин"));
    MashUnitDefCheckBox = ui::named(new QCheckBox(QStringLiteral("маш.-ч"), page), "MashUnitDefCheckBox");
    MashC1ComboBox = columnBox(page, "MashC1ComboBox", QStringLiteral("ЭМ"));
    MashDelPanel = blackBar(page, "MashDelPanel");
    MashC2ComboBox = columnBox(page, "MashC2ComboBox", QStringLiteral("ЗПМ"));
    MashNameLabel = label(QStringLiteral("Наим."), page, MashNameComboBox);
    MashUnitLabel = label(QStringLiteral("Ед. изм."), page, MashUnitComboBox);
    auto* grid = new QGridLayout(page);
    grid->addWidget(label(QStringLiteral("Шифр"), page, MashCodeComboBox), 0, 0);
    grid->addWidget(MashCodeComboBox, 0, 1, 1, 2);
    grid->addWidget(MashNameLabel, 1, 0);
    grid->addWidget(MashNameComboBox, 1, 1, 1, 2);
    grid->addWidget(MashUnitLabel, 2, 0);
    grid->addWidget(MashUnitComboBox, 2, 1);
    grid->addWidget(MashUnitDefCheckBox, 2, 2);
    grid->addWidget(label(QStringLiteral("Цена:"), page), 3, 0);
    grid->addWidget(label(QStringLiteral("ЭМ"), page, MashC1ComboBox), 3, 1);
    grid->addWidget(MashC1ComboBox, 3, 2);
    grid->addWidget(MashDelPanel, 4, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("ЗПМ"), page, MashC2ComboBox), 5, 1);
    grid->addWidget(MashC2ComboBox, 5, 2);
    grid->setRowStretch(6, 1);
    connectBox(MashCodeComboBox, Box::MashCode);
    connectBox(MashNameComboBox, Box::MashName);
    connectBox(MashUnitComboBox, Box::MashUnit);
    connectBox(MashC1ComboBox, Box::MashC1);
    connectBox(MashC2ComboBox, Box::MashC2);
    // Ticking the box may alter the unit column in State, so the combo box is loaded from Settings
    // again. m_loading keeps that load from being sent back as a choice, and the enabled state
    // follows from State afterwards.
    connect(MashUnitDefCheckBox, &QCheckBox::clicked, this, [this](bool checked) {
        State.ChangeMashUnitDef(checked);
        m_loading = true;
        MashUnitComboBox->setCurrentIndex(State.Settings.MashUnit);
        m_loading = false;
        MashUnitComboBox->setEnabled(State.MashUnitEnabled());
        SetupResultColumns();
    });
    return page;
}

QWidget* TPriceConverterForm::buildSalPage()
{
    auto* page = new QWidget;
    SalCodeComboBox = columnBox(page, "SalCodeComboBox", QStringLiteral("Шифр зарплаты"));
    SalC1ComboBox = columnBox(page, "SalC1ComboBox", QStringLiteral("ОЗП"));
    // Holds the text of the salary codes, which SetSalaryCodes fills. It is hidden and belongs to
    // no layout.
    SalariesMemo = ui::named(new QPlainTextEdit(page), "SalariesMemo");
    SalariesMemo->hide();
    auto* grid = new QGridLayout(page);
    grid->addWidget(label(QStringLiteral("Шифр"), page, SalCodeComboBox), 0, 0);
    grid->addWidget(SalCodeComboBox, 0, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Цена:"), page), 1, 0);
    grid->addWidget(label(QStringLiteral("ОЗП"), page, SalC1ComboBox), 1, 1);
    grid->addWidget(SalC1ComboBox, 1, 2);
    grid->setRowStretch(2, 1);
    connectBox(SalCodeComboBox, Box::SalCode);
    connectBox(SalC1ComboBox, Box::SalC1);
    return page;
}

void TPriceConverterForm::buildResult(QWidget* area)
{
    GridGroupBox = ui::named(new QGroupBox(QStringLiteral("Цены"), area), "GridGroupBox");
    ResultStringGrid = ui::named(new ResultGridView(GridGroupBox), "ResultStringGrid");
    ResultStringGrid->setAccessibleName(QStringLiteral("Цены"));
    ResultModel = new PriceLinesModel(State.Converter.Prices, this);
    ResultStringGrid->setModel(ResultModel);
    ResultStringGrid->verticalHeader()->hide();
    ResultStringGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ResultStringGrid->verticalHeader()->setDefaultSectionSize(18);
    ResultStringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selection is one unbroken block of whole rows, so its first and last row describe it
    // completely. ResultPopupMenuPopup passes just these two numbers to State.
    ResultStringGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    ResultStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultStringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ResultStringGrid, &QWidget::customContextMenuRequested, this, &TPriceConverterForm::ResultPopupMenuPopup);

    ProgressBarPanel = ui::named(new QWidget(GridGroupBox), "ProgressBarPanel");
    ProgressBarPanel->setAutoFillBackground(true);
    ProgressBarLabel =
        ui::named(new QLabel(QStringLiteral("Пожалуйста, подождите"), ProgressBarPanel), "ProgressBarLabel");
    ProgressBar = ui::named(new QProgressBar(ProgressBarPanel), "ProgressBar");
    auto* progress = new QVBoxLayout(ProgressBarPanel);
    progress->addWidget(ProgressBarLabel);
    progress->addWidget(ProgressBar);
    // The panel is in no layout, as it has to lie over the grid. Its size is therefore fixed here,
    // and eventFilter centres it whenever the group box is resized.
    ProgressBarPanel->setFixedSize(300, 60);
    ProgressBarPanel->hide();
    GridGroupBox->installEventFilter(this);

    auto* grid = new QVBoxLayout(GridGroupBox);
    grid->addWidget(ResultStringGrid);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GridGroupBox);
}

void TPriceConverterForm::buildMenus()
{
    TypePopupMenu = ui::named(new QMenu(this), "TypePopupMenu");
    // Makes one menu item for a kind of sheet. The number is captured by value because the
    // connected lambda outlives this call; it goes through KindItemClick to State.SetSheetKind.
    const auto kindItem = [this](const char* name, int kind, const QString& caption) {
        QAction* a = TypePopupMenu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setData(kind);
        connect(a, &QAction::triggered, this, [this, kind] { KindItemClick(kind); });
    };
    kindItem("NoItem", 0, QStringLiteral("Не обрабатывать"));
    TypePopupMenu->addSeparator();
    kindItem("MatItem", 1, QStringLiteral("Материалы"));
    kindItem("EquipItem", 2, QStringLiteral("Оборудование"));
    kindItem("MashItem", 3, QStringLiteral("Машины"));
    kindItem("SalItem", 4, QStringLiteral("Зарплата"));
    TypePopupMenu->addSeparator();
    // This caption is a starting value: WorkSheetsStringGridClick replaces it with the one for the
    // clicked sheet before each popup.
    MarginsItem = TypePopupMenu->addAction(QStringLiteral("Автоматически определять обрабатываемые ячейки"));
    MarginsItem->setObjectName(QStringLiteral("MarginsItem"));
    connect(MarginsItem, &QAction::triggered, this, &TPriceConverterForm::MarginsItemClick);

    ResultPopupMenu = ui::named(new QMenu(this), "ResultPopupMenu");
    SetCodeItem = ResultPopupMenu->addAction(QStringLiteral("Заполнить коды у выделенных записей"));
    SetCodeItem->setObjectName(QStringLiteral("SetCodeItem"));
    SetCodeSeparator = ResultPopupMenu->addSeparator();
    DelSelecedItem = ResultPopupMenu->addAction(QStringLiteral("Удалить выделенные строки"));
    DelSelecedItem->setObjectName(QStringLiteral("DelSelecedItem"));
    DelZeroC1Item = ResultPopupMenu->addAction(QStringLiteral("Удалить ресурсы с нулевым значением C1"));
    DelZeroC1Item->setObjectName(QStringLiteral("DelZeroC1Item"));
    DelZeroC2Item = ResultPopupMenu->addAction(QStringLiteral("Удалить ресурсы с нулевым значением C2"));
    DelZeroC2Item->setObjectName(QStringLiteral("DelZeroC2Item"));
    ResultPopupMenu->addSeparator();
    SelectAllItem = ResultPopupMenu->addAction(QStringLiteral("Выделить всё"));
    SelectAllItem->setObjectName(QStringLiteral("SelectAllItem"));
    // The items start disabled. Those that need a selection are worked out each time the menu
    // opens, the two for zero prices each time the prices are shown.
    for (QAction* a : {SetCodeItem, DelSelecedItem, DelZeroC1Item, DelZeroC2Item, SelectAllItem})
        a->setEnabled(false);
    connect(SetCodeItem, &QAction::triggered, this, &TPriceConverterForm::SetCodeItemClick);
    connect(DelSelecedItem, &QAction::triggered, this, &TPriceConverterForm::DelSelecedItemClick);
    // A pointer to the member names the price to test, so one handler serves both items.
    connect(DelZeroC1Item, &QAction::triggered, this, [this] { DelZeroItemClick(&CsPrice::C1); });
    connect(DelZeroC2Item, &QAction::triggered, this, [this] { DelZeroItemClick(&CsPrice::C2); });
    connect(SelectAllItem, &QAction::triggered, this, &TPriceConverterForm::SelectAllItemClick);

    TestItem = new QAction(QStringLiteral("Test"), this);
    TestItem->setObjectName(QStringLiteral("TestItem"));
    TestItem->setVisible(false);
    TestItem->setEnabled(false);
    connect(TestItem, &QAction::triggered, this, &TPriceConverterForm::TestItemClick);
}

// State may change more than the mode with this call, so the whole settings area is drawn again
// instead of single widgets.
void TPriceConverterForm::SetReplaceMode(bool replace)
{
    State.SetReplaceMode(replace);
    showSettings();
}

void TPriceConverterForm::SetIniFileName(const QString& path)
{
    State.SetIniFileName(path);
    showSettings();
}

void TPriceConverterForm::SetSalaryCodes(const QStringList& codes)
{
    State.SetSalaryCodes(codes);
    SalariesMemo->setPlainText(codes.join(u'\n'));
}

// Redraws the settings area from State and can be called at any time after construction. The
// visibility of the widgets follows the mode, and their values follow Settings. The caption and
// the result columns come last, after m_loading is off again.
void TPriceConverterForm::showSettings()
{
    const bool add = !State.ReplaceMode;
    const TAddPriceConverterSettings& s = State.Settings;
    // Without this flag each setCurrentIndex below would run the handler of its box, change State
    // while it is being read and rebuild the result columns box by box.
    m_loading = true;
    ReplaceMatPanel->setVisible(!add);
    ReplaceEquipPanel->setVisible(!add);
    AddMatPanel->setVisible(add);
    AddEquipPanel->setVisible(add);
    UpdateExcelGroupBox->setVisible(add);
    Splitter->handle(1)->setVisible(add);
    SetCodeItem->setVisible(add);
    SetCodeSeparator->setVisible(add);
    for (QWidget* w : std::initializer_list<QWidget*>{MashNameLabel, MashNameComboBox, MashUnitLabel, MashUnitComboBox,
                                                      MashUnitDefCheckBox})
        w->setVisible(add);
    const std::pair<QComboBox*, Box> boxes[] = {
        {UpdateExcelCodeComboBox, Box::UpdateExcelCode},
        {MatCodeComboBox, Box::MatCode},
        {MatUnitComboBox, Box::MatUnit},
        {MatC1ComboBox, Box::MatC1},
        {MatC2ComboBox, Box::MatC2},
        {EquipCodeComboBox, Box::EquipCode},
        {EquipC1ComboBox, Box::EquipC1},
        {EquipC2ComboBox, Box::EquipC2},
        {MashCodeComboBox, Box::MashCode},
        {MashNameComboBox, Box::MashName},
        {MashUnitComboBox, Box::MashUnit},
        {MashC1ComboBox, Box::MashC1},
        {MashC2ComboBox, Box::MashC2},
        {SalCodeComboBox, Box::SalCode},
        {SalC1ComboBox, Box::SalC1},
    };
    // The index in a box is the column value itself, so State.Column needs no translation.
    for (const auto& [box, key] : boxes)
        box->setCurrentIndex(State.Column(key));
    MashUnitDefCheckBox->setChecked(s.MashUnitDef);
    MashUnitComboBox->setEnabled(State.MashUnitEnabled());
    UseCodesDictCheckBox->setChecked(s.UseCodesDictionary);
    UseCodesDictCheckBox->setEnabled(State.UseCodesDictEnabled());
    EditExcelAtWritingCheckBox->setChecked(s.EditExcelAtWriting);
    showColumnGrid(MatColumnsStringGrid, TPriceConverterState::MatRowTitles(), s.AddMat.data(),
                   TAddPriceConverterSettings::kMatRows);
    showColumnGrid(EquipColumnsStringGrid, TPriceConverterState::EquipRowTitles(), s.AddEquip.data(),
                   TAddPriceConverterSettings::kEquipRows);
    m_loading = false;
    updateMashDelPanel();
    setWindowTitle(State.Caption());
    SetupResultColumns();
}

// Needs at least as many titles and column values as rows. setItem deletes the item it replaces,
// so repeated calls do not pile up items.
void TPriceConverterForm::showColumnGrid(QTableWidget* grid, const QStringList& titles, const int* columns, int rows)
{
    for (int r = 0; r < rows; ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(titles[r]));
        grid->setItem(r, 1, new QTableWidgetItem(TPriceConverterState::GetColumnName(columns[r])));
    }
}

void TPriceConverterForm::updateMashDelPanel()
{
    MashDelPanel->setVisible(State.MashDelVisible());
}

void TPriceConverterForm::editColumnCell(QTableWidget* grid, QComboBox* box)
{
    // Column 0 holds the titles and has nothing to edit. currentRow is -1 when no cell is current.
    if (grid->currentColumn() != 1 || grid->currentRow() < 0)
        return;
    const int row = grid->currentRow();
    const auto& s = State.Settings;
    m_loading = true;
    // The grid decides which array is read, and the row is the index into it. The load is guarded,
    // so opening the box does not count as a change.
    box->setCurrentIndex(grid == MatColumnsStringGrid ? s.AddMat[size_t(row)] : s.AddEquip[size_t(row)]);
    m_loading = false;
    const QRect cell = grid->visualItemRect(grid->item(row, 1));
    const int line = grid->showGrid() ? 1 : 0;
    // Moves the box in by the width of a grid line so that the lines stay visible: a cell at (100,
    // 36) of 90 by 18 gives a box at (101, 37) of 89 by 17.
    box->setGeometry(cell.left() + line, cell.top() + line, cell.width() - line, cell.height() - line);
    box->show();
    box->setFocus();
}

void TPriceConverterForm::applyColumnBox(QTableWidget* grid, QComboBox* box)
{
    // A hidden box edits no cell, so its index changes must not be written. That is why the
    // callers apply first and hide afterwards. The target is the grid's current row.
    if (m_loading || !box->isVisible() || grid->currentRow() < 0)
        return;
    const int row = grid->currentRow();
    if (grid == MatColumnsStringGrid)
        State.ChangeMatColumn(row, box->currentIndex());
    else
        State.ChangeEquipColumn(row, box->currentIndex());
    // The cell text is set directly rather than through showSettings, which would load every box
    // again while this one is still open.
    grid->item(row, 1)->setText(TPriceConverterState::GetColumnName(box->currentIndex()));
    SetupResultColumns();
}

void TPriceConverterForm::hideColumnBox(QTableWidget* grid, QComboBox* box)
{
    box->hide();
    // The focus returns to the grid, so the keyboard goes on working there after the choice.
    grid->setFocus();
}

bool TPriceConverterForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GridGroupBox && event->type() == QEvent::Resize) {
        ProgressBarPanel->move((GridGroupBox->width() - ProgressBarPanel->width()) / 2,
                               (GridGroupBox->height() - ProgressBarPanel->height()) / 2);
    } else if ((watched == AddMatColComboBox || watched == AddEquipColComboBox) && event->type() == QEvent::FocusOut) {
        auto* box = static_cast<QComboBox*>(watched);
        // Opening the drop-down list takes the focus from the box as well. The list is visible
        // then and the box has to stay; otherwise it would vanish under its own list. When the
        // focus really leaves, the value is applied before the box is hidden, as applyColumnBox
        // ignores a hidden one.
        if (!box->view()->isVisible() && box->isVisible()) {
            QTableWidget* grid = box == AddMatColComboBox ? MatColumnsStringGrid : EquipColumnsStringGrid;
            applyColumnBox(grid, box);
            box->hide();
        }
    }
    // The events are observed and not swallowed: the group box and the combo boxes still get them.
    return QDialog::eventFilter(watched, event);
}

bool TPriceConverterForm::event(QEvent* event)
{
    // The workbook window is not modal, so what the convert button depends on can change there
    // while this dialog is in the background. The button is worked out again on return.
    if (event->type() == QEvent::WindowActivate)
        UpdateConvertButton();
    return QDialog::event(event);
}

void TPriceConverterForm::done(int result)
{
    // accept, reject, Esc and the close button of the window lead here, so this one test holds the
    // dialog open during a run. isHidden asks about the panel itself and does not depend on
    // whether the dialog is on screen.
    if (!ProgressBarPanel->isHidden())
        return; // a conversion runs
    // State finishes its part before the base class hides the dialog and reports the result.
    State.FormClose();
    QDialog::done(result);
}

void TPriceConverterForm::showSheets()
{
    const QStringList& names = State.SheetNames();
    // The grid keeps at least one row. Without a workbook that row is a placeholder with an empty
    // kind, and WorkSheetsStringGridClick ignores clicks on it because no workbook is open.
    WorkSheetsStringGrid->setRowCount(qMax(1, int(names.size())));
    if (names.isEmpty()) {
        WorkSheetsStringGrid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Лист1:")));
        WorkSheetsStringGrid->setItem(0, 1, new QTableWidgetItem(QString()));
        return;
    }
    for (int i = 0; i < names.size(); ++i) {
        WorkSheetsStringGrid->setItem(i, 0, new QTableWidgetItem(names[i]));
        // State numbers the sheets from 1 and the grid its rows from 0, hence i + 1 here and row -
        // 1 where a cell is written for a sheet number.
        WorkSheetsStringGrid->setItem(i, 1, new QTableWidgetItem(State.SheetKindText(i + 1)));
    }
}

void TPriceConverterForm::OpenButtonClick()
{
    QFileDialog dialog(this, QStringLiteral("Открыть"));
    dialog.setObjectName(QStringLiteral("OpenExcelDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Excel файлы (*.xls *.XLS *.xlsx *.XLSX)"), QStringLiteral("Все файлы (*)")});
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenExcelFile(dialog.selectedFiles().front());
}

// Replaces the open workbook by another. The old window must be gone first: closing it runs
// WorkbookClosed, which resets State and the sheet list, and if it is still visible after that,
// the new file is not opened.
void TPriceConverterForm::OpenExcelFile(const QString& path)
{
    if (m_excelForm) {
        m_excelForm->close();
        if (m_excelForm->isVisible())
            return; // it is reading
        delete m_excelForm;
    }
    auto* form = new TOleContainerForm(this, [this](TOleContainerForm*) { WorkbookClosed(); });
    QString failure;
    if (!form->OpenWorkbook(path, &failure, State.ReadLimits)) {
        // This form was not shown or closed, so its close notification does not run, and State has
        // not heard of the file. Deleting it is enough.
        delete form;
        ui::messageBox(failure, windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    } else {
        m_excelForm = form;
        // The reader gets its port and State its reader before WorkbookOpened. State.Reader points
        // into the form, so it is valid only as long as the form exists.
        form->Reader.SetDialogPort(&m_port);
        State.Reader = &form->Reader;
        QStringList names;
        form->GetSheetNames(names);
        State.WorkbookOpened(names);
        showSheets();
        form->show();
    }
    UpdateConvertButton();
    WorkSheetsStringGrid->setFocus();
    // Showing the workbook window may put it in front, so the dialog takes the foreground back for
    // the choice of the sheet kinds.
    raise();
    activateWindow();
}

// Called from inside the form's closeEvent, so the form must not be deleted here. That is left to
// State.CloseWorkbook and to the next OpenExcelFile.
void TPriceConverterForm::WorkbookClosed()
{
    State.WorkbookClosed();
    showSheets();
    UpdateConvertButton();
}

void TPriceConverterForm::UpdateConvertButton()
{
    ConvertButton->setEnabled(State.ConvertEnabled());
    TestItem->setEnabled(State.TestEnabled());
}

void TPriceConverterForm::WorkSheetsStringGridClick()
{
    const int row = WorkSheetsStringGrid->currentRow() + 1;
    // Just the kind column opens the menu. The click must also fall on a row, as currentRow is -1
    // without a current cell and gives sheet 0 here.
    if (!State.WorkbookIsOpen() || WorkSheetsStringGrid->currentColumn() != 1 || row < 1)
        return;
    MarginsItem->setText(State.MarginsCaption(row));
    const QRect cell = WorkSheetsStringGrid->visualItemRect(WorkSheetsStringGrid->item(row - 1, 1));
    TypePopupMenu->popup(WorkSheetsStringGrid->viewport()->mapToGlobal(cell.bottomLeft()));
}

void TPriceConverterForm::KindItemClick(int kind)
{
    const int row = WorkSheetsStringGrid->currentRow() + 1;
    // The sheet is the grid's current row, still the one the menu was opened for. When State
    // refuses the kind, the cell keeps its text.
    if (WorkSheetsStringGrid->currentColumn() != 1 || !State.SetSheetKind(row, kind))
        return;
    WorkSheetsStringGrid->item(row - 1, 1)->setText(State.SheetKindText(row));
    UpdateConvertButton();
}

void TPriceConverterForm::MarginsItemClick()
{
    // State returns a null pointer when there is no range for this sheet. Otherwise the dialog
    // edits the range in place, and nothing needs to be copied back.
    if (CsWorkSheet* range = State.SheetRange(WorkSheetsStringGrid->currentRow() + 1)) {
        TMarginsForm dialog(this);
        dialog.Execute(*range);
    }
}

void TPriceConverterForm::ConvertButtonClick()
{
    if (!State.WorkbookIsOpen())
        return;
    // Stays 0 when the conversion throws. ShowPrices then marks no new rows, but prices that are
    // in the list by then are still shown.
    int added = 0;
    try {
        // Created inside the try block, so the panel is hidden and the controls are enabled again
        // before the handler shows the error.
        PanelFeedback progress(ProgressBarPanel, ProgressBarLabel, ProgressBar,
                               {OpenButton, ConvertButton, ClearButton, OKButton, CancelButton, WorkSheetsStringGrid,
                                ColumnsPageControl, UpdateExcelGroupBox, ResultStringGrid});
        added = State.Convert(progress, m_port);
    } catch (...) {
        ShowStandardException(std::current_exception());
    }
    // The dictionary setting can differ after the conversion, so its check box is loaded from
    // State again.
    m_loading = true;
    UseCodesDictCheckBox->setChecked(State.Settings.UseCodesDictionary);
    UseCodesDictCheckBox->setEnabled(State.UseCodesDictEnabled());
    m_loading = false;
    UpdateConvertButton();
    if (!State.Converter.Prices.empty())
        ShowPrices(added);
}

void TPriceConverterForm::SetupResultColumns()
{
    // refill brings the model to the columns State wants now. The widths belong to the view, not
    // to the model, and are therefore set anew after each refill.
    ResultModel->refill(State.ResultColumns());
    const auto& columns = ResultModel->columns();
    for (size_t i = 0; i < columns.size(); ++i)
        ResultStringGrid->setColumnWidth(int(i), columns[i].width);
}

// Brings the lower half of the dialog in line with the price list and is called after each change
// to it. added is the number of lines the last conversion appended; 0 leaves the selection and the
// scroll position alone. The log that State returns is shown at the end, when the grid behind it
// is already up to date.
void TPriceConverterForm::ShowPrices(int added)
{
    // These items depend on a selection taken before the list changed, so they stay off until the
    // menu is opened again and asks State.
    for (QAction* a : {SetCodeItem, DelSelecedItem, SelectAllItem})
        a->setEnabled(false);
    const QStringList log = State.ShowPrices();
    const bool any = State.OkEnabled();
    OKButton->setEnabled(any);
    ClearButton->setEnabled(any);
    DelZeroC1Item->setEnabled(any && State.DelZeroEnabled(&CsPrice::C1));
    DelZeroC2Item->setEnabled(any && State.DelZeroEnabled(&CsPrice::C2));
    ResultStringGrid->setVisible(any);
    SetupResultColumns();
    if (!any)
        return;
    const int rows = ResultModel->rowCount();
    if (added > 0) {
        // New lines stand at the end: with 50 rows and 12 added, rows 38 to 49 are selected. qMax
        // keeps the start at 0 if more were added than there are rows.
        const QModelIndex first = ResultModel->index(qMax(0, rows - added), 0);
        const QModelIndex last = ResultModel->index(rows - 1, ResultModel->columnCount() - 1);
        ResultStringGrid->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
        ResultStringGrid->scrollTo(first);
    }
    if (!log.isEmpty()) {
        TLogForm form(this);
        form.SetLines(log);
        form.Execute();
    }
}

void TPriceConverterForm::ResultPopupMenuPopup(const QPoint& at)
{
    // Rows are counted from 1 here, so 0 can mean "none yet" for top. Selected rows 4, 5 and 6 of
    // the view give top 5 and bottom 7; without a selection State gets 0 and -1.
    int top = 0, bottom = -1;
    for (const QModelIndex& i : ResultStringGrid->selectionModel()->selectedRows()) {
        top = top == 0 ? i.row() + 1 : qMin(top, i.row() + 1);
        bottom = qMax(bottom, i.row() + 1);
    }
    // The handlers of the menu pass no rows of their own, so State must take the selection before
    // the menu opens, and before it is asked which items to enable.
    State.TakeSelection(top, bottom);
    SetCodeItem->setEnabled(State.SetCodeEnabled());
    DelSelecedItem->setEnabled(State.DelSelectedEnabled());
    SelectAllItem->setEnabled(State.SelectAllEnabled());
    ResultPopupMenu->popup(ResultStringGrid->viewport()->mapToGlobal(at));
}

// m_codes is the code generator given to the constructor. The rows are those State took when the
// menu opened.
void TPriceConverterForm::SetCodeItemClick()
{
    State.SetCodes(m_codes);
    ShowPrices(0);
}

void TPriceConverterForm::DelSelecedItemClick()
{
    State.DeleteSelected();
    ShowPrices(0);
}

void TPriceConverterForm::DelZeroItemClick(QString CsPrice::*price)
{
    // price is a pointer to a member, C1 or C2, and selects the field that is tested for zero.
    State.DeleteZero(price);
    ShowPrices(0);
}

void TPriceConverterForm::SelectAllItemClick()
{
    ResultStringGrid->selectAll();
}

void TPriceConverterForm::ClearButtonClick()
{
    State.Clear();
    ShowPrices(0);
}

void TPriceConverterForm::OKButtonClick()
{
    // The dialog stays open when State declines, so the user can go on with the same prices.
    if (State.Accept())
        accept();
}

void TPriceConverterForm::CancelButtonClick()
{
    // State gives up its prices first and the grid is brought in line with it; reject then goes
    // through done, which refuses to close while the progress panel is shown.
    State.Cancel();
    ShowPrices(0);
    reject();
}

void TPriceConverterForm::TestItemClick()
{
    if (!m_excelForm || !State.TestEnabled())
        return;
    CsExcelData data;
    try {
        // The list of waiting controls is empty, so this read shows the panel but disables
        // nothing. The visible panel still keeps done from closing the dialog.
        PanelFeedback progress(ProgressBarPanel, ProgressBarLabel, ProgressBar, {});
        m_excelForm->ReadActiveSheet(data, progress);
    } catch (...) {
        ShowStandardException(std::current_exception());
        // After a failed read the cells may be incomplete, so the grid window is not opened.
        return;
    }
    TStringGridForm grid(this);
    grid.ShowCells(data);
    grid.Execute();
}
