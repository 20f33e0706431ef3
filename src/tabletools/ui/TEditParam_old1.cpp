#include "tabletools/ui/TEditParam_old1.h"

#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TEditParamOldTable.h"
#include "tabletools/WriteDbfFile.h"
#include "tabletools/ui/UnitsGrid.h"
#include "undo/RunCommand.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kOldCaption = QStringLiteral("Редактор единиц измерения");

// The state of the main window the widget belongs to; null for none.
TForm1* formOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* window = qobject_cast<TForm1Window*>(w))
            return &window->form();
    return nullptr;
}

// The menu item that edits the table.
QString commandOf(const QString& path)
{
    return QFileInfo(path).fileName().compare(u"ei_1.dbf", Qt::CaseInsensitive) == 0
               ? QStringLiteral("Измеритель...")
               : QStringLiteral("Единицы измерения...");
}

} // namespace

TEditParam_old1::TEditParam_old1(TForm1& form, QWidget* owner) : TEditParam_old1(owner)
{
    m_form = &form;
}

TEditParam_old1::TEditParam_old1(QWidget* owner)
    : UnitsDialog(owner), m_table(std::make_unique<TEditParamOldTable>()), m_form(formOf(owner))
{
    setObjectName(QStringLiteral("TEditParam_old1"));
    setWindowTitle(kOldCaption);
    SpeedButton1 = new QPushButton(QStringLiteral("Добавить"), this);
    SpeedButton1->setToolTip(QStringLiteral("Добавить запись Ctrl+Ins"));
    SpeedButton2 = new QPushButton(QStringLiteral("Удалить"), this);
    SpeedButton2->setToolTip(QStringLiteral("Удалить запись ctrl+Del"));
    FindLabel = new QLabel(QStringLiteral("П&оиск:"), this);
    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindLabel->setBuddy(FindEdit);
    FindEdit->setAccessibleName(QStringLiteral("Поиск:"));
    DBGrid = unitsgrid::Make(this, QAbstractItemView::SingleSelection);
    EditNam = unitsgrid::MakeNameEditor(this);
    FindEdit->installEventFilter(this);
    OKBB = new QPushButton(QStringLiteral("Принять"), this);
    OKBB->setToolTip(QStringLiteral("Принять изменения"));
    CancelBB = new QPushButton(QStringLiteral("Отменить"), this);
    CancelBB->setToolTip(QStringLiteral("Отменить изменения"));
    HelpBB = new QPushButton(QStringLiteral("Справка"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Выход"), this);
    BitBtn1->setToolTip(QStringLiteral("Выход"));
    for (QPushButton* b : {SpeedButton1, SpeedButton2, OKBB, CancelBB, HelpBB, BitBtn1})
        b->setAutoDefault(false);
    OKBB->setEnabled(false);
    CancelBB->setEnabled(false);
    StatusPanel0 = new QLabel(this);
    StatusPanel1 = new QLabel(this);

    auto* top = new QHBoxLayout;
    top->addWidget(SpeedButton1);
    top->addWidget(SpeedButton2);
    top->addWidget(FindLabel);
    top->addWidget(FindEdit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKBB);
    buttons->addWidget(CancelBB);
    buttons->addWidget(HelpBB);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid, 1);
    layout->addLayout(buttons);
    AddStatusRow(layout, 7);

    AddShortcut(QKeySequence(Qt::Key_Insert), [this] { SpeedButton1_Click(); });
    AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { SpeedButton1_Click(); });
    AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { SpeedButton2_Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1_Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2_Click(); });
    connect(OKBB, &QPushButton::clicked, this, [this] { OKBBClick(); });
    connect(CancelBB, &QPushButton::clicked, this, [this] { CancelBBClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    connect(FindEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_table->IsOpen())
            SetCurrentRow(m_table->Nearest(text));
    });
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this] { ShowNameEditor(m_table->Name(CurrentRow())); });
    connect(DBGrid, &QTableWidget::currentCellChanged, this, [this] { UpdateStatus(); });
}

TEditParam_old1::~TEditParam_old1() = default;

