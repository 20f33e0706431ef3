/*
 * Shows the records of an edition table in a grid and edits them in place. SetData stores the
 * folder, edition and mode and runs FormActivate, which opens the table and looks for the edition;
 * fillGrid then copies the records into the grid and notes their record numbers. When the
 * selection changes, rowChanged uses these numbers to move the table to the same record. The
 * memos, Delete, the count and OK all work on the table's current record, so grid and table must
 * stay in step.
 */
#include "openbase/ui/TRedaktInfoDialog1.h"

#include "core/TCommonDLL.h"
#include "core/TaskModalBox.h"
#include "openbase/TForm1Editions.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Grid column indexes, in the order of the header labels set in the constructor.
enum Column { Version, Date, Note, Order };

// Key releases of a memo as one signal.
class KeyUpFilter : public QObject {
public:
    KeyUpFilter(QObject* parent, std::function<void()> onKeyUp) : QObject(parent), m_onKeyUp(std::move(onKeyUp)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The key press has already changed the text when its release arrives, so the callback
        // reads the new text. The event is passed on and the memo still handles it.
        if (event->type() == QEvent::KeyRelease)
            m_onKeyUp();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onKeyUp;
};

} // namespace

TRedaktInfoDialog1::TRedaktInfoDialog1(const TCommonDLL* dll, const QByteArray& baseRowLetter, QWidget* owner)
    : QDialog(owner), m_dll(dll), m_baseRow(baseRowLetter)
{
    setObjectName(QStringLiteral("RedaktInfoDialog1"));
    setWindowTitle(QStringLiteral("Информация о редакции (версии) нормативов"));
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Версия"), QStringLiteral("Дата"), QStringLiteral("Примечание"), QStringLiteral("№ Приказа")});
    DBGrid1->horizontalHeader()->setSectionResizeMode(Note, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* add = PopupMenu1->addAction(QStringLiteral("&Добавить"));
    add->setObjectName(QStringLiteral("AddItem1"));
    QAction* del = PopupMenu1->addAction(QStringLiteral("&Удалить"));
    del->setObjectName(QStringLiteral("DeleteItem1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Read-only mode hides EditPanel1, but this menu hangs on the grid and needs its own check.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (!m_readOnly)
            PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p));
    });
    connect(add, &QAction::triggered, this, &TRedaktInfoDialog1::AddButton1Click);
    connect(del, &QAction::triggered, this, &TRedaktInfoDialog1::DeleteButton1Click);

    EditPanel1 = new QWidget(this);
    EditPanel1->setObjectName(QStringLiteral("EditPanel1"));
    AddButton1 = new QPushButton(QStringLiteral("Добавить"), EditPanel1);
    AddButton1->setObjectName(QStringLiteral("AddButton1"));
    DeleteButton1 = new QPushButton(QStringLiteral("Удалить"), EditPanel1);
    DeleteButton1->setObjectName(QStringLiteral("DeleteButton1"));
    InfoButton1 = new QToolButton(EditPanel1);
    InfoButton1->setObjectName(QStringLiteral("InfoButton1"));
    InfoButton1->setText(QStringLiteral("?"));
    InfoButton1->setToolTip(
        QStringLiteral("Информация о количестве нормативов, в которых используется текущая версия"));
    auto* editRow = new QHBoxLayout(EditPanel1);
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->addWidget(AddButton1);
    editRow->addWidget(DeleteButton1);
    editRow->addWidget(InfoButton1);
    editRow->addStretch();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo2 = new QPlainTextEdit;
    Memo2->setObjectName(QStringLiteral("Memo2"));
    PageControl1->addTab(Memo1, QStringLiteral("Примечание"));
    PageControl1->addTab(Memo2, QStringLiteral("№ Приказа"));
    PageControl1->setMaximumHeight(110);
    // The filters are children of the dialog, which deletes them; an event filter is not owned by
    // the object it watches.
    Memo1->installEventFilter(new KeyUpFilter(this, [this] { Memo1KeyUp(); }));
    Memo2->installEventFilter(new KeyUpFilter(this, [this] { Memo2KeyUp(); }));

    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    OkButton1->setObjectName(QStringLiteral("OkButton1"));
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    CancelButton1->setObjectName(QStringLiteral("CancelButton1"));
    auto* help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("HelpButton1"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(EditPanel1);
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    resize(680, 420);

    connect(AddButton1, &QPushButton::clicked, this, &TRedaktInfoDialog1::AddButton1Click);
    connect(DeleteButton1, &QPushButton::clicked, this, &TRedaktInfoDialog1::DeleteButton1Click);
    connect(InfoButton1, &QToolButton::clicked, this, &TRedaktInfoDialog1::InfoButton1Click);
    connect(OkButton1, &QPushButton::clicked, this, &TRedaktInfoDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, &TRedaktInfoDialog1::rowChanged);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!m_readOnly)
            OkButton1Click();
    });
    // Runs after accept as well as reject. GetRed still works afterwards because OkButton1Click
    // has copied the edition into m_red before the table is closed.
    connect(this, &QDialog::finished, this, [this] { WDbfFile().Close(m_table); });
}

