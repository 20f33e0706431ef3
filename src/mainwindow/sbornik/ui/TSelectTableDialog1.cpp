/*
 * Lets the user pick a table of one collection from a grid or by typing its code. SetParams comes
 * first, then FormActivate fills the list, called by the owner or by the first show event. Moving
 * through the rows updates the name and unit fields, and typing in Edit1 moves the current row.
 * NextButton1Click stores the key of that row and accepts, after which GetSelected returns it.
 */
#include "mainwindow/sbornik/ui/TSelectTableDialog1.h"

#include "ground/TForm1.h"
#include "platform/grid/ui/GridView.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TSelectTableDialog1* SelectTableDialog1 = nullptr;

TSelectTableDialog1::TSelectTableDialog1(TForm1& form, QWidget* owner) : QDialog(owner), Tables(form), m_form(form)
{
    // The global is cleared only when it points to the instance being destroyed, so other
    // instances do not disturb it.
    connect(this, &QObject::destroyed, [this] {
        if (SelectTableDialog1 == this)
            SelectTableDialog1 = nullptr;
    });
    setObjectName(QStringLiteral("SelectTableDialog1"));
    setWindowTitle(QStringLiteral("Выбор таблицы"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    grid::SetUpView(*DBGrid1, Tables.Model());
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: teal; color: white; font-weight: bold; }"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(58);
    Memo1->setStyleSheet(QStringLiteral("background: #F0FBFF;"));
    EdIzmEdit1 = new QLineEdit(this);
    EdIzmEdit1->setObjectName(QStringLiteral("EdIzmEdit1"));
    EdIzmEdit1->setReadOnly(true);
    EdIzmEdit1->setStyleSheet(QStringLiteral("background: #C0DCC0;"));
    Label1 = new QLabel(QStringLiteral("&Шифр (F3):"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);

    auto button = [this](QPushButton*& member, const char* name, const QString& text) {
        member = new QPushButton(text, this);
        member->setObjectName(QLatin1StringView(name));
        // Qt makes buttons of a dialog auto-default, and a focused one would then take Enter.
        // Switching this off leaves Enter to NextButton1, the default button.
        member->setAutoDefault(false);
    };
    button(AddTableButton1, "AddTableButton1", QStringLiteral("Ins - Добавить таблицу"));
    button(EditTableButton1, "EditTableButton1", QStringLiteral("F2 - Редактировать таблицу"));
    button(DeleteTableButton1, "DeleteTableButton1", QStringLiteral("Del - Удалить таблицу"));
    button(PrevButton1, "PrevButton1", QStringLiteral("Назад"));
    button(NextButton1, "NextButton1", QStringLiteral("Далее"));
    button(CancelButton1, "CancelButton1", QStringLiteral("Отменить"));
    button(HelpButton1, "HelpButton1", QStringLiteral("Справка"));
    NextButton1->setDefault(true);

    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {AddTableButton1, EditTableButton1, DeleteTableButton1})
        commands->addWidget(b);
    commands->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addWidget(Edit1, 1);
    for (QPushButton* b : {PrevButton1, NextButton1, CancelButton1, HelpButton1})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Memo1);
    layout->addWidget(EdIzmEdit1);
    layout->addLayout(commands);
    layout->addLayout(bottom);
    setMinimumSize(550, 400);
    resize(740, 570);

    connect(NextButton1, &QPushButton::clicked, this, &TSelectTableDialog1::NextButton1Click);
    connect(PrevButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited reports the user's edits only, so text set by the program starts no search.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) { FindTable(text); });
    connect(&Tables.Model(), &QAbstractItemModel::modelReset, this, [this] {
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TSelectTableDialog1::Table1AfterScroll, Qt::UniqueConnection);
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, [] {}); // editing a table is not offered yet
    Edit1->installEventFilter(this);
    // Every way of closing ends here. Resetting m_activated makes the next show fill the list
    // again, since the tables have been closed.
    connect(this, &QDialog::finished, this, [this] {
        Tables.Close();
        m_activated = false;
    });
    EnableCommands();
}

void TSelectTableDialog1::SetParams(char tipNB, const QString& pathNB, const QByteArray& tip, const QByteArray& sbor)
{
    Tables.SetParams(tipNB, pathNB, tip, sbor);
    Tip = tip;
    Sbor = sbor;
}

// The table part is set only by NextButton1Click, so the three values belong together only after
// an accepted run.
void TSelectTableDialog1::GetSelected(QByteArray& tip, QByteArray& sbor, QByteArray& tabl) const
{
    tip = Tip;
    sbor = Sbor;
    tabl = Tabl;
}

void TSelectTableDialog1::FormActivate()
{
    m_activated = true;
    Modified = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Tables.Fill();
    QGuiApplication::restoreOverrideCursor();
    // Setting the model gives the view its selection model, so the connection has to come after
    // it. UniqueConnection keeps a repeated activation from running Table1AfterScroll twice for
    // one row change.
    DBGrid1->setModel(&Tables.Model());
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TSelectTableDialog1::Table1AfterScroll, Qt::UniqueConnection);
    if (Tables.RowCount() > 0)
        grid::SetCurrentRow(*DBGrid1, 0);
    grid::StretchFirstColumn(*DBGrid1, 105, true);
    // Starts the field with the collection code and a dash, so the user types only the table part.
    Edit1->setText(Tables.MakeKodSbornika() + u'-');
    // Called directly because an empty list brings no row change, and the fields would keep the
    // texts of the previous run.
    Table1AfterScroll();
    EnableCommands();
    DBGrid1->setFocus();
}

