/*
 * Shows the extended resource book in a grid with two-level headings and lets its cells be edited
 * in place by a text field or a unit list laid over the grid. The book object holds the table and
 * its current record, and the grid model turns records into rows. Moving the grid cursor to
 * another row moves the table; after a search, a sort or a write, followTable brings the grid back
 * to the table's record without signals. Cell and name edits go through write, which refreshes the
 * view. The book is opened once, on first show, and done saves pending edits before closing it.
 */
#include "references/ui/TExtendedBookResursDialog1.h"

#include "collections/Protocols.h"
#include "contents/ResursContentsNode.h"
#include "core/WEdIzm.h"
#include "core/WResurs.h"
#include "domain/ResursKodParser.h"
#include "domain/TExtendedBookBinding.h"
#include "domain/TForm1KodNormativa.h"
#include "editor/TAddResursLists.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "openbase/Navigator.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/grid/ui/GridView.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "positions/TForm1PozNames.h"
#include "references/TExtendedBookJobs.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// The bar splits a title into a group heading and a column heading. The whole string also serves
// as the column's key in ColumnOf, OpenEditor and commitCellEdit, so each title must stay unique
// and be compared in full.
const QString TExtendedBookResursDialog1::kNormSrc = QStringLiteral("Код норматива|Исходный");
const QString TExtendedBookResursDialog1::kNormKlm = QStringLiteral("Код норматива|КЛМ");
const QString TExtendedBookResursDialog1::kResSrc = QStringLiteral("Код ресурса|Исходный");
const QString TExtendedBookResursDialog1::kResAlt = QStringLiteral("Код ресурса|Альтернативный");
const QString TExtendedBookResursDialog1::kResKlm = QStringLiteral("Код ресурса|КЛМ");
const QString TExtendedBookResursDialog1::kNaim = QStringLiteral("Наименование ресурса");
const QString TExtendedBookResursDialog1::kEdIzm = QStringLiteral("Ед. изм.");

namespace {

const QString kCaption = QStringLiteral("Расширенный справочник ресурсов");
const QString kGotoPlain = QStringLiteral("Перейти на норматив в соответствующий сборник");

// Colours and starting width of one column. The list is matched to the columns by index, so it
// must keep the order in which FormActivate adds them.
struct Look {
    QColor back;
    QColor text;
    int width;
};

// Titles of two levels: the text before "|" is one heading over the
// neighbouring columns that share it.
class TwoLevelHeader final : public QHeaderView {
public:
    explicit TwoLevelHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) { setSectionsClickable(false); }
    std::vector<Look> looks;

protected:
    QSize sizeHint() const override
    {
        // Room for two lines of text and 8 pixels over: with a font height of 16 the header is 40
        // pixels high.
        QSize s = QHeaderView::sizeHint();
        s.setHeight(2 * fontMetrics().height() + 8);
        return s;
    }
    // Each section of a group draws the heading of the whole group, centred over all its columns
    // but clipped to its own rectangle. The pieces join into one text, and any section can be
    // repainted alone.
    void paintSection(QPainter* p, const QRect& rect, int logical) const override
    {
        const QString title = model()->headerData(logical, Qt::Horizontal).toString();
        // A column past the end of the list is drawn in black on light gray instead of reading
        // outside the vector.
        const Look look = size_t(logical) < looks.size() ? looks[size_t(logical)] : Look{Qt::lightGray, Qt::black, 0};
        p->save();
        p->setClipRect(rect);
        p->fillRect(rect, look.back);
        p->setPen(look.text);
        const int bar = title.indexOf(u'|');
        bool inGroup = false;
        if (bar < 0) {
            p->drawText(rect, Qt::AlignCenter, title);
        } else {
            const QString top = title.left(bar);
            // Takes a visual position, since neighbours are what stands side by side on screen. A
            // title without a bar gives an empty string and so ends the group.
            auto topOf = [this](int visual) {
                const QString t = model()->headerData(logicalIndex(visual), Qt::Horizontal).toString();
                const int b = t.indexOf(u'|');
                return b < 0 ? QString() : t.left(b);
            };
            // Widens the range both ways while the group heading stays the same. For column 3, the
            // alternative resource code, it grows to first = 2 and last = 4; column 1 belongs to
            // another heading and column 5 has no bar.
            int first = visualIndex(logical), last = first;
            while (first > 0 && topOf(first - 1) == top)
                --first;
            while (last + 1 < count() && topOf(last + 1) == top)
                ++last;
            inGroup = visualIndex(logical) < last;
            // Measured from the live section positions, so the heading stays centred after a
            // column is resized or the grid is scrolled sideways. At the starting widths the
            // resource group spans 110 + 147 + 116 = 373 pixels.
            const int left = sectionViewportPosition(logicalIndex(first));
            const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
            const int half = rect.height() / 2;
            p->drawText(QRect(left, rect.top(), right - left, half), Qt::AlignCenter, top);
            p->setPen(Qt::gray);
            p->drawLine(rect.left(), rect.top() + half, rect.right(), rect.top() + half);
            p->setPen(look.text);
            p->drawText(QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half), Qt::AlignCenter,
                        title.mid(bar + 1));
        }
        p->setPen(Qt::gray);
        // Inside a group the line between its columns stops at the common heading.
        p->drawLine(QPoint(rect.right(), inGroup ? rect.top() + rect.height() / 2 : rect.top()), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        p->restore();
    }
};

