/*
 * Shows the factory table in a three-column grid where records can be added, deleted, sorted,
 * renamed and given a city, and keeps the code of the accepted one. FormActivate must succeed
 * before the grid is used, since it opens the list and builds the model. The table has its own
 * current record, separate from the grid's row: current() carries the row to the table before an
 * operation, and refresh() brings the table's record back to the grid afterwards.
 */
#include "references/brands/ui/TZavodDialog1.h"

#include "platform/grid/ui/GridView.h"
#include "references/brands/BrandBookDialogs.h"
#include "references/brands/FragmentBooks.h"
#include "references/brands/ui/DialogParts.h"
#include "references/brands/ui/EditableTableModel.h"

#include "platform/ui/Choice.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TZavodDialog1::TZavodDialog1(TForm1& form, BrandBookDialogs& dialogs, QWidget* owner)
    : QDialog(owner), m_form(form), m_dialogs(dialogs), m_list(form)
{
    setObjectName(QStringLiteral("ZavodDialog1"));
    setWindowTitle(ZavodList::kCaption);
    DBGrid1 = new QTableView(this);
    DBGrid1->setAccessibleName(QStringLiteral("Заводы"));
    DBGrid1->installEventFilter(this);
    auto* sortBox =
        brands_ui::SortBox(this, QStringLiteral("По наименованию завода"), SortKodRadioButton1, SortNaimRadioButton1);
    brands_ui::InsertDeleteLabels(this, InsertLabel1, DeleteLabel1);
    GorodLabel1 = new QPushButton(QStringLiteral("F10 - Город"), this);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    const auto [insert, remove] = brands_ui::InsertDeleteActions(DBGrid1);
    QAction* city = brands_ui::GridAction(DBGrid1, QStringLiteral("Город"), QKeySequence(Qt::Key_F10));
    brands_ui::GridWithSide(this, DBGrid1, sortBox,
                            {InsertLabel1, DeleteLabel1, GorodLabel1, OkButton1, CancelButton1, HelpButton1});
    const auto add = [this] {
        if (m_list.AddZavod())
            refresh();
    };
    // The deletion acts on the table's record, so the grid row is carried over first.
    const auto del = [this] {
        current();
        if (m_list.DeleteZavod())
            refresh();
    };
    connect(InsertLabel1, &QPushButton::clicked, this, add);
    connect(insert, &QAction::triggered, this, add);
    connect(DeleteLabel1, &QPushButton::clicked, this, del);
    connect(remove, &QAction::triggered, this, del);
    connect(GorodLabel1, &QPushButton::clicked, this, &TZavodDialog1::GorodLabel1Click);
    connect(city, &QAction::triggered, this, &TZavodDialog1::GorodLabel1Click);
    // Moving the table to the selected row before the index changes lets refresh() find the same
    // factory at its new place in the other order.
    connect(SortKodRadioButton1, &QRadioButton::clicked, this, [this] {
        current();
        m_list.SetSortByName(false);
        refresh();
    });
    connect(SortNaimRadioButton1, &QRadioButton::clicked, this, [this] {
        current();
        m_list.SetSortByName(true);
        refresh();
    });
    connect(OkButton1, &QPushButton::clicked, this, [this] {
        current();
        // Read before accept(), because accept() ends in done(), which closes the list.
        m_kod = m_list.GetKodZavod();
        accept();
    });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 420);
}

// Returns false when the list cannot be opened; no model exists then, which is why current() and
// eventFilter() test m_model.
bool TZavodDialog1::FormActivate()
{
    if (!m_list.Open(m_folder))
        return false;
    m_model = new EditableTableModel(this);
    m_model->SetColumns(
        {grid::Column::Computed(QStringLiteral("Код"),
                                [](dbf::Table& t) {
                                    const dbf::Field& f = t.FieldByName("KOD_ZAV");
                                    return FragmentBooks::UnpackCode(f.AsString(), f.Size()).trimmed();
                                }),
         grid::Column::Field(QStringLiteral("NAIM"), QStringLiteral("Наименование завода (предприятия)")),
         grid::Column::Computed(QStringLiteral("Наименование города (области)"), [this](dbf::Table& t) {
             return m_list.GorodName(t.FieldByName("KOD_GOR").AsString());
         })});
    // Column numbers follow the order above: 0 code, 1 name, 2 city. Only the name is typed in
    // place; Enter on the other two is handled in eventFilter().
    m_model->editable = {1};
    // The edited row is made current in the table before the name is written, and a failure of
    // either step is reported to the model as false.
    m_model->store = [this](int row, int, const QString& text) {
        return m_model->GotoRow(*m_list.Table(), row) && m_list.SetName(text);
    };
    m_model->Open(*m_list.Table());
    refresh();
    DBGrid1->setFocus();
    return true;
}

// Does nothing when no row is selected or the model is not built yet.
void TZavodDialog1::current()
{
    const int row = grid::CurrentRow(*DBGrid1);
    if (row >= 0 && m_model)
        m_model->GotoRow(*m_list.Table(), row);
}

// Call it after anything that changes the records, their order or the table's position. It needs
// an open table and a built model.
void TZavodDialog1::refresh()
{
    dbf::Table& t = *m_list.Table();
    // Zero stands for "no record" in an empty table, and the grid is then asked for row 0.
    const quint32 recNo = t.RecordCount() > 0 ? t.RecNo() : 0;
    // The grid follows whichever index the table now has active, so a change of sorting shows up
    // here.
    m_model->SetIndex(t.IndexName());
    grid::SetUpView(*DBGrid1, *m_model);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // A negative result from RowOf is raised to 0, so the first row is selected instead.
    grid::SetCurrentRow(*DBGrid1, std::max(0, recNo ? m_model->RowOf(recNo) : 0));
    const bool any = t.RecordCount() > 0;
    DeleteLabel1->setEnabled(any);
    GorodLabel1->setEnabled(any);
}

void TZavodDialog1::GorodLabel1Click()
{
    current();
    if (!m_list.Table() || m_list.Table()->RecordCount() == 0)
        return;
    WDbfFile::TablePtr cities;
    if (!WDbfFile().OpenEx(cities, m_folder + QStringLiteral("gorod.dbf"), 1, true,
                           {{QStringLiteral("KODGOR_IND"), QStringLiteral("KOD_GOR"), {}},
                            {QStringLiteral("NAIM_IND"), QStringLiteral("NAIM"), {}}},
                           QStringLiteral("KODGOR_IND")))
        return;
    // Carries the factory's present city code into the chooser and the chosen one back; it is
    // stored only if the chooser was accepted.
    QByteArray kod = m_list.Table()->FieldByName("KOD_GOR").AsString();
    const bool ok = m_dialogs.runEditTwoColumns(QStringLiteral("Города"), *cities, QStringLiteral("KODGOR_IND"),
                                                QStringLiteral("NAIM_IND"),
                                                CodeUsers{m_folder + QStringLiteral("zavod.dbf"), "KOD_GOR"}, kod);
    WDbfFile().Close(cities);
    if (ok)
        m_list.SetGorod(kod);
    // Runs after a cancel too, so the city column is drawn again in either case.
    refresh();
}

bool TZavodDialog1::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the code or city cell starts that column's own editing and is consumed here. On the
    // name column it passes on to the base class.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && m_model) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int column = DBGrid1->currentIndex().column();
            if (column == 0) {
                current();
                if (m_list.EditKod())
                    refresh();
                return true;
            }
            if (column == 2) {
                GorodLabel1Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Both accepting and cancelling pass through here, so the list is closed either way.
void TZavodDialog1::done(int result)
{
    m_list.Close();
    QDialog::done(result);
}
