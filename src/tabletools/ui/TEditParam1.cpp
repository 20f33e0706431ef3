#include "tabletools/ui/TEditParam1.h"

#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TEditParamTable.h"
#include "tabletools/ui/UnitsGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

const QString TEditParam1::kCaption = QStringLiteral("Редактор единиц измерения");

namespace {

QToolButton* unitToolButton(const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setAutoRaise(true);
    return b;
}

// "Найти": the text, whole word and match case; "Найти далее" searches and
// keeps the dialog open.
class TFindUnitDialog : public QDialog {
public:
    TFindUnitDialog(TEditParam1& editor, const QString& text) : QDialog(&editor)
    {
        setObjectName(QStringLiteral("TFindUnitDialog"));
        setWindowTitle(QStringLiteral("Найти"));
        auto* label = new QLabel(QStringLiteral("&Образец:"), this);
        Text = new QLineEdit(text, this);
        label->setBuddy(Text);
        WholeWord = new QCheckBox(QStringLiteral("Только &слово целиком"), this);
        MatchCase = new QCheckBox(QStringLiteral("С учетом &регистра"), this);
        FindButton = new QPushButton(QStringLiteral("Найти &далее"), this);
        FindButton->setDefault(true);
        auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(Text, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(FindButton);
        buttons->addWidget(close);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(row);
        layout->addWidget(WholeWord);
        layout->addWidget(MatchCase);
        layout->addLayout(buttons);
        connect(FindButton, &QPushButton::clicked, this,
                [this, &editor] { editor.FindNext(Text->text(), WholeWord->isChecked(), MatchCase->isChecked()); });
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
    }
    QLineEdit* Text = nullptr;
    QCheckBox* WholeWord = nullptr;
    QCheckBox* MatchCase = nullptr;
    QPushButton* FindButton = nullptr;
};

} // namespace

TEditParam1::TEditParam1(QWidget* owner) : UnitsDialog(owner), m_table(std::make_unique<TEditParamTable>())
{
    setObjectName(QStringLiteral("TEditParam1"));
    setWindowTitle(kCaption);
    tbClose = unitToolButton(QStringLiteral("Закрыть"), QStringLiteral("Закрыть окно"), this);
    tbSave = unitToolButton(QStringLiteral("Сохранить"), QStringLiteral("Сохранить"), this);
    tbUndo = unitToolButton(QStringLiteral("Отменить"), QStringLiteral("Отменить"), this);
    tbFind = unitToolButton(QStringLiteral("Поиск"), QStringLiteral("Поиск"), this);
    tbAdd = unitToolButton(QStringLiteral("Добавить"), QStringLiteral("Добавить запись"), this);
    tbDelete = unitToolButton(QStringLiteral("Удалить"), QStringLiteral("Удалить запись"), this);
    tbSort = unitToolButton(QStringLiteral("Сортировать"), QStringLiteral("Сортировать"), this);
    DBGrid = unitsgrid::Make(this, QAbstractItemView::ExtendedSelection);
    EditNam = unitsgrid::MakeNameEditor(this);
    StatusPanel0 = new QLabel(this);
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setAccessibleName(QStringLiteral("Запись"));

    auto* tools = new QHBoxLayout;
    for (QToolButton* b : {tbClose, tbSave, tbUndo, tbFind, tbAdd, tbDelete, tbSort})
        tools->addWidget(b);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(DBGrid, 1);
    AddStatusRow(layout, 2);

    AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { tbSaveClick(); });
    AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { tbUndoClick(); });
    AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { miFindClick(); });
    AddShortcut(QKeySequence(Qt::Key_F3), [this] {
        if (m_lastText.isEmpty())
            miFindClick();
        else
            FindNext(m_lastText, m_lastWhole, m_lastCase);
    });
    AddShortcut(QKeySequence(Qt::Key_Insert), [this] { tbAddClick(); });
    AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { DeleteRecords(); });
    connect(tbClose, &QToolButton::clicked, this, &QDialog::close);
    connect(tbSave, &QToolButton::clicked, this, [this] { tbSaveClick(); });
    connect(tbUndo, &QToolButton::clicked, this, [this] { tbUndoClick(); });
    connect(tbFind, &QToolButton::clicked, this, [this] { miFindClick(); });
    connect(tbAdd, &QToolButton::clicked, this, [this] { tbAddClick(); });
    connect(tbDelete, &QToolButton::clicked, this, [this] { DeleteRecords(); });
    connect(tbSort, &QToolButton::clicked, this, [this] { SortTable(); });
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this] { ShowNameEditor(m_table->Name(CurrentRow())); });
    connect(DBGrid, &QTableWidget::currentCellChanged, this, [this] { UpdateStatus(); });
}

