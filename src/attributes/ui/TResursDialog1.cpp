/*
 * Lets the user find one position of a resource base and returns its code. Showing the dialog runs
 * FormActivate, which opens the picker, restores the search state from the INI file and makes the
 * first search, so SetParams has to come before the show. Searches by code and by name get a row
 * from m_picker and move the grid with goToRow; the change of the current row then refreshes the
 * memo through RowChanged. Keys typed in the two search boxes are taken by eventFilter, the
 * remaining ones by keyPressEvent. ResursChooserDialogs wraps this in a single call that builds
 * the dialog, runs it and reads the selected code.
 */
#include "attributes/ui/TResursDialog1.h"

#include "core/FindKodHistory.h"
#include "core/WIniFile.h"
#include "core/WMessage.h"
#include "ground/StandardException.h"
#include "platform/dbf/DbfError.h"
#include "platform/grid/TableModel.h"
#include "platform/grid/ui/GridView.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "positions/TForm1PositionServices.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Ресурсы");
// These names address values saved by earlier runs; after a renaming the stored name, focus and
// histories would no longer be found.
const QString kSection = QStringLiteral("ResursDialog");
const QString kNameKey = QStringLiteral("FindNameEdit");
const QString kFocusKey = QStringLiteral("NumberFocus");

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

TResursDialog1::TResursDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form), m_picker(form)
{
    setObjectName(QStringLiteral("ResursDialog1"));
    setWindowTitle(kCaption);
    DBGrid1 = ui::named(new QTableView(this), "DBGrid1");
    DBGrid1->setAccessibleName(kCaption);
    grid::SetUpView(*DBGrid1, m_picker.Model());
    DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: teal; color: white; font-weight: bold; }"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    Memo1 = ui::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("Наименование ресурса"));
    Splitter1 = ui::named(new QSplitter(Qt::Vertical, this), "Splitter1");
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(Memo1);
    Splitter1->setStretchFactor(0, 4);
    Splitter1->setStretchFactor(1, 1);

    FindKodComboBox1 = ui::named(new QComboBox(this), "FindKodComboBox1");
    FindKodComboBox1->setEditable(true);
    // An editable combo box gets a completer from setEditable, so it is removed after that call.
    // Completion is done in FindKodEnter instead, and the list is filled only from the saved
    // history, hence NoInsert.
    FindKodComboBox1->setCompleter(nullptr);
    FindKodComboBox1->setInsertPolicy(QComboBox::NoInsert);
    FindKodComboBox1->setMaxVisibleItems(20);
    FindKodComboBox1->setMaxCount(FindKodHistory::kSize);
    FindNameEdit1 = ui::named(new QLineEdit(this), "FindNameEdit1");
    FindKodEdit1 = ui::named(new QLineEdit(this), "FindKodEdit1");
    FindKodEdit1->hide();
    auto* kodLabel = new QLabel(QStringLiteral("F2 - Поиск по коду:"), this);
    kodLabel->setBuddy(FindKodComboBox1);
    auto* nameLabel = new QLabel(QStringLiteral("F3 - Поиск по наименованию:"), this);
    nameLabel->setBuddy(FindNameEdit1);

    auto button = [this](const char* name, const QString& text) {
        auto* b = ui::named(new QPushButton(text, this), name);
        b->setAutoDefault(false);
        return b;
    };
    OkButton1 = button("OkButton1", QStringLiteral("Принять"));
    HelpButton1 = button("HelpButton1", QStringLiteral("Справка"));
    CancelButton1 = button("CancelButton1", QStringLiteral("Отменить"));

    PopupMenu1 = ui::named(new QMenu(this), "PopupMenu1");
    QAction* copy = PopupMenu1->addAction(QStringLiteral("Скопировать код"));
    copy->setObjectName(QStringLiteral("CopyKodItem1"));

    auto* search = new QHBoxLayout;
    search->addWidget(kodLabel);
    search->addWidget(FindKodComboBox1, 1);
    search->addWidget(nameLabel);
    search->addWidget(FindNameEdit1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, HelpButton1, CancelButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter1, 1);
    layout->addLayout(search);
    layout->addLayout(buttons);
    resize(720, 480);

    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    connect(copy, &QAction::triggered, this, &TResursDialog1::CopyKodItem1Click);
    // The selection model comes with the grid's model, so this has to follow SetUpView. Setting
    // another model later would bring a new selection model and leave this connection behind.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { RowChanged(); });
    // activated is sent for a choice by the user, not for setCurrentIndex, so FindKodEnter can
    // refill the list without being called again.
    connect(FindKodComboBox1, &QComboBox::activated, this,
            [this](int index) { FindKodEnter(FindKodComboBox1->itemText(index)); });
    FindKodComboBox1->installEventFilter(this);
    FindNameEdit1->installEventFilter(this);
}

