/*
 * Shows calculations in an upper grid and the transport scheme of the selected one in a lower
 * grid, and lets both be added, edited, deleted, copied and pasted. FormActivate runs once after
 * the first show: it loads the region list, opens the book and binds the two grid models. From
 * then on a change of the calculation row goes through KTR_Table2AfterScroll to ReadElements,
 * which refills the lower grid and ends in UpdateButtons. Changes to records go through m_book,
 * after which the models are invalidated or reread and a row is selected again. Buttons, menu
 * actions and keys lead to the same handlers, so these check their own preconditions again.
 */
#include "transport/ui/TTransportCalcDialog1.h"

#include "core/WDbfFile.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "schema/Schema.h"
#include "transport/TransportBookCommands.h"
#include "transport/ui/TTransportCalcDialog2.h"
#include "transport/ui/TTransportCalcEditDialog1.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Yellow marks a calculation tariff that the book does not report as valid; white and grey
// alternate between the element groups.
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(230, 230, 230);

// A tariff with at least two decimals.
QString tarifText(QByteArrayView stored)
{
    // The stored text is parsed and formatted anew, so the padding below works on normalized
    // digits: "12" becomes "12.00", "12.5" becomes "12.50", and a value with three decimals keeps
    // them all.
    QString s = WString::FormatFloat7(WString::StrToFloat(stored.toByteArray()));
    const int dot = s.indexOf(u'.');
    if (dot < 0)
        return s + QStringLiteral(".00");
    // The count of digits after the dot is size - dot - 1; for "12.5" that is 4 - 2 - 1 = 1, so
    // one zero is appended.
    if (s.size() - dot - 1 < 2)
        s += QString(2 - (s.size() - dot - 1), u'0');
    return s;
}

// Callers pass just the horizontal alignment; vertical centring is added here. Computed columns do
// not pass through this helper and have to set both flags themselves.
grid::Column column(const QString& field, const QString& title, Qt::Alignment align = Qt::AlignLeft)
{
    grid::Column c = grid::Column::Field(field, title);
    c.alignment = align | Qt::AlignVCenter;
    return c;
}

// Both grids select one whole row at a time and never edit in place: changes go through the
// dialogs, and the handlers take currentIndex().row() as the record to work on.
QTableView* makeGrid(QWidget* parent, const char* name, const QString& title)
{
    auto* g = ui::named(new QTableView(parent), name);
    g->setAccessibleName(title);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    // Needed for customContextMenuRequested to be emitted; the constructor connects that signal to
    // the popup menus.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    return g;
}

// Reads the ID of the view's current row through its model. The result is empty when the model is
// closed or no row is current, and callers pass that empty id on as "nothing selected".
QByteArray idOf(const grid::TableModel& model, const QTableView* view)
{
    QByteArray id;
    const QModelIndex current = view->currentIndex();
    if (model.IsOpen() && current.isValid())
        model.ReadRecord(current.row(), [&id](dbf::Table& r) { id = r.FieldByName(u"ID").AsString(); });
    return id;
}

} // namespace