// The field names are parameters because one record holds two such keys: the norm's (TIP, SBOR,
// TABL, POZ) and the resource's (the same names with _RES).
PositionKey keyOf(dbf::Table& t, const char* tip, const char* sbor, const char* tabl, const char* poz)
{
    return {t.FieldByName(tip).AsString(), t.FieldByName(sbor).AsString(), t.FieldByName(tabl).AsString(),
            t.FieldByName(poz).AsString()};
}

} // namespace

// Builds the widgets and connections only. The book is not opened and the grid gets no columns
// until FormActivate, so the handlers connected here must cope with a missing table.
TExtendedBookResursDialog1::TExtendedBookResursDialog1(TForm1& form, const ReferencesPorts& ports, QWidget* owner)
    : QDialog(owner), m_form(form), m_ports(ports), m_book(form), m_model(std::make_unique<grid::TableModel>())
{
    setObjectName(QStringLiteral("ExtendedBookResursDialog1"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    DBGridEh1 = ui::named(new QTableView(this), "DBGridEh1");
    DBGridEh1->setAccessibleName(kCaption);
    // FormActivate casts the grid's header back to TwoLevelHeader without a check to read the
    // widths, so this header must not be replaced by another type.
    auto* header = new TwoLevelHeader(DBGridEh1);
    DBGridEh1->setHorizontalHeader(header);
    const QColor teal(0, 128, 128), money(192, 220, 192), sky(166, 202, 240);
    // One entry per column: two for the norm codes, three for the resource codes, then name and
    // unit.
    header->looks = {{teal, Qt::white, 111},  {teal, Qt::white, 107}, {money, Qt::black, 110}, {money, Qt::black, 147},
                     {money, Qt::black, 116}, {sky, Qt::black, 356},  {sky, Qt::black, 110}};
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A hidden editor hands the focus back without moving the cell.
    DBGridEh1->setTabKeyNavigation(false);

    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    NaimMemo1 = ui::named(new QPlainTextEdit(PageControl1), "NaimMemo1");
    NaimMemo1->setAccessibleName(QStringLiteral("Наименование"));
    NaimMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OglavlMemo1 = ui::named(new QPlainTextEdit(PageControl1), "OglavlMemo1");
    OglavlMemo1->setAccessibleName(QStringLiteral("Оглавление"));
    OglavlMemo1->setReadOnly(true);
    OglavlMemo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(255, 251, 240); }"));
    PageControl1->addTab(NaimMemo1, QStringLiteral("Наименование"));
    PageControl1->addTab(OglavlMemo1, QStringLiteral("Оглавление"));
    PageControl1->setMinimumHeight(60);

    FindKodNormaEdit1 = ui::named(new QLineEdit(this), "FindKodNormaEdit1");
    FindKodNormaEdit1->setAccessibleName(QStringLiteral("F3 - по коду норматива"));
    FindKodResEdit1 = ui::named(new QLineEdit(this), "FindKodResEdit1");
    FindKodResEdit1->setAccessibleName(QStringLiteral("F5 - по коду ресурса"));
    auto button = [this](const char* name, const QString& text) {
        auto* b = ui::named(new QPushButton(text, this), name);
        // In a dialog an auto-default button is pressed by Enter. Here Enter is needed in the grid
        // and its editors.
        b->setAutoDefault(false);
        return b;
    };
    OkButton1 = button("OkButton1", QStringLiteral("Принять"));
    OkButton1->hide();
    CloseButton1 = button("CloseButton1", QStringLiteral("Закрыть"));
    HelpButton1 = button("HelpButton1", QStringLiteral("Справка"));

    // The in-place editors, placed over the grid's cells (children of the
    // window, so that they are seen apart from the grid's cells).
    EdIzmComboBox1 = ui::named(new QComboBox(this), "EdIzmComboBox1");
    EdIzmComboBox1->setAccessibleName(kEdIzm);
    EdIzmComboBox1->setFrame(false);
    EdIzmComboBox1->hide();
    CellEdit1 = ui::named(new QLineEdit(this), "CellEdit1");
    CellEdit1->setAccessibleName(QStringLiteral("Значение"));
    CellEdit1->setFrame(false);
    CellEdit1->hide();

    auto* search = new QGroupBox(QStringLiteral(" Поиск:"), this);
    auto* searchRow = new QHBoxLayout(search);
    auto* normLabel = new QLabel(QStringLiteral("F3 - по коду норматива"), search);
    normLabel->setBuddy(FindKodNormaEdit1);
    auto* resLabel = new QLabel(QStringLiteral("F5 - по коду ресурса"), search);
    resLabel->setBuddy(FindKodResEdit1);
    searchRow->addWidget(normLabel);
    searchRow->addWidget(FindKodNormaEdit1);
    searchRow->addWidget(resLabel);
    searchRow->addWidget(FindKodResEdit1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(search);
    bottom->addStretch();
    for (QPushButton* b : {OkButton1, CloseButton1, HelpButton1})
        bottom->addWidget(b);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setHandleWidth(3);
    splitter->addWidget(DBGridEh1);
    splitter->addWidget(PageControl1);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({560, 97});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    resize(1112, 675);

    PopupMenu1 = new QMenu(this);
    QMenu* sort = PopupMenu1->addMenu(QStringLiteral("Сортировка"));
    // An action group is exclusive by default, so checking one order clears the other.
    auto* order = new QActionGroup(this);
    SortNormaItem1 = sort->addAction(QStringLiteral("По коду норматива"));
    SortResItem1 = sort->addAction(QStringLiteral("По коду ресурса"));
    for (QAction* a : {SortNormaItem1, SortResItem1}) {
        a->setCheckable(true);
        order->addAction(a);
    }
    SortNormaItem1->setChecked(true);
    PopupMenu1->addSeparator();
    StatictisItem1 = PopupMenu1->addAction(QStringLiteral("Статистика..."));
    CheckAbstractResursInResurPartyItem1 =
        PopupMenu1->addAction(QStringLiteral("Проверить наличие абстрактных ресурсов в ресурсной части..."));
    DeleteNoAbstractResursItem1 = PopupMenu1->addAction(QStringLiteral("Удалить не абстрактные ресурсы..."));
    PopupMenu1->addSeparator();
    GotoNormaItem1 = PopupMenu1->addAction(kGotoPlain);

    // The triggered signal comes from the user's choice and not from setChecked, so SetSort can
    // set the check mark itself without being called again.
    connect(SortNormaItem1, &QAction::triggered, this, [this] { SetSort(false); });
    connect(SortResItem1, &QAction::triggered, this, [this] { SetSort(true); });
    connect(StatictisItem1, &QAction::triggered, this, [this] { StatictisItem1Click(); });
    connect(CheckAbstractResursInResurPartyItem1, &QAction::triggered, this,
            [this] { CheckAbstractResursInResurPartyItem1Click(); });
    connect(DeleteNoAbstractResursItem1, &QAction::triggered, this, [this] { DeleteNoAbstractResursItem1Click(); });
    connect(GotoNormaItem1, &QAction::triggered, this, [this] { GotoNormaItem1Click(); });
    // The text and state of the last item depend on the current record, so they are made anew each
    // time the menu opens.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { UpdateGotoItem(); });
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(at)); });
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { OpenEditor(); });
    connect(CloseButton1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The contents text is looked up only when its page is opened; while that page stays open,
    // afterScroll keeps it up to date.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            showOglavl();
    });
    // The activated signal is sent for a choice by the user only, so the setCurrentIndex call in
    // OpenEditor writes nothing.
    connect(EdIzmComboBox1, &QComboBox::activated, this, [this](int) {
        // Read before the editors are hidden, so that the choice is in hand whatever the change of
        // focus sets off.
        const QString name = EdIzmComboBox1->currentText().trimmed();
        hideEditors();
        MainWindowState& state = PartOf<MainWindowState>(m_form);
        dbf::Table* units = state.ED_IZM_Table.get();
        // Without an open unit table the code is one space. The next step also turns an empty or
        // all-blank code into exactly one space, so KEI is given a single form of "no unit".
        const QByteArray kei = units && units->Active() ? TAddResursLists::GetKeiByName(*units, name) : QByteArray(" ");
        write([&] { return m_book.SetKei(kei.trimmed().isEmpty() ? QByteArray(" ") : kei); });
    });
    for (QLineEdit* edit : {FindKodNormaEdit1, FindKodResEdit1})
        connect(edit, &QLineEdit::textEdited, this, [edit](const QString& text) {
            // A Latin letter typed becomes the Cyrillic one of its shape.
            QString shown = text;
            // Characters are replaced one for one, so the text keeps its length and the old cursor
            // position still fits. setText puts the cursor at the end, hence the restore; it does
            // not send textEdited, so this handler is not entered again.
            for (QChar& c : shown)
                c = kod::ConvertKodChar(c);
            if (shown != text) {
                const int at = edit->cursorPosition();
                edit->setText(shown);
                edit->setCursorPosition(at);
            }
        });
    // eventFilter tells these six widgets apart by pointer. A widget not listed here gets none of
    // its key and focus handling.
    for (QWidget* w : {static_cast<QWidget*>(FindKodNormaEdit1), static_cast<QWidget*>(FindKodResEdit1),
                       static_cast<QWidget*>(DBGridEh1), static_cast<QWidget*>(CellEdit1),
                       static_cast<QWidget*>(EdIzmComboBox1), static_cast<QWidget*>(NaimMemo1)})
        w->installEventFilter(this);
}

