/*
 * Shows one position's construction cost indicators and the descriptions of its construction
 * elements, for reading only. The first showing runs FormActivate, which ranges the element table
 * by the position's key, feeds the grid through m_model and loads the indicators into
 * m_pokazateli. ShowPokazateli looks these up by code, and the total cost it leaves in m_stoimost
 * is what the three costs per unit are calculated from. Moving through the elements brings the
 * full description of the current one into the memo. If a table cannot be opened, the dialog
 * rejects itself.
 */
#include "attributes/ui/TTechPokazatelDialog1.h"

#include "core/CStr.h"
#include "core/NumberText.h"
#include "core/WDirFile.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The first two are the header colours paintTitles chooses between: orange for an unmarked
// indicator, yellow for a marked one.
const QColor kLightOrange(255, 174, 136);
const QColor kLightYellow(255, 255, 198);
const QColor kSelectedBlue(166, 202, 240);
const QColor kUnitCostGrey(211, 221, 221);

// The indicator pairs: the quantity's code and its cost per unit.
const char* const kQuantityCodes[3] = {"0005", "0007", "0009"};
// Paired with kQuantityCodes by index: grid 0 uses 0005 and 0006, grid 2 uses 0009 and 0010. Both
// arrays must keep the same order.
const char* const kUnitCostCodes[3] = {"0006", "0008", "0010"};

// The cost per unit is kept in roubles and drawn in thousands; the quantity
// column is right-aligned.
class IndicatorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Changes only what is drawn; the item keeps the amount in roubles. A stored 1234567 is
    // formatted from 1234.567, and a zero is drawn as an empty cell.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // Has to come first, as it fills in the text read below and would overwrite the alignment
        // set after it.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() == 1 && index.column() == 1)
            option->text = TTechPokazatelDialog1::Thousands(NumberText::readFloatPrefix(option->text), true);
        option->displayAlignment = (index.column() == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
};

} // namespace