// Builds the widgets, menus, layouts and connections without opening any table; the data waits for
// FormActivate. The grids therefore have no model yet, and code reachable before activation has to
// allow for that.
TTransportCalcDialog1::TTransportCalcDialog1(TForm1& form, Protocols& protocols, PricesDialogPort& regions,
                                             ResursChooser& resources, QWidget* owner)
    : QDialog(owner), m_form(form), m_protocols(protocols), m_regions(regions), m_resources(resources), m_book(form),
      m_calcs(std::make_unique<grid::TableModel>()), m_elements(std::make_unique<grid::TableModel>())
{
    setObjectName(QStringLiteral("TransportCalcDialog1"));
    setWindowTitle(TransportCalcBook::kCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    const auto button = [this](const char* name, const QString& text) {
        auto* b = ui::named(new QPushButton(text, this), name);
        // Push buttons in a QDialog are auto-default otherwise, and Enter would click one of them.
        // Enter is given its meaning in windowKey instead.
        b->setAutoDefault(false);
        return b;
    };
    FindEdit2 = ui::named(new QLineEdit(this), "FindEdit2");
    FindEdit2->setAccessibleName(QStringLiteral("Поиск"));
    AddButton2 = button("AddButton2", QStringLiteral("Ins - Добавить"));
    EditButton2 = button("EditButton2", QStringLiteral("F2 - Редактировать"));
    DeleteButton2 = button("DeleteButton2", QStringLiteral("Del - Удалить"));
    RayonComboBox1 = ui::named(new QComboBox(this), "RayonComboBox1");
    RayonComboBox1->setAccessibleName(QStringLiteral("Фильтр по районам"));
    DBGrid2 = makeGrid(this, "DBGrid2", QStringLiteral("Транспортные калькуляции"));
    DBGrid1 = makeGrid(this, "DBGrid1", QStringLiteral("Транспортная схема"));
    KtrMemo1 = ui::named(new QPlainTextEdit(this), "KtrMemo1");
    ElementMemo1 = ui::named(new QPlainTextEdit(this), "ElementMemo1");
    for (QPlainTextEdit* m : {KtrMemo1, ElementMemo1}) {
        m->setReadOnly(true);
        m->setMaximumHeight(48);
    }
    AddButton1 = button("AddButton1", QStringLiteral("Ins - Добавить"));
    EditButton1 = button("EditButton1", QStringLiteral("F2 - Редактировать"));
    DeleteButton1 = button("DeleteButton1", QStringLiteral("Del - Удалить"));
    OkButton1 = button("OkButton1", QStringLiteral("F5 - Применить к текущей позиции"));
    CloseButton1 = button("CloseButton1", QStringLiteral("Закрыть"));
    HelpButton1 = button("HelpButton1", QStringLiteral("Справка"));

    // Fills the QAction members through the references it is given, so both menus share one layout
    // of items and shortcuts. The shortcuts are also what eventFilter compares key presses with.
    const auto menu = [this](const char* name, QAction*& add, QAction*& edit, QAction*& del, QAction*& copy,
                             QAction*& paste, const char* suffix) {
        auto* m = ui::named(new QMenu(this), name);
        const auto item = [m, suffix](const char* base, const QString& text, const QKeySequence& key) {
            QAction* a = m->addAction(text);
            // The suffix keeps the object names of the two menus apart: "AddItem" with "2" gives
            // "AddItem2" for the calculations, with "1" gives "AddItem1" for the elements.
            a->setObjectName(QLatin1String(base) + QLatin1String(suffix));
            a->setShortcut(key);
            return a;
        };
        add = item("AddItem", QStringLiteral("Добавить"), QKeySequence(Qt::Key_Insert));
        edit = item("EditItem", QStringLiteral("Редактировать"), QKeySequence(Qt::Key_F2));
        del = item("DeleteItem", QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete));
        m->addSeparator();
        copy = item("CopyItem", QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C));
        paste = item("PasteItem", QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V));
        return m;
    };
    PopupMenu2 = menu("PopupMenu2", AddItem2, EditItem2, DeleteItem2, CopyItem2, PasteItem2, "2");
    PopupMenu1 = menu("PopupMenu1", AddItem1, EditItem1, DeleteItem1, CopyItem1, PasteItem1, "1");
    // Has to come before the layouts, which place CalcAllSpeedButton1 and ProverkaButton1; nothing
    // else in this constructor sets those two.
    makeBookCommands();

    auto* top = new QHBoxLayout;
    auto* findLabel = new QLabel(QStringLiteral("F3 - Поиск:"), this);
    findLabel->setBuddy(FindEdit2);
    top->addWidget(findLabel);
    top->addWidget(FindEdit2);
    for (QPushButton* b : {AddButton2, EditButton2, DeleteButton2})
        top->addWidget(b);
    top->addWidget(CalcAllSpeedButton1);
    top->addStretch();
    auto* region = new QHBoxLayout;
    auto* rayonLabel = new QLabel(QStringLiteral("Фильтр по районам:"), this);
    rayonLabel->setBuddy(RayonComboBox1);
    region->addWidget(rayonLabel);
    region->addWidget(RayonComboBox1, 1);

    auto* calcs = new QWidget(this);
    auto* calcsLayout = new QVBoxLayout(calcs);
    calcsLayout->setContentsMargins(0, 0, 0, 0);
    calcsLayout->addWidget(DBGrid2, 1);
    calcsLayout->addWidget(KtrMemo1);
    auto* elements = new QWidget(this);
    auto* elementsLayout = new QVBoxLayout(elements);
    elementsLayout->setContentsMargins(0, 0, 0, 0);
    elementsLayout->addWidget(new QLabel(QStringLiteral("Транспортная схема"), elements));
    elementsLayout->addWidget(DBGrid1, 1);
    auto* elementButtons = new QHBoxLayout;
    for (QPushButton* b : {AddButton1, EditButton1, DeleteButton1})
        elementButtons->addWidget(b);
    elementButtons->addStretch();
    elementsLayout->addLayout(elementButtons);
    elementsLayout->addWidget(ElementMemo1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(calcs);
    splitter->addWidget(elements);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ProverkaButton1);
    bottom->addStretch();
    for (QPushButton* b : {OkButton1, CloseButton1, HelpButton1})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(region);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    resize(900, 640);

    connect(FindEdit2, &QLineEdit::textChanged, this, [this] { FindEdit2Change(); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling the list in FillRayonList does not start a filter run before the models are open.
    connect(RayonComboBox1, &QComboBox::activated, this, [this] { RayonComboBox1Change(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CloseButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(AddButton2, &QPushButton::clicked, this, [this] { EditKtr(TransportCalcBook::Add); });
    connect(EditButton2, &QPushButton::clicked, this, [this] { EditKtr(TransportCalcBook::Edit); });
    connect(DeleteButton2, &QPushButton::clicked, this, [this] { DeleteButton2Click(); });
    connect(AddButton1, &QPushButton::clicked, this, [this] { EditElement(TransportCalcBook::Add); });
    connect(EditButton1, &QPushButton::clicked, this, [this] { EditElement(TransportCalcBook::Edit); });
    connect(DeleteButton1, &QPushButton::clicked, this, [this] { DeleteButton1Click(); });
    connect(AddItem2, &QAction::triggered, this, [this] { EditKtr(TransportCalcBook::Add); });
    connect(EditItem2, &QAction::triggered, this, [this] { EditKtr(TransportCalcBook::Edit); });
    connect(DeleteItem2, &QAction::triggered, this, [this] { DeleteButton2Click(); });
    connect(CopyItem2, &QAction::triggered, this, [this] { CopyItem2Click(); });
    connect(PasteItem2, &QAction::triggered, this, [this] { EditKtr(TransportCalcBook::Paste); });
    connect(AddItem1, &QAction::triggered, this, [this] { EditElement(TransportCalcBook::Add); });
    connect(EditItem1, &QAction::triggered, this, [this] { EditElement(TransportCalcBook::Edit); });
    connect(DeleteItem1, &QAction::triggered, this, [this] { DeleteButton1Click(); });
    connect(CopyItem1, &QAction::triggered, this, [this] { CopyItem1Click(); });
    connect(PasteItem1, &QAction::triggered, this, [this] { PasteItem1Click(); });
    connect(DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The paste items depend on what has been copied and the clone caption on the chosen
        // region, so both are refreshed just before the menu appears.
        UpdateButtons();
        CloneTrCalcItem1->setText(TransportBookCommands::CloneCaption(currentRayon()));
        // A scroll area reports this position in viewport coordinates, so it is mapped from the
        // viewport and not from the grid itself.
        PopupMenu2->popup(DBGrid2->viewport()->mapToGlobal(p));
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        UpdateButtons();
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p));
    });
    // Double-clicking a calculation chooses it and closes the dialog, whereas in the lower grid it
    // opens the element for editing.
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this] {
        if (OkButton1->isEnabled())
            OkButton1Click();
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { EditElement(TransportCalcBook::Edit); });
    // The filter sees key presses before the grids do, which lets the menu shortcuts and Enter win
    // over the built-in key handling of the views.
    DBGrid2->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    // The models are still closed, so both row counts are 0 and everything that needs a current
    // record starts disabled.
    UpdateButtons();
}

