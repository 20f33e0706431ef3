/*
 * Lets the user settle on one folder by tree, drive list, typed path, new-folder command or the
 * system directory dialog. The text of edDir is the answer: a move in the tree rewrites it, and
 * Folder() reads it back. Drive, new folder and extended choice all go through SetTreeFolder,
 * which moves the tree and then refreshes edDir and the file list. OK passes through CanClose,
 * which makes the typed path absolute and makes sure the folder exists before the dialog is
 * accepted.
 */
#include "export/ui/TFormSelectFolderA.h"

#include "export/FolderNames.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ImpEx {

TFormSelectFolderA::TFormSelectFolderA(QWidget* owner, const QString& startFolder, const QString& prompt)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormSelectFolderA"));
    setWindowTitle(QStringLiteral("Выбор папки"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // The empty root path puts the model above all drives, so the tree can reach each of them.
    m_dirs->setRootPath(QString());
    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    // Files that fail the mask are left out of the list; with the default setting they would stay
    // in it greyed.
    m_files->setNameFilterDisables(false);

    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(m_dirs);
    // Column 0 is the name; size, type and date are hidden.
    for (int c = 1; c < m_dirs->columnCount(); ++c)
        DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->setHeaderHidden(true);
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    for (const QFileInfo& drive : QDir::drives())
        DriveComboBox1->addItem(drive.absoluteFilePath(), drive.absoluteFilePath());
    // The home folder is one more entry beside the drives. Each entry carries its path as item
    // data, which is what DriveComboBox1Change reads.
    DriveComboBox1->addItem(QDir::homePath(), QDir::homePath());
    Label2 = new QLabel(prompt, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    btnOk = new QPushButton(QStringLiteral("&Выбрать"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Отменить"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    FileListBox1 = new QListView(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setModel(m_files);
    FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    edMask = new QLineEdit(QStringLiteral("K*.dbf"), this);
    edMask->setObjectName(QStringLiteral("edMask"));
    edDir = new QLineEdit(this);
    edDir->setObjectName(QStringLiteral("edDir"));
    edDir->setAccessibleName(QStringLiteral("Папка"));
    MakeNewDirButton1 = new QToolButton(this);
    MakeNewDirButton1->setObjectName(QStringLiteral("MakeNewDirButton1"));
    MakeNewDirButton1->setText(QStringLiteral("+"));
    MakeNewDirButton1->setToolTip(QStringLiteral("Создать новую директорию"));
    ExtendedSelectButton1 = new QToolButton(this);
    ExtendedSelectButton1->setObjectName(QStringLiteral("ExtendedSelectButton1"));
    ExtendedSelectButton1->setText(QStringLiteral("Расширенный выбор..."));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    auto* panel = new QHBoxLayout;
    panel->addWidget(edDir, 1);
    panel->addWidget(MakeNewDirButton1);
    layout->addLayout(panel);
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(DirectoryListBox1, 1);
    left->addWidget(DriveComboBox1);
    lists->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(FileListBox1, 1);
    right->addWidget(edMask);
    lists->addLayout(right, 1);
    layout->addLayout(lists, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ExtendedSelectButton1);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // setModel() gives the view a new selection model, so this connection has to come after it,
    // and a later setModel() would lose it.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { DirectoryListBox1Change(); });
    // activated comes from a choice by the user, not from filling the box, so the addItem calls
    // above move nothing.
    connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
    connect(edMask, &QLineEdit::textChanged, this, [this] { edMaskChange(); });
    connect(MakeNewDirButton1, &QToolButton::clicked, this, [this] { MakeNewDirButton1Click(); });
    connect(ExtendedSelectButton1, &QToolButton::clicked, this, [this] { ExtendedSelectButton1Click(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    // The mask given to the constructor of edMask emitted no textChanged that could reach the
    // handler, so the first filter is set by hand.
    edMaskChange();
    QString start = StoredPath::withoutSlash(startFolder);
    // An empty start means the current directory of the process.
    start = QDir(start.isEmpty() ? QDir::currentPath() : start).absolutePath();
    // The nearest folder that exists is shown; edDir keeps the start.
    QString shown = start;
    while (!QFileInfo(shown).isDir() && QDir(shown).cdUp())
        shown = QFileInfo(shown).absolutePath();
    SetTreeFolder(shown);
    // Has to follow SetTreeFolder, which puts the shown folder into edDir. With a start of
    // /data/new where /data alone exists, the tree stands on /data while the field reads
    // /data/new/, and OK then creates it.
    edDir->setText(StoredPath::withSlash(start));
}

QString TFormSelectFolderA::TreeFolder() const
{
    // No current item gives an empty string, which DirectoryListBox1Change takes as "nothing to
    // show".
    const QModelIndex index = DirectoryListBox1->currentIndex();
    return index.isValid() ? m_dirs->filePath(index) : QString();
}

void TFormSelectFolderA::SetTreeFolder(const QString& folder)
{
    const QModelIndex index = m_dirs->index(folder);
    if (index.isValid()) {
        DirectoryListBox1->setCurrentIndex(index);
        DirectoryListBox1->scrollTo(index);
    }
    // Called directly because currentChanged is not emitted when the index is current already;
    // without it, text typed into edDir would survive a new choice of the same folder. When the
    // index does change, the handler runs twice with the same result.
    DirectoryListBox1Change();
}

void TFormSelectFolderA::DirectoryListBox1Change()
{
    const QString folder = TreeFolder();
    // Returning here keeps the text of edDir and the file list as they were.
    if (folder.isEmpty())
        return;
    edDir->setText(StoredPath::withSlash(folder));
    // setRootPath returns the index of the folder, and the list has to be rooted there to show its
    // files rather than the top of the file system.
    FileListBox1->setRootIndex(m_files->setRootPath(folder));
}

void TFormSelectFolderA::DriveComboBox1Change()
{
    SetTreeFolder(DriveComboBox1->currentData().toString());
}

void TFormSelectFolderA::edMaskChange()
{
    // An empty mask lists every file. The text is one pattern as a whole: "K*.dbf;*.txt" is not
    // split into two.
    m_files->setNameFilters(edMask->text().isEmpty() ? QStringList{} : QStringList{edMask->text()});
}

void TFormSelectFolderA::MakeNewDirButton1Click()
{
    // Asks again until the name is accepted or the input is cancelled. The name stays in
    // m_typedName between rounds and between clicks.
    for (;;) {
        if (!ui::inputBox(QStringLiteral("Создание новой директории"), QStringLiteral("Имя директории"), m_typedName))
            return;
        if (m_typedName.isEmpty() || !CheckFolderName(windowTitle(), m_typedName, true))
            continue;
        break;
    }
    // The new folder goes under the folder of the tree, not under a path typed into edDir.
    const QString path = StoredPath::withSlash(TreeFolder()) + m_typedName;
    // mkpath also succeeds for a folder that exists, so naming one that is already there just
    // moves the tree to it.
    QDir().mkpath(path);
    SetTreeFolder(path);
}

void TFormSelectFolderA::ExtendedSelectButton1Click()
{
    QFileDialog dialog(this, windowTitle());
    dialog.setObjectName(QStringLiteral("ExtendedSelectDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setDirectory(edDir->text());
    // Cancelling leaves both the tree and edDir untouched.
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SetTreeFolder(dialog.selectedFiles().front());
}

bool TFormSelectFolderA::CanClose()
{
    QString folder = edDir->text().trimmed();
    // A relative path is taken from the folder of the tree, not from the current directory: "sub"
    // with the tree on /data becomes /data/sub.
    if (!folder.isEmpty() && QDir::isRelativePath(folder))
        folder = QDir(TreeFolder()).absoluteFilePath(folder);
    folder = StoredPath::withSlash(folder);
    // The full path is written back because Folder() reads this field after the dialog closes.
    edDir->setText(folder);
    // mkpath runs when the folder is not there yet and makes missing parents too. If it fails, the
    // message is shown and the false result keeps the dialog open.
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    ui::messageBox(QStringLiteral("Ошибка при создании папки ") + folder, windowTitle(), ui::MsgButtons::Ok,
                   ui::MsgIcon::Warning, 1, true);
    return false;
}

void TFormSelectFolderA::btnOkClick()
{
    if (CanClose())
        accept();
}

void TFormSelectFolderA::btnCancelClick()
{
    reject();
}

QString TFormSelectFolderA::Folder() const
{
    // Reads the field as it stands at the call; a relative path is made absolute by CanClose,
    // hence the need to call this after OK.
    return StoredPath::withSlash(edDir->text().trimmed());
}

} // namespace ImpEx