// Builds the widgets and the model's columns without opening a table; the data arrives in
// FormActivate.
TTechPokazatelDialog1::TTechPokazatelDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_state(PartOf<MainWindowState>(form)), m_tables(m_state.Base),
      m_model(std::make_unique<grid::TableModel>())
{
    setObjectName(QStringLiteral("TTechPokazatelDialog1"));
    setWindowTitle(TTechPokazatel::kCaption);
    resize(940, 720);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto* v = new QVBoxLayout(this);

    auto* costs = ui::named(new QGroupBox(QStringLiteral("Показатели стоимости строительства")), "GroupBox1");
    auto* g = new QGridLayout(costs);
    auto* label1 = new QLabel(QStringLiteral("Объект строительства:"));
    NameObjectEdit1 = ui::named(new QLineEdit, "NameObjectEdit1");
    label1->setBuddy(NameObjectEdit1);
    TimeBuildLabel1 =
        ui::named(new QLabel(QStringLiteral("Продолжительность строительства, месяцев:")), "TimeBuildLabel1");
    TimeBuildEdit1 = ui::named(new QLineEdit, "TimeBuildEdit1");
    TimeBuildEdit1->setAccessibleName(QStringLiteral("Продолжительность строительства"));
    TimeBuildLabel1->setBuddy(TimeBuildEdit1);
    for (QLineEdit* e : {NameObjectEdit1, TimeBuildEdit1})
        e->setReadOnly(true);
    g->addWidget(label1, 0, 0);
    g->addWidget(NameObjectEdit1, 0, 1);
    g->addWidget(TimeBuildLabel1, 1, 0);
    g->addWidget(TimeBuildEdit1, 1, 1);
    // A framed label standing for a panel; its text here lasts until ShowPokazateli replaces it
    // with the indicator's name and amount.
    auto panel = [](const char* text, const char* name) {
        auto* p = ui::named(new QLabel(QString::fromUtf8(text)), name);
        p->setFrameShape(QFrame::StyledPanel);
        return p;
    };
    StoimostObjectPanel1 = panel(" Стоимость стротельства объекта:", "StoimostObjectPanel1");
    StoimostPIRPanel1 = panel(" В том числе проектные и изыскательские работы:", "StoimostPIRPanel1");
    StoimostOborudPanel1 = panel("В том числе стоимость оборудования:", "StoimostOborudPanel1");
    g->addWidget(StoimostObjectPanel1, 2, 0, 1, 2);
    g->addWidget(StoimostPIRPanel1, 3, 0, 1, 2);
    g->addWidget(StoimostOborudPanel1, 4, 0, 1, 2);
    // One grid and one check box per indicator pair. The index k runs from 0, the object names and
    // titles from 1.
    for (int k = 0; k < 3; ++k) {
        auto* grid = new QTableWidget(2, 2);
        grid->setObjectName(QStringLiteral("PokazatelStringGrid%1").arg(k + 1));
        grid->setAccessibleName(QStringLiteral("Показатель №%1").arg(k + 1));
        grid->setHorizontalHeaderLabels({QStringLiteral("Показатель №%1").arg(k + 1), QStringLiteral("Количество")});
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(21);
        grid->setColumnWidth(0, 766);
        grid->setColumnWidth(1, 116);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The view does not take ownership of a delegate, so the grid is made its parent and
        // deletes it.
        grid->setItemDelegate(new IndicatorDelegate(grid));
        // Room for the header and two rows at 21 pixels each, plus the frame and 2 spare pixels:
        // with a frame width of 1 this is 63 + 2 + 2 = 67.
        grid->setFixedHeight(21 * 3 + 2 * grid->frameWidth() + 2);
        QPalette p = grid->palette();
        p.setColor(QPalette::Highlight, kSelectedBlue);
        p.setColor(QPalette::HighlightedText, Qt::black);
        grid->setPalette(p);
        // The cells must exist from the start, because the next line and ShowPokazateli use item()
        // without checking for null.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                grid->setItem(row, column, new QTableWidgetItem);
        grid->item(1, 1)->setBackground(kUnitCostGrey);
        auto* check = new QCheckBox;
        check->setObjectName(QStringLiteral("PokazatelCheckBox%1").arg(k + 1));
        check->setAccessibleName(QStringLiteral("Показатель №%1 отмечен").arg(k + 1));
        // The user cannot change the mark; ShowPokazateli sets it from the data.
        check->setEnabled(false);
        // toggled comes only when the state changes, so an indicator that stays unmarked never
        // sends it. The first colouring is therefore the direct call at the end of the loop.
        connect(check, &QCheckBox::toggled, this, [this, k] { paintTitles(k); });
        auto* row = new QHBoxLayout;
        row->addWidget(check, 0, Qt::AlignTop);
        row->addWidget(grid, 1);
        // Rows 0 to 4 hold the fields and panels above, so the three indicators take rows 5 to 7.
        g->addLayout(row, 5 + k, 0, 1, 2);
        PokazatelStringGrid[k] = grid;
        PokazatelCheckBox[k] = check;
        // Comes after both arrays have their entry for k, since paintTitles reads the grid and the
        // check box from them.
        paintTitles(k);
    }

    auto* elements = ui::named(
        new QGroupBox(QStringLiteral("Технические характеристики конструктивных решений и видов работ")), "GroupBox2");
    auto* e = new QVBoxLayout(elements);
    Panel3 = ui::named(new QWidget, "Panel3");
    auto* p3 = new QHBoxLayout(Panel3);
    for (const char* text : {"F5 - Выбор файла с техническими характеристиками...",
                             "F9 - Обновить шаблон показателей стоимости строительства..."}) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        // These two stay disabled, and FormActivate hides the whole panel.
        b->setEnabled(false);
        p3->addWidget(b);
    }
    e->addWidget(Panel3);
    auto* splitter = new QSplitter(Qt::Vertical);
    DBGrid1 = ui::named(new QTableView, "DBGrid1");
    DBGrid1->setAccessibleName(QStringLiteral("Конструктивные элементы"));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setWordWrap(true);
    splitter->addWidget(DBGrid1);
    auto* pages = ui::named(new QTabWidget, "PageControl1");
    Memo1 = ui::named(new QPlainTextEdit, "Memo1");
    Memo1->setAccessibleName(QStringLiteral("Характеристика конструктивного элемента"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pages->addTab(Memo1, QStringLiteral("Характеристика конструктивного элемента"));
    splitter->addWidget(pages);
    e->addWidget(splitter, 1);

    v->addWidget(costs);
    v->addWidget(elements, 1);

    auto* buttons = ui::named(new QWidget, "Panel1");
    auto* b = new QHBoxLayout(buttons);
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить")), "CancelButton1");
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять")), "OkButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка")), "HelpButton1");
    b->addStretch();
    for (QPushButton* button : {OkButton1, CancelButton1, HelpButton1}) {
        button->setAutoDefault(false);
        b->addWidget(button);
    }
    v->addWidget(buttons);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton1, &QPushButton::clicked, this, [this] { HelpButton1Click(); });

    auto field = [](const char* name, const char* title) {
        return grid::Column::Field(QLatin1String(name), QString::fromUtf8(title));
    };
    grid::Column procent = field("PROCENT", "%");
    procent.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The third column is not a stored field as such: it is computed for each record by
    // GetNaimTech, the function that also fills the memo, so the two show the same text.
    m_model->SetColumns({field("NN", "№ п/п"), field("NAIM", "Наименование конструктивного элемента"),
                         grid::Column::Computed(QStringLiteral("Характеристика конструктивного элемента"),
                                                [](dbf::Table& t) { return TTechPokazatel::GetNaimTech(t); }),
                         procent});
    DBGrid1->setModel(m_model.get());
    // In the order of the columns above; a column added there needs a width here and a higher loop
    // limit.
    const int widths[] = {47, 324, 460, 46};
    for (int i = 0; i < 4; ++i)
        DBGrid1->setColumnWidth(i, widths[i]);
    // Connected after setModel, because setting a model gives the view a new selection model and
    // an earlier connection would be left on the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowNaimTech(); });
}