// The models go first because m_calcs was opened on the book's own table; the book is closed last.
TTransportCalcDialog1::~TTransportCalcDialog1()
{
    m_elements->Close();
    m_calcs->Close();
    m_book.Close();
}

// Has to be called before the dialog is shown: FormActivate reads m_ktr once to pick the first
// row. The apply flag also decides what Enter does, because windowKey tests whether OkButton1 is
// visible.
void TTransportCalcDialog1::SetParams(const QString& ktr, bool apply)
{
    m_ktr = ktr;
    m_apply = apply;
    OkButton1->setVisible(apply);
}

void TTransportCalcDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The zero timer lets the show finish first. m_activated is set inside FormActivate and not
    // here, so a second show before the timer fires queues a second call, which returns early
    // there.
    if (!m_activated)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

// Loads the regions into m_rayons and the combo box in step: the combo index is also the index
// into m_rayons, and SetKtrFilter and EditKtr rely on this. A failed open returns false with both
// lists untouched.
bool TTransportCalcDialog1::FillRayonList()
{
    WDbfFile::TablePtr t;
    WDbfFile dbf;
    dbf.Description = TransportCalcBook::kCaption;
    if (!dbf.Open(t, PartOf<MainWindowState>(m_form).Base.File(schema::TableId::Rayon).str(), 1))
        return false;
    RayonComboBox1->clear();
    m_rayons.clear();
    // Entry 0 stands for all regions, so real regions start at index 1 and an index above 0 means
    // that a filter is set.
    m_rayons.append({QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("Все районы")});
    RayonComboBox1->addItem(QStringLiteral("Все районы"));
    // Looked up once, as the field object serves every record of the loop. When the table has
    // NAIM_W it is preferred and read as ANSI text; otherwise the name comes from NAIM.
    const dbf::Field* naimW = t->FindField(u"NAIM_W");
    for (t->First(); !t->Eof(); t->Next()) {
        Rayon r;
        r.RAYON = t->FieldByName(u"RAYON").AsText();
        // RAYON_X is optional in the table; without it the region carries an empty string.
        r.RAYON_X = t->FindField(u"RAYON_X") ? t->FieldByName(u"RAYON_X").AsText() : QString();
        r.name = naimW ? naimW->AsText(dbf::TextCodec::Ansi) : t->FieldByName(u"NAIM").AsText();
        m_rayons.append(r);
        RayonComboBox1->addItem(r.RAYON + QStringLiteral(": ") + r.name);
    }
    dbf.Close(t);
    RayonComboBox1->setCurrentIndex(0);
    RayonComboBox1->setToolTip(RayonComboBox1->currentText());
    return true;
}

