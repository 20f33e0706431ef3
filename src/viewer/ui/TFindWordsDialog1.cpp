/*
 * Drives keyword search over the norm base: conditions are typed on one page, and a search fills
 * the grid on the other. SetSource picks the main window's base or a further one, SetParams gives
 * the settings section, mode and target grid, and FormActivate then restores settings and loads
 * the word dictionary. FindButton1Click checks the input, searches, fills the grid and copies name
 * results to the target. m_source, m_sostav and m_results steer nearly every step: which base,
 * which kind of search, and whether the grid holds real rows. A chosen row leaves its code in
 * m_chosen.
 */
#include "viewer/ui/TFindWordsDialog1.h"

#include "contents/TForm1KnigaServices.h"
#include "core/AnsiStrings.h"
#include "core/WIniFile.h"
#include "core/ui/NumberBox.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

using ui::named;

namespace {

// Same order as the texts in FillGrid. The fifth heading is blank because that column stays hidden
// and only carries the work composition text for the pane below.
const QStringList kHeaders = {QStringLiteral("Шифр"), QStringLiteral("Наименование"), QStringLiteral("Ед. изм."),
                              QStringLiteral("Цена"), QString()};

// Codes of another base's rows in red, prices right-aligned.
class ResultCellDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the dialog, so a grid drawn by this delegate must not paint after the
    // dialog is gone.
    ResultCellDelegate(const TFindWordsDialog1& dialog, QObject* parent) : QStyledItemDelegate(parent), m_dialog(dialog)
    {
    }

protected:
    // Asks the dialog for its state at each paint, so the colours follow a change of base without
    // refilling the grid.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the model and must come first, or it would overwrite
        // the settings made below.
        QStyledItemDelegate::initStyleOption(option, index);
        // Over a further base a selected cell of a grid without the focus is silver.
        if (m_dialog.OverFurtherBase() && (option->state & QStyle::State_Selected) && option->widget &&
            !option->widget->hasFocus()) {
            option->palette.setColor(QPalette::Highlight, QColor(0xC0, 0xC0, 0xC0));
            option->palette.setColor(QPalette::HighlightedText, Qt::black);
            if (index.column() == 3)
                option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
            // Leaves before the red rule below, so an unfocused selected code stays black on
            // silver.
            return;
        }
        // Both text colours are set to red so that the code keeps its colour whether or not its
        // row is selected.
        if (index.column() == 0 && m_dialog.SearchedOtherBase()) {
            option->palette.setColor(QPalette::Text, Qt::red);
            option->palette.setColor(QPalette::HighlightedText, Qt::red);
            option->palette.setColor(QPalette::Highlight, QColor(0xA6, 0xCA, 0xF0)); // sky blue
            option->backgroundBrush = Qt::white;
        } else if (index.column() == 3) {
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        }
    }

private:
    const TFindWordsDialog1& m_dialog;
};

// The dictionary's progress on the loading panel, shown at each new percent.
class PanelProgress final : public ui::Feedback {
public:
    PanelProgress(QProgressBar& bar, QLabel& panel) : m_bar(bar), m_panel(panel) {}
    void setRange(qint64 total) override
    {
        ui::Feedback::setRange(total);
        // The maximum is at least 1, because QProgressBar shows a range of 0 to 0 as an endless
        // busy animation.
        m_bar.setRange(0, int(std::max<qint64>(total, 1)));
    }
    void setValue(qint64 done) override
    {
        ui::Feedback::setValue(done);
        m_bar.setValue(int(done));
        // With a total of 200, 50 done gives 25 percent; a total of zero shows 0 instead of
        // dividing by it.
        const qint64 percent = m_total > 0 ? done * 100 / m_total : 0;
        m_panel.setText(QString::number(percent) + QStringLiteral(" % "));
        // The load runs on the interface thread, so without this the panel would not repaint until
        // the load ended.
        QCoreApplication::processEvents();
    }

private:
    QProgressBar& m_bar;
    QLabel& m_panel;
};

// The pane holds the text alone, in its plain format.
void setPlain(QTextEdit& pane, const QString& text)
{
    pane.clear();
    // Text set into a QTextEdit can take on the current character format, so the blue of an
    // earlier highlight is dropped first.
    pane.setCurrentCharFormat(QTextCharFormat());
    pane.setPlainText(text);
    QTextCursor all(pane.document());
    all.select(QTextCursor::Document);
    all.setCharFormat(QTextCharFormat());
    // A long text is shown from its beginning.
    pane.moveCursor(QTextCursor::Start);
}

// Returns an empty string for a row of -1, which is currentRow() with nothing current, and for a
// cell that never got an item. Callers rely on this and don't check the row themselves.
QString cell(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = row >= 0 ? grid.item(row, column) : nullptr;
    return item ? item->text() : QString();
}

// Reuses the item already in the cell; a new item passes into the table's ownership.
void setCell(QTableWidget& grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid.item(row, column))
        item->setText(text);
    else
        grid.setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

TFindWordsDialog1::TFindWordsDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("FindWordsDialog1"));
    setWindowTitle(QStringLiteral("Поиск"));
    build();
    m_search.Follow(PartOf<MainWindowState>(form).Base);
}

