/*
 * Lists the folders that FragmentFolders reports for m_spc and lets the user create, delete or
 * choose one. The constructor fills the list, so the dialog is ready to run at once. After a
 * successful creation or deletion the whole list is read again, and the caller of FillFolderList
 * then restores the selection. OkButton1Click stores the selected name for GetFolderName, which
 * stays empty if the dialog is cancelled.
 */
#include "references/brands/ui/TSelectFolderDialog1.h"

#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "references/brands/FragmentFolders.h"
#include "references/brands/ui/TVidFolderDialog1.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSelectFolderDialog1::TSelectFolderDialog1(const QString& spc, QWidget* owner) : QDialog(owner), m_spc(spc)
{
    setObjectName(QStringLiteral("SelectFolderDialog1"));
    setWindowTitle(QStringLiteral("Список папок с фрагментами спецификаций"));
    FolderList1 = new QListWidget(this);
    FolderList1->setAccessibleName(QStringLiteral("Список папок"));
    DeleteButton1 = new QPushButton(QStringLiteral("Удалить"), this);
    CreateButton1 = new QPushButton(QStringLiteral("Создать"), this);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    DeleteItem1 = new QAction(QStringLiteral("Удалить"), FolderList1);
    DeleteItem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Ctrl+Del works only while the list itself has the focus.
    DeleteItem1->setShortcutContext(Qt::WidgetShortcut);
    FolderList1->addAction(DeleteItem1);
    FolderList1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {DeleteButton1, CreateButton1, OkButton1, CancelButton1, HelpButton1}) {
        // Keeps Enter in the list from also clicking a button through QDialog's auto-default
        // handling.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FolderList1);
    layout->addLayout(buttons);
    connect(DeleteButton1, &QPushButton::clicked, this, &TSelectFolderDialog1::DeleteButton1Click);
    connect(DeleteItem1, &QAction::triggered, this, &TSelectFolderDialog1::DeleteButton1Click);
    connect(CreateButton1, &QPushButton::clicked, this, &TSelectFolderDialog1::CreateButton1Click);
    connect(OkButton1, &QPushButton::clicked, this, &TSelectFolderDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(FolderList1, &QListWidget::itemActivated, this, [this] { OkButton1Click(); });
    FillFolderList();
    FolderList1->setCurrentRow(0);
    FolderList1->setFocus();
    resize(420, 320);
}

void TSelectFolderDialog1::FillFolderList()
{
    FolderList1->clear();
    FolderList1->addItems(FragmentFolders::FillFolderList(m_spc));
    updateButtons();
}

void TSelectFolderDialog1::updateButtons()
{
    const bool any = FolderList1->count() > 0;
    DeleteButton1->setEnabled(any);
    DeleteItem1->setEnabled(any);
    OkButton1->setEnabled(any);
}

// The name is asked first, then the source in TVidFolderDialog1; cancelling either one creates
// nothing.
void TSelectFolderDialog1::CreateButton1Click()
{
    QString name;
    if (ui::inputBox(QStringLiteral("Папка"), QStringLiteral("Введите имя папки:"), name)) {
        TVidFolderDialog1 vid(m_spc, this);
        QString source;
        if (ui::execDialog(vid) == QDialog::Accepted) {
            vid.GetSource(source);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const bool made = FragmentFolders::CreateFolder(m_spc, name, source);
            QApplication::restoreOverrideCursor();
            if (made) {
                FillFolderList();
                // The rebuilt list has no selection, so the new folder is looked up by its name;
                // if no item matches exactly, none is selected here.
                const QList<QListWidgetItem*> found = FolderList1->findItems(name, Qt::MatchExactly);
                if (!found.isEmpty())
                    FolderList1->setCurrentItem(found.front());
            }
        }
        updateButtons();
    }
    FolderList1->setFocus();
}

void TSelectFolderDialog1::DeleteButton1Click()
{
    QListWidgetItem* item = FolderList1->currentItem();
    if (!item)
        return;
    // Kept before the list is rebuilt. Of three folders, deleting row 1 leaves two, and since 1 is
    // below 2 row 1 is selected, the folder that followed; deleting row 2 leaves no row 2, so row
    // 0 is selected.
    const int row = FolderList1->currentRow();
    if (FragmentFolders::DeleteFolder(m_spc, item->text())) {
        FillFolderList();
        FolderList1->setCurrentRow(row < FolderList1->count() ? row : 0);
    }
    updateButtons();
    FolderList1->setFocus();
}

void TSelectFolderDialog1::OkButton1Click()
{
    // Also reached by activating an item in the list. Without a selected item the chosen name is
    // empty, yet the dialog is still accepted.
    m_chosen = FolderList1->currentItem() ? FolderList1->currentItem()->text() : QString();
    accept();
}