// Closes the book if the window is destroyed without done. formClose runs once, so after done this
// does nothing. Unsaved text in the editors is written by done, not here.
TExtendedBookResursDialog1::~TExtendedBookResursDialog1()
{
    formClose();
}

// Must be called before the first show, since that is when FormActivate opens the book, and it
// does so only once.
void TExtendedBookResursDialog1::SetBaseParams(const QString& baseFolder, const QString& baseType,
                                               const QString& iniFile)
{
    m_book.SetBaseParams(baseFolder, baseType, iniFile);
}

// Also to be called before the window is shown: the record the table stands on after opening is
// the one followTable selects.
void TExtendedBookResursDialog1::SetGotoResurs(const ExtendedResursBook::Row& row)
{
    m_book.SetGotoResurs(row.norm, row.resurs, row.idRes);
}

// Returns -1 for an unknown title, and for every title until FormActivate has set the columns.
int TExtendedBookResursDialog1::ColumnOf(const QString& title) const
{
    const QList<grid::Column>& columns = m_model->Columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].title == title)
            return i;
    return -1;
}

void TExtendedBookResursDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Runs its work on the first show only. The flag is set before the book is opened, so a failed
// opening is not tried again when the window is shown once more.
void TExtendedBookResursDialog1::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    const ExtendedBookResursModel::Opened opened = m_book.Open();
    // Here and in the empty case m_opened stays false, so formClose will not call the book's
    // Close.
    if (opened == ExtendedBookResursModel::Opened::Missing)
        return;
    if (opened == ExtendedBookResursModel::Opened::Empty) {
        ui::messageBox(QStringLiteral("Расширенный справочник ресурсов не заполнен."), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
        // Queued because this runs inside showEvent: a direct call would close the window while it
        // is still being shown.
        QMetaObject::invokeMethod(
            this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
        return;
    }
    m_opened = true; // the settings were read: closing writes them
    // Setting the text from code sends no textEdited and no key release, so restoring the last
    // searches neither converts letters nor moves the table.
    FindKodNormaEdit1->setText(m_book.FindKodNorma);
    FindKodResEdit1->setText(m_book.FindKodRes);
    (m_book.SortByResurs() ? SortResItem1 : SortNormaItem1)->setChecked(true);

    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    // The order of these columns must match the header's list of looks, which gives colours and
    // widths by index.
    QList<grid::Column> columns;
    // The column functions hold the main form by reference, so it must outlive the model. They
    // work on the record passed to them.
    columns << grid::Column::Computed(kNormSrc, [&f](dbf::Table& r) {
        return TForm1PozNames(f).ReadSrcNorm(keyOf(r, "TIP", "SBOR", "TABL", "POZ")).trimmed();
    });
    columns << grid::Column::Computed(kNormKlm, [&f](dbf::Table& r) {
        return TForm1KodNormativa(f).MakeKodNormativa(keyOf(r, "TIP", "SBOR", "TABL", "POZ"));
    });
    columns << grid::Column::Field(QStringLiteral("SRC_RES"), kResSrc);
    columns << grid::Column::Field(QStringLiteral("ALT_RES"), kResAlt);
    // Shared by the text and both colours of the column, so that what is judged is the very code
    // that is shown.
    auto resCode = [&f](dbf::Table& r) {
        return TForm1KodNormativa(f).MakeKodNormativa(keyOf(r, "TIP_RES", "SBOR_RES", "TABL_RES", "POZ_RES")).trimmed();
    };
    grid::Column klm = grid::Column::Computed(kResKlm, resCode);
    // A code that is not an abstract resource's stands out in white on red.
    klm.background = [resCode](dbf::Table& r) {
        // An empty QVariant leaves the cell its usual colour.
        return WResurs::IsMaterialGroup(resCode(r)) ? QVariant() : QVariant(QColor(255, 0, 0));
    };
    klm.foreground = [resCode](dbf::Table& r) {
        return WResurs::IsMaterialGroup(resCode(r)) ? QVariant() : QVariant(QColor(Qt::white));
    };
    columns << klm;
    columns << grid::Column::Computed(kNaim, [](dbf::Table& r) { return TExtendedBookBinding::GetNaim(r); });
    columns << grid::Column::Computed(kEdIzm, [&state](dbf::Table& r) {
        return WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), r.FieldByName("KEI").AsString());
    });
    m_model->SetColumns(columns);
    dbf::Table& book = *m_book.Table();
    // If the table cannot be opened for the grid, the window stays without rows. m_opened is
    // already true by now, so the book is still closed properly at the end.
    try {
        if (!m_model->OpenWatched(book))
            return;
        // The model takes the table's own index, so grid rows and table records follow the same
        // order from the start.
        m_model->SetIndex(book.IndexName());
    } catch (const dbf::DbfError& e) {
        ui::messageBox(e.Message(), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return;
    }
    grid::SetUpView(*DBGridEh1, *m_model);
    // Single cells are selected instead of rows, because OpenEditor chooses the editor by the
    // current column.
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGridEh1->setGridStyle(Qt::SolidLine);
    DBGridEh1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGridEh1->horizontalHeader()->setMinimumSectionSize(20);
    const auto& looks = static_cast<TwoLevelHeader*>(DBGridEh1->horizontalHeader())->looks;
    for (int i = 0; i < int(looks.size()); ++i)
        DBGridEh1->setColumnWidth(i, looks[size_t(i)].width);
    // Connected only after the model is set, since a view receives its selection model together
    // with its model.
    connect(DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                if (!now.isValid() || !m_book.Table())
                    return;
                // The typed name is saved first, while the table still stands on the record it
                // belongs to. After GotoRow the same text would go to the next record.
                commitName();
                m_model->GotoRow(*m_book.Table(), now.row());
                afterScroll();
            });
    followTable();
    // Only the column changes here, so currentRowChanged is not sent, and followTable is silent
    // too. The explicit afterScroll therefore fills the name for the first record.
    const int column = ColumnOf(kResKlm);
    if (const QModelIndex at = DBGridEh1->currentIndex(); at.isValid())
        DBGridEh1->setCurrentIndex(m_model->index(at.row(), column));
    afterScroll();
    // The list holds names only; the code is looked up by name again when one is chosen.
    if (MainWindowState& s = PartOf<MainWindowState>(m_form); s.ED_IZM_Table.Active())
        for (const auto& [name, kei] : TAddResursLists::UnitNames(*s.ED_IZM_Table))
            EdIzmComboBox1->addItem(name);
    sizeColumns();
    DBGridEh1->setFocus();
}