// Signals are connected near the end, after the default radio buttons are checked, so no handler
// runs while widgets are still missing. The two handler calls at the very end then bring the
// enabled states in line with those defaults.
void TFindWordsDialog1::build()
{
    auto* layout = new QVBoxLayout(this);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // With the tab bar hidden the user can't change pages directly; ResetView, PrepareResultsPage
    // and FormActivate do it and adjust the window size with it.
    PageControl1->tabBar()->hide();
    layout->addWidget(PageControl1);

    // The conditions page.
    TabSheet1 = named(new QWidget, "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("Условия поиска"));
    auto* conditions = new QVBoxLayout(TabSheet1);
    auto* main = new QGroupBox(QStringLiteral("Поиск нормативов по ключевым словам"));
    conditions->addWidget(main);
    auto* mainLayout = new QGridLayout(main);
    // Builds one box of five word fields from index first on. For first = 5 and i = 7 the field is
    // named "Edit8" and announced as word 3. LoadSettings and SaveSettings use the same Edit1 to
    // Edit10 numbering for their keys.
    auto words = [this](const QString& caption, int first, QCheckBox*& all, const char* allName) {
        auto* box = new QGroupBox(caption);
        auto* l = new QVBoxLayout(box);
        for (int i = first; i < first + 5; ++i) {
            Edit[size_t(i)] = new QLineEdit;
            Edit[size_t(i)]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
            Edit[size_t(i)]->setAccessibleName((first == 0 ? QStringLiteral("Должно встречаться слово %1")
                                                           : QStringLiteral("Не должно встречаться слово %1"))
                                                   .arg(i - first + 1));
            l->addWidget(Edit[size_t(i)]);
        }
        all = named(new QCheckBox(QStringLiteral("Все слова в одном предложении")), allName);
        l->addWidget(all);
        return box;
    };
    mainLayout->addWidget(
        words(QStringLiteral("Слова которые должны встречаться"), 0, AllWordCheckBox1, "AllWordCheckBox1"), 0, 0);
    mainLayout->addWidget(
        words(QStringLiteral("Слова которые не должны встречаться"), 5, AllWordCheckBox2, "AllWordCheckBox2"), 0, 1);

    auto* interval = new QGroupBox(QStringLiteral("Интервал поиска"));
    auto* il = new QGridLayout(interval);
    RadioButton1 = named(new QRadioButton(QStringLiteral("Искать во &всех сборниках НБ")), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("Искать в в&ыбранном сборнике:")), "RadioButton2");
    RadioButton3 = named(new QRadioButton(QStringLiteral("Искать в &группе сборников:")), "RadioButton3");
    ui::Choice(this, {RadioButton1, RadioButton2, RadioButton3});
    ComboBox1 = named(new QComboBox, "ComboBox1");
    ComboBox2 = named(new QComboBox, "ComboBox2");
    RadioButton1->setChecked(true);
    il->addWidget(RadioButton1, 0, 0, 1, 2);
    il->addWidget(RadioButton2, 1, 0);
    il->addWidget(ComboBox1, 1, 1);
    il->addWidget(RadioButton3, 2, 0);
    il->addWidget(ComboBox2, 2, 1);
    mainLayout->addWidget(interval, 1, 0, 1, 2);

    auto* price = new QGroupBox(QStringLiteral("Ценовой диапазон"));
    auto* pl = new QHBoxLayout(price);
    CenaCheckBox1 = named(new QCheckBox(QStringLiteral("Вкл.")), "CenaCheckBox1");
    Cena_Label1 = named(new QLabel(QStringLiteral("&От:")), "Cena_Label1");
    Cena_Label2 = named(new QLabel(QStringLiteral("&До:")), "Cena_Label2");
    Cena_Edit1 = named(new QLineEdit, "Cena_Edit1");
    Cena_Edit2 = named(new QLineEdit, "Cena_Edit2");
    // Digits and one point; a comma or a slash is refused as typed.
    for (QLineEdit* e : {Cena_Edit1, Cena_Edit2})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), e));
    Cena_Edit1->setAccessibleName(QStringLiteral("Цена от"));
    Cena_Edit2->setAccessibleName(QStringLiteral("Цена до"));
    // A blank price is the search's own warning.
    for (QLineEdit* e : {Cena_Edit1, Cena_Edit2})
        numberbox::Declare(e, TypedNumber{.field = e->accessibleName(), .empty = true});
    // The buddies make the & letters of the labels move the focus to the price fields.
    Cena_Label1->setBuddy(Cena_Edit1);
    Cena_Label2->setBuddy(Cena_Edit2);
    for (QWidget* w : std::initializer_list<QWidget*>{CenaCheckBox1, Cena_Label1, Cena_Edit1, Cena_Label2, Cena_Edit2})
        pl->addWidget(w);
    mainLayout->addWidget(price, 2, 0);

    auto* unit = new QGroupBox(QStringLiteral("Единица измерения"));
    EdIzmComboBox1 = named(new QComboBox, "EdIzmComboBox1");
    (new QVBoxLayout(unit))->addWidget(EdIzmComboBox1);
    mainLayout->addWidget(unit, 2, 1);

    auto* params = new QGroupBox(QStringLiteral("Параметры поиска"));
    auto* ppl = new QVBoxLayout(params);
    WordWrapCheckBox1 = named(new QCheckBox(QStringLiteral("Искать &слова целиком")), "WordWrapCheckBox1");
    RegisterCheckBox1 = named(new QCheckBox(QStringLiteral("Искать с учетом регистра &букв")), "RegisterCheckBox1");
    ppl->addWidget(WordWrapCheckBox1);
    ppl->addWidget(RegisterCheckBox1);
    mainLayout->addWidget(params, 3, 0);

    // Kept in m_where so that SetSource can hide the whole choice over a further base, where only
    // names are searched.
    auto* where = m_where = new QGroupBox(QStringLiteral("Где искать?"));
    auto* wl = new QVBoxLayout(where);
    NameNormaRadioButton1 =
        named(new QRadioButton(QStringLiteral("Искать в наименовании расценок и ресурсов")), "NameNormaRadioButton1");
    SostavRabotRadioButton1 =
        named(new QRadioButton(QStringLiteral("Искать в составе работ")), "SostavRabotRadioButton1");
    ui::Choice(this, {NameNormaRadioButton1, SostavRabotRadioButton1});
    NameNormaRadioButton1->setChecked(true);
    wl->addWidget(NameNormaRadioButton1);
    wl->addWidget(SostavRabotRadioButton1);
    mainLayout->addWidget(where, 3, 1);

    LoadPanel1 = named(new QWidget, "LoadPanel1");
    auto* ll = new QHBoxLayout(LoadPanel1);
    ll->addWidget(new QLabel(QStringLiteral("Загрузка словаря.  Ждите...")));
    ProgressPanel1 = named(new QLabel(QStringLiteral("0 % ")), "ProgressPanel1");
    ProgressBar1 = named(new QProgressBar, "ProgressBar1");
    ll->addWidget(ProgressPanel1);
    ll->addWidget(ProgressBar1);
    LoadPanel1->hide();
    conditions->addWidget(LoadPanel1);

    // The results page.
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet2, QStringLiteral("Результаты поиска"));
    auto* results = new QVBoxLayout(TabSheet2);
    GroupBox5 = named(new QGroupBox, "GroupBox5");
    results->addWidget(GroupBox5);
    auto* gl = new QVBoxLayout(GroupBox5);
    // The grid starts with one blank row and FillGrid never goes below one, so a row count above
    // zero does not mean there are results.
    StringGrid1 = named(new QTableWidget(1, 5), "StringGrid1");
    StringGrid1->setHorizontalHeaderLabels(kHeaders);
    StringGrid1->setAccessibleName(QStringLiteral("Результаты поиска"));
    // Starting widths of the four visible columns; resizeEvent recalculates the second one, the
    // name.
    const int widths[] = {117, 219, 82, 64};
    for (int c = 0; c < 4; ++c)
        StringGrid1->setColumnWidth(c, widths[c]);
    // Holds the work composition of each row, which ShowSostavText reads from here.
    StringGrid1->setColumnHidden(4, true);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter sees key presses before the grid does, which eventFilter needs for Enter and for
    // copying.
    StringGrid1->installEventFilter(this);
    DrawResultCells(*StringGrid1);
    gl->addWidget(StringGrid1, 1);
    PageControl2 = named(new QTabWidget, "PageControl2");
    NameRichEdit1 = named(new QTextEdit, "NameRichEdit1");
    SostavRabotRichEdit1 = named(new QTextEdit, "SostavRabotRichEdit1");
    for (QTextEdit* pane : {NameRichEdit1, SostavRabotRichEdit1}) {
        pane->setReadOnly(true);
        pane->setStyleSheet(QStringLiteral("QTextEdit { background: #FFFBF0; }")); // cream
    }
    PageControl2->addTab(NameRichEdit1, QStringLiteral("Наименование расценки или ресурса"));
    PageControl2->addTab(SostavRabotRichEdit1, QStringLiteral("Состав работ"));
    gl->addWidget(PageControl2);
    // Over a further base: one pane instead of the two pages.
    RichEdit1 = named(new QTextEdit, "RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setStyleSheet(QStringLiteral("QTextEdit { background: #FFFBF0; }"));
    RichEdit1->hide();
    gl->addWidget(RichEdit1);

    // The buttons.
    auto* buttons = new QHBoxLayout;
    GotoButton1 = named(new QPushButton(QStringLiteral("Перейти")), "GotoButton1");
    SaveButton1 = named(new QPushButton(QStringLiteral("Сохранить")), "SaveButton1");
    ClearButton1 = named(new QPushButton(QStringLiteral("Очистить контекст")), "ClearButton1");
    FindButton1 = named(new QPushButton(QStringLiteral("Начать поиск")), "FindButton1");
    CancelButton1 = named(new QPushButton(QStringLiteral("Отменить")), "CancelButton1");
    HelpButton1 = named(new QPushButton(QStringLiteral("Справка")), "HelpButton1");
    for (QPushButton* b : {GotoButton1, SaveButton1, ClearButton1, FindButton1, CancelButton1, HelpButton1}) {
        // An auto-default button would take over Enter once it had the focus; switched off here,
        // Enter stays with the search button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    FindButton1->setDefault(true);
    GotoButton1->setEnabled(false);
    SaveButton1->setEnabled(false);
    layout->addLayout(buttons);

    connect(FindButton1, &QPushButton::clicked, this, &TFindWordsDialog1::FindButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &TFindWordsDialog1::CancelButton1Click);
    connect(ClearButton1, &QPushButton::clicked, this, &TFindWordsDialog1::ClearButton1Click);
    connect(GotoButton1, &QPushButton::clicked, this, &TFindWordsDialog1::GotoButton1Click);
    connect(SaveButton1, &QPushButton::clicked, this, &TFindWordsDialog1::SaveButton1Click);
    // toggled also fires when LoadSettings checks a button from code, which clicked would not. One
    // switch fires it for two buttons, which is harmless because the handler only derives states
    // from what is checked.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        connect(r, &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
    // m_sostav follows the radio button here; SetSource and LoadSettings also set it directly.
    connect(SostavRabotRadioButton1, &QRadioButton::toggled, this,
            [this] { m_sostav = SostavRabotRadioButton1->isChecked(); });
    connect(CenaCheckBox1, &QCheckBox::toggled, this, [this] { CenaCheckBox1Click(); });
    // Fires for keyboard moves as well as mouse clicks, so the panes follow the current row either
    // way.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { StringGrid1Click(); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { GotoButton1Click(); });

    // The grid's menu: the current row's code to the clipboard.
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    CopyItem1 = named(PopupMenu1->addAction(QStringLiteral("Скопировать код")), "CopyItem1");
    CopyItem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The shortcut works only while the grid or a child of it has the focus, so Ctrl+C in the word
    // fields and text panes still copies their own text. For this the action must be added to the
    // grid itself and not just to the menu.
    CopyItem1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    StringGrid1->addAction(CopyItem1);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at)); });
    connect(CopyItem1, &QAction::triggered, this, [this] { CopyItem1Click(); });
    RadioButton1Click();
    CenaCheckBox1Click();
}

