#include "corrections/ui/TMDSPopravkiDialog1.h"

#include "core/WString.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using P = WPopravkiMDS::stPopravkaMDS;

const QString kCaption = QStringLiteral("Редактор поправок по МДС");
constexpr int kKeyRole = Qt::UserRole;
constexpr int kSubDirRole = Qt::UserRole + 1;
const char* const kKoeffNumbers[] = {"3", "4", "5", "48"};
const QColor kCream(0xF0, 0xFB, 0xFF);

} // namespace

TMDSPopravkiDialog1::TMDSPopravkiDialog1(const QString& programDir, Guard guard, QWidget* parent)
    : QDialog(parent), m_programDir(programDir), m_guard(std::move(guard))
{
    setObjectName(QStringLiteral("MDSPopravkiDialog1"));
    setWindowTitle(kCaption);
    resize(1030, 723);
    m_root = WPopravkiMDS::GetRootDir(programDir);

    auto* outer = new QVBoxLayout(this);
    auto* page = new QTabWidget(this);
    auto* split = new QSplitter(Qt::Horizontal);
    page->addTab(split, QStringLiteral("Поправки по МДС"));
    outer->addWidget(page, 1);

    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("MDSPopravkiTreeView1"));
    m_tree->setAccessibleName(QStringLiteral("Поправки по МДС"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(329);
    split->addWidget(m_tree);

    auto* right = new QSplitter(Qt::Vertical);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    m_grid = new QTableWidget(2, 7);
    m_grid->setObjectName(QStringLiteral("PopMDSStringGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("*"), QStringLiteral("Код"), QStringLiteral("Обоснование"),
                                       QStringLiteral("ЭМ (Н3)"), QStringLiteral("ЗПМ (Н4)"), QStringLiteral("ЗП (Н5)"),
                                       QStringLiteral("МР (Н48)")});
    m_grid->setAccessibleName(QStringLiteral("Поправки"));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->setColumnHidden(0, true);
    m_grid->setColumnWidth(1, 58);
    for (int c = 3; c <= 6; ++c)
        m_grid->setColumnWidth(c, 67);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    right->addWidget(m_grid);
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl2"));
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("PopFullNameMemo1"));
    m_memo->setAccessibleName(QStringLiteral("Наименование поправки"));
    m_pages->addTab(m_memo, QStringLiteral("Наименование поправки"));
    // Filled by the document page of the catalogue's next round.
    m_pages->addTab(new QWidget, QStringLiteral("Документ"));
    right->addWidget(m_pages);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Принять"));
    ok->setObjectName(QStringLiteral("OkButton1"));
    auto* help = new QPushButton(QStringLiteral("&Справка"));
    help->setObjectName(QStringLiteral("HelpButton1"));
    bottom->addWidget(ok);
    bottom->addWidget(help);
    outer->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (!m_loading && node)
            LoadNode(node);
    });
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (!m_loading)
            ExpandNode(node);
    });
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (!m_loading)
            SetEditText(col, row + 1, m_grid->item(row, col) ? m_grid->item(row, col)->text() : QString());
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_loading) {
            SaveFullName();
            ShowFullName(row);
        }
    });
    connect(m_grid, &QWidget::customContextMenuRequested, this, &TMDSPopravkiDialog1::popup);
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this); // F5 and Ctrl+Del while the grid has the focus
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_memoChanged = true;
    });
    connect(this, &QDialog::finished, this, [this] {
        SaveFullName();
        m_buffer.clear();
        m_mds.Close();
        m_model.Close();
    });
}

TMDSPopravkiDialog1::~TMDSPopravkiDialog1() = default;

void TMDSPopravkiDialog1::SetParams(const QString& dictRoot, const QString& tipNB, const QString& baseFolder)
{
    m_dictRoot = dictRoot;
    m_tipNB = tipNB;
    m_baseFolder = baseFolder;
}

bool TMDSPopravkiDialog1::run(const QString& caption, const std::function<void()>& writes)
{
    return m_guard ? m_guard(caption, writes) : (writes(), true);
}

