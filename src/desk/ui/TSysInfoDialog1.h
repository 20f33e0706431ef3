#pragma once
// "Системная информация": the physical memory and its load, and the size and
// free space of the file system that holds the program folder, in the unit of
// the selected radio button.

#include "desk/SysInfo.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

class TSysInfoDialog1 : public QDialog {
    Q_OBJECT
public:
    // Where the figures come from; the defaults read this computer.
    struct Sources {
        std::function<sysinfo::Memory()> memory;
        std::function<sysinfo::Disk()> disk;
    };
    TSysInfoDialog1(const QString& programFolder, QWidget* owner = nullptr, Sources sources = {});

    // Reads the figures and fills the labels (a box when the disk cannot be read).
    void FormActivate();
    // Fills the labels in the selected unit.
    void ShowInfo();
    int SelectedUnit() const;

    std::array<QLabel*, 4> Labels{};
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QPushButton* OkButton1 = nullptr;

private:
    Sources m_sources;
    sysinfo::Memory m_memory;
    sysinfo::Disk m_disk;
};