// Brings the grid cursor to the table's current record and keeps its column. It does not refresh
// the name or the contents, so callers that land on another record call afterScroll next. A record
// without a row in the model leaves the cursor where it was.
void TExtendedBookResursDialog1::followTable()
{
    dbf::Table* t = m_book.Table();
    if (!t || !t->Active() || !m_model->IsOpen())
        return;
    const int row = m_model->RowOf(t->RecNo());
    if (row < 0)
        return;
    const QModelIndex at = DBGridEh1->currentIndex();
    // With signals on, the move would come back as a row change and call commitName and GotoRow.
    // The view misses the signal as well, which is why it is scrolled and repainted by hand below.
    const QSignalBlocker quiet(DBGridEh1->selectionModel());
    DBGridEh1->setCurrentIndex(m_model->index(row, at.isValid() ? at.column() : 0));
    DBGridEh1->scrollTo(DBGridEh1->currentIndex());
    DBGridEh1->viewport()->update();
}

// To be called after each move to another record. The contents are looked up only while their page
// is visible.
void TExtendedBookResursDialog1::afterScroll()
{
    showRow();
    if (PageControl1->currentIndex() == 1)
        showOglavl();
}

void TExtendedBookResursDialog1::showRow()
{
    dbf::Table* t = m_book.Table();
    // Remembers the name as shown; commitName compares with it to tell whether the user changed
    // anything. A missing, closed or empty table gives an empty name. As the memo is overwritten
    // here, typed text must be saved before this call.
    m_shownName = t && t->Active() && t->RecordCount() > 0 ? TExtendedBookBinding::GetNaim(*t) : QString();
    NaimMemo1->setPlainText(m_shownName);
    NaimMemo1->verticalScrollBar()->setValue(0);
}