TRedaktInfoDialog1::~TRedaktInfoDialog1()
{
    // Covers a dialog destroyed without having finished, for example when only SetData was called.
    // After a normal run this is a second Close on the same handle.
    WDbfFile().Close(m_table);
}

void TRedaktInfoDialog1::SetData(const QString& baseFolder, const QByteArray& red, bool readOnly, const QString& rayon)
{
    // FormActivate reads these members, so they are set before it is called. Hiding the panel is
    // not the only guard: the handlers that change the table test m_readOnly again.
    m_folder = baseFolder;
    m_red = red;
    m_readOnly = readOnly;
    m_rayon = rayon;
    Memo1->setReadOnly(readOnly);
    Memo2->setReadOnly(readOnly);
    EditPanel1->setVisible(!readOnly);
    FormActivate();
}

void TRedaktInfoDialog1::FormActivate()
{
    // SetData may be called again, so the previous table and its rows go first. With m_recNos
    // empty, onRow() is false even if the opening below fails.
    WDbfFile().Close(m_table);
    DBGrid1->setRowCount(0);
    m_recNos.clear();
    // Any result but Yes leaves an empty dialog: without m_table, updateControls also disables
    // Add, which needs no current row.
    if (TForm1Editions::OpenVerRed(m_folder, m_table, windowTitle()) != TForm1Editions::Opened::Yes) {
        m_table.reset();
        updateControls();
        return;
    }
    // SHORT_NAME is an optional field. Without it the order column and the second tab are hidden
    // and Memo2KeyUp writes nothing.
    m_hasOrder = m_table->FindField("SHORT_NAME") != nullptr;
    DBGrid1->setColumnHidden(Order, !m_hasOrder);
    PageControl1->setTabVisible(1, m_hasOrder);
    // An empty m_red starts on the first record. A failed search is not reported; the grid is
    // filled all the same.
    try {
        m_table->First();
        if (!m_red.isEmpty())
            TForm1Editions::SelectEdition(*m_table, m_red, m_rayon);
    } catch (const dbf::DbfError&) {
    }
    fillGrid();
    DBGrid1->setFocus();
}

