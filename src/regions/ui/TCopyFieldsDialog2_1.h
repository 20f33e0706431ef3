#pragma once
// "Копирование значений полей": what is copied from where (Label1 to Label5)
// and whether an exclusion file of codes is used; "..." chooses it and is
// enabled only while the box is on.

#include "regions/PriceFieldsDialogPort.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

class TCopyFieldsDialog2_1 : public QDialog {
    Q_OBJECT
public:
    explicit TCopyFieldsDialog2_1(QWidget* owner = nullptr);

    void SetParams(const PriceFieldsDialogPort::CopyFieldsTexts& texts, bool useFilter, const QString& filterFile);
    // The switch and the panel's text without its leading blank.
    void GetParams(bool& useFilter, QString& filterFile) const;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QCheckBox* UseFilterFileCheckBox1 = nullptr;
    QToolButton* FileFilterSpeedButton1 = nullptr;
    QLabel* FileFilterPanel1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    void FileFilterSpeedButton1Click();

private:
    void UpdateFilterButton();
};