// Must be called before FormActivate, which reads the mode, the settings file and section, the
// collection code and the units table from these parameters.
void TFindWordsDialog1::SetParams(const Params& params, ResultTarget target)
{
    m_params = params;
    m_target = target;
}

// Returning true swallows the key. Enter on the grid thus opens the current row and never reaches
// the dialog's default button.
bool TFindWordsDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        if (m_source && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return true; // no copy command over a further base
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GotoButton1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gives the name column whatever width the other visible columns leave, less 32 pixels. With the
// others at 117, 82 and 64 and a box 640 wide, it gets 640 - 263 - 32 = 345.
void TFindWordsDialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    int others = 0;
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        if (c != 1 && !StringGrid1->isColumnHidden(c))
            others += StringGrid1->columnWidth(c);
    const int width = GroupBox5->width() - others - 32;
    // In a box too narrow for the others the name column keeps its last width.
    if (width > 0)
        StringGrid1->setColumnWidth(1, width);
}

// Returns the dialog to the conditions page, both on activation and when the results page is
// cancelled. Typed conditions and found rows are left alone.
void TFindWordsDialog1::ResetView()
{
    PageControl1->setCurrentWidget(TabSheet1);
    FindButton1->show();
    RadioButton1Click();
    // This pins both the minimum and the maximum size, so code that opens the results page has to
    // set both again to make the window resizable.
    setFixedSize(663, 568);
    // Subtracting the dialog's own centre turns the screen's centre into a top-left corner: for an
    // available area of 1920 by 1040 that is (959, 519) - (331, 283) = (628, 236).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    CenaCheckBox1Click();
    Edit[0]->setFocus();
}

