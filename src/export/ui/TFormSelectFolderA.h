#pragma once
// "Выбор папки": the exchange folder chosen in the folder tree, typed into
// edDir or made by the new-folder command; the files of the folder that match
// the mask (K*.dbf) listed beside. A typed folder that does not exist is
// created with its parents on OK.

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;
class QTreeView;

namespace ImpEx {

class TFormSelectFolderA : public QDialog {
    Q_OBJECT
public:
    // A trailing '/' of the start folder makes no difference.
    TFormSelectFolderA(QWidget* owner, const QString& startFolder, const QString& prompt);

    // The chosen folder, ending in '/' (after OK).
    QString Folder() const;
    // The folder the tree shows.
    QString TreeFolder() const;
    // Moves the tree to a folder; edDir follows.
    void SetTreeFolder(const QString& folder);

    void DriveComboBox1Change();
    void edMaskChange();
    void MakeNewDirButton1Click();
    void ExtendedSelectButton1Click();
    void btnOkClick();
    void btnCancelClick();

    QTreeView* DirectoryListBox1 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QListView* FileListBox1 = nullptr;
    QLineEdit* edMask = nullptr;
    QLineEdit* edDir = nullptr;
    QToolButton* MakeNewDirButton1 = nullptr;
    QToolButton* ExtendedSelectButton1 = nullptr;

private:
    void DirectoryListBox1Change();
    // FormCloseQuery for OK: the folder exists or is made.
    bool CanClose();

    QFileSystemModel* m_dirs = nullptr;
    QFileSystemModel* m_files = nullptr;
    QString m_typedName; // the new folder's name typed last
};

} // namespace ImpEx
