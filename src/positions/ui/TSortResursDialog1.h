#pragma once
// "Настройка ресурсной части": whether the resource grid groups and sorts
// the resources, which kinds it shows, the order of the four kind groups
// (lines of ListBox1, moved by UpDown1), unaccounted resources first, icons
// and the small font. The caller sets the values, runs the dialog and reads
// them back after "Принять".

#include "ground/PositionRecords.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QListWidget;
class QPushButton;
class QToolButton;

class TSortResursDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TSortResursDialog1(QWidget* owner = nullptr);

    // The nine switches, the four places and the base type code.
    void SetParams(const PositionRecords::stResursOrder& order, const QString& baseType);
    // The switches from their boxes; a group's place is the line of its
    // caption (a group not listed keeps the place it was given).
    PositionRecords::stResursOrder GetParams() const;

    // The activation (the caller runs it before the modal run): lists the captions by place (each place 0 to 3, groups
    // in the order labour, materials, machines, product codes), selects the first line and sets the enabled state.
    void FormActivate();
    // Everything of the grouping follows "Включить режим сортировки".
    void SortEnabledCheckBox1Click();
    // Moves the selected line one place up or down (not past the ends).
    void UpDown1ChangingEx(bool up);
    void HelpButton1Click() {}

    QCheckBox* SortEnabledCheckBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr; // "Показывать в ресурсной части расценки:"
    QCheckBox* ZatratyTrudaCheckBox1 = nullptr;
    QCheckBox* MaterialsCheckBox1 = nullptr;
    QCheckBox* MashineCheckBox1 = nullptr;
    QCheckBox* NachislCheckBox1 = nullptr;
    QCheckBox* OKPCheckBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr; // "Порядок показа ресурсов в расценке"
    QListWidget* ListBox1 = nullptr;
    QWidget* UpDown1 = nullptr;
    QToolButton* UpButton1 = nullptr;
    QToolButton* DownButton1 = nullptr;
    QCheckBox* ShowFirstNeuchtenResursCheckBox1 = nullptr;
    QCheckBox* IconCheckBox1 = nullptr;
    QCheckBox* SmallFontCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PositionRecords::stResursOrder m_order;
    QString m_baseType;
};