bool TEditParam_old1::OpenTable(const QString& path)
{
    m_span.reset();
    try {
        if (m_form) {
            const QString caption = commandOf(path);
            m_table->SetRunner([form = m_form, path, caption](const std::function<void()>& writes) {
                return RunCommand(*form, caption, IsBaseFile(*form, path) ? Writes::Base : Writes::UserFiles, writes);
            });
        }
        m_table->OpenTable(path);
    } catch (const ELocException& e) {
        ui::messageBox(e.Message(), kOldCaption);
        m_table = std::make_unique<TEditParamOldTable>();
        return false;
    } catch (const std::exception&) {
        ui::messageBox(QStringLiteral("Произошла ошибка при открытии таблицы"), kOldCaption);
        m_table = std::make_unique<TEditParamOldTable>();
        return false;
    }
    if (m_form)
        m_span = std::make_unique<CommandSpan>(*m_form, commandOf(path));
    Fill(0);
    return true;
}

void TEditParam_old1::Fill(int row)
{
    DBGrid->setRowCount(m_table->Count());
    for (int r = 0; r < m_table->Count(); ++r)
        DBGrid->setItem(r, 0, new QTableWidgetItem(m_table->Name(r)));
    if (m_table->Count() > 0)
        SetCurrentRow(std::clamp(row, 0, m_table->Count() - 1));
    UpdateStatus();
}

void TEditParam_old1::SetCurrentRow(int row)
{
    if (row >= 0)
        DBGrid->setCurrentCell(row, 0);
}

void TEditParam_old1::UpdateStatus()
{
    const int row = CurrentRow();
    const QString coot = m_table->Correspondence(row);
    StatusPanel0->setText(coot.isEmpty() ? m_table->Name(row) : m_table->Name(row) + QStringLiteral("  :  ") + coot);
    StatusPanel1->setText(QStringLiteral("Кол-во записей: %1").arg(m_table->Count()));
}

void TEditParam_old1::Changed()
{
    OKBB->setEnabled(true);
    CancelBB->setEnabled(true);
}