void TRedaktInfoDialog1::fillGrid()
{
    // Clearing rows and selecting one emit selection signals. Without this flag rowChanged would
    // move the table in the middle of the loop below; it is called once at the end instead.
    m_filling = true;
    // DBF record numbers start at 1, so 0 can stand for "no current record".
    const quint32 current = m_table && !m_table->Eof() ? m_table->RecNo() : 0;
    DBGrid1->setRowCount(0);
    m_recNos.clear();
    int select = -1;
    try {
        // The fields are looked up once; each read in the loop gives the value of the record the
        // table is on at that moment.
        const dbf::Field& red = m_table->FieldByName("RED");
        const dbf::Field& date = m_table->FieldByName("DATE");
        const dbf::Field& note = m_table->FieldByName("PRIM");
        const dbf::Field* order = m_table->FindField("SHORT_NAME");
        for (m_table->First(); !m_table->Eof(); m_table->Next()) {
            const int row = DBGrid1->rowCount();
            DBGrid1->insertRow(row);
            // Versions are stored packed, and unpacking needs m_dll; without it the cell stays
            // blank.
            DBGrid1->setItem(
                row, Version,
                new QTableWidgetItem(m_dll ? TForm1Editions::UnpackFieldText(*m_dll, red.AsString()) : QString()));
            DBGrid1->setItem(row, Date, new QTableWidgetItem(TForm1Editions::DateText(date.Bytes())));
            DBGrid1->setItem(row, Note, new QTableWidgetItem(note.AsText().trimmed()));
            DBGrid1->setItem(row, Order, new QTableWidgetItem(order ? order->AsText().trimmed() : QString()));
            // The index in m_recNos is the grid row: if records 5, 2 and 9 are read in this order,
            // row 1 leads to record 2. If an error ends the loop between insertRow and this line,
            // the last row has no number, which the size check in rowChanged covers.
            m_recNos.push_back(m_table->RecNo());
            if (m_table->RecNo() == current)
                select = row;
        }
        // The loop leaves the table at its end, where onRow() is false, so it goes back to the
        // earlier record or to the first.
        if (current != 0)
            m_table->GotoBookmark(dbf::Bookmark{current});
        else
            m_table->First();
    } catch (const dbf::DbfError&) {
    }
    // The earlier record may not be in the grid any more, for instance after a deletion. Row 0 is
    // selected then, and rowChanged moves the table to it.
    if (select < 0 && !m_recNos.empty())
        select = 0;
    if (select >= 0)
        DBGrid1->selectRow(select);
    m_filling = false;
    rowChanged();
}

bool TRedaktInfoDialog1::onRow() const
{
    // Asked before the fields of the current record are used: the table is open, the grid has rows
    // and the table is not past its end.
    return m_table && m_table->Active() && !m_recNos.empty() && !m_table->Eof();
}

void TRedaktInfoDialog1::rowChanged()
{
    if (m_filling || !m_table)
        return;
    const int row = DBGrid1->currentRow();
    // Takes the table to the record of the selected grid row. Without a current row the table
    // stays where it is.
    if (row >= 0 && size_t(row) < m_recNos.size())
        m_table->GotoBookmark(dbf::Bookmark{m_recNos[size_t(row)]});
    if (onRow()) {
        // Filling the memos writes nothing back to the table, since writing is started by key
        // releases and not by text changes.
        Memo1->setPlainText(m_table->FieldByName("PRIM").AsText().trimmed());
        const dbf::Field* order = m_table->FindField("SHORT_NAME");
        Memo2->setPlainText(order ? order->AsText().trimmed() : QString());
    } else {
        Memo1->clear();
        Memo2->clear();
    }
    Memo1->moveCursor(QTextCursor::Start);
    Memo2->moveCursor(QTextCursor::Start);
    updateControls();
}

void TRedaktInfoDialog1::updateControls()
{
    // Add needs only an open table, so the first edition can be entered into an empty one; the
    // other controls need a current record. Menu actions are addressed by creation order: 0 is
    // Add, 1 is Delete.
    const bool rows = onRow();
    Memo1->setEnabled(rows);
    Memo2->setEnabled(rows);
    DeleteButton1->setEnabled(rows);
    PopupMenu1->actions().at(1)->setEnabled(rows);
    InfoButton1->setEnabled(rows);
    AddButton1->setEnabled(m_table != nullptr);
    PopupMenu1->actions().at(0)->setEnabled(m_table != nullptr);
}

