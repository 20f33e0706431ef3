#pragma once
// "Выбор файла соответствия ресурсов": the correspondence tables of the open
// base's list (or its base file alone, tab "Текущая НБ") and of the shared
// list SOOTETAL\sootlist.dbf of the dictionaries folder (tab "Все НБ"), with
// the descriptions and versions of their two bases; "Поменять НБ местами"
// swaps the roles of the two bases for this choice only.
//
// Read-only unless SetEditing gives it the writers: then it creates and
// deletes tables and writes descriptions and versions (each when its field is
// left), every write through the given runner. A listed name that is no bare
// file name is shown but cannot be chosen, opened, described or deleted.

#include "priceimport/SootFileList.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

#include <functional>

class QCheckBox;
class QMenu;
class QTabBar;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TSelectSootEtalFileDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TSelectSootEtalFileDialog1(QWidget* owner = nullptr);

    // The add switch, the base folder (its tables), the list and nb.ini of the base.
    void SetParams(bool add, const QString& baseFolder, const QString& listPath, const QString& nbIni);
    // What the editing mode and the shared tab need.
    struct Editing {
        QString dictFolder;    // its SOOTETAL\ holds the shared list; empty: no shared tab
        QString programFolder; // the templates
        bool readOnly = true;
        // Runs the writes of a list or table of the folder under the caption.
        std::function<bool(const QString& folder, const QString& caption, const std::function<void()>& writes)> run;
        // "Просмотр файла": the table in the editor; empty hides the button.
        std::function<void(const QString& path, bool reverse)> edit;
    };
    void SetEditing(Editing editing);

    // False, without showing, when there is neither a list nor a base file.
    bool ReadFileList();
    // The opening: the base's tab, else the shared one; false when neither lists anything.
    bool Open();
    // The list of a tab (0 "Текущая НБ", 1 "Все НБ"), the row of `preselect` selected.
    bool ReadFileList(int tab, const QString& preselect);

    int GetItemIndex() const;
    // The chosen table (empty until "Принять" with a selection) and its reverse flag.
    QString GetFileSoot(bool& reverse) const;
    bool GetAddFileSoot() const { return m_add; }

    QListWidget* ListBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLineEdit* VersionNBEdit1 = nullptr;
    QLineEdit* VersionNBEdit2 = nullptr;
    QPushButton* ChangeNBButton1 = nullptr;
    QCheckBox* AddFileSootCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* NewFileButton1 = nullptr;
    QPushButton* ViewFileButton1 = nullptr;
    QTabBar* TabControl1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* DeleteFileSootItem1 = nullptr;

    void ListBox1Click();
    void ChangeNBButton1Click();
    void OkButton1Click();
    void NewFileButton1Click();
    void ViewFileButton1Click();
    void DeleteFileSootItem1Click();
    void UpdateControls();
    // Writes the description or version fields that differ from the list.
    void WriteDescriptions();

    // The folder of the current tab and its list.
    QString TabFolder() const;
    QString TabList() const;

    static const QString kCaption;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected entry's path; nullopt (after a box) when its name is not bare.
    std::optional<QString> selectedPath(bool warn);
    void refused(const QString& name);

    QString m_baseFolder, m_listPath, m_nbIni;
    Editing m_editing;
    long m_version = 0;
    int m_shown = -1; // the entry the fields show
    bool m_add = false;
    std::vector<stParam> m_entries;
    QString m_chosenPath;
    bool m_chosenReverse = false;
};