void TMDSPopravkiDialog1::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    m_nachisl.Close();
    if (m_nachisl.Open(m_dictRoot, m_tipNB, m_baseFolder))
        m_nachisl.Read();
    QList<WMDSPopravkiTreeView::stContent> folders;
    m_loading = true;
    m_tree->clear();
    if (m_model.Open(m_root, m_programDir, m_tipNB, folders)) {
        for (const auto& f : folders) {
            auto* node = new QTreeWidgetItem(m_tree, {f.NAME.trimmed()});
            node->setData(0, kKeyRole, WMDSPopravkiTreeView::kRootID);
            node->setData(0, kSubDirRole, f.SUBDIR.trimmed());
            node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
    }
    m_loading = false;
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    else
        LoadNode(nullptr);
    m_tree->setFocus();
}

QString TMDSPopravkiDialog1::nodeKey(QTreeWidgetItem* node) const
{
    return node ? node->data(0, kKeyRole).toString() : QStringLiteral("0");
}

QString TMDSPopravkiDialog1::folderOf(QTreeWidgetItem* node) const
{
    while (node && node->parent())
        node = node->parent();
    return node ? node->data(0, kSubDirRole).toString() : QString();
}

void TMDSPopravkiDialog1::addSections(QTreeWidgetItem* node, const QList<WPopravkiMDS::stOglavl>& sections)
{
    qDeleteAll(node->takeChildren());
    for (const auto& s : sections) {
        auto* child = new QTreeWidgetItem(node, {s.SHORTNAME.trimmed()});
        child->setData(0, kKeyRole, s.ID);
        child->setChildIndicatorPolicy(s.HasSubRazdels ? QTreeWidgetItem::ShowIndicator
                                                       : QTreeWidgetItem::DontShowIndicator);
    }
}

void TMDSPopravkiDialog1::ExpandNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    if (m_tree->currentItem() != node)
        m_tree->setCurrentItem(node);
    const bool was = m_loading;
    m_loading = true;
    addSections(node, m_mds.GetRazdels(m_root, nodeKey(node), folderOf(node)));
    node->setExpanded(true);
    m_loading = was;
}

void TMDSPopravkiDialog1::LoadNode(QTreeWidgetItem* node)
{
    SaveFullName();
    const QString folder = folderOf(node);
    if (folder.compare(m_lastFolder, Qt::CaseInsensitive) != 0 || !m_mds.IsOpen()) {
        m_mds.Open(m_root, folder);
        m_lastFolder = folder;
    }
    m_list = m_mds.IsOpen() ? m_mds.GetPopravki(false, nodeKey(node)) : QList<P>{};
    m_loading = true;
    m_grid->clearContents();
    m_grid->setRowCount(std::max<int>(1, int(m_list.size())));
    const bool empty = m_list.isEmpty();
    for (int r = 0; r < m_list.size(); ++r) {
        const P& p = m_list[r];
        QStringList cells(7);
        cells[1] = p.CODE.trimmed();
        cells[2] = p.SHORTNAME.trimmed();
        for (const auto& k : m_mds.GetKoeffs(p.ID))
            for (int c = 0; c < 4; ++c)
                if (k.H.trimmed() == QLatin1String(kKoeffNumbers[c]))
                    cells[3 + c] = k.Value.trimmed();
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 1 && p.TIP == QLatin1String("D"))
                item->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
            m_grid->setItem(r, c, item);
        }
    }
    m_grid->setEditTriggers(empty ? QAbstractItemView::NoEditTriggers
                                  : QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                                        QAbstractItemView::EditKeyPressed);
    m_grid->setSelectionBehavior(empty ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::Base, empty ? kCream : QApplication::palette().color(QPalette::Base));
    m_grid->setPalette(palette);
    m_grid->setCurrentCell(0, 1);
    m_loading = false;
    ShowFullName(0);
}