void TExtendedBookResursDialog1::showOglavl()
{
    // An empty resource code clears the page without a look-up.
    const QString code = m_book.ResursCode();
    OglavlMemo1->setPlainText(code.isEmpty() ? QString() : FindOglavlNaimByKodRes(m_form, code));
    OglavlMemo1->verticalScrollBar()->setValue(0);
}

void TExtendedBookResursDialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    sizeColumns();
}

void TExtendedBookResursDialog1::sizeColumns()
{
    // A resize can arrive before FormActivate, when there are no columns or model yet; then there
    // is nothing to size.
    const int name = ColumnOf(kNaim);
    if (name < 0 || !DBGridEh1->model())
        return;
    int others = 0;
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (i != name && !DBGridEh1->isColumnHidden(i))
            others += DBGridEh1->columnWidth(i);
    // The name column takes what the others leave, less 32 pixels. At the starting widths the
    // others make 701, so a grid 1092 wide gives it 359; at 700 the result would be negative and
    // the minimum of 20 holds.
    DBGridEh1->setColumnWidth(name, qMax(20, DBGridEh1->width() - others - 32));
}

// Runs at each key release in a search field, so the grid follows the code as it is typed. An
// empty field leaves the cursor alone.
void TExtendedBookResursDialog1::FindKod(bool byResurs)
{
    QLineEdit* edit = byResurs ? FindKodResEdit1 : FindKodNormaEdit1;
    if (edit->text().trimmed().isEmpty() || !m_book.Table())
        return;
    m_book.FindKod(edit->text(), byResurs);
    followTable();
    afterScroll();
}