// Serves all three interval buttons: each list is enabled only while its own button is checked.
void TFindWordsDialog1::RadioButton1Click()
{
    ComboBox1->setEnabled(RadioButton2->isChecked());
    ComboBox2->setEnabled(RadioButton3->isChecked());
}

void TFindWordsDialog1::CenaCheckBox1Click()
{
    // The box must be enabled as well as checked. In mode 1 it is checked but locked, and this
    // keeps the price fields locked when ResetView calls here again.
    const bool on = CenaCheckBox1->isChecked() && CenaCheckBox1->isEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{Cena_Label1, Cena_Edit1, Cena_Label2, Cena_Edit2})
        w->setEnabled(on);
}

// Mode 1 fixes the price range at 0.00 to 0.00 and locks it; any other mode hands the range back
// to the user.
void TFindWordsDialog1::ApplyMode()
{
    if (m_params.mode == 1) {
        Cena_Edit1->setText(QStringLiteral("0.00"));
        Cena_Edit2->setText(QStringLiteral("0.00"));
        // Checking the box can run CenaCheckBox1Click, which may enable the fields, so the locking
        // loop has to come after it.
        CenaCheckBox1->setChecked(true);
        for (QWidget* w :
             std::initializer_list<QWidget*>{CenaCheckBox1, Cena_Label1, Cena_Edit1, Cena_Label2, Cena_Edit2})
            w->setEnabled(false);
    } else {
        // The box is enabled before the handler is called, because the handler treats a disabled
        // box as off.
        CenaCheckBox1->setEnabled(true);
        CenaCheckBox1Click();
    }
}

