/*
 * Shows the positions of a contents node, or of a collection to choose from, and runs the unbind,
 * bind and delete commands on them. The constructor builds the controls for both uses; the caller
 * then calls SetNode or SetCollection, which set the mode without reading, and Activate, which
 * fills the grid. The list object holds the rows, while the model points to it and asks for texts
 * as cells are drawn. After a write the handlers call Refresh and then Activate.
 */
#include "contentsjobs/ui/TViewIDPositionDialog1.h"

#include "contents/commands/ui/OglavlDialogs.h"
#include "contentsjobs/TViewIDPositionCommands.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/base/StoredPath.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

const QString TViewIDPositionDialog1::kSection = QStringLiteral("ViewIDPositionDialog");
const QString TViewIDPositionDialog1::kKey = QStringLiteral("ShowAllPositionCheckBox");

// The three columns, their texts made by the list when first drawn.
class PositionListModel final : public QAbstractTableModel {
public:
    explicit PositionListModel(QObject* parent) : QAbstractTableModel(parent) {}
    // A reset makes the view drop its current cell and selection, so a caller that wants the row
    // back must save it first. A null list gives an empty grid.
    void reset(TViewIDPositionList* list)
    {
        beginResetModel();
        m_list = list;
        endResetModel();
    }
    // The table is flat, so a valid parent has no rows below it.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() || !m_list ? 0 : m_list->Count(); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The role is tested first, so queries for fonts or colours do not make a row's texts. The
        // row test is needed because TextsOf does not check its index.
        if (role != Qt::DisplayRole || !m_list || index.row() >= m_list->Count())
            return {};
        const TViewIDPositionList::Texts& t = m_list->TextsOf(index.row());
        return index.column() == 0 ? t.code : index.column() == 1 ? t.name : t.unit;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char16_t* const titles[] = {u"Код", u"Наименование", u"Ед. изм."};
        return section >= 0 && section < 3 ? QString::fromUtf16(titles[section]) : QVariant();
    }

private:
    TViewIDPositionList* m_list = nullptr;
};