// Opens the data and connects the grids, once. Later calls change nothing and just tell whether
// the book is open. On failure it returns false and queues the rejection of the dialog.
bool TTransportCalcDialog1::FormActivate()
{
    if (m_activated)
        return m_book.IsOpen();
    // Set before any work, so a failed activation is not tried again at the next show.
    m_activated = true;
    // Without its regions or its tables the window has nothing to show.
    if (!FillRayonList() || !m_book.OpenKtr()) {
        // Queued, so the dialog is closed from the event loop after this call has returned and not
        // in the middle of it.
        QTimer::singleShot(0, this, &QDialog::reject);
        return false;
    }
    QList<grid::Column> calcs;
    calcs << column(QStringLiteral("KTR"), QStringLiteral("Номер"))
          << column(QStringLiteral("NAIM"), QStringLiteral("Наименование калькуляции"))
          << column(QStringLiteral("RAYON"), QStringLiteral("Район"), Qt::AlignHCenter);
    grid::Column tarif = grid::Column::Computed(
        QStringLiteral("Тариф"), [](dbf::Table& r) { return tarifText(r.FieldByName(u"TR_RASHOD").Bytes()); });
    tarif.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Validity is asked for each record when its cell is drawn, by its ID and stored tariff. An
    // empty QVariant leaves the normal background.
    tarif.background = [this](dbf::Table& r) -> QVariant {
        if (m_book.IsKtrTarifValid(r.FieldByName(u"ID").Bytes(), r.FieldByName(u"TR_RASHOD").Bytes()))
            return {};
        return QVariant::fromValue(kYellow);
    };
    calcs << tarif << column(QStringLiteral("REP_NORM"), QStringLiteral("Код представителя"))
          << column(QStringLiteral("CLASS"), QStringLiteral("Класс"), Qt::AlignHCenter);
    m_calcs->SetColumns(calcs);

    // Looks up the flag that ReadElements stored under the record number: 1 or no entry gives
    // white, 0 gives grey. It captures this and reads m_zebra at paint time, so refilling the map
    // is enough to change the shading.
    const auto shade = [this](dbf::Table& r) -> QVariant {
        const auto it = m_zebra.constFind(r.RecNo());
        return QVariant::fromValue(it == m_zebra.constEnd() || *it == 1 ? kWhite : kGrey);
    };
    QList<grid::Column> elements;
    elements << column(QStringLiteral("GROUP"), QStringLiteral("Группа"), Qt::AlignHCenter)
             << column(QStringLiteral("VID"), QStringLiteral("Вид"), Qt::AlignHCenter)
             << column(QStringLiteral("DOLYA_POST"), QStringLiteral("%"), Qt::AlignHCenter)
             << column(QStringLiteral("NAIM"), QStringLiteral("Наименование элемента транспортной схемы"))
             << column(QStringLiteral("CLASS"), QStringLiteral("Класс"), Qt::AlignHCenter)
             << column(QStringLiteral("DISTANCE"), QStringLiteral("Расстояние"));
    grid::Column own = grid::Column::Computed(
        QStringLiteral("Тариф"), [](dbf::Table& r) { return tarifText(r.FieldByName(u"TR_RASHOD").Bytes()); });
    own.alignment = Qt::AlignRight | Qt::AlignVCenter;
    elements << own;
    for (grid::Column& c : elements)
        c.background = shade;
    m_elements->SetColumns(elements);

    if (!m_calcs->OpenWatched(m_book.Table())) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return false;
    }
    // The order by KTR_IND also serves FindEdit2Change, which searches this table's handle for the
    // nearest number.
    m_calcs->SetIndex(QStringLiteral("KTR_IND"));
    m_calcs->SetFilter(TransportCalcBook::KtrFilter({}));
    m_elements->Open(m_book.Path());
    // The element list starts with no rows; ReadElements supplies the record numbers that belong
    // to the selected calculation.
    m_elements->SetRecNos({});
    DBGrid2->setModel(m_calcs.get());
    DBGrid1->setModel(m_elements.get());
    // setModel gives the view a new selection model, so these connections can only be made after
    // it.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { KTR_Table2AfterScroll(); });
    // The memo shows the whole element name, which may be cut off in the grid column. It is
    // cleared first, so it stays blank when no row is current.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        ElementMemo1->clear();
        const QModelIndex current = DBGrid1->currentIndex();
        if (current.isValid())
            m_elements->ReadRecord(
                current.row(), [this](dbf::Table& r) { ElementMemo1->setPlainText(r.FieldByName(u"NAIM").AsText()); });
    });
    // The KTR field is compared as stored bytes, so the wanted number is converted to the OEM code
    // page first. An empty number skips the search.
    const QByteArray wanted = CodePage::toOem(m_ktr.trimmed());
    int row = wanted.isEmpty()
                  ? -1
                  : m_calcs->FindRow([&wanted](dbf::Table& r) { return r.FieldByName(u"KTR").Bytes() == wanted; });
    // A number that was not given or not found yields -1, which qMax turns into the first row.
    if (m_calcs->rowCount() > 0)
        DBGrid2->setCurrentIndex(m_calcs->index(qMax(row, 0), 0));
    // Called directly as well, because an empty table emits no row change and the memo, scheme and
    // buttons still have to be brought up to date.
    KTR_Table2AfterScroll();
    // Every column as wide as its heading and the values shown; the name
    // column then takes what they leave.
    for (QTableView* g : {DBGrid2, DBGrid1})
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            g->resizeColumnToContents(c);
            g->setColumnWidth(c, qMax(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c)));
        }
    // A null event means "only fit the name columns": the base class handler is skipped. It has to
    // follow the loop above, as it uses the widths set there.
    resizeEvent(nullptr);
    DBGrid2->setFocus();
    return true;
}

