/*
 * Asks whether a new folder starts empty or from an existing one, and holds the answer for the
 * caller to read after the dialog closes. Either radio button leads to UpdateControls, which
 * rereads the folder list and sets what is enabled. Accepting goes through OkButton1Click, which
 * records the choice that GetSource later returns.
 */
#include "references/brands/ui/TVidFolderDialog1.h"

#include "references/brands/FragmentFolders.h"

#include "platform/ui/Choice.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TVidFolderDialog1::TVidFolderDialog1(const QString& spc, QWidget* owner) : QDialog(owner), m_spc(spc)
{
    setObjectName(QStringLiteral("VidFolderDialog1"));
    setWindowTitle(QStringLiteral("Параметры новой папки"));
    EmptyRadioButton1 = new QRadioButton(QStringLiteral("Создать пустую папку"), this);
    CopyRadioButton1 = new QRadioButton(QStringLiteral("Создать на базе имеющейся папки:"), this);
    ui::Choice(this, {EmptyRadioButton1, CopyRadioButton1});
    EmptyRadioButton1->setChecked(true);
    FolderList1 = new QListWidget(this);
    FolderList1->setAccessibleName(QStringLiteral("Имеющиеся папки"));
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(EmptyRadioButton1);
    layout->addWidget(CopyRadioButton1);
    layout->addWidget(FolderList1);
    layout->addLayout(buttons);
    connect(EmptyRadioButton1, &QRadioButton::clicked, this, &TVidFolderDialog1::UpdateControls);
    connect(CopyRadioButton1, &QRadioButton::clicked, this, &TVidFolderDialog1::UpdateControls);
    connect(OkButton1, &QPushButton::clicked, this, &TVidFolderDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    UpdateControls();
}

// Rebuilds the list on each call and restores the selection by name, because clear() deletes the
// items and row numbers may shift: with B current in A, B, C, a reread giving B, C selects row 0.
// A name that is gone falls back to the first row.
void TVidFolderDialog1::UpdateControls()
{
    const QString current = FolderList1->currentItem() ? FolderList1->currentItem()->text() : QString();
    FolderList1->clear();
    FolderList1->addItems(FragmentFolders::FillFolderList(m_spc));
    const QList<QListWidgetItem*> found = FolderList1->findItems(current, Qt::MatchExactly);
    FolderList1->setCurrentRow(found.isEmpty() ? 0 : FolderList1->row(found.front()));
    const bool empty = EmptyRadioButton1->isChecked();
    FolderList1->setEnabled(!empty);
    // An empty folder needs no source, so only the copy choice requires at least one folder in the
    // list.
    OkButton1->setEnabled(empty || FolderList1->count() > 0);
}

void TVidFolderDialog1::OkButton1Click()
{
    m_based = CopyRadioButton1->isChecked();
    // Cleared first so that no name from an earlier attempt remains when the empty choice is
    // accepted.
    m_source.clear();
    if (m_based) {
        if (!FolderList1->currentItem())
            return; // no folder chosen: the dialog stays open
        m_source = FolderList1->currentItem()->text();
    }
    accept();
}

// Until a choice is accepted this returns false and sets the name to an empty string.
bool TVidFolderDialog1::GetSource(QString& name) const
{
    name = m_source;
    return m_based;
}