// Members are destroyed before the child widgets, so the model would go while the view still
// exists. Detaching it first keeps the view from holding a dead model.
TTechPokazatelDialog1::~TTechPokazatelDialog1()
{
    DBGrid1->setModel(nullptr);
}

// Turns roubles into thousands as text; 1500000 is formatted as 1500. The unit cost cells ask for
// an empty text on zero, costText for a written number.
QString TTechPokazatelDialog1::Thousands(long double roubles, bool emptyZero)
{
    Str::CStr text;
    text.SetFloat(roubles * 0.001L, 2, Str::GroupDigits | (emptyZero ? unsigned(Str::EmptyZero) : 0u));
    return text;
}

// Colours the header through a style sheet built from the colour's hex name: kLightOrange, 255,
// 174, 136, becomes #ffae88.
void TTechPokazatelDialog1::paintTitles(int k)
{
    const QColor colour = PokazatelCheckBox[k] && PokazatelCheckBox[k]->isChecked() ? kLightYellow : kLightOrange;
    PokazatelStringGrid[k]->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: black; }").arg(colour.name()));
}

void TTechPokazatelDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Loads the dialog on the first showing. The flag is set before anything is opened, so a later
// show event, for instance after minimizing, neither reloads the data nor repeats a failed
// opening.
void TTechPokazatelDialog1::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    Panel3->hide();
    OkButton1->hide();
    dbf::Table* tx = m_tables.OpenTXTable();
    if (!tx || !m_model->OpenWatched(*tx)) {
        // This runs inside showEvent, so the rejection waits for the event loop, when the showing
        // is complete.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    // The index comes before the range, because the key parts are matched against its order. Equal
    // bounds leave only this position's elements.
    m_model->SetIndex(attributes::SideTable::PositionTag(schema::TableId::NcsNb));
    const QList<QByteArray> parts = attributes::KeyParts(m_key);
    m_model->SetRange(parts, parts);
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 0));
    // Selecting the first row may already have filled the memo through the signal; with no
    // elements there is no signal, and this call empties it.
    ShowNaimTech();
    if (!m_tables.OpenCenaTable()) {
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    // Emptied first so that only this position's indicators can be found by find().
    m_pokazateli.clear();
    m_tables.LoadPokazateli(m_key, m_pokazateli);
    ShowPokazateli();
    NameObjectEdit1->setFocus();
}

// Returns the first indicator with the code, or null. The pointer goes into m_pokazateli and is
// good only until that list changes.
const TTechPokazatelDialog1::stPokazateli* TTechPokazatelDialog1::find(const QString& code) const
{
    for (const stPokazateli& p : m_pokazateli)
        if (p.ID == code)
            return &p;
    return nullptr;
}

// Gives the indicator's name and, if asked, its mark. An unknown code empties both, so a mark from
// an earlier call cannot remain.
QString TTechPokazatelDialog1::GetPokazatel(const QString& code, QString* mark) const
{
    const stPokazateli* p = find(code);
    if (mark)
        *mark = p ? p->DA_NET : QString();
    return p ? p->POKAZATEL : QString();
}