void TRedaktInfoDialog1::AddButton1Click()
{
    // AddEdition takes the library as a reference, so m_dll must be set.
    if (!m_table || !m_dll || m_readOnly)
        return;
    QInputDialog input(this);
    input.setWindowTitle(QStringLiteral("Ввод номера версии"));
    input.setLabelText(QStringLiteral("Введите номер версии:"));
    input.setTextValue(QString());
    if (ui::execDialog(input) != QDialog::Accepted)
        return;
    const QString number = input.textValue();
    if (number.isEmpty())
        return;
    try {
        TForm1Editions::AddEdition(*m_table, *m_dll, number, QDate::currentDate());
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromUtf8(e.what()), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error);
    }
    // Refilled after an error too, so the grid shows what the table really holds. The row selected
    // is the record AddEdition left the table on, if it is listed.
    fillGrid();
}

void TRedaktInfoDialog1::DeleteButton1Click()
{
    if (!onRow() || m_readOnly)
        return;
    // No, Cancel and closing the question all keep the record; only Yes goes on.
    if (ui::messageBox(QStringLiteral("Удалить запись?"), windowTitle(), ui::MsgButtons::YesNoCancel,
                       ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;
    try {
        m_table->Delete();
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromUtf8(e.what()), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error);
    }
    fillGrid();
    DBGrid1->setFocus();
}

void TRedaktInfoDialog1::InfoButton1Click()
{
    if (!onRow())
        return;
    // The stored form is used for counting; it is unpacked only for the message.
    const QByteArray red = m_table->FieldByName("RED").AsString();
    qint64 count = 0;
    {
        // The inner block ends the busy cursor before the message box appears.
        ui::BusyCursor busy;
        count = TForm1Editions::CountNorms(m_folder, red, m_baseRow);
    }
    // A negative count ends without a message, while 0 is a valid answer and is shown.
    if (count < 0)
        return;
    showTaskModalBox(QStringLiteral("Количество нормативов, в которых используется версия ") +
                         (m_dll ? TForm1Editions::UnpackFieldText(*m_dll, red) : QString()) + QStringLiteral(": ") +
                         QString::number(count),
                     windowTitle(), ui::MsgIcon::Information);
}

void TRedaktInfoDialog1::OkButton1Click()
{
    // Without a current record m_red keeps the value given to SetData, and OK returns that.
    if (onRow())
        m_red = m_table->FieldByName("RED").AsString();
    accept();
}

void TRedaktInfoDialog1::writeMemo(const char* field, QPlainTextEdit* memo)
{
    // Runs at each key release in a memo and stores its whole text at once, so cancelling the
    // dialog does not take the text back.
    if (m_readOnly || !onRow())
        return;
    try {
        TForm1Editions::SetMemo(*m_table, field, memo->toPlainText());
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromUtf8(e.what()), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return;
    }
    const int row = DBGrid1->currentRow();
    // The cell is refreshed from the field, not from the memo, so it shows what was stored. PRIM
    // belongs to column Note (2), the other field to column Order (3). After a failed write the
    // cell keeps its old text.
    if (row >= 0)
        DBGrid1->item(row, std::strcmp(field, "PRIM") == 0 ? Note : Order)
            ->setText(m_table->FieldByName(field).AsText().trimmed());
}

void TRedaktInfoDialog1::Memo1KeyUp()
{
    writeMemo("PRIM", Memo1);
}

void TRedaktInfoDialog1::Memo2KeyUp()
{
    if (m_hasOrder)
        writeMemo("SHORT_NAME", Memo2);
}

QString TRedaktInfoDialog1::ChooseEdition(const TCommonDLL& dll, const QByteArray& baseRowLetter,
                                          const QString& baseFolder, const QString& typed, int digits,
                                          const QString& rayon, QWidget* owner)
{
    // The typed number is packed first because editions are looked up in stored form, and the
    // choice is unpacked with the same number of digits. The dialog is not read-only here:
    // editions added or deleted remain so even if the user cancels and an empty text is returned.
    TRedaktInfoDialog1 editions(&dll, baseRowLetter, owner);
    editions.SetData(baseFolder, PackFieldText(dll, typed, digits), false, rayon);
    if (ui::execDialog(editions) != QDialog::Accepted)
        return {};
    return QString::fromLatin1(dll.Upacks_r(editions.GetRed(), digits));
}