TResursDialog1::~TResursDialog1() = default;

void TResursDialog1::SetParams(const ResursDialogParams& params)
{
    m_params = params;
}

// Each TipNB has its own code history: "A" would give "ResursDialog_A". The last name and the
// focus are kept in the plain section and shared by all of them.
QString TResursDialog1::historySection() const
{
    return kSection + u'_' + m_params.TipNB;
}

int TResursDialog1::currentRow() const
{
    return grid::CurrentRow(*DBGrid1);
}

QString TResursDialog1::GetSelectedKod() const
{
    const int row = currentRow();
    return row < 0 ? QString() : m_picker.KodOfRow(row);
}

void TResursDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Prepares the dialog at each show. A failed opening is reported, either from the false result or
// from the exception, but does not end the activation; goToRow simply ignores row 0 when there are
// no rows.
void TResursDialog1::FormActivate()
{
    const QString path = ResursPicker::PositionsPath(m_params.BaseFolder);
    try {
        if (!m_picker.Open(m_params.BaseFolder, m_params.TipNB,
                           {m_params.TipC, m_params.TipX, m_params.TipZ, m_params.TipT}))
            ui::messageBox(QStringLiteral("Ошибка при открытии файла: ") + path + u'!', kCaption, ui::MsgButtons::Ok,
                           ui::MsgIcon::Warning);
    } catch (const dbf::DbfError&) {
        ShowStandardException(std::current_exception());
    }
    // The outer columns get their widths first, because the name column is given what they leave
    // over.
    DBGrid1->setColumnWidth(0, 120);
    DBGrid1->setColumnWidth(2, 70);
    stretchNameColumn();

    FindKodComboBox1->clear();
    FindKodComboBox1->addItems(FindKodHistory::LoadFindKodHistory(m_params.IniFileName, historySection()));
    // Adding items to an empty box selects the first one; this starts the search box blank, not
    // with the latest history entry.
    FindKodComboBox1->setCurrentIndex(-1);
    FindKodComboBox1->setEditText(QString());
    const QString preset = FindKodEdit1->text();
    if (!preset.trimmed().isEmpty())
        FindKodComboBox1->setEditText(preset);
    // The caller's search text wins over the code left in the hidden edit, and with neither the
    // first row is taken.
    if (!m_params.Search.trimmed().isEmpty())
        FindByKod(m_params.Search);
    else if (!preset.trimmed().isEmpty())
        FindByKod(preset.trimmed());
    else
        goToRow(0);
    // Called directly because the signal stays silent when the current row did not change or there
    // is none.
    RowChanged();

    WIniFile ini;
    QString name;
    ini.ReadString(m_params.IniFileName, kSection, kNameKey, name);
    FindNameEdit1->setText(name);
    // 0 puts the focus in the code box, any other number in the name box. FindKodEnter writes 0
    // and an Enter in the name box writes 1, so the dialog opens on the kind of search used last.
    int focus = 0;
    ini.ReadInteger(m_params.IniFileName, kSection, kFocusKey, focus);
    QWidget* first = focus ? static_cast<QWidget*>(FindNameEdit1) : FindKodComboBox1;
    if (first->isEnabled())
        first->setFocus();
}

// A row outside the table is ignored, so a search may pass on its result unchecked: with 10 rows 0
// to 9 are accepted, and -1 leaves the current row where it is.
void TResursDialog1::goToRow(int row)
{
    if (row < 0 || row >= m_picker.RowCount())
        return;
    grid::SetCurrentRow(*DBGrid1, row);
    DBGrid1->scrollTo(m_picker.Model().index(row, 0));
}

void TResursDialog1::RowChanged()
{
    Memo1->clear();
    const int row = currentRow();
    if (row >= 0)
        Memo1->appendPlainText(m_picker.NaimOfRow(row));
    // Appending can leave the memo scrolled down; a long name is shown from its beginning.
    Memo1->verticalScrollBar()->setValue(0);
}

void TResursDialog1::FindByKod(const QString& text)
{
    if (text.isEmpty())
        return;
    ui::BusyCursor busy;
    goToRow(m_picker.FindByKod(text));
}

