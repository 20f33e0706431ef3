#pragma once
// "Список папок с фрагментами спецификаций": the fragment folders of SPC\ of
// the open base; creates (TVidFolderDialog1: empty or as a copy) and deletes
// them. On "Принять" the chosen name (empty when the list is empty).

#include <QDialog>

class QListWidget;
class QPushButton;
class QAction;

class TSelectFolderDialog1 : public QDialog {
public:
    TSelectFolderDialog1(const QString& spc, QWidget* owner);

    void FillFolderList();
    void CreateButton1Click();
    void DeleteButton1Click();
    void OkButton1Click();
    QString GetFolderName() const { return m_chosen; }

    QListWidget* FolderList1 = nullptr;
    QPushButton* DeleteButton1 = nullptr;
    QPushButton* CreateButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QAction* DeleteItem1 = nullptr;

private:
    void updateButtons();

    QString m_spc, m_chosen;
};