void TSelectTableDialog1::showEvent(QShowEvent* event)
{
    // Skips the filling when the owner already called FormActivate before showing the dialog.
    if (!m_activated)
        FormActivate();
    QDialog::showEvent(event);
}

int TSelectTableDialog1::currentRow() const
{
    return grid::CurrentRow(*DBGrid1);
}

void TSelectTableDialog1::Table1AfterScroll()
{
    const int row = currentRow();
    Memo1->setPlainText(Tables.NameOfRow(row));
    // Shows a long name from its beginning.
    Memo1->moveCursor(QTextCursor::Start);
    const QString unit = Tables.EdIzmOfRow(row);
    EdIzmEdit1->setText(unit);
    EdIzmEdit1->setToolTip(unit.trimmed());
}

void TSelectTableDialog1::EnableCommands()
{
    // The table commands come with the table editing; until then none is offered.
    for (QPushButton* b : {AddTableButton1, EditTableButton1, DeleteTableButton1})
        b->setEnabled(false);
}

void TSelectTableDialog1::NextButton1Click()
{
    QByteArray tip, sbor, tabl;
    // Without a usable row the dialog stays open. The key is read into locals first, so a failed
    // read leaves the stored selection as it was.
    if (!Tables.KeyOfRow(currentRow(), tip, sbor, tabl))
        return;
    Tip = tip;
    Sbor = sbor;
    Tabl = tabl;
    accept();
}

// Returns whether there was text to search for, not whether a table was found: a code without a
// match gives true and leaves the current row alone.
bool TSelectTableDialog1::FindTable(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return false;
    const int row = Tables.FindTable(typed);
    if (row >= 0) {
        grid::SetCurrentRow(*DBGrid1, row);
        Table1AfterScroll();
    }
    return true;
}

// Lets codes be typed with the Latin layout on: a listed key gives the Cyrillic letter on the same
// key of the Russian layout, and anything else comes back in upper case. So 'w' becomes 'W' and
// then 'Ц', 'ж' becomes 'Ж', and '5' stays '5'.
QChar TSelectTableDialog1::MapKey(QChar typed)
{
    static const struct {
        char16_t latin, code;
    } keys[] = {{u'W', u'Ц'}, {u'T', u'Е'}, {u'P', u'З'}, {u'[', u'Х'}, {u'F', u'А'}, {u'J', u'О'}, {u'C', u'С'},
                {u';', u'Ж'}, {u'G', u'П'}, {u'H', u'Р'}, {u'E', u'У'}, {u'V', u'М'}, {u'/', u'.'}};
    const QChar upper = typed.toUpper();
    for (const auto& k : keys)
        if (upper == QChar(k.latin))
            return QChar(k.code);
    return upper;
}

bool TSelectTableDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter and Esc are consumed here, so the dialog does not handle them a second time.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            NextButton1Click();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Combinations with Ctrl or Alt are left to the line edit, so copy and paste keep working.
        if (key->text().size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar typed = key->text().at(0);
            const QChar wanted = MapKey(typed);
            // A character that needs no mapping goes on to the line edit, whose textEdited starts
            // the search. For a mapped one insert() emits no textEdited, so FindTable is called by
            // hand and the original key is swallowed.
            if (wanted != typed) {
                Edit1->insert(QString(wanted));
                FindTable(Edit1->text());
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3)
        Edit1->setFocus();
    return QDialog::eventFilter(watched, event);
}
