/*
 * Shows the editions as a list with check boxes and turns the ticked ones back into a selection
 * string. SetParams reads the entries, SetEntries lists them, and GetCheckedVersions combines them
 * with the present ticks; Choose runs the whole sequence for callers that need only the string.
 */
#include "contents/ui/TSelectVersionDialog1.h"

#include "platform/ui/DialogRunner.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSelectVersionDialog1::TSelectVersionDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SelectVersionDialog1"));
    setWindowTitle(QStringLiteral("Выбор версий"));
    CheckListBox1 = new QListWidget(this);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckListBox1);
    layout->addLayout(buttons);
    resize(360, 300);
}

void TSelectVersionDialog1::SetParams(const TCommonDLL& dll, const QString& selection, const QString& folder)
{
    SetEntries(ReadVersionEntries(dll, folder, selection));
}

// Replaces the previous list. Items are added in entry order, so row i always belongs to
// m_entries[i], and sorting the widget would break that link.
void TSelectVersionDialog1::SetEntries(const std::vector<VersionEntry>& entries)
{
    m_entries = entries;
    CheckListBox1->clear();
    for (const VersionEntry& e : m_entries) {
        auto* item = new QListWidgetItem(e.text, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
    }
}

QString TSelectVersionDialog1::GetCheckedVersions() const
{
    // Works on a copy, so m_entries keeps the ticks as loaded. If only the second of three rows is
    // ticked, only entries[1] goes out checked.
    std::vector<VersionEntry> entries = m_entries;
    for (int i = 0; i < CheckListBox1->count() && i < int(entries.size()); ++i)
        entries[size_t(i)].checked = CheckListBox1->item(i)->checkState() == Qt::Checked;
    return CheckedVersions(entries);
}

// Returns true only after acceptance. With a null library or a cancelled dialog, selection keeps
// the caller's text.
bool TSelectVersionDialog1::Choose(const TCommonDLL* dll, QWidget* parent, const QString& folder, QString& selection)
{
    if (!dll)
        return false;
    TSelectVersionDialog1 chooser(parent);
    chooser.SetParams(*dll, selection, folder);
    if (ui::execDialog(chooser) != QDialog::Accepted)
        return false;
    selection = chooser.GetCheckedVersions();
    return true;
}