// Index 0 passes an empty region, the same filter as at activation; other indexes pass the RAYON
// of that entry. The first remaining row is then selected.
void TTransportCalcDialog1::SetKtrFilter()
{
    const int i = RayonComboBox1->currentIndex();
    m_calcs->SetFilter(TransportCalcBook::KtrFilter(i > 0 ? m_rayons.value(i).RAYON : QString()));
    if (m_calcs->rowCount() > 0)
        DBGrid2->setCurrentIndex(m_calcs->index(0, 0));
    // If the current index comes out the same, no row change is signalled although another record
    // may now stand there, so the refresh is called directly.
    KTR_Table2AfterScroll();
}

void TTransportCalcDialog1::RayonComboBox1Change()
{
    RayonComboBox1->setToolTip(RayonComboBox1->currentText());
    if (m_book.IsOpen())
        SetKtrFilter();
}

// Brings everything that depends on the current calculation up to date: the full name in the memo,
// then the scheme and the buttons through ReadElements. With no current row the memo stays blank
// and an empty id is passed on.
void TTransportCalcDialog1::KTR_Table2AfterScroll()
{
    KtrMemo1->clear();
    const QModelIndex current = DBGrid2->currentIndex();
    if (m_calcs->IsOpen() && current.isValid())
        m_calcs->ReadRecord(current.row(),
                            [this](dbf::Table& r) { KtrMemo1->setPlainText(r.FieldByName(u"NAIM").AsText()); });
    ReadElements();
}

// Refills the lower grid with the elements of the current calculation and selects the one whose ID
// equals locate. An empty or unknown locate selects the first row. While the element model is
// closed nothing happens, not even the button update.
void TTransportCalcDialog1::ReadElements(const QByteArray& locate)
{
    if (!m_elements->IsOpen())
        return;
    const std::vector<quint32> recnos = m_book.ElementRecNos(CurrentKtrId());
    // Consecutive groups alternate their shade.
    m_zebra.clear();
    // The flag flips when GROUP differs from the previous record. Groups "1", "1", "2", "" give 1,
    // 1, 0, 1, so white, white, grey, white. If the first group is empty the flag stays 0 and the
    // list begins in grey.
    int flag = 0;
    QByteArray group;
    bool first = true;
    dbf::Table& h = m_elements->Handle();
    for (quint32 recno : recnos) {
        h.GotoBookmark({recno});
        const QByteArray g = h.FieldByName(u"GROUP").AsString();
        if (first ? !g.isEmpty() : g != group) {
            group = g;
            flag = 1 - flag;
        }
        first = false;
        m_zebra.insert(recno, flag);
    }
    // Comes after the loop, so the shades of the new records are already in m_zebra when the grid
    // draws them.
    m_elements->SetRecNos(recnos);
    int row = 0;
    if (!locate.isEmpty())
        row = qMax(0, m_elements->FindRow([&locate](dbf::Table& r) { return r.FieldByName(u"ID").Bytes() == locate; }));
    if (m_elements->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_elements->index(row, 0));
    else
        ElementMemo1->clear();
    UpdateButtons();
}

