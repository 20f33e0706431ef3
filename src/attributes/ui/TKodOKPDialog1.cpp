#include "attributes/ui/TKodOKPDialog1.h"

#include "attributes/ui/TAddKodOKPDialog1.h"
#include "core/WEdIzm.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "undo/RunCommand.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kOkpCaption = QStringLiteral("Коды ОКП");
const QString kOkpNameTitle = QStringLiteral("Наименование");

} // namespace

TKodOKPDialog1::TKodOKPDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form)),
      m_okp(*m_state.CommonDll, &m_state.ChangeCount), m_model(std::make_unique<grid::TableModel>())
{
    setObjectName(QStringLiteral("KodOKPDialog1"));
    setWindowTitle(kOkpCaption);
    FindEdit1 = ui::named(new QLineEdit(this), "FindEdit1");
    FindEdit1->setAccessibleName(QStringLiteral("Поиск"));
    DBGrid1 = ui::named(new QTableView(this), "DBGrid1");
    DBGrid1->setAccessibleName(kOkpCaption);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: teal; color: white; font-weight: bold; }"));
    auto button = [this](const char* name, const QString& text) {
        auto* b = ui::named(new QPushButton(text, this), name);
        b->setAutoDefault(false);
        return b;
    };
    AddButton1 = button("AddButton1", QStringLiteral("Ins - Добавить"));
    EditButton1 = button("EditButton1", QStringLiteral("Изменить"));
    DeleteButton1 = button("DeleteButton1", QStringLiteral("Del - Удалить"));
    NextButton1 = button("NextButton1", QStringLiteral("Принять"));

    auto* find = new QHBoxLayout;
    auto* findLabel = new QLabel(QStringLiteral("Поиск:"), this);
    findLabel->setBuddy(FindEdit1);
    find->addWidget(findLabel);
    find->addWidget(FindEdit1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {AddButton1, EditButton1, DeleteButton1})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(NextButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(find);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(680, 460);

    connect(AddButton1, &QPushButton::clicked, this, [this] { AddButton1Click(); });
    connect(EditButton1, &QPushButton::clicked, this, [this] { EditButton1Click(); });
    connect(DeleteButton1, &QPushButton::clicked, this, [this] { DeleteButton1Click(); });
    connect(NextButton1, &QPushButton::clicked, this, [this] {
        if (SyncCurrent())
            accept();
    });
    FindEdit1->installEventFilter(this);
}

TKodOKPDialog1::~TKodOKPDialog1() = default;

void TKodOKPDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TKodOKPDialog1::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    dbf::Table* t = m_state.OKP_Table.get();
    if (!t || !t->Active())
        return;
    MainWindowState& state = m_state;
    const TKodOKP& okp = m_okp;
    QList<grid::Column> columns;
    columns << grid::Column::Computed(
        QStringLiteral("Код ОКП"), [&okp](dbf::Table& r) { return okp.ShownKod(r.FieldByName("KOD_OKP").AsString()); });
    columns << grid::Column::Field(QStringLiteral("NAIM"), kOkpNameTitle);
    grid::Column unit = grid::Column::Computed(QStringLiteral("Ед. изм."), [&state](dbf::Table& r) {
        return WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), r.FieldByName("KEI").AsString());
    });
    unit.alignment = Qt::AlignCenter;
    columns << unit;
    m_model->SetColumns(columns);
    if (!m_model->OpenWatched(*t))
        return;
    m_model->SetIndex(t->IndexName());
    DBGrid1->setModel(m_model.get());
    DBGrid1->setColumnWidth(0, 107);
    DBGrid1->setColumnWidth(1, 416);
    DBGrid1->setColumnWidth(2, 81);
    t->First();
    showRecord(t->RecNo());
    if (DBGrid1->isEnabled())
        DBGrid1->setFocus();
}

void TKodOKPDialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (DBGrid1->model())
        DBGrid1->setColumnWidth(1, qMax(40, width() - DBGrid1->columnWidth(0) - DBGrid1->columnWidth(2) - 34));
}

void TKodOKPDialog1::showRecord(quint32 recNo)
{
    const int row = m_model->RowOf(recNo);
    if (row >= 0)
        DBGrid1->setCurrentIndex(m_model->index(row, 0));
}