void TExtendedBookResursDialog1::SetSort(bool byResurs)
{
    (byResurs ? SortResItem1 : SortNormaItem1)->setChecked(true);
    dbf::Table* t = m_book.Table();
    // Before the grid is open only the book is told the order; FormActivate later takes the index
    // from the table.
    if (!t || !m_model->IsOpen()) {
        m_book.SetSort(byResurs);
        return;
    }
    m_book.SetSort(byResurs);
    // Must follow the book's SetSort, because the index name read here is the one that call has
    // just set. followTable then finds the row of the table's record in the new order.
    m_model->SetIndex(t->IndexName());
    followTable();
}

// Lays an editor over the current cell, with the value taken from the table's current record; this
// relies on grid and table standing on the same record. The unit gets the list, the two resource
// codes and the name get the text field, and other columns get nothing.
void TExtendedBookResursDialog1::OpenEditor()
{
    const QModelIndex at = DBGridEh1->currentIndex();
    dbf::Table* t = m_book.Table();
    if (!at.isValid() || !t || !t->Active())
        return;
    const QString title = m_model->Columns().value(at.column()).title;
    QRect cell = DBGridEh1->visualRect(at);
    // visualRect is in viewport coordinates, but the editors are children of the window, so the
    // corner is mapped over.
    cell.moveTopLeft(DBGridEh1->viewport()->mapTo(this, cell.topLeft()));
    cell.setTop(cell.top() + 1);
    cell.setWidth(cell.width() + 1);
    // Kept for commitCellEdit, which must know the column the editor was opened on even if the
    // grid cursor has moved since.
    m_editColumn = at.column();
    if (title == kEdIzm) {
        const QString unit =
            WEdIzm::GetEdIzmName(PartOf<MainWindowState>(m_form).ED_IZM_Table.get(), t->FieldByName("KEI").AsString());
        // A unit that is not in the list gives -1, which leaves the box with nothing selected.
        EdIzmComboBox1->setCurrentIndex(EdIzmComboBox1->findText(unit));
        EdIzmComboBox1->setGeometry(cell);
        EdIzmComboBox1->raise();
        EdIzmComboBox1->show();
        EdIzmComboBox1->setFocus();
        return;
    }
    QString text;
    if (title == kResSrc)
        text = t->FieldByName("SRC_RES").AsText().trimmed();
    else if (title == kResAlt)
        text = t->FieldByName("ALT_RES").AsText().trimmed();
    else if (title == kNaim)
        text = TExtendedBookBinding::GetNaim(*t);
    else {
        m_editColumn = -1;
        return; // no editor on this column
    }
    CellEdit1->setText(text);
    // The starting value, kept on the widget itself: commitCellEdit writes only if the text
    // differs from it.
    CellEdit1->setProperty("shown", text);
    CellEdit1->setGeometry(cell);
    CellEdit1->raise();
    CellEdit1->show();
    CellEdit1->setFocus();
    CellEdit1->selectAll();
}

void TExtendedBookResursDialog1::hideEditors()
{
    // Asked before hiding, as both answers would be false afterwards. The grid takes the focus
    // only if an editor was open, so a needless call does not pull it away from another field.
    const bool was = CellEdit1->isVisible() || EdIzmComboBox1->isVisible();
    CellEdit1->hide();
    EdIzmComboBox1->hide();
    if (was)
        DBGridEh1->setFocus();
}