// Drops what the model holds after a write and moves to the record with this ID. If it is not
// among the rows, the current row stays; the first row is taken only when nothing is current.
void TTransportCalcDialog1::LocateKtr(const QByteArray& id)
{
    m_calcs->Invalidate();
    const int row =
        id.isEmpty() ? -1 : m_calcs->FindRow([&id](dbf::Table& r) { return r.FieldByName(u"ID").Bytes() == id; });
    if (row >= 0)
        DBGrid2->setCurrentIndex(m_calcs->index(row, 0));
    else if (m_calcs->rowCount() > 0 && !DBGrid2->currentIndex().isValid())
        DBGrid2->setCurrentIndex(m_calcs->index(0, 0));
}

QByteArray TTransportCalcDialog1::CurrentKtrId() const
{
    return idOf(*m_calcs, DBGrid2);
}

QByteArray TTransportCalcDialog1::CurrentElementId() const
{
    return idOf(*m_elements, DBGrid1);
}

// A closed model counts as 0 rows, so callers can test one number in place of both the open state
// and the contents.
int TTransportCalcDialog1::KtrRows() const
{
    return m_calcs->IsOpen() ? m_calcs->rowCount() : 0;
}

int TTransportCalcDialog1::ElementRows() const
{
    return m_elements->IsOpen() ? m_elements->rowCount() : 0;
}

// Derives every enabled state from the row counts, the open state of the book and whether
// something has been copied. Call it after anything that changes one of these.
void TTransportCalcDialog1::UpdateButtons()
{
    const bool elements = ElementRows() > 0;
    const bool calcs = KtrRows() > 0;
    for (QWidget* w : {static_cast<QWidget*>(EditButton1), static_cast<QWidget*>(DeleteButton1)})
        w->setEnabled(elements);
    for (QAction* a : {EditItem1, DeleteItem1, CopyItem1})
        a->setEnabled(elements);
    // Pasting needs a copied element and at least one row in the scheme, the same condition
    // PasteItem1Click checks.
    PasteItem1->setEnabled(elements && m_book.ElementCopied());
    AddButton1->setEnabled(calcs);
    AddItem1->setEnabled(calcs);
    FindEdit2->setEnabled(calcs);
    for (QWidget* w :
         {static_cast<QWidget*>(EditButton2), static_cast<QWidget*>(DeleteButton2), static_cast<QWidget*>(OkButton1)})
        w->setEnabled(calcs);
    for (QAction* a : {EditItem2, DeleteItem2, CopyItem2})
        a->setEnabled(calcs);
    PasteItem2->setEnabled(calcs && m_book.KtrCopied());
    // Adding a calculation needs only an open book.
    AddButton2->setEnabled(m_book.IsOpen());
    AddItem2->setEnabled(m_book.IsOpen());
    updateBookCommands();
}

// Selects the calculation nearest to the typed number while the user types. The text is trimmed
// and converted to the OEM code page to match the index keys.
void TTransportCalcDialog1::FindEdit2Change()
{
    if (!m_calcs->IsOpen() || KtrRows() == 0)
        return;
    dbf::Table& h = m_calcs->Handle();
    h.FindNearest({CodePage::toOem(FindEdit2->text().trimmed())});
    // The search moves the table handle, not the grid, so the record it stopped on is translated
    // to a grid row. A record that has no row leaves the selection as it was.
    const int row = m_calcs->RowOf(h.RecNo());
    if (row >= 0)
        DBGrid2->setCurrentIndex(m_calcs->index(row, 0));
    KTR_Table2AfterScroll();
}

void TTransportCalcDialog1::OkButton1Click()
{
    QString ktr;
    const QModelIndex current = DBGrid2->currentIndex();
    if (m_calcs->IsOpen() && current.isValid())
        m_calcs->ReadRecord(current.row(), [&ktr](dbf::Table& r) { ktr = r.FieldByName(u"KTR").AsText().trimmed(); });
    // From here m_ktr holds the chosen number in place of the one passed to SetParams.
    m_ktr = ktr;
    accept();
}

QString TTransportCalcDialog1::caption() const
{
    return windowTitle();
}

// Only an explicit Yes counts; No and Cancel both return false, and the delete handlers then leave
// without touching the book.
bool TTransportCalcDialog1::askDelete()
{
    return ui::messageBox(QStringLiteral("Удалить запись?"), caption(), ui::MsgButtons::YesNoCancel,
                          ui::MsgIcon::Question) == ui::MsgResult::Yes;
}