bool TEditParam_old1::Guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const ELocException& e) {
        ui::messageBox(e.Message(), kOldCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    } catch (const dbf::DbfError& e) {
        ui::messageBox(e.Message(), kOldCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    }
    return false;
}

void TEditParam_old1::ShowNameEditor(const QString& text)
{
    if (!m_table->IsOpen())
        return;
    OKBB->setEnabled(false);
    CancelBB->setEnabled(false);
    QRect cell(0, 0, DBGrid->viewport()->width(), DBGrid->verticalHeader()->defaultSectionSize());
    if (!m_adding && CurrentRow() >= 0)
        cell = DBGrid->visualRect(DBGrid->model()->index(CurrentRow(), 0));
    EditNam->setGeometry(QRect(DBGrid->viewport()->mapTo(this, cell.topLeft()), cell.size()));
    EditNam->setText(text.isEmpty() ? TEditParamOldTable::kPlaceholder : text);
    EditNam->raise();
    EditNam->show();
    EditNam->setFocus();
    EditNam->selectAll();
}

void TEditParam_old1::SpeedButton1_Click()
{
    if (!m_table->IsOpen())
        return;
    if (m_table->FindFreeKey().isEmpty()) {
        ui::messageBox(QStringLiteral("Нет больше доступных полей для записи!"), QStringLiteral("Предупреждение"),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    m_adding = true;
    ShowNameEditor(QString());
    SpeedButton1->setEnabled(false);
    SpeedButton2->setEnabled(false);
}

void TEditParam_old1::CommitNameEditor()
{
    if (EditNam->isHidden())
        return;
    const QString text = EditNam->text();
    const int row = m_adding ? -1 : CurrentRow();
    int written = row;
    TEditParamOldTable::Commit result = TEditParamOldTable::Commit::Unchanged;
    EditNam->hide();
    const bool done = Guarded([&] { result = m_table->CommitName(row, text, &written); });
    SpeedButton1->setEnabled(true);
    SpeedButton2->setEnabled(true);
    DBGrid->setFocus();
    if (!done)
        return;
    if (result == TEditParamOldTable::Commit::Duplicate) {
        // The edit goes on in the box, the addition with it.
        ShowNameEditor(text);
        ui::messageBox(QStringLiteral("Такая запись уже есть"), kOldCaption);
        return;
    }
    m_adding = false;
    if (result == TEditParamOldTable::Commit::Written) {
        Fill(written);
        Changed();
    } else if (result == TEditParamOldTable::Commit::Failed) {
        Fill(row); // as the file stands; the box was shown
    }
}

void TEditParam_old1::SpeedButton2_Click()
{
    if (!EditNam->isHidden()) {
        EditNam->hide();
        m_adding = false;
        DBGrid->setFocus();
        return;
    }
    if (!m_table->IsOpen() || m_table->Count() == 0)
        return;
    const int row = CurrentRow();
    bool deleted = false;
    if (Guarded([&] { deleted = m_table->DeleteRow(row); })) {
        Fill(row);
        if (deleted)
            Changed();
    }
}

void TEditParam_old1::OKBBClick()
{
    if (ui::messageBox(QStringLiteral("Сохранить все изменения?"), kOldCaption, ui::MsgButtons::OkCancel,
                       ui::MsgIcon::Question, 2, true) != ui::MsgResult::Ok)
        return;
    const QString name = m_table->Name(CurrentRow());
    bool accepted = false;
    if (!Guarded([&] { accepted = m_table->Accept(); }))
        return;
    Fill(m_table->Nearest(name));
    if (!accepted)
        return;
    OKBB->setEnabled(false);
    CancelBB->setEnabled(false);
}

void TEditParam_old1::CancelBBClick()
{
    if (ui::messageBox(QStringLiteral("Все предыдущие изменения будут утеряны! Продолжить?"), kOldCaption,
                       ui::MsgButtons::OkCancel, ui::MsgIcon::Warning, 2, true) != ui::MsgResult::Ok)
        return;
    const QString name = m_table->Name(CurrentRow());
    bool cancelled = false;
    if (!Guarded([&] { cancelled = m_table->Cancel(); }))
        return;
    Fill(m_table->Nearest(name));
    if (!cancelled)
        return;
    OKBB->setEnabled(false);
    CancelBB->setEnabled(false);
}

void TEditParam_old1::closeEvent(QCloseEvent* event)
{
    if (m_closed || !m_table->IsOpen()) {
        event->accept();
        QDialog::reject();
        return;
    }
    EditNam->hide();
    if (!CloseTable(
            *m_table, [this](const std::function<void()>& action) { return Guarded(action); }, true,
            QStringLiteral("Возможно остались несохраненные данные! Сохранить?"), kOldCaption, ui::MsgIcon::Warning,
            3)) {
        event->ignore();
        return;
    }
    m_span.reset();
    m_closed = true;
    event->accept();
    QDialog::reject();
}

bool TEditParam_old1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditNam && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CommitNameEditor();
            return true;
        }
        if (key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down) {
            EditNam->hide();
            m_adding = false;
            SpeedButton1->setEnabled(true);
            SpeedButton2->setEnabled(true);
            DBGrid->setFocus();
            if (key != Qt::Key_Escape) {
                const int row = CurrentRow() + (key == Qt::Key_Up ? -1 : 1);
                if (row >= 0 && row < m_table->Count())
                    SetCurrentRow(row);
            }
            return true;
        }
    }
    if (watched == FindEdit && event->type() == QEvent::KeyRelease) {
        // Every key let go in the search box goes to the nearest name; Enter
        // then hands the focus to the grid.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (m_table->IsOpen())
            SetCurrentRow(m_table->Nearest(FindEdit->text()));
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            DBGrid->setFocus();
        return false;
    }
    if (watched == DBGrid && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FindEdit->clear();
            ShowNameEditor(m_table->Name(CurrentRow()));
            return true;
        }
        if (key == Qt::Key_Tab) {
            FindEdit->setFocus();
            return true;
        }
        if (key == Qt::Key_Backspace) {
            FindEdit->backspace();
            return true;
        }
        // Characters typed in the grid go to the search box: "&" and "("
        // empty it, any other is appended and the nearest name made current.
        const QString text = keyEvent->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !(keyEvent->modifiers() & Qt::ControlModifier)) {
            if (text == u"&" || text == u"(") {
                FindEdit->clear();
            } else {
                FindEdit->setText(FindEdit->text() + text);
                if (m_table->IsOpen())
                    SetCurrentRow(m_table->Nearest(FindEdit->text()));
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
