#pragma once
// "Выбор файла соответствия ресурсов": the correspondence tables of the open
// base's list (or its base file alone) with the descriptions and versions of
// their two bases; "Поменять НБ местами" swaps the roles of the two bases for
// this choice only. Read-only: nothing of the list is written here.

#include "priceimport/SootFileList.h"

#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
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
    // False, without showing, when there is neither a list nor a base file.
    bool ReadFileList();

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

    void ListBox1Click();
    void ChangeNBButton1Click();
    void OkButton1Click();

private:
    QString m_baseFolder, m_listPath, m_nbIni;
    bool m_add = false;
    std::vector<stParam> m_entries;
    QString m_chosenPath;
    bool m_chosenReverse = false;
};