// Adds, edits or pastes a calculation, each through the same dialog. They differ only in how the
// header is filled beforehand; nothing is written until the dialog is accepted.
void TTransportCalcDialog1::EditKtr(TransportCalcBook::Kind kind)
{
    if (!m_book.IsOpen() || (kind == TransportCalcBook::Edit && KtrRows() == 0) ||
        (kind == TransportCalcBook::Paste && (KtrRows() == 0 || !m_book.KtrCopied())))
        return;
    const QByteArray current = CurrentKtrId();
    KtrHeader h;
    // "*" means every region. It stays for a new calculation when no region filter is set; editing
    // and pasting overwrite it.
    h.RAYON = h.RAYON_X = QStringLiteral("*");
    if (kind == TransportCalcBook::Edit) {
        m_calcs->ReadRecord(DBGrid2->currentIndex().row(), [&](dbf::Table& r) { h = m_book.ReadHeader(r); });
    } else if (kind == TransportCalcBook::Add) {
        const int i = RayonComboBox1->currentIndex();
        // A calculation added under a region filter starts with that region, so it fits the list
        // the user is looking at.
        if (i > 0) {
            h.RAYON = m_rayons.value(i).RAYON.trimmed();
            h.RAYON_X = m_rayons.value(i).RAYON_X.trimmed();
        }
    } else {
        // A paste fills the dialog with the copied values, field by field, so the user can change
        // them before the copy is written.
        for (auto [field, value] :
             {std::pair{"KTR", &h.KTR}, std::pair{"NAIM", &h.NAIM}, std::pair{"REP_NORM", &h.REP_NORM},
              std::pair{"RAYON", &h.RAYON}, std::pair{"RAYON_X", &h.RAYON_X}, std::pair{"CLASS", &h.CLASS}})
            *value = m_book.GetCopiedValue(QLatin1String(field));
    }
    QList<TTransportCalcDialog2::Rayon> rayons;
    for (const Rayon& r : std::as_const(m_rayons))
        rayons.append({r.RAYON, r.RAYON_X, r.name});
    TTransportCalcDialog2 dialog(m_book, m_resources, this);
    dialog.SetParams(kind, h, rayons, current);
    dialog.FormActivate();
    if (ui::execDialog(dialog) == QDialog::Accepted) {
        const QByteArray id = m_book.EditKtr(kind, current, dialog.GetParams());
        // An empty id from the book means there is no new record to go to, so the earlier one is
        // located again.
        LocateKtr(id.isEmpty() ? current : id);
    }
    KTR_Table2AfterScroll();
    DBGrid2->setFocus();
}

void TTransportCalcDialog1::DeleteButton2Click()
{
    if (KtrRows() == 0 || !askDelete())
        return;
    // The row is remembered before the deletion and then clamped. Deleting row 4 of 5 leaves rows
    // 0 to 3, and qBound(0, 4, 3) selects row 3; deleting row 1 selects the record that moved up
    // into it.
    const int row = DBGrid2->currentIndex().row();
    m_book.DeleteKtr(CurrentKtrId());
    m_calcs->Invalidate();
    if (m_calcs->rowCount() > 0)
        DBGrid2->setCurrentIndex(m_calcs->index(qBound(0, row, m_calcs->rowCount() - 1), 0));
    KTR_Table2AfterScroll();
    DBGrid2->setFocus();
}

void TTransportCalcDialog1::CopyItem2Click()
{
    if (KtrRows() > 0)
        m_book.CopyKtr(CurrentKtrId());
    UpdateButtons();
}

// Adds or edits an element of the current calculation. Pasting an element does not come this way:
// PasteItem1Click writes it at once, without a dialog.
void TTransportCalcDialog1::EditElement(TransportCalcBook::Kind kind)
{
    if (KtrRows() == 0 || (kind == TransportCalcBook::Edit && ElementRows() == 0))
        return;
    const QByteArray calc = CurrentKtrId();
    const QByteArray current = CurrentElementId();
    KtrElement e;
    if (kind == TransportCalcBook::Edit) {
        m_elements->ReadRecord(DBGrid1->currentIndex().row(), [&](dbf::Table& r) { e = m_book.ReadElement(r); });
    } else {
        // A new element takes over the group of the current one, so several can be added to a
        // group in a row. In an empty scheme the group is left empty.
        QString group;
        if (ElementRows() > 0)
            m_elements->ReadRecord(DBGrid1->currentIndex().row(),
                                   [&](dbf::Table& r) { group = r.FieldByName(u"GROUP").AsText().trimmed(); });
        e = m_book.NewElement(group);
    }
    // The dialog also receives the header of the calculation the element belongs to, which is read
    // fresh from the current row.
    KtrHeader calcHeader;
    m_calcs->ReadRecord(DBGrid2->currentIndex().row(), [&](dbf::Table& r) { calcHeader = m_book.ReadHeader(r); });
    TTransportCalcEditDialog1 dialog(m_form, m_resources, this);
    dialog.SetParams(kind, calcHeader, e, m_book);
    QByteArray saved;
    if (ui::execDialog(dialog) == QDialog::Accepted)
        saved = m_book.EditElement(kind, calc, current, dialog.GetParams());
    m_calcs->Invalidate();
    // Selects the saved element; after a cancel saved is empty and the previous element is
    // selected again.
    ReadElements(saved.isEmpty() ? current : saved);
    DBGrid1->setFocus();
}

