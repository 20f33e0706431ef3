#pragma once
// "Параметры новой папки": an empty folder (from the template) or one made on
// the files of an existing fragment folder.

#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;

class TVidFolderDialog1 : public QDialog {
public:
    TVidFolderDialog1(const QString& spc, QWidget* owner);

    void UpdateControls();
    void OkButton1Click();
    // True when based on an existing folder, its name in `name`.
    bool GetSource(QString& name) const;

    QRadioButton* EmptyRadioButton1 = nullptr;
    QRadioButton* CopyRadioButton1 = nullptr;
    QListWidget* FolderList1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    QString m_spc, m_source;
    bool m_based = false;
};
