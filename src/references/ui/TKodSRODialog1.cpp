/*
 * Shows a modal list of work-type codes from a dBase table, lets the user look one up by typing,
 * and hands back the picked code as unpacked text. KodSRODialog sets the parameters, runs the
 * dialog and reads the result; the table is opened on first show, not in the constructor. Grid,
 * memo and OK button all depend on the table's current record: a grid selection moves the record,
 * while a search moves the record first and then the grid. Rows marked as headings are displayed
 * but cannot be picked.
 */
#include "references/ui/TKodSRODialog1.h"

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/grid/ui/GridView.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Named.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kSroCaption = QStringLiteral("Коды вида работ");

} // namespace

TKodSRODialog1::TKodSRODialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_dll(PartOf<MainWindowState>(form).CommonDll.get()),
      m_model(std::make_unique<grid::TableModel>())
{
    setObjectName(QStringLiteral("KodSRODialog1"));
    setWindowTitle(kSroCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    FindKodEdit1 = ui::named(new QLineEdit(this), "FindKodEdit1");
    FindKodEdit1->setAccessibleName(QStringLiteral("F3 - Поиск по коду:"));
    DBGrid1 = ui::named(new QTableView(this), "DBGrid1");
    DBGrid1->setAccessibleName(kSroCaption);
    DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(0, 128, 64); color: white; }"));
    Memo1 = ui::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setAccessibleName(QStringLiteral("Наименование"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(255, 251, 240); }"));
    // Qt makes dialog buttons auto-default, so a focused one would take Enter; turning that off
    // leaves Enter to the single default button set below.
    auto button = [this](const char* name, const QString& text) {
        auto* b = ui::named(new QPushButton(text, this), name);
        b->setAutoDefault(false);
        return b;
    };
    OkButton1 = button("OkButton1", QStringLiteral("Применить к текущей позиции НБ"));
    OkButton1->setDefault(true);
    CancelButton1 = button("CancelButton1", QStringLiteral("Отменить"));
    HelpButton1 = button("HelpButton1", QStringLiteral("Справка"));

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("F3 - Поиск по коду:"), this);
    label->setBuddy(FindKodEdit1);
    top->addWidget(label);
    top->addWidget(FindKodEdit1, 1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(DBGrid1);
    splitter->addWidget(Memo1);
    // The grid takes the extra height when the window grows; the memo has stretch 0.
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({420, 60});
    auto* buttons = ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(761, 557);

    connect(FindKodEdit1, &QLineEdit::textChanged, this, [this] { FindKodEdit1Change(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, [this] { reject(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (OkButton1->isEnabled())
            OkButton1Click();
    });
}

// The model watches the table, so it is closed before the table is. The table pointer is still
// null if the dialog was never shown.
TKodSRODialog1::~TKodSRODialog1()
{
    m_model->Close();
    if (m_table)
        WDbfFile().Close(m_table);
}

// Call this before the dialog is shown, because FormActivate reads the folder and start code just
// once. The start code must be in the packed form stored in KOD: it goes to FindKey unconverted.
void TKodSRODialog1::SetParams(const QString& dictFolder, bool many, const QByteArray& start)
{
    m_dictFolder = dictFolder;
    m_start = start;
    OkButton1->setText(many ? QStringLiteral("Применить к выделенным позициям НБ")
                            : QStringLiteral("Применить к текущей позиции НБ"));
}

QString TKodSRODialog1::TablePath() const
{
    return NativePath::fromStored(m_dictFolder).file(u"DOP/Kod_SRO.dbf").str();
}

bool TKodSRODialog1::heading(dbf::Table& row) const
{
    return row.FieldByName("VID").AsString().trimmed() == "R";
}

// KOD holds two digits per byte, so a 5-byte field would unpack to 10 digits. The result is
// decoded as OEM text, while the name column is ANSI. Without the DLL, or for a blank code, the
// text is empty.
QString TKodSRODialog1::unpacked(dbf::Table& row) const
{
    const QByteArray kod = row.FieldByName("KOD").AsString();
    if (!m_dll || kod.trimmed().isEmpty())
        return {};
    const int digits = 2 * row.FieldByName("KOD").Size();
    QString text = CodePage::fromOem(m_dll->Upacks_r(kod, digits));
    // Only trailing spaces are cut, so leading ones still count as part of the code.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

void TKodSRODialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TKodSRODialog1::FormActivate()
{
    if (m_activated)
        return;
    // Set before the opening is tried, so a later show event does not repeat a failed attempt.
    m_activated = true;
    const bool opened =
        m_dll && WDbfFile().OpenEx(m_table, TablePath(), 1, true,
                                   {{QStringLiteral("KOD_IND"), QStringLiteral("KOD"), QString()}}, QString());
    // This runs inside showEvent, before the modal loop is up to be ended, so the rejection is
    // queued until events are processed.
    if (!opened) {
        // Its box said why; the caller sees Cancel.
        QMetaObject::invokeMethod(
            this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    grid::Column code = grid::Column::Computed(QStringLiteral("Код"), [this](dbf::Table& r) { return unpacked(r); });
    grid::Column name = grid::Column::Field(QStringLiteral("NAIM_W"), QStringLiteral("Наименование"));
    name.codec = dbf::TextCodec::Ansi;
    // The loop works through pointers to change the two columns themselves, and must run before
    // SetColumns, whose braced list copies them.
    for (grid::Column* c : {&code, &name}) {
        c->font = [this](dbf::Table& r) {
            if (!heading(r))
                return QVariant();
            QFont bold;
            bold.setBold(true);
            return QVariant(bold);
        };
        c->background = [this](dbf::Table& r) { return heading(r) ? QVariant(QColor(192, 220, 192)) : QVariant(); };
    }
    m_model->SetColumns({code, name});
    if (!m_model->OpenWatched(*m_table))
        return;
    m_model->SetIndex(QString());
    grid::SetUpView(*DBGrid1, *m_model);
    DBGrid1->setColumnWidth(0, 94);
    DBGrid1->setColumnWidth(1, 621);
    // Connected after the view is set up, since a Qt view gets a new selection model along with
    // its model. The table must move first, because follow reads the current record.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                if (now.isValid())
                    m_model->GotoRow(*m_table, now.row());
                follow();
            });
    m_table->First();
    // The start code is looked up under KOD_IND, but the grid runs under the index name set above,
    // so the place is carried over by bookmark. If the code is not found, the first record becomes
    // current again.
    if (!m_start.trimmed().isEmpty() && m_table->RecordCount() > 0) {
        const dbf::Bookmark first = m_table->GetBookmark();
        m_table->SetIndexName(QStringLiteral("KOD_IND"));
        const bool found = m_table->FindKey({m_start});
        const dbf::Bookmark at = m_table->GetBookmark();
        m_table->SetIndexName(QString());
        m_table->GotoBookmark(found ? at : first);
    }
    // follow is also called directly, because selecting a row that is already current emits no
    // change signal.
    showRecord(m_table->RecNo());
    follow();
    DBGrid1->setFocus();
}

void TKodSRODialog1::showRecord(quint32 recNo)
{
    // A record the model has no row for gives a negative number, and the selection then stays as
    // it was.
    const int row = m_model->RowOf(recNo);
    if (row >= 0)
        grid::SetCurrentRow(*DBGrid1, row);
}

void TKodSRODialog1::follow()
{
    // The test order matters: the pointer and open state are checked before any record is read,
    // and heading below is reached only when a record exists.
    const bool rows = m_table && m_table->Active() && m_table->RecordCount() > 0 && !m_table->Eof();
    Memo1->setPlainText(rows ? CodePage::fromAnsi(m_table->FieldByName("NAIM_W").AsString()).trimmed() : QString());
    Memo1->verticalScrollBar()->setValue(0);
    OkButton1->setEnabled(rows && !heading(*m_table));
}

// Searches again on each change of the text. The input is packed to the full width of KOD, the
// same digit count unpacked uses, so that it compares with the stored keys.
void TKodSRODialog1::FindKodEdit1Change()
{
    if (!m_table || !m_table->Active() || !m_dll || m_table->RecordCount() == 0)
        return;
    const int digits = 2 * m_table->FieldByName("KOD").Size();
    const QByteArray key = PackFieldText(*m_dll, FindKodEdit1->text().trimmed(), digits);
    m_table->SetIndexName(QStringLiteral("KOD_IND"));
    m_table->FindNearest({key});
    // Eof and the bookmark describe the search result, so both are taken before the index is
    // switched back. A key beyond all codes lands on the last record.
    const bool past = m_table->Eof();
    const dbf::Bookmark at = m_table->GetBookmark();
    m_table->SetIndexName(QString());
    if (past) {
        m_table->Last();
    } else {
        m_table->GotoBookmark(at);
    }
    showRecord(m_table->RecNo());
    follow();
}

void TKodSRODialog1::OkButton1Click()
{
    // The heading test is repeated here, so the rule holds however the click arrives. The code is
    // stored before accept, ready for the caller.
    if (!m_table || !m_table->Active() || m_table->RecordCount() == 0 || heading(*m_table))
        return;
    m_kod = unpacked(*m_table);
    accept();
}

void TKodSRODialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The name column fills what the code column leaves: at width 761 with a 94-pixel code column
    // it gets 761 - 94 - 37 = 630. In a very narrow window it stays at 20. Resizes before the
    // table is opened find no model and are skipped.
    if (DBGrid1->model())
        DBGrid1->setColumnWidth(1, qMax(20, width() - DBGrid1->columnWidth(0) - 37));
}

void TKodSRODialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3) {
        FindKodEdit1->setFocus();
        return;
    }
    if (event->key() == Qt::Key_F1)
        return; // no help text
    // Other keys keep QDialog's handling, including Escape to cancel and Enter for the default
    // button.
    QDialog::keyPressEvent(event);
}

// Takes the current code packed but returns the chosen one unpacked. On cancel or a failed opening
// it returns false and leaves chosen untouched. The dialog is local, so its table is closed on
// return.
bool KodSRODialogs::KodSRODialog(const QString& dictFolder, bool many, const QByteArray& current, QString& chosen)
{
    TKodSRODialog1 dialog(m_form, m_owner);
    dialog.SetParams(dictFolder, many, current);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    chosen = dialog.GetKod();
    return true;
}