// After the deletion the scheme is reread without an element to locate, so the first row becomes
// current, unlike DeleteButton2Click, which stays near the deleted row.
void TTransportCalcDialog1::DeleteButton1Click()
{
    if (ElementRows() == 0 || !askDelete())
        return;
    m_book.DeleteElement(CurrentKtrId(), CurrentElementId());
    m_calcs->Invalidate();
    ReadElements();
    DBGrid1->setFocus();
}

void TTransportCalcDialog1::CopyItem1Click()
{
    if (ElementRows() > 0)
        m_book.CopyElement(CurrentElementId());
    UpdateButtons();
}

void TTransportCalcDialog1::PasteItem1Click()
{
    if (ElementRows() == 0 || !m_book.ElementCopied())
        return;
    const QByteArray id = m_book.PasteElement(CurrentKtrId());
    m_calcs->Invalidate();
    ReadElements(id);
    DBGrid1->setFocus();
}

// Handles the keys that apply to the whole window and returns true when the key is used up. It is
// reached from keyPressEvent and, for the grids, from eventFilter.
bool TTransportCalcDialog1::windowKey(QKeyEvent* key)
{
    // The keypad flag is masked out so that Enter on the numeric keypad passes; with Shift, Ctrl
    // or Alt held the key is left to others.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_F3:
        FindEdit2->setFocus();
        return true;
    case Qt::Key_F5:
        OkButton1Click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With the apply button shown Enter applies and does not also edit.
        if (!FindEdit2->hasFocus() && OkButton1->isVisible() && OkButton1->isEnabled()) {
            OkButton1Click();
            return true;
        }
        if (DBGrid2->hasFocus()) {
            EditKtr(TransportCalcBook::Edit);
            return true;
        }
        if (DBGrid1->hasFocus()) {
            EditElement(TransportCalcBook::Edit);
            return true;
        }
        // Enter in the search field is swallowed, so it neither applies nor edits nor reaches the
        // QDialog default handling.
        return FindEdit2->hasFocus();
    default:
        return false;
    }
}

void TTransportCalcDialog1::keyPressEvent(QKeyEvent* event)
{
    if (!windowKey(event))
        QDialog::keyPressEvent(event);
}

bool TTransportCalcDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != DBGrid1 && watched != DBGrid2))
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The grid's menu takes its keys while its grid has the focus.
    const QKeySequence pressed(key->keyCombination());
    // The enabled states are tested below, so they have to be current at the moment of the key
    // press.
    UpdateButtons();
    for (QAction* a : (watched == DBGrid2 ? PopupMenu2 : PopupMenu1)->actions())
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed) {
            if (a->isEnabled())
                a->trigger();
            // Also returned when the matching action is disabled: the key is still used up, so the
            // grid does not apply its own meaning to it, such as its built-in Ctrl+C.
            return true;
        }
    return windowKey(key) || QDialog::eventFilter(watched, event);
}

// Gives the name column of each grid the width left over by the other columns. It runs on real
// resizes and, with a null event, at the end of FormActivate.
void TTransportCalcDialog1::resizeEvent(QResizeEvent* event)
{
    if (event)
        QDialog::resizeEvent(event);
    // The name column takes what the others leave.
    for (QTableView* g : {DBGrid2, DBGrid1}) {
        // Resizes that come before FormActivate find grids without a model, which have no columns
        // to measure.
        if (!g->model())
            continue;
        // NAIM is column 1 among the calculations and 3 among the elements; these numbers have to
        // follow the column order set in FormActivate.
        const int name = g == DBGrid2 ? 1 : 3;
        int others = 0;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (c != name)
                others += g->columnWidth(c);
        // With a width of 880 and 500 for the others, 380 is left and the column gets 350. With
        // 540 only 40 is left, which is under 50, so 20 is taken and the heading width then raises
        // it where needed.
        const int remainder = g->width() - others;
        // Never narrower than its heading.
        g->setColumnWidth(name,
                          qMax(remainder < 50 ? 20 : remainder - 30, g->horizontalHeader()->sectionSizeHint(name)));
    }
}