// As GetPokazatel, but for the value: VALUE_TEK when current is true, otherwise VALUE.
QString TTechPokazatelDialog1::GetValue(const QString& code, bool current, QString* mark) const
{
    const stPokazateli* p = find(code);
    if (mark)
        *mark = p ? p->DA_NET : QString();
    return p ? (current ? p->VALUE_TEK : p->VALUE) : QString();
}

// Builds a panel's line from prefix, name and amount. An amount of 1500000 roubles is written as
// 1500 thousand; one within 1e-8 of zero is left out, so only the name remains. The amount is
// handed back in roubles in either case.
QString TTechPokazatelDialog1::costText(const QString& prefix, const QString& code, long double* value) const
{
    const long double amount = NumberText::readFloatPrefix(GetValue(code, m_currentPrices != 0));
    if (value)
        *value = amount;
    QString text = prefix + GetPokazatel(code);
    if (std::fabs(amount) > 1e-8L)
        text += QStringLiteral(": ") + Thousands(amount, false) + QStringLiteral(" тыс. руб.");
    return text;
}

// The total cost, code 0003, must be read before the loop, since every cost per unit is divided
// from m_stoimost. The costs follow m_currentPrices, while duration and quantities always come
// from VALUE.
void TTechPokazatelDialog1::ShowPokazateli()
{
    NameObjectEdit1->setText(GetPokazatel(QStringLiteral("0001")));
    TimeBuildLabel1->setText(GetPokazatel(QStringLiteral("0002")));
    TimeBuildEdit1->setText(GetValue(QStringLiteral("0002"), false));
    StoimostObjectPanel1->setText(costText(QStringLiteral("  "), QStringLiteral("0003"), &m_stoimost));
    StoimostPIRPanel1->setText(costText(QStringLiteral(" "), QStringLiteral("0004")));
    StoimostOborudPanel1->setText(costText(QStringLiteral(" "), QStringLiteral("0011")));
    for (int k = 0; k < 3; ++k) {
        QTableWidget& grid = *PokazatelStringGrid[k];
        QString mark;
        grid.item(0, 0)->setText(GetPokazatel(QLatin1String(kQuantityCodes[k]), &mark));
        // Only a mark of exactly one asterisk ticks the box; a change of state recolours the
        // header through toggled.
        PokazatelCheckBox[k]->setChecked(mark == u"*");
        grid.item(0, 1)->setText(GetValue(QLatin1String(kQuantityCodes[k]), false));
        grid.item(1, 0)->setText(GetPokazatel(QLatin1String(kUnitCostCodes[k])));
        const long double quantity = NumberText::readFloatPrefix(grid.item(0, 1)->text());
        // The cost per unit is calculated, and only its name is taken from the data. With 5000000
        // roubles and a quantity of 250 the cell holds 20000, drawn as 20 thousand. A quantity of
        // practically zero gives 0 instead of a division, and the delegate draws that as empty.
        grid.item(1, 1)->setText(WString::FloatToStr(std::fabs(quantity) > 1e-7L ? m_stoimost / quantity : 0));
    }
}

// Shows the description of the current element in full. Without a current row the text stays
// empty, which clears what the memo held before.
void TTechPokazatelDialog1::ShowNaimTech()
{
    QString text;
    const QModelIndex current = DBGrid1->currentIndex();
    if (current.isValid())
        m_model->ReadRecord(current.row(), [&](dbf::Table& t) { text = TTechPokazatel::GetNaimTech(t); });
    Memo1->setPlainText(text);
    // A long description is shown from its beginning.
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->document()->setModified(false);
}

void TTechPokazatelDialog1::HelpButton1Click()
{
    // The parts are joined without a separator, so ProgramFolder has to end with one.
    WDirFile().OpenFile(m_state.ProgramFolder + QStringLiteral("DOC/PTM_NCS_0.chm"));
}

// F1 opens the help, F5 and F9 are swallowed, and all other keys go to the dialog, where Escape
// still rejects.
void TTechPokazatelDialog1::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        HelpButton1Click();
        return;
    case Qt::Key_F5:
    case Qt::Key_F9:
        return; // the commands of the two hidden buttons do nothing
    default:
        QDialog::keyPressEvent(event);
    }
}

// The model lets go of the table on every way out, since accept() and reject() both pass through
// here.
void TTechPokazatelDialog1::done(int result)
{
    m_model->Close();
    QDialog::done(result);
}