// The common path for changes to a single record. The edit returns whether it wrote; on false the
// grid and the memo are left as they are. On true the view is rebuilt around the table's current
// record.
bool TExtendedBookResursDialog1::write(const std::function<bool()>& edit)
{
    // Each edit its own step, whatever menu item showed the window.
    const dbf::StepGroupPause own;
    const bool written = edit();
    if (written) {
        // The model is renewed before followTable asks for a row, since a changed value can give
        // the record another place in the order.
        m_model->Invalidate();
        followTable();
        showRow();
    }
    return written;
}

void TExtendedBookResursDialog1::commitCellEdit()
{
    // Enter, an arrow key, a loss of focus and closing the window all lead here. A hidden editor
    // has already been saved or given up, so a late FocusOut writes nothing a second time.
    if (!CellEdit1->isVisible())
        return;
    const QString title = m_model->Columns().value(m_editColumn).title;
    const QString text = CellEdit1->text().trimmed();
    // Both sides are trimmed, so blanks added at the ends do not count as a change and leave no
    // undo step.
    const bool changed = text != CellEdit1->property("shown").toString().trimmed();
    hideEditors();
    if (!changed)
        return;
    if (title == kResSrc)
        write([&] { return m_book.SetSrcRes(text); });
    else if (title == kResAlt)
        write([&] { return m_book.SetAltRes(text); });
    else if (title == kNaim)
        write([&] { return m_book.SetName(text); });
}

void TExtendedBookResursDialog1::commitName()
{
    const QString text = NaimMemo1->toPlainText();
    if (!m_book.Table() || text == m_shownName)
        return;
    // Set before the write, so a text that was refused is not tried again at each loss of focus,
    // but only after the user changes it.
    m_shownName = text;
    write([&] { return m_book.SetName(text); });
}

bool TExtendedBookResursDialog1::eventFilter(QObject* watched, QEvent* event)
{
    // Searches on release, because at the press the field does not yet hold the new character.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == FindKodNormaEdit1)
            FindKod(false);
        else if (watched == FindKodResEdit1)
            FindKod(true);
    }
    // Leaving a field saves it. Opening the unit list also takes the focus from its box, so the
    // box is hidden only when the list is closed. These events are not swallowed; the widgets
    // still handle them.
    if (event->type() == QEvent::FocusOut) {
        if (watched == CellEdit1)
            commitCellEdit();
        else if (watched == EdIzmComboBox1 && !EdIzmComboBox1->view()->isVisible())
            EdIzmComboBox1->hide();
        else if (watched == NaimMemo1)
            commitName();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps Enter from the grid's own handling.
        if (watched == DBGridEh1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            OpenEditor();
            return true;
        }
        if (watched == CellEdit1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            commitCellEdit(); // taken here: the grid would open the editor again
            return true;
        }
        // Nothing is written here: a choice was already stored when it was made. While the list is
        // open, Enter is left to it.
        if (watched == EdIzmComboBox1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !EdIzmComboBox1->view()->isVisible()) {
            hideEditors();
            return true;
        }
        // Saves the cell and goes one row up or down in the same column. The position is read
        // after the save, which may have moved the record. On the first row Up gives -1, and the
        // cursor stays.
        if (watched == CellEdit1 && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            commitCellEdit();
            const QModelIndex at = DBGridEh1->currentIndex();
            const int row = at.row() + (key->key() == Qt::Key_Up ? -1 : 1);
            if (row >= 0 && row < m_model->rowCount())
                DBGridEh1->setCurrentIndex(m_model->index(row, at.column()));
            return true;
        }
        // Taken here, Escape closes just the editor; passed on to the dialog, it would close the
        // window.
        if ((watched == CellEdit1 || watched == EdIzmComboBox1) && key->key() == Qt::Key_Escape) {
            hideEditors(); // taken back, nothing written
            return true;
        }
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_F3 || key->key() == Qt::Key_F5)) {
            (key->key() == Qt::Key_F3 ? FindKodNormaEdit1 : FindKodResEdit1)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Serves F3 and F5 when the focus is on a widget without the event filter, such as a button or the
// contents page.
void TExtendedBookResursDialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_F3 || event->key() == Qt::Key_F5)) {
        (event->key() == Qt::Key_F3 ? FindKodNormaEdit1 : FindKodResEdit1)->setFocus();
        return;
    }
    if (event->key() == Qt::Key_F1)
        return;
    QDialog::keyPressEvent(event);
}