TViewIDPositionDialog1::TViewIDPositionDialog1(TForm1& form, TForm1View& view, TForm1Controls& controls,
                                               Protocols& protocols, Navigator& navigator, QWidget* owner)
    : QDialog(owner), m_form(form), m_view(view), m_controls(controls), m_protocols(protocols), m_navigator(navigator)
{
    setObjectName(QStringLiteral("ViewIDPositionDialog1"));
    setWindowTitle(QStringLiteral("Просмотр нормативов позиции оглавления"));
    resize(920, 575);
    OglavlPanel1 = new QLabel(this);
    OglavlPanel1->setObjectName(QStringLiteral("OglavlPanel1"));
    OglavlPanel1->setMinimumHeight(28);
    OglavlPanel1->setStyleSheet(QStringLiteral("background-color: #a6caf0;"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Нормативы"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_model = new PositionListModel(this);
    DBGrid1->setModel(m_model);
    DBGrid1->setColumnWidth(0, 114);
    DBGrid1->setColumnWidth(2, 97);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    CountPanel1 = new QLabel(this);
    CountPanel1->setObjectName(QStringLiteral("CountPanel1"));
    CountPanel1->setAccessibleName(QStringLiteral("Счетчик"));
    ShowAllPositionCheckBox1 =
        new QCheckBox(QStringLiteral("Показывать нормативы в нижележащих позициях оглавления"), this);
    ShowAllPositionCheckBox1->setObjectName(QStringLiteral("ShowAllPositionCheckBox1"));
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    OkButton1->setDefault(true);
    // Hidden until SetCollection shows it. A double click on a row reaches the same handler in
    // both modes.
    OkButton1->hide();

    CancelPrivItem1 = new QAction(QStringLiteral("Отменить привязку к оглавлению"), this);
    CancelPrivItem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PrivOtherItem1 = new QAction(QStringLiteral("Привязать к другой позиции оглавления"), this);
    PrivOtherItem1->setShortcut(QKeySequence(Qt::Key_F10));
    DeletePositionIzNBItem1 = new QAction(QStringLiteral("Удалить позицию из НБ..."), this);
    DeletePositionIzNBItem1->setShortcut(QKeySequence(Qt::Key_Delete));
    for (QAction* a : {CancelPrivItem1, PrivOtherItem1, DeletePositionIzNBItem1}) {
        // The actions belong to the grid with this context, so Delete, Ctrl+Delete and F10 act
        // while the focus is in the grid, not on the check box or the buttons.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGrid1->addAction(a);
    }
    connect(CancelPrivItem1, &QAction::triggered, this, [this] { CancelPrivItem1Click(); });
    connect(PrivOtherItem1, &QAction::triggered, this, [this] { PrivOtherItem1Click(); });
    connect(DeletePositionIzNBItem1, &QAction::triggered, this, [this] { DeletePositionIzNBItem1Click(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Collection mode is for choosing a row, so it has no menu of commands.
        if (!m_nodeMode)
            return;
        QMenu menu(this);
        CancelPrivItem1->setEnabled(m_list && m_list->Count() > 0);
        menu.addAction(CancelPrivItem1);
        menu.addAction(PrivOtherItem1);
        menu.addSeparator();
        menu.addAction(DeletePositionIzNBItem1);
        menu.exec(DBGrid1->viewport()->mapToGlobal(p));
    });
    // Connected to clicked, not toggled: Activate sets the box with setChecked, which can emit
    // toggled but not clicked, so the handler does not start itself again. The setting is written
    // first because Activate reads the state of the box back from the ini file.
    connect(ShowAllPositionCheckBox1, &QCheckBox::clicked, this, [this](bool on) {
        WIniFile().WriteBool(PartOf<MainWindowState>(m_form).IniFileName, kSection, kKey, on);
        Activate();
    });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // Must come after setModel, which gives the view a new selection model; connected earlier, the
    // counter would follow the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { updateCount(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CountPanel1);
    bottom->addWidget(ShowAllPositionCheckBox1, 1);
    bottom->addWidget(OkButton1);
    bottom->addWidget(CancelButton1);
    bottom->addWidget(HelpButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OglavlPanel1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);

    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The paths are taken once, from the base that is open when the dialog is made. Without a
    // units table its path is empty, and the list then works with no units table.
    const QString base = StoredPath::withoutSlash(StoredPath::resolve(state.Install.PathNB));
    m_list = std::make_unique<TViewIDPositionList>(
        base + QStringLiteral("/ZEN/o_poz.dbf"), base + QStringLiteral("/n_poz.dbf"),
        base + QStringLiteral("/ZEN/n_tabl.dbf"), state.ED_IZM_Table ? state.ED_IZM_Table->FilePath() : QString(),
        [this](const PositionKey& key) { return TForm1KodNormativa(m_form).MakeKodNormativa(key); });
}

TViewIDPositionDialog1::~TViewIDPositionDialog1() = default;

void TViewIDPositionDialog1::SetNode(const QByteArray& id, const QString& header)
{
    // The mode, the id and the controls change here, while the rows stay the former ones until
    // Activate. The actions are enabled again because SetCollection turns them off.
    m_nodeMode = true;
    m_id = id;
    OglavlPanel1->setText(header);
    setWindowTitle(QStringLiteral("Просмотр нормативов позиции оглавления"));
    ShowAllPositionCheckBox1->show();
    OkButton1->hide();
    for (QAction* a : {CancelPrivItem1, PrivOtherItem1, DeletePositionIzNBItem1})
        a->setEnabled(true);
}

void TViewIDPositionDialog1::SetCollection(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                           const QString& header)
{
    m_nodeMode = false;
    m_tip = tip;
    m_sbor = sbor;
    m_tabl = tabl;
    OglavlPanel1->setText(header);
    setWindowTitle(QStringLiteral("Просмотр сборника"));
    ShowAllPositionCheckBox1->hide();
    OkButton1->show();
    // Choosing only: the list may be another base's, whose rows the open
    // base's commands must not touch.
    for (QAction* a : {CancelPrivItem1, PrivOtherItem1, DeletePositionIzNBItem1})
        a->setEnabled(false);
}

void TViewIDPositionDialog1::Activate()
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    bool all = false;
    WIniFile().ReadBool(state.IniFileName, kSection, kKey, all);
    ShowAllPositionCheckBox1->setChecked(all);
    // The row is remembered before the reset clears the current index. If it was 7 and the new
    // list has 5 rows, min(7, 4) makes row 4 current; an empty list gets no current row.
    const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    // The model is detached while the list is read, so the view cannot ask for rows that are being
    // replaced; attaching it again makes the view count the rows afresh.
    m_model->reset(nullptr);
    if (m_nodeMode)
        m_list->ListNode(m_id, all);
    else
        m_list->ListCollection(m_tip, m_sbor, m_tabl, WNormBaseInfo::IsBase4(state.Install.TipNB));
    m_model->reset(m_list.get());
    if (m_list->Count() > 0)
        DBGrid1->setCurrentIndex(m_model->index(std::min(row, m_list->Count() - 1), 0));
    // Called outright because a model reset clears the current index without a currentRowChanged
    // signal, so an emptied list would otherwise keep the old numbers.
    updateCount();
}

void TViewIDPositionDialog1::updateCount()
{
    // Rows are counted from 1 for display: index 4 of 20 rows gives "5:20", and no current row
    // gives "0:20".
    const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() + 1 : 0;
    CountPanel1->setText(QStringLiteral("%1:%2").arg(row).arg(m_list ? m_list->Count() : 0));
}

std::vector<PositionKey> TViewIDPositionDialog1::chosen(bool& selected) const
{
    std::vector<PositionKey> keys;
    const QModelIndexList rows = DBGrid1->selectionModel()->selectedRows();
    // Two or more selected rows count as a selection; with one or none the current row is taken.
    // The keys are copies, so they stay valid when the list is read again. With no current row the
    // result is empty, which the callers test.
    selected = rows.size() > 1;
    if (selected) {
        for (const QModelIndex& i : rows)
            keys.push_back(m_list->At(i.row()).key);
    } else if (DBGrid1->currentIndex().isValid()) {
        keys.push_back(m_list->At(DBGrid1->currentIndex().row()).key);
    }
    return keys;
}

void TViewIDPositionDialog1::CancelPrivItem1Click()
{
    m_modified = true;
    bool selected = false;
    const std::vector<PositionKey> keys = chosen(selected);
    if (!keys.empty())
        TViewIDPositionCommands(m_form, m_view, m_controls).Unbind(keys);
    // Refresh closes the list's tables, which Activate alone would keep open, so the rows are read
    // through new handles. Activate then resets the model and restores the row.
    m_list->Refresh();
    Activate();
}

void TViewIDPositionDialog1::PrivOtherItem1Click()
{
    m_modified = true;
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    // The chooser hands its node back through CurSbornik, so the form's current collection is
    // saved here and put back at the end, whether or not a node was chosen.
    const SbornikState::tSbornik saved = sbornik.CurSbornik;
    bool selected = false;
    const std::vector<PositionKey> keys = chosen(selected);
    OglavlDialogs dialogs(m_form, this, {m_protocols, ChooserWindow{m_view, m_navigator}});
    bool changed = false;
    const int result = dialogs.runSelectOglavlenie(false, changed);
    // Results 0 and -1 bind nothing, and neither does an empty set of keys; the list is then not
    // read again.
    if (result != 0 && result != -1 && !keys.empty()) {
        // Must be read before the restore below, which brings back the former ID. Bind takes the
        // id as OEM bytes.
        const QByteArray id = CodePage::toOem(sbornik.CurSbornik.ID);
        TViewIDPositionCommands(m_form, m_view, m_controls).Bind(keys, id);
        m_list->Refresh();
        Activate();
    }
    sbornik.CurSbornik = saved;
}

void TViewIDPositionDialog1::DeletePositionIzNBItem1Click()
{
    m_modified = true;
    bool selected = false;
    const std::vector<PositionKey> keys = chosen(selected);
    if (keys.empty())
        return;
    // Any answer but Yes gives false, so the list and the current row are left as they are.
    if (TViewIDPositionCommands(m_form, m_view, m_controls).Delete(keys, selected)) {
        m_list->Refresh();
        Activate();
    }
}

void TViewIDPositionDialog1::OkButton1Click()
{
    // Without a current row the dialog stays open. Otherwise the key is copied before accept, so
    // the choice no longer depends on the list's rows.
    if (!DBGrid1->currentIndex().isValid() || !m_list || m_list->Count() == 0)
        return;
    m_chosen = m_list->At(DBGrid1->currentIndex().row()).key;
    accept();
}