void TMDSPopravkiDialog1::reload(int row)
{
    LoadNode(m_tree->currentItem());
    if (!m_list.isEmpty())
        m_grid->setCurrentCell(std::clamp(row, 0, int(m_list.size()) - 1), 1);
}

void TMDSPopravkiDialog1::ShowFullName(int index)
{
    const bool was = m_loading;
    m_loading = true;
    const bool inside = index >= 0 && index < m_list.size();
    m_memo->setPlainText(inside ? m_mds.GetFullName(m_list[index].ID) : QString());
    m_memo->setReadOnly(!inside);
    m_memoIndex = inside ? index : -1;
    m_memoChanged = false;
    m_loading = was;
}

void TMDSPopravkiDialog1::SaveFullName()
{
    const int index = m_memoIndex; // the row the memo shows, not the one becoming current
    if (!m_memoChanged || index < 0 || index >= m_list.size())
        return;
    m_memoChanged = false;
    QString text = m_memo->toPlainText().trimmed();
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    const QString id = m_list[index].ID;
    run(kCaption, [&] { m_mds.SetFullName(id, text); });
}

void TMDSPopravkiDialog1::SetEditText(int col, int row, const QString& text)
{
    const int index = row - 1;
    if (index < 0 || index >= m_list.size())
        return;
    P& p = m_list[index];
    if (col == 1) {
        if (run(kCaption, [&] { m_mds.SetCode(p.ID, text); }))
            p.CODE = text;
    } else if (col == 2) {
        if (run(kCaption, [&] { m_mds.SetShortName(p.ID, text); }))
            p.SHORTNAME = text;
    } else if (col >= 3 && col <= 6) {
        SetKoeffValue(index, QLatin1String(kKoeffNumbers[col - 3]), text);
    }
}

void TMDSPopravkiDialog1::SetKoeffValue(int index, const QString& number, const QString& text)
{
    if (index < 0 || index >= m_list.size())
        return;
    QString value = WString::FloatToStr(WString::StrToFloat(text));
    value.replace(QLatin1Char(','), QLatin1Char('.'));
    const QString id = m_list[index].ID;
    QList<WPopravkiMDS::stKoeff> koeffs = m_mds.GetKoeffs(id);
    auto found = std::find_if(koeffs.begin(), koeffs.end(), [&](const auto& k) { return k.H.trimmed() == number; });
    if (found != koeffs.end())
        found->Value = value;
    else
        koeffs.append({number, value});
    run(kCaption, [&] { m_mds.SetKoeffs(id, koeffs); });
}