bool TKodOKPDialog1::SyncCurrent()
{
    dbf::Table* t = m_state.OKP_Table.get();
    const QModelIndex current = DBGrid1->currentIndex();
    return t && t->Active() && current.isValid() && m_model->GotoRow(*t, current.row());
}

bool TKodOKPDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FindEdit1 && event->type() == QEvent::KeyRelease)
        FindEdit1KeyUp();
    // The window sees Insert and Delete before its controls, the search edit too.
    if (watched == FindEdit1 && event->type() == QEvent::KeyPress && windowKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TKodOKPDialog1::keyPressEvent(QKeyEvent* event)
{
    if (!windowKey(event))
        QDialog::keyPressEvent(event);
}

bool TKodOKPDialog1::windowKey(const QKeyEvent* key)
{
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    if (key->key() == Qt::Key_Insert)
        AddButton1Click();
    else if (key->key() == Qt::Key_Delete)
        DeleteButton1Click();
    else
        return false;
    return true;
}

void TKodOKPDialog1::FindEdit1KeyUp()
{
    dbf::Table* t = m_state.OKP_Table.get();
    const QByteArray key = m_okp.SearchKey(FindEdit1->text());
    if (!t || !t->Active() || key.isEmpty())
        return;
    ui::BusyCursor busy;
    t->FindNearest({key});
    if (!t->Eof())
        showRecord(t->RecNo());
}

void TKodOKPDialog1::entry(bool adding)
{
    dbf::Table* t = m_state.OKP_Table.get();
    if (!t || !t->Active() || (!adding && !SyncCurrent()))
        return;
    TAddKodOKPDialog1 dialog(m_form, *t, this);
    dialog.SetMode(adding ? QStringLiteral("1") : QStringLiteral("0"));
    dialog.SetSrcNormEnabled(t->FindField("SRC_NORM") != nullptr);
    if (!adding) {
        const TKodOKP::Entry row = m_okp.Read(*t);
        dialog.SetValues(row.kod, row.naim, row.srcNorm, row.kei);
    }
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return;
    // Each its own command, whatever menu item showed the directory; the
    // step is named as the entry was.
    const QString caption = dialog.windowTitle();
    const dbf::StepGroupPause own;
    bool written = false;
    RunCommand(m_form, caption, [&] {
        written = adding ? m_okp.Append(*t, dialog.GetEntry(), caption) : m_okp.Change(*t, dialog.GetEntry(), caption);
    });
    if (written) {
        m_model->Invalidate();
        showRecord(t->RecNo());
    }
}

void TKodOKPDialog1::AddButton1Click()
{
    entry(true);
}

void TKodOKPDialog1::EditButton1Click()
{
    entry(false);
}

void TKodOKPDialog1::DeleteButton1Click()
{
    dbf::Table* t = m_state.OKP_Table.get();
    if (!SyncCurrent())
        return;
    const QString shown = m_okp.ShownKod(t->FieldByName("KOD_OKP").AsString());
    if (ui::messageBox(QStringLiteral("Удалить код ОКП: ") + shown + QStringLiteral(" ?"), kOkpCaption,
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    const int row = DBGrid1->currentIndex().row();
    const dbf::StepGroupPause own;
    bool written = false;
    const QString caption = QStringLiteral("Удаление кода ОКП");
    RunCommand(m_form, caption, [&] { written = m_okp.Delete(*t, caption); });
    if (written) {
        m_model->Invalidate();
        const int rows = m_model->rowCount();
        if (rows > 0)
            DBGrid1->setCurrentIndex(m_model->index(qMin(row, rows - 1), 0));
        if (DBGrid1->isEnabled())
            DBGrid1->setFocus();
    }
}

bool KodOKPDialogs::KodOKPDialog(EditingDialogPort::KodOKPRow* row)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = state.OKP_Table.get();
    if (!t || !t->Active() || !state.CommonDll)
        return false;
    TKodOKPDialog1 dialog(m_form, m_owner);
    dialog.SetBaseFolder(state.Install.PathNB);
    if (ui::execDialog(dialog) != QDialog::Accepted || !row)
        return false;
    const TKodOKP::Entry e = TKodOKP(*state.CommonDll).Read(*t);
    row->KodOKP = e.kod;
    row->Naim = e.naim;
    row->Kei = e.kei;
    row->EdIzm = WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), e.kei);
    row->SrcNorm = e.srcNorm;
    return true;
}