// Finishes a code search: completes the code, saves it in the history, finds it and leaves the
// focus in the grid, where the next Enter accepts the row. The kind of search is recorded even for
// an empty text.
void TResursDialog1::FindKodEnter(const QString& typed)
{
    WIniFile().WriteInteger(m_params.IniFileName, kSection, kFocusKey, 0);
    QString text = typed;
    if (text.isEmpty())
        return;
    text[0] = text[0].toUpper();
    QString completed = TForm1PositionServices::CompleteKodKh(text);
    // The second completion is tried only when the first changed nothing; if neither does, the
    // typed text is kept.
    if (completed == text.trimmed())
        completed = TForm1PositionServices::CompleteKodS(text);
    if (completed != text.trimmed())
        text = completed;
    const QStringList history = FindKodHistory::SaveFindKodHistory(
        text.trimmed(),
        [this] {
            QStringList items;
            for (int i = 0; i < FindKodComboBox1->count(); ++i)
                items << FindKodComboBox1->itemText(i);
            return items;
        }(),
        m_params.IniFileName, historySection());
    FindKodComboBox1->clear();
    FindKodComboBox1->addItems(history);
    FindKodComboBox1->setCurrentIndex(-1);
    FindKodComboBox1->setEditText(text);
    FindByKod(text.trimmed());
    DBGrid1->setFocus();
}

// Moves to the row found; a negative result leaves the grid where it is and reports that the
// search is over.
void TResursDialog1::FindByName()
{
    const int current = currentRow();
    ui::BusyCursor busy;
    const int found = m_picker.FindByName(FindNameEdit1->text(), current);
    if (found >= 0) {
        goToRow(found);
        return;
    }
    RowChanged();
    ui::messageBox(QStringLiteral("Поиск закончен."), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

void TResursDialog1::CopyKodItem1Click()
{
    if (m_picker.RowCount() > 0 && currentRow() >= 0)
        WMessage::CopyToClipboard(GetSelectedKod() + u'\n');
}

void TResursDialog1::stretchNameColumn()
{
    // The name column takes the rest of the width, but at least 40: at 720 it gets 720 - 120 - 70
    // - 34 = 496, while at 250 only 26 would remain and 40 is used.
    if (DBGrid1->model() && DBGrid1->model()->columnCount() == 3)
        DBGrid1->setColumnWidth(1, qMax(40, width() - DBGrid1->columnWidth(0) - DBGrid1->columnWidth(2) - 34));
}

void TResursDialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    stretchNameColumn();
}

bool TResursDialog1::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if (!press && !release)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The combo box has the focus and hands its keys to its line edit.
    if (watched == FindKodComboBox1) {
        QLineEdit* edit = FindKodComboBox1->lineEdit();
        if (press && isEnter(key)) {
            FindKodEnter(edit->text());
            return true;
        }
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        // A printable character is replaced by what KodKey makes of it, and the event is consumed
        // so that the original is not inserted too. Ctrl and Alt combinations pass through, which
        // keeps shortcuts working.
        if (press && !command && key->text().size() == 1 && key->text().at(0).isPrint()) {
            edit->insert(QString(ResursPicker::KodKey(key->text().at(0))));
            return true;
        }
        // Searches while the user types, on release, when the text already holds the new
        // character. Left and Right change no text, Enter has its own search, and a held key
        // searches once, at its real release.
        if (release && !isEnter(key) && key->key() != Qt::Key_Left && key->key() != Qt::Key_Right &&
            !key->isAutoRepeat())
            FindByKod(edit->text().trimmed());
    } else if (watched == FindNameEdit1 && isEnter(key)) {
        // One Enter does two jobs: the press searches, the release saves the name and the focus
        // for the next run. Both are consumed, so the dialog is not accepted by them.
        if (press)
            FindByName();
        else {
            WIniFile ini;
            ini.WriteInteger(m_params.IniFileName, kSection, kFocusKey, 1);
            ini.WriteString(m_params.IniFileName, kSection, kNameKey, FindNameEdit1->text().trimmed());
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TResursDialog1::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        FindKodComboBox1->setFocus();
        return;
    case Qt::Key_F3:
        FindNameEdit1->setFocus();
        return;
    // Consumed without any action.
    case Qt::Key_F1:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter accepts the row only outside the search boxes, where it means "search". Other
        // keys, such as Escape, keep their QDialog meaning.
        if (!FindKodComboBox1->hasFocus() && !FindNameEdit1->hasFocus())
            accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// True means accepted with a code. Cancel leaves kod untouched, while accepting with no current
// row sets it empty and returns false. The code is read while the dialog, and with it the grid's
// current row, still exists.
bool ResursChooserDialogs::ResursDialog(const ResursDialogParams& params, QString& kod)
{
    TResursDialog1 dialog(m_form, m_owner);
    dialog.SetParams(params);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    kod = dialog.GetSelectedKod();
    return !kod.isEmpty();
}