// Returns false only when the dictionary load ends in Closed. Otherwise the dialog is ready, with
// either the conditions page or, for Alt, the last results open.
bool TFindWordsDialog1::FormActivate()
{
    // Forgets the previous choice, so closing without picking a row can't report an old code.
    m_chosen.clear();
    // Alt: the last results as they were.
    if (m_params.alt && StringGrid1->rowCount() > 0 && !cell(*StringGrid1, 0, 0).trimmed().isEmpty()) {
        // ResetView also opens the conditions page and fixes the size, so the results page and its
        // size limits are set after it. Settings, lists and dictionary are not reloaded on this
        // path.
        ResetView();
        FindButton1->hide();
        PageControl1->setCurrentWidget(TabSheet2);
        setMinimumSize(400, 300);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        StringGrid1->setFocus();
        return true;
    }
    ResetView();
    LoadPanel1->hide();
    ApplyMode();
    LoadSettings();
    // Applied again because LoadSettings has just overwritten the price box and fields; in mode 1
    // they must go back to 0.00 and stay locked.
    ApplyMode();
    ui::BusyCursor busy;
    ProgressBar1->setValue(0);
    ProgressPanel1->setText(QStringLiteral("0 % "));
    FillSbornikLists();
    LoadPanel1->show();
    PanelProgress progress(*ProgressBar1, *ProgressPanel1);
    // Passed to LoadDict as its question to the user. Any reply other than Yes or No counts as
    // Cancel.
    const auto ask = [this] {
        const ui::MsgResult r = ui::messageBox(
            QStringLiteral("Внимание! Для быстрого поиска нормативов по ключевым словам ") +
                QStringLiteral("необходимо обновить словарь используемых слов. ") +
                QStringLiteral("Эта процедура займет некоторое время. Начать процесс формирования словаря?"),
            Caption(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question);
        return r == ui::MsgResult::Yes  ? TFindWordsSearch::Answer::Yes
               : r == ui::MsgResult::No ? TFindWordsSearch::Answer::No
                                        : TFindWordsSearch::Answer::Cancel;
    };
    const TFindWordsSearch::DictResult dict =
        m_source ? m_search.LoadDict(*m_source, ask, progress) : m_search.LoadDict(m_form, ask, progress);
    LoadPanel1->hide();
    // Stops before the unit list is filled.
    if (dict == TFindWordsSearch::DictResult::Closed)
        return false;
    FillEdIzmList();
    return true;
}

// Reads the keys that SaveSettings writes. The saved group is not read here but in
// FillSbornikLists, which needs it to pick the list entry.
void TFindWordsDialog1::LoadSettings()
{
    WIniFile ini;
    const QString& file = m_params.iniFile;
    const QString& section = m_params.section;
    const auto readBool = [&](const char* key, QCheckBox* box) {
        bool on = false;
        ini.ReadBool(file, section, QString::fromLatin1(key), on);
        box->setChecked(on);
    };
    readBool("AllWordCheckBox1", AllWordCheckBox1);
    readBool("AllWordCheckBox2", AllWordCheckBox2);
    readBool("WordWrapCheckBox1", WordWrapCheckBox1);
    readBool("RegisterCheckBox1", RegisterCheckBox1);
    readBool("CenaCheckBox1", CenaCheckBox1);
    int interval = 0;
    // 0 is all collections, 1 a single collection, and any other number the group, so an
    // unexpected value also ends up at the group.
    ini.ReadInteger(file, section, QStringLiteral("VidInterval"), interval);
    (interval == 0 ? RadioButton1 : interval == 1 ? RadioButton2 : RadioButton3)->setChecked(true);
    for (auto [key, edit] : {std::pair{"Cena_Edit1", Cena_Edit1}, std::pair{"Cena_Edit2", Cena_Edit2}}) {
        QString text;
        ini.ReadString(file, section, QString::fromLatin1(key), text);
        edit->setText(text);
    }
    for (size_t i = 0; i < Edit.size(); ++i) {
        QString text;
        ini.ReadString(file, section, QStringLiteral("Edit%1").arg(i + 1), text);
        Edit[i]->setText(text);
    }
    // The names-or-composition choice belongs to the main base; over a further one it is neither
    // read here nor written by SaveSettings.
    if (m_source) {
        m_sostav = false;
        return;
    }
    bool names = true;
    ini.ReadBool(file, section, QStringLiteral("NameNormaRadioButton"), names);
    (names ? NameNormaRadioButton1 : SostavRabotRadioButton1)->setChecked(true);
    // Set directly because toggled fires only on a change: if the right button was already
    // checked, m_sostav would otherwise keep its old value.
    m_sostav = !names;
}

// With prices false the three price keys stay as they were. The search passes this in mode 1, so
// the forced 0.00 range doesn't replace the one the user saved.
void TFindWordsDialog1::SaveSettings(bool prices)
{
    WIniFile ini;
    const QString& file = m_params.iniFile;
    const QString& section = m_params.section;
    ini.WriteBool(file, section, QStringLiteral("AllWordCheckBox1"), AllWordCheckBox1->isChecked());
    ini.WriteBool(file, section, QStringLiteral("AllWordCheckBox2"), AllWordCheckBox2->isChecked());
    ini.WriteBool(file, section, QStringLiteral("WordWrapCheckBox1"), WordWrapCheckBox1->isChecked());
    ini.WriteBool(file, section, QStringLiteral("RegisterCheckBox1"), RegisterCheckBox1->isChecked());
    ini.WriteInteger(file, section, QStringLiteral("VidInterval"),
                     RadioButton1->isChecked()   ? 0
                     : RadioButton2->isChecked() ? 1
                                                 : 2);
    if (prices) {
        ini.WriteBool(file, section, QStringLiteral("CenaCheckBox1"), CenaCheckBox1->isChecked());
        ini.WriteString(file, section, QStringLiteral("Cena_Edit1"), Cena_Edit1->text());
        ini.WriteString(file, section, QStringLiteral("Cena_Edit2"), Cena_Edit2->text());
    }
    for (size_t i = 0; i < Edit.size(); ++i)
        ini.WriteString(file, section, QStringLiteral("Edit%1").arg(i + 1), Edit[i]->text());
    // Only the first character of the group entry is kept, so an entry beginning with 2 is saved
    // as "2"; FillSbornikLists passes it on to find the group again.
    ini.WriteString(file, section, QStringLiteral("ComboBox2"), ComboBox2->currentText().left(1));
    if (!m_source)
        ini.WriteBool(file, section, QStringLiteral("NameNormaRadioButton"), NameNormaRadioButton1->isChecked());
}

// Fills both interval lists from the base in use, with the collection code from the parameters and
// the saved group deciding the preselected entries.
void TFindWordsDialog1::FillSbornikLists()
{
    QString group;
    WIniFile().ReadString(m_params.iniFile, m_params.section, QStringLiteral("ComboBox2"), group);
    const TFindWordsSearch::SbornikLists lists =
        m_source ? TFindWordsSearch::FillSbornikLists(*m_source, m_params.kodSbornika, group)
                 : TFindWordsSearch::FillSbornikLists(m_form, m_params.kodSbornika, group);
    // If the lists could not be read, the combo boxes keep their previous entries.
    if (!lists.read)
        return;
    ComboBox1->clear();
    ComboBox1->addItems(lists.collections);
    // An empty list gets no selection at all instead of an index that doesn't exist.
    ComboBox1->setCurrentIndex(lists.collections.isEmpty() ? -1 : lists.collection);
    ComboBox2->clear();
    ComboBox2->addItems(lists.groups);
    ComboBox2->setCurrentIndex(lists.groups.isEmpty() ? -1 : lists.group);
}

// The entry for all units must stay at index 0, because Conditions takes any higher index as a
// filter. Without an open units table it is the only entry.
void TFindWordsDialog1::FillEdIzmList()
{
    EdIzmComboBox1->clear();
    EdIzmComboBox1->addItem(QStringLiteral("[Все]"));
    // Filled outside the try block, so names read before a DbfError still reach the list.
    QStringList names;
    if (dbf::Table* t = m_params.units; t && t->Active()) {
        try {
            // The table is lent through the parameters, so its current row is remembered before
            // the walk and restored after it.
            const dbf::Bookmark mark = t->GetBookmark();
            // ED_IZ_W is preferred when the table has it; otherwise ED_IZ is read as OEM text.
            const dbf::Field* w = t->FindField("ED_IZ_W");
            const dbf::Field* oem = t->FindField("ED_IZ");
            for (t->First(); !t->Eof(); t->Next()) {
                // The round trip through the OEM code page limits the name to characters that page
                // can hold, as names from ED_IZ are by nature.
                if (w)
                    names << CodePage::fromOem(CodePage::toOem(w->AsText(dbf::TextCodec::Ansi)));
                else if (oem)
                    names << oem->AsText(dbf::TextCodec::Oem);
            }
            if (t->BookmarkValid(mark))
                t->GotoBookmark(mark);
        } catch (const dbf::DbfError&) {
        }
    }
    // Sorts by the ANSI form of the names with AnsiCompareStr, not by Unicode code points.
    // Repeated names are kept. The entry for all units is already in the list and takes no part in
    // the sort.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return AnsiCompareStr(CodePage::toAnsi(a), CodePage::toAnsi(b)) < 0;
    });
    EdIzmComboBox1->addItems(names);
    EdIzmComboBox1->setCurrentIndex(0);
}