TEditParam1::~TEditParam1() = default;

void TEditParam1::SetRunner(TEditParamTable::Runner run)
{
    m_table->SetRunner(std::move(run));
}

bool TEditParam1::OpenTable(const QString& path)
{
    const auto fail = [this](const QString& text) {
        ui::messageBox(text, kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        m_table = std::make_unique<TEditParamTable>();
        return false;
    };
    try {
        m_table->OpenTable(path);
    } catch (const TExc_BackUp& e) {
        return fail(e.Message());
    } catch (const ELocException& e) {
        return fail(e.Message());
    } catch (const std::exception&) {
        return fail(QStringLiteral("Ошибка при открытии фала с единицами измерения"));
    }
    m_opened = true;
    EditNam->setMaxLength(std::max(1, m_table->NameWidth()));
    Fill(0);
    return true;
}

void TEditParam1::Fill(int row)
{
    DBGrid->setRowCount(m_table->Count());
    for (int r = 0; r < m_table->Count(); ++r) {
        auto* item = new QTableWidgetItem(m_table->Name(r));
        DBGrid->setItem(r, 0, item);
    }
    if (m_table->Count() > 0)
        SetCurrentRow(std::clamp(row, 0, m_table->Count() - 1));
    UpdateStatus();
}

void TEditParam1::SetCurrentRow(int row)
{
    DBGrid->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TEditParam1::UpdateStatus()
{
    const int row = CurrentRow();
    StatusPanel0->setText(m_table->Name(row));
    StatusPanel1->setText(QStringLiteral("%1 : %2").arg(std::max(row, 0)).arg(m_table->Count()));
}

bool TEditParam1::Guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const TExc_BackUp& e) {
        ui::messageBox(e.Message(), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    } catch (const dbf::DbfError& e) {
        ui::messageBox(e.Message(), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    } catch (const ELocException& e) {
        ui::messageBox(e.Message(), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    }
    return false;
}

bool TEditParam1::Ask(const QString& question) const
{
    return ui::messageBox(question, kCaption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) ==
           ui::MsgResult::Yes;
}

void TEditParam1::ShowNameEditor(const QString& text)
{
    if (!m_opened)
        return;
    const QRect cell = m_table->Count() > 0 && CurrentRow() >= 0 && !m_adding
                           ? DBGrid->visualRect(DBGrid->model()->index(CurrentRow(), 0))
                           : QRect(0,
                                   DBGrid->rowViewportPosition(std::max(0, m_table->Count() - 1)) +
                                       (m_table->Count() > 0 ? DBGrid->rowHeight(0) : 0),
                                   DBGrid->viewport()->width(), DBGrid->verticalHeader()->defaultSectionSize());
    EditNam->setGeometry(QRect(DBGrid->viewport()->mapTo(this, cell.topLeft()), cell.size()));
    EditNam->raise();
    EditNam->setText(text.isEmpty() ? TEditParamTable::kPlaceholder : text);
    EditNam->show();
    EditNam->setFocus();
    EditNam->selectAll();
}

void TEditParam1::CommitNameEditor()
{
    if (EditNam->isHidden())
        return;
    const QString text = EditNam->text();
    const int row = m_adding || m_table->Count() == 0 ? -1 : CurrentRow();
    EditNam->hide();
    m_adding = false;
    int written = row;
    TEditParamTable::Commit result = TEditParamTable::Commit::Unchanged;
    if (!Guarded([&] { result = m_table->CommitName(row, text, &written); }))
        return;
    switch (result) {
    case TEditParamTable::Commit::Duplicate:
        ui::messageBox(QStringLiteral("Единица измерения с таким наименованием уже существует"), kCaption,
                       ui::MsgButtons::Ok, ui::MsgIcon::None, 1, true);
        break;
    case TEditParamTable::Commit::NoFreeKey:
        ui::messageBox(QStringLiteral("Нет больше доступных полей для записи!"), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        break;
    case TEditParamTable::Commit::Written:
        Fill(written);
        break;
    case TEditParamTable::Commit::Unchanged:
        break;
    }
    DBGrid->setFocus();
}

void TEditParam1::tbAddClick()
{
    if (!m_opened)
        return;
    m_adding = true;
    ShowNameEditor(QString());
}

void TEditParam1::DeleteRecords()
{
    if (!EditNam->isHidden()) {
        EditNam->hide();
        m_adding = false;
        DBGrid->setFocus();
        return;
    }
    if (!m_opened || m_table->Count() == 0)
        return;
    std::vector<int> rows;
    for (const QModelIndex& i : DBGrid->selectionModel()->selectedRows())
        rows.push_back(i.row());
    if (rows.size() <= 1)
        rows = {CurrentRow()};
    const QString question =
        rows.size() > 1 ? QStringLiteral("Удалить записи?") : QStringLiteral("Удалить текущую запись?");
    if (ui::messageBox(question, kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;
    const int first = *std::min_element(rows.begin(), rows.end());
    Guarded([&] { m_table->DeleteRows(rows); });
    Fill(first);
}

void TEditParam1::tbSaveClick()
{
    if (!m_opened || !m_table->Modified())
        return;
    if (!Ask(QStringLiteral("Сохранить изменения? Отмена будет невозможна.\n\t Продолжить?")))
        return;
    const int row = CurrentRow();
    Guarded([&] { m_table->Save(); });
    Fill(row);
}

void TEditParam1::tbUndoClick()
{
    if (!m_opened || !m_table->Modified())
        return;
    if (!Ask(QStringLiteral("Все не сохраненные изменения будут утеряны.\n\t Продолжить?")))
        return;
    // The row stays on its record when the table as saved has it.
    const int row = CurrentRow();
    const QByteArray key = m_table->Key(row);
    Guarded([&] { m_table->Undo(); });
    const int again = m_table->RowOfKey(key);
    Fill(again >= 0 ? again : row);
}

void TEditParam1::SortTable()
{
    if (!m_opened)
        return;
    const QString name = m_table->Name(CurrentRow());
    {
        const ui::BusyCursor busy;
        Guarded([&] { m_table->Sort(); });
    }
    Fill(std::max(0, m_table->Find(name, true, true, 0)));
}

void TEditParam1::FindNext(const QString& text, bool wholeWord, bool matchCase)
{
    m_lastText = text;
    m_lastWhole = wholeWord;
    m_lastCase = matchCase;
    const int row = m_table->Find(text, wholeWord, matchCase, m_searchFrom);
    if (row >= 0) {
        SetCurrentRow(row);
        m_searchFrom = row + 1;
        return;
    }
    if (m_searchFrom == 0) {
        ui::messageBox(QStringLiteral("Единица измерения '") + text + QStringLiteral("' не найдена"), kCaption,
                       ui::MsgButtons::Ok, ui::MsgIcon::None, 1, true);
        return;
    }
    ui::messageBox(QStringLiteral("Просмотр таблицы закончен"), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   1, true);
    m_searchFrom = 0;
}

void TEditParam1::miFindClick()
{
    if (!m_opened)
        return;
    EditNam->hide();
    m_adding = false;
    m_searchFrom = 0;
    TFindUnitDialog find(*this, m_lastText);
    ui::execDialog(find);
    m_searchFrom = m_table->Count();
}

void TEditParam1::closeEvent(QCloseEvent* event)
{
    if (!m_opened) {
        event->accept();
        QDialog::reject();
        return;
    }
    CommitNameEditor();
    if (!CloseTable(
            *m_table, [this](const std::function<void()>& action) { return Guarded(action); }, false,
            QStringLiteral("В таблице остались несохраненные изменения\n\tСохранить?"), kCaption, ui::MsgIcon::Question,
            1)) {
        event->ignore();
        return;
    }
    m_opened = false;
    event->accept();
    QDialog::reject();
}

bool TEditParam1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditNam && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CommitNameEditor();
            return true;
        }
        if (key == Qt::Key_Escape) {
            EditNam->hide();
            m_adding = false;
            DBGrid->setFocus();
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            CommitNameEditor();
            const int row = CurrentRow() + (key == Qt::Key_Up ? -1 : 1);
            if (row >= 0 && row < m_table->Count())
                SetCurrentRow(row);
            return true;
        }
    }
    if (watched == EditNam && event->type() == QEvent::FocusOut && EditNam->isVisible())
        CommitNameEditor();
    if (watched == DBGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ShowNameEditor(m_table->Name(CurrentRow()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
