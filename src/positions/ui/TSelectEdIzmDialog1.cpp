/*
 * Lists the unit names of the units table, lets the user pick one by typing, arrow keys or mouse,
 * and turns the accepted name back into its KEI code. Execute fills the list through FormActivate
 * and then runs the dialog; each accepting path calls OkButton1Click before accept(), so m_kei is
 * settled when the run ends. The list holds names only, so the code is found by scanning the table
 * again and comparing with unitName(), which built the list. Both scans move the current record of
 * the table held in MainWindowState.
 */
#include "positions/ui/TSelectEdIzmDialog1.h"

#include "core/AnsiStrings.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TSelectEdIzmDialog1::TSelectEdIzmDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("SelectEdIzmDialog1"));
    setWindowTitle(QStringLiteral("Выбор единицы измерения"));
    FindEdit1 = new QLineEdit(this);
    FindEdit1->setObjectName(QStringLiteral("FindEdit1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    connect(OkButton1, &QPushButton::clicked, this, [this] {
        OkButton1Click();
        accept();
    });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        OkButton1Click();
        accept();
    });
    // FindEdit1 is watched for key releases, when its text already holds the typed character, and
    // ListBox1 for key presses.
    FindEdit1->installEventFilter(this);
    ListBox1->installEventFilter(this);
    auto* find = new QHBoxLayout;
    find->addWidget(new QLabel(QStringLiteral("F3 - Поиск:"), this));
    find->addWidget(FindEdit1, 1);
    auto* buttons = ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(find);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(buttons);
    resize(320, 420);
}

// ED_IZ_W is read with the ANSI codec, while the fallback ED_IZ uses the default of AsText. The
// trimming matters: OkButton1Click compares this result with a trimmed list line.
QString TSelectEdIzmDialog1::unitName() const
{
    dbf::Table& t = *PartOf<MainWindowState>(m_form).ED_IZM_Table;
    if (const dbf::Field* ansi = t.FindField("ED_IZ_W"))
        return ansi->AsText(dbf::TextCodec::Ansi).trimmed();
    return t.FieldByName("ED_IZ").AsText().trimmed();
}

void TSelectEdIzmDialog1::FormActivate()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    ListBox1->clear();
    QStringList names;
    if (state.ED_IZM_Table.Active()) {
        // A read error ends the scan but keeps the names gathered so far, so the list may be
        // partial.
        try {
            dbf::Table& t = *state.ED_IZM_Table;
            const qint64 n = t.RecordCount();
            t.First();
            for (qint64 i = 0; i < n && !t.Eof(); ++i) {
                names.append(unitName());
                t.Next();
            }
        } catch (const dbf::DbfError&) {
        }
    }
    // Names are compared in their ANSI form; equal names keep their table order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return AnsiCompareStr(CodePage::toAnsi(a), CodePage::toAnsi(b)) < 0;
    });
    ListBox1->addItems(names);
    // The match is exact and case-sensitive against trimmed names, so a starting name with a
    // trailing space finds nothing and the search text stays as it was.
    const QList<QListWidgetItem*> found = ListBox1->findItems(m_name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        select(ListBox1->row(found.first()));
        FindEdit1->setText(m_name);
    }
    ListBox1->setFocus();
}

int TSelectEdIzmDialog1::Execute()
{
    FormActivate();
    return ui::execDialog(*this);
}

// Scrolls so that the row lands near the middle. With a viewport 200 high and lines of 20, ten
// lines fit, and row 12 puts row 12 - 5 - 1 = 6 at the top; row 3 would give -3 and is held at 0.
// The height test also keeps the division from zero.
void TSelectEdIzmDialog1::centre(int row)
{
    const int height = ListBox1->sizeHintForRow(0);
    if (height > 0 && row >= 0) {
        const int rows = ListBox1->viewport()->height() / height;
        ListBox1->scrollToItem(ListBox1->item(std::max(0, row - rows / 2 - 1)), QAbstractItemView::PositionAtTop);
    }
}

void TSelectEdIzmDialog1::select(int row)
{
    if (row < 0 || row >= ListBox1->count())
        return;
    ListBox1->setCurrentRow(row);
    centre(row);
}

void TSelectEdIzmDialog1::FindEdit1KeyUp(int key)
{
    // With no current row this is -1: Down then leads to row 0, while Up gives -2 and is ignored.
    const int current = ListBox1->currentRow();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // At either end the selection stays.
        const int row = current + (key == Qt::Key_Up ? -1 : 1);
        if (row >= 0 && row < ListBox1->count()) {
            select(row);
            FindEdit1->setText(ListBox1->item(row)->text());
        }
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        OkButton1Click();
        accept();
        return;
    }
    // Case and outer spaces are ignored, so " М2" finds "м2". Empty text is a prefix of any name
    // and selects the first row.
    const QString typed = FindEdit1->text().trimmed().toLower();
    for (int row = 0; row < ListBox1->count(); ++row) {
        if (ListBox1->item(row)->text().trimmed().toLower().startsWith(typed)) {
            select(row);
            return;
        }
    }
    // Without a match the selection stays and is only scrolled back into view.
    centre(current);
}

void TSelectEdIzmDialog1::OkButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Cleared first, so each early return below leaves an empty code rather than the previous one.
    m_kei.clear();
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item || !ListBox1->currentIndex().isValid() || !state.ED_IZM_Table.Active())
        return;
    const QString chosen = item->text().trimmed();
    try {
        dbf::Table& t = *state.ED_IZM_Table;
        const qint64 n = t.RecordCount();
        t.First();
        for (qint64 i = 0; i < n && !t.Eof(); ++i) {
            // If several records share the name, the first in table order supplies the code.
            if (unitName() == chosen) {
                m_kei = t.FieldByName("KEI").AsString();
                return;
            }
            t.Next();
        }
    } catch (const dbf::DbfError&) {
        m_kei.clear();
    }
}

bool TSelectEdIzmDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FindEdit1 && event->type() == QEvent::KeyRelease) {
        FindEdit1KeyUp(static_cast<QKeyEvent*>(event)->key());
        return true;
    }
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OkButton1Click();
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// F3 arrives here from a focused child that leaves the key unhandled, since Qt passes such key
// presses up to the parent.
void TSelectEdIzmDialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3) {
        FindEdit1->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}