QList<int> TMDSPopravkiDialog1::selectedRows() const
{
    QList<int> rows;
    for (const QTableWidgetSelectionRange& r : m_grid->selectedRanges())
        for (int row = r.topRow(); row <= r.bottomRow(); ++row)
            if (row < m_list.size() && !rows.contains(row))
                rows << row;
    if (rows.isEmpty() && m_grid->currentRow() >= 0 && m_grid->currentRow() < m_list.size())
        rows << m_grid->currentRow();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TMDSPopravkiDialog1::SetDemontag(QChar mark)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const QString question = mark == QLatin1Char('D') ? QStringLiteral("Установить признак демонтажа?")
                                                      : QStringLiteral("Отменить признак демонтажа?");
    if (ui::messageBox(question, kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    QStringList ids;
    for (int r : rows)
        ids << m_list[r].ID;
    run(kCaption, [&] {
        for (const QString& id : ids)
            m_mds.SetTip(id, mark);
    });
    reload(rows.first());
}

void TMDSPopravkiDialog1::MakePopItem1Click()
{
    P p;
    p.ID_PARENT = nodeKey(m_tree->currentItem());
    p.VID = QStringLiteral("P");
    bool added = false;
    const bool ran = run(kCaption, [&] {
        QString id;
        added = m_mds.AddPopravka(p, id);
    });
    if (ran && !added)
        ui::messageBox(QStringLiteral("Ошибка при создании поправки!"), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
    reload(0);
    if (added)
        m_grid->setCurrentCell(m_grid->rowCount() - 1, 1);
}

void TMDSPopravkiDialog1::CopyPopItem1Click()
{
    m_buffer.clear();
    for (int r : selectedRows()) {
        P full;
        if (m_mds.GetPopravka(m_list[r].ID, true, full))
            m_buffer << full;
    }
}

void TMDSPopravkiDialog1::PastePopItem1Click()
{
    if (m_buffer.isEmpty())
        return;
    const QString parent = nodeKey(m_tree->currentItem());
    int failed = 0;
    // One guard for the whole paste: a failed write puts every record back.
    const bool ran = run(kCaption, [&] {
        failed = 0;
        for (P p : m_buffer) {
            p.ID_PARENT = parent;
            QString id;
            if (!m_mds.AddPopravka(p, id))
                ++failed;
        }
    });
    for (int i = 0; ran && i < failed; ++i)
        ui::messageBox(QStringLiteral("Ошибка при вставке поправки!"), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
    reload(0);
    m_grid->setCurrentCell(m_grid->rowCount() - 1, 1);
}

void TMDSPopravkiDialog1::DeletePopItem1Click()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const QString question =
        rows.size() > 1 ? QStringLiteral("Удалить поправки?") : QStringLiteral("Удалить поправку?");
    if (ui::messageBox(question, kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    QStringList ids;
    for (int r : rows)
        ids << m_list[r].ID;
    run(kCaption, [&] {
        for (const QString& id : ids)
            m_mds.DeleteByID(id);
    });
    reload(rows.first());
}

void TMDSPopravkiDialog1::DropOnRow(int targetRow)
{
    QList<P> moved = m_list;
    const int at = WPopravkiMDS::DragMove(moved, m_grid->currentRow(), targetRow);
    if (at < 0)
        return;
    run(kCaption, [&] { m_mds.RenumberPoryadok(moved); });
    reload(at);
}

// Ctrl + right button on a row drags the current correction; releasing it
// on another row drops it there.
bool TMDSPopravkiDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
            MakePopItem1Click();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            DeletePopItem1Click();
            return true;
        }
    }
    if (watched == m_grid->viewport()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton &&
            (mouse->modifiers() & Qt::ControlModifier) && !m_list.isEmpty()) {
            m_dragging = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton && m_dragging) {
            m_dragging = false;
            const int row = m_grid->rowAt(int(mouse->position().y()));
            if (row >= 0)
                DropOnRow(row);
            return true;
        }
        if (event->type() == QEvent::ContextMenu && (QApplication::keyboardModifiers() & Qt::ControlModifier))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMDSPopravkiDialog1::popup(const QPoint& at)
{
    const bool current = m_grid->currentRow() >= 0 && m_grid->currentRow() < m_list.size();
    const bool several = selectedRows().size() > 1;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("MDSPopPopupMenu1"));
    menu.addAction(QStringLiteral("Создать поправку"), this, &TMDSPopravkiDialog1::MakePopItem1Click);
    menu.addSeparator();
    menu.addAction(several ? QStringLiteral("Копировать поправки") : QStringLiteral("Копировать поправку"), this,
                   &TMDSPopravkiDialog1::CopyPopItem1Click)
        ->setEnabled(current);
    menu.addAction(several ? QStringLiteral("Вставить поправки") : QStringLiteral("Вставить поправку"), this,
                   &TMDSPopravkiDialog1::PastePopItem1Click)
        ->setEnabled(!m_buffer.isEmpty());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Удалить поправку..."), this, &TMDSPopravkiDialog1::DeletePopItem1Click)
        ->setEnabled(current);
    menu.addSeparator();
    QMenu* demontag = menu.addMenu(QStringLiteral("Демонтаж"));
    demontag->addAction(QStringLiteral("Установить признак демонтажа"), this,
                        [this] { SetDemontag(QLatin1Char('D')); });
    demontag->addAction(QStringLiteral("Отменить признак демонтажа"), this, [this] { SetDemontag(QLatin1Char(' ')); });
    menu.exec(m_grid->viewport()->mapToGlobal(at));
}