// Without a norm code the item is disabled and goes back to its plain text, so a code from an
// earlier record does not linger in it.
void TExtendedBookResursDialog1::UpdateGotoItem()
{
    const QString code = m_book.NormCode();
    GotoNormaItem1->setEnabled(!code.isEmpty());
    GotoNormaItem1->setText(code.isEmpty() ? kGotoPlain
                                           : QStringLiteral("Перейти на норматив ") + code +
                                                 QStringLiteral(" в соответствующий сборник"));
}

void TExtendedBookResursDialog1::GotoNormaItem1Click()
{
    const QString code = m_book.NormCode();
    if (code.isEmpty())
        return;
    // The bookmark is made before the jump, so that it marks the place being left. The code was
    // copied beforehand, as done closes the book.
    m_ports.navigator.MakeBookmark();
    m_ports.navigator.GotoKodInKniga1(code);
    done(QDialog::Rejected);
}

void TExtendedBookResursDialog1::StatictisItem1Click()
{
    ExtendedBookStatistics stats;
    {
        // The inner block ends the busy cursor before the message box opens.
        ui::BusyCursor busy;
        if (!TExtendedBookJobs(m_form).Statistics(stats))
            return;
    }
    ui::messageBox(stats.Message(), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information);
    // The protocol is opened only if it received lines, and after the figures have been read.
    if (stats.protocolLines > 0)
        m_ports.protocols.ViewProtocolFile(PartOf<MainWindowState>(m_form).ProtocolFile());
}

void TExtendedBookResursDialog1::CheckAbstractResursInResurPartyItem1Click()
{
    dbf::Table* t = m_book.Table();
    if (!t || !t->Active())
        return;
    // Stays -1 unless the job returns a count; with zero or less no protocol is opened. The block
    // ends the progress display before the viewer appears.
    int lines = -1;
    {
        std::unique_ptr<ui::Feedback> feedback = ui::progress().begin(kCaption);
        lines = TExtendedBookJobs(m_form).CheckAbstractResurs(*t, *feedback);
    }
    if (lines > 0)
        m_ports.protocols.ViewProtocolFile(PartOf<MainWindowState>(m_form).ProtocolFile());
}

void TExtendedBookResursDialog1::DeleteNoAbstractResursItem1Click()
{
    dbf::Table* t = m_book.Table();
    if (!t || !t->Active())
        return;
    // No, Cancel and closing the box all leave the book untouched.
    if (ui::messageBox(QStringLiteral("Удалить не абстрактные ресурсы?"), kCaption, ui::MsgButtons::YesNoCancel,
                       ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    int deleted = -1;
    {
        ui::BusyCursor busy;
        // Makes the whole deletion an undo step of its own, apart from a group that may be open
        // around the window.
        const dbf::StepGroupPause own;
        deleted = TExtendedBookJobs(m_form).DeleteNoAbstractResurs(*t);
    }
    if (deleted < 0)
        return; // the command's box said why; nothing deleted
    m_model->Invalidate();
    // If the deletion leaves the table past its last record, it steps back to the last one, so
    // that followTable has a row to find. An emptied table is skipped, and afterScroll then clears
    // the name.
    if (t->RecordCount() > 0 && t->Eof())
        t->Last();
    followTable();
    afterScroll();
    ui::messageBox(QStringLiteral("Удаление не абстрактных ресурсов закончено. Удалено ресурсов: ") +
                       QString::number(deleted),
                   kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information);
}

void TExtendedBookResursDialog1::done(int result)
{
    // Both saves need the open table, so they come before formClose. Closing the window by any
    // result, Rejected included, keeps the text typed so far.
    commitCellEdit();
    commitName();
    formClose();
    QDialog::done(result);
}

void TExtendedBookResursDialog1::formClose()
{
    // Called from done and again from the destructor; the work is done once, and not at all for a
    // window that was never shown.
    if (m_closed || !m_activated)
        return;
    m_closed = true;
    // The model lets go of the table before the book closes it. The search texts are handed over
    // before Close, which writes the settings.
    m_model->Close();
    m_book.FindKodNorma = FindKodNormaEdit1->text();
    m_book.FindKodRes = FindKodResEdit1->text();
    if (m_opened)
        m_book.Close();
}

void ExtendedBookDialogs::Show(const QString& baseFolder, const QString& baseKind, const QString& iniFile,
                               const Row* row)
{
    // The dialog lives only for this call. The base and the optional target record are set before
    // it runs, because the first show opens the book; a null row means no target.
    TExtendedBookResursDialog1 dialog(m_form, m_ports, m_owner);
    dialog.SetBaseParams(baseFolder, baseKind, iniFile);
    if (row)
        dialog.SetGotoResurs(*row);
    ui::execDialog(dialog);
}
