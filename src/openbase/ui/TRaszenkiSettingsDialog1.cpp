/*
 * Shows six check lists on tabs and edits a private copy of the column lists with them. The caller
 * hands the lists over with SetColumns before the first show; the first show event fills the check
 * lists from the copy. Accepting writes the check marks back into the copy before the dialog
 * closes, and GetColumns then returns them, while rejecting leaves the copy as it was. List rows
 * and columns are matched by index alone, so both must keep the same order.
 */
#include "openbase/ui/TRaszenkiSettingsDialog1.h"

#include "platform/ui/ButtonRow.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

TRaszenkiSettingsDialog1::TRaszenkiSettingsDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("RaszenkiSettingsDialog1"));
    setWindowTitle(QStringLiteral("Настройка таблицы с нормативами"));
    auto* group = new QGroupBox(QStringLiteral("Шапка таблицы с нормативами"), this);
    PageControl1 = new QTabWidget(group);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Object names, captions, CheckLists and the Columns array share one page index, so a page can
    // only be moved in all of them together.
    static const char* const kNames[kPages] = {"CommonCheckListBox1",     "EdRaszenkaCheckListBox1",
                                               "UkrupnenkaCheckListBox1", "MaterialsCheckListBox1",
                                               "MashineCheckListBox1",    "ZatratyTrudaCheckListBox1"};
    static const char16_t* const kPagesCaptions[kPages] = {u"Общие",     u"Ед. расценки", u"Укрупненка/Транспорт",
                                                           u"Материалы", u"Машины",       u"Затраты труда"};
    PopupMenu1 = new QMenu(this);
    QAction* all = PopupMenu1->addAction(QStringLiteral("Выделить все"));
    QAction* none = PopupMenu1->addAction(QStringLiteral("Отменить выделенное"));
    connect(all, &QAction::triggered, this, [this] { SelectAll(true); });
    connect(none, &QAction::triggered, this, [this] { SelectAll(false); });
    for (int i = 0; i < kPages; ++i) {
        auto* list = new QListWidget;
        list->setObjectName(QLatin1String(kNames[i]));
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // One menu serves all six lists. The position comes in viewport coordinates, because the
        // list is a scroll area, so it is mapped through the viewport.
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& p) { PopupMenu1->popup(list->viewport()->mapToGlobal(p)); });
        CheckLists[size_t(i)] = list;
        PageControl1->addTab(list, QString::fromUtf16(kPagesCaptions[i]));
    }
    (new QVBoxLayout(group))->addWidget(PageControl1);
    QPushButton *ok = nullptr, *cancel = nullptr, *help = nullptr;
    ui::MakeAcceptCancelHelp(this, ok, cancel, help);
    connect(ok, &QPushButton::clicked, this, &TRaszenkiSettingsDialog1::OkButton1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {ok, cancel, help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    resize(420, 460);
}

void TRaszenkiSettingsDialog1::SetColumns(int startPage, const Columns& columns)
{
    m_startPage = startPage;
    m_columns = columns;
}

void TRaszenkiSettingsDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TRaszenkiSettingsDialog1::FormActivate()
{
    // The lists are filled once: a later show keeps the marks as the user left them, and columns
    // set after the first show do not reach the lists.
    if (m_activated)
        return;
    m_activated = true;
    for (int p = 0; p < kPages; ++p) {
        QListWidget* list = CheckLists[size_t(p)];
        list->clear();
        for (const stColumn& c : m_columns[size_t(p)]) {
            // Naming the list as parent appends the item and makes the list its owner.
            auto* item = new QListWidgetItem(c.Caption, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(c.Show ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Start pages 1 to 5 are taken as they are; anything else, such as -1 or 6, opens page 0.
    PageControl1->setCurrentIndex(m_startPage >= 1 && m_startPage < kPages ? m_startPage : 0);
}

void TRaszenkiSettingsDialog1::SelectAll(bool on)
{
    // Only the page in front is changed, the one on which the menu was opened.
    QListWidget* list = CheckLists[size_t(PageControl1->currentIndex())];
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TRaszenkiSettingsDialog1::OkButton1Click()
{
    for (int p = 0; p < kPages; ++p) {
        QListWidget* list = CheckLists[size_t(p)];
        std::vector<stColumn>& columns = m_columns[size_t(p)];
        // Checking both sizes keeps the Show flags untouched when a list was never filled and has
        // no items.
        for (int i = 0; i < list->count() && i < int(columns.size()); ++i)
            columns[size_t(i)].Show = list->item(i)->checkState() == Qt::Checked;
    }
    accept();
}
