#pragma once
// "Сортировка узлов оглавления по их исходным кодам": the whole contents or
// the selected nodes (with their nodes of every level or not). Its three
// settings are read when it is made and written when it goes, accepted or
// not, as long as the settings file exists.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

class TfSortNodeByCode : public QDialog {
    Q_OBJECT
public:
    TfSortNodeByCode(QWidget* owner, const QString& iniFile);
    ~TfSortNodeByCode() override;

    // chbxAllChildren only while rbtSelNodes is checked.
    void OnClickNodeType();

    QRadioButton* rbtAllNodes = nullptr;
    QRadioButton* rbtSelNodes = nullptr;
    QCheckBox* chbxAllChildren = nullptr;
    QPushButton* bbtOk = nullptr;
    QPushButton* bbCancel = nullptr;

private:
    QString m_iniFile;
};