// Fields 0 to 4 are the required words and 5 to 9 the excluded ones. Both the search and Highlight
// call this, so the colouring follows what the fields hold at that moment.
WordRules::Words TFindWordsDialog1::TypedWords() const
{
    WordRules::Words w;
    for (size_t i = 0; i < 5; ++i) {
        w.must[i] = Edit[i]->text();
        w.mustNot[i] = Edit[i + 5]->text();
    }
    w.allMust = AllWordCheckBox1->isChecked();
    w.allMustNot = AllWordCheckBox2->isChecked();
    w.wholeWords = WordWrapCheckBox1->isChecked();
    w.caseSensitive = RegisterCheckBox1->isChecked();
    return w;
}

// Gathers the page as typed. Prices stay text here; CheckPrices turns them into numbers and words
// the warning.
TFindWordsSearch::Conditions TFindWordsDialog1::Conditions() const
{
    TFindWordsSearch::Conditions c;
    c.words = TypedWords();
    // The same numbering as the saved VidInterval: 0 all, 1 one collection, 2 a group.
    c.scope = RadioButton2->isChecked() ? 1 : RadioButton3->isChecked() ? 2 : 0;
    c.collectionEntry = ComboBox1->currentText();
    c.groupEntry = ComboBox2->currentText();
    c.priceOn = CenaCheckBox1->isChecked();
    c.priceFrom = Cena_Edit1->text();
    c.priceTo = Cena_Edit2->text();
    // Index 0 (all units) and -1 (nothing selected) both leave the unit empty, which means no unit
    // filter.
    if (EdIzmComboBox1->currentIndex() > 0)
        c.unit = EdIzmComboBox1->currentText();
    return c;
}

// Hides the grid while it is being filled; FindButton1Click has to show it again. The size limits
// undo the fixed size set by ResetView.
void TFindWordsDialog1::PrepareResultsPage()
{
    StringGrid1->hide();
    PageControl1->setCurrentWidget(TabSheet2);
    setMinimumSize(400, 300);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    FindButton1->hide();
    NameRichEdit1->clear();
    SostavRabotRichEdit1->clear();
    RichEdit1->clear();
}

void TFindWordsDialog1::FillGrid(const std::vector<TFindWordsSearch::Row>& rows)
{
    StringGrid1->clearContents();
    // No results still leave one blank row, so m_results and not the row count tells whether
    // anything was found.
    StringGrid1->setRowCount(std::max<int>(1, int(rows.size())));
    for (int r = 0; r < int(rows.size()); ++r) {
        const auto& row = rows[size_t(r)];
        const QString texts[] = {row.code, row.name, row.unit, row.price, row.sostav};
        // Bounded by the grid's own columns: over a further base there are four, and the
        // composition text is left out.
        for (int c = 0; c < StringGrid1->columnCount(); ++c)
            setCell(*StringGrid1, r, c, texts[c]);
    }
    m_results = !rows.empty();
}

// Runs a search in a fixed order: check the numbers, save the settings, check the price range,
// clear the old rows, search, then show. A composition search always stays in the dialog; a name
// search may close it.
void TFindWordsDialog1::FindButton1Click()
{
    // The range as typed or as the settings file gave it: a number, shown as
    // it is read, before anything is saved or searched.
    if (!numberbox::AllStored(this, Caption()))
        return;
    // Held in an optional so that the busy cursor can be dropped early, before the price warning
    // asks for a click.
    std::optional<ui::BusyCursor> busy(std::in_place);
    // Remembers where these rows come from, so that SearchedOtherBase can notice a later change of
    // base.
    m_searchedFolder = currentFolder();
    // Saved before the price check, so the typed words are kept even when the range is refused.
    SaveSettings(m_params.mode == 0);
    GroupBox5->setTitle(m_sostav ? QStringLiteral("Поиск в составе работ")
                                 : QStringLiteral("Поиск в наименовании расценок и ресурсов"));
    // The composition page is shown only when there is composition text to fill it.
    PageControl2->setTabVisible(1, m_sostav);
    const TFindWordsSearch::Conditions c = Conditions();
    double from = 0, to = 0;
    const QString warning = TFindWordsSearch::CheckPrices(c, from, to);
    // A refused range returns here with the conditions page still open and the earlier rows still
    // in the grid.
    if (!warning.isEmpty()) {
        busy.reset();
        ui::messageBox(warning, Caption(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    // Empties the grid and sets m_results to false before the page opens, so no old row can be
    // opened or highlighted in the meantime.
    FillGrid({});
    PrepareResultsPage();
    if (m_sostav) {
        SaveSettings(true);
        std::vector<TFindWordsSearch::Row> rows;
        // Only the main base is searched here, since m_sostav is cleared whenever a further base
        // is set.
        m_search.SearchSostav(m_form, c, from, to, rows);
        FillGrid(rows);
        GotoButton1->setEnabled(m_results);
        SaveButton1->setEnabled(m_results);
        if (m_results)
            StringGrid1->setCurrentCell(0, 0);
        // Called explicitly because no signal comes when the first cell was already current or
        // nothing was found, and the panes must be refreshed in both cases.
        StringGrid1Click();
        StringGrid1->show();
        setWindowTitle(QStringLiteral("Протокол поиска"));
        ui::messageBox(TFindWordsSearch::SostavSearchMessage(c.words, m_results ? int(rows.size()) : 0), Caption(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Information);
        StringGrid1->setFocus();
        return;
    }
    const auto rows = m_source ? m_search.SearchNames(*m_source, c, m_params.mode, from, to)
                               : m_search.SearchNames(m_form, c, m_params.mode, from, to);
    FillGrid(rows);
    GotoButton1->setEnabled(m_results);
    SaveButton1->setEnabled(m_results);
    if (m_results)
        StringGrid1->setCurrentCell(0, 0);
    StringGrid1Click();
    StringGrid1->show();
    // Done before a possible accept(), so the target grid already holds the rows when the dialog
    // closes.
    CopyToTarget();
    // In mode 1 and over a further base the dialog closes at once, without the count message and
    // with m_chosen empty; the rows are then in the target grid, if one was given.
    if (m_params.mode == 1 || m_source) {
        accept();
        return;
    }
    ui::messageBox(TFindWordsSearch::NameSearchMessage(int(rows.size())), Caption(), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information);
    StringGrid1->setFocus();
}

// Copies the result grid as it stands, including the single blank row of an empty result, so the
// target loses its old rows too.
void TFindWordsDialog1::CopyToTarget()
{
    QTableWidget* grid = m_target.grid;
    if (!grid)
        return;
    grid->hide();
    grid->clearContents();
    grid->setRowCount(StringGrid1->rowCount());
    // The two grids may differ in width; only the columns both have are copied.
    const int columns = std::min(grid->columnCount(), StringGrid1->columnCount());
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        for (int c = 0; c < columns; ++c)
            setCell(*grid, r, c, cell(*StringGrid1, r, c));
    grid->show();
    // ShowFoundText reads the current row, so the target needs one before its pane is filled.
    if (grid->currentRow() < 0 && grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
    if (m_target.pane)
        ShowFoundText(*m_target.pane, *grid);
}

// Fills the panes for the current row: the single pane over a further base, otherwise the name
// page and, after a composition search, the composition page too.
void TFindWordsDialog1::StringGrid1Click()
{
    if (m_source) {
        ShowFoundText(*RichEdit1, *StringGrid1);
        return;
    }
    ShowFoundText(*NameRichEdit1, *StringGrid1);
    if (m_sostav)
        ShowSostavText(*SostavRabotRichEdit1, *StringGrid1);
}

void TFindWordsDialog1::GotoButton1Click()
{
    // Enter and double-click arrive here even while the button is disabled, so the blank row of an
    // empty result has to be turned away.
    if (!m_results)
        return;
    m_chosen = cell(*StringGrid1, StringGrid1->currentRow(), 0);
    accept();
}

// On the results page this goes back to the conditions; only from the conditions page does it
// close the dialog.
void TFindWordsDialog1::CancelButton1Click()
{
    if (PageControl1->currentWidget() == TabSheet2) {
        ResetView();
        return;
    }
    QDialog::reject();
}

void TFindWordsDialog1::PopupMenu1Popup()
{
    CopyItem1->setEnabled(!cell(*StringGrid1, StringGrid1->currentRow(), 0).trimmed().isEmpty());
}

void TFindWordsDialog1::CopyItem1Click()
{
    // Ctrl+C reaches this without the menu having opened, so the blank check in PopupMenu1Popup is
    // not enough on its own.
    const QString code = cell(*StringGrid1, StringGrid1->currentRow(), 0).trimmed();
    if (!code.isEmpty())
        TForm1KnigaServices::CopyTextToClipboard(code, false);
}

// Clears the ten word fields only; check boxes, interval and prices stay. The settings file keeps
// the old words until the next search saves.
void TFindWordsDialog1::ClearButton1Click()
{
    if (ui::messageBox(QStringLiteral("Очистить введенный контекст для поиска?"), Caption(),
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    for (QLineEdit* e : Edit)
        e->clear();
}

// True when the shown rows came from another folder than the one now in use: after a search in
// base A and a switch to base B it is true, and back in A false again. Before the first search it
// is false.
bool TFindWordsDialog1::SearchedOtherBase() const
{
    return !m_searchedFolder.isEmpty() && m_searchedFolder != currentFolder();
}

QString TFindWordsDialog1::currentFolder() const
{
    return m_source ? m_source->Folder() : PartOf<MainWindowState>(m_form).Install.PathNB;
}

// Takes ownership of the further base and destroys the previous one; null returns the dialog to
// the main window's base. Call it before FormActivate, which loads settings, lists and dictionary
// for whichever base is set.
void TFindWordsDialog1::SetSource(std::unique_ptr<TFindWordsSearch::Source> base)
{
    m_source = std::move(base);
    const bool further = bool(m_source);
    m_where->setVisible(!further);
    if (further)
        m_sostav = false;
    // Over a further base: four columns, one pane, no grid menu.
    StringGrid1->setColumnCount(further ? 4 : 5);
    // Going from four columns back to five creates the last one anew, so its heading and its
    // hidden state are set again.
    if (!further) {
        StringGrid1->setHorizontalHeaderLabels(kHeaders);
        StringGrid1->setColumnHidden(4, true);
    }
    PageControl2->setVisible(!further);
    RichEdit1->setVisible(further);
    StringGrid1->setContextMenuPolicy(further ? Qt::PreventContextMenu : Qt::CustomContextMenu);
    // Removing the action from the grid also switches off its Ctrl+C shortcut. Adding it when it
    // is already there doesn't double it, so repeated calls are harmless.
    if (further)
        StringGrid1->removeAction(CopyItem1);
    else
        StringGrid1->addAction(CopyItem1);
}

void TFindWordsDialog1::DrawResultCells(QTableWidget& grid) const
{
    // setItemDelegate takes no ownership, so the grid is made the delegate's parent and deletes
    // it. The method takes any grid, so that another one can show the results in the same colours.
    grid.setItemDelegate(new ResultCellDelegate(*this, &grid));
    grid.horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: teal; color: white; font-weight: bold; }"));
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

// Colours the required words blue in the pane. It only adds colour, so the pane must have been
// reset by setPlain beforehand.
void TFindWordsDialog1::Highlight(QTextEdit& pane) const
{
    const WordRules::Words w = TypedWords().Prepared();
    // Positions found in the folded text are applied to the pane's document, so folding must not
    // change the text's length.
    const QString text = w.Fold(pane.toPlainText());
    QTextCharFormat blue;
    blue.setForeground(Qt::blue);
    for (const QString& word : w.must) {
        if (word.isEmpty())
            continue;
        // Moves on by the whole word length, so overlapping matches are not taken: "ана" in
        // "банана" is found at 1, the next look starts at 4 and finds nothing. A match skipped by
        // the whole-word test advances the same way.
        for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + word.size())) {
            // IsWholeWordAt counts positions from 1 while indexOf counts from 0, hence the added
            // one.
            if (w.wholeWords && !WordRules::IsWholeWordAt(text, int(at) + 1, int(word.size())))
                continue;
            QTextCursor cursor(pane.document());
            cursor.setPosition(int(at));
            cursor.setPosition(int(at + word.size()), QTextCursor::KeepAnchor);
            // Merging changes the foreground alone and leaves the rest of the format as it is.
            cursor.mergeCharFormat(blue);
        }
    }
}

// Shows the name from column 1 of the given grid's current row. The grid is a parameter because
// CopyToTarget uses this for the target grid as well. Without results the pane is left empty.
void TFindWordsDialog1::ShowFoundText(QTextEdit& pane, const QTableWidget& grid) const
{
    setPlain(pane, QString());
    if (!m_results)
        return;
    setPlain(pane, cell(grid, grid.currentRow(), 1));
    Highlight(pane);
}

// Reads the hidden column 4; a grid without that column gives an empty text, on which Highlight
// finds nothing to colour.
void TFindWordsDialog1::ShowSostavText(QTextEdit& pane, const QTableWidget& grid) const
{
    setPlain(pane, m_results ? cell(grid, grid.currentRow(), 4) : QString());
    Highlight(pane);
}

// Writes the code and name of each row of the given grid to a file the user picks; units and
// prices are not included. Nothing is written if the file dialog is cancelled.
void TFindWordsDialog1::SaveResults(const QTableWidget& grid, QWidget* owner)
{
    QFileDialog dialog(owner, QStringLiteral("Сохранение результатов поиска в файл"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one: "result" becomes "result.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QList<QPair<QString, QString>> rows;
    for (int r = 0; r < grid.rowCount(); ++r)
        rows.append({cell(grid, r, 0), cell(grid, r, 1)});
    QString error;
    // Success is silent; only a failure shows a message, with the text that the writer put into
    // error.
    if (!TFindWordsSearch::SaveResults(dialog.selectedFiles().front(), rows, &error))
        ui::messageBox(error, Caption(), ui::MsgButtons::Ok, ui::MsgIcon::Information);
}
