#pragma once
// "Режимы импорта": how adjustment files are loaded.

#include <QDialog>

class QRadioButton;
class QPushButton;

class TImprtDialog final : public QDialog {
public:
    explicit TImprtDialog(QWidget* parent = nullptr);

    // 0 add the adjustments the base lacks, 1 also replace those it has, 2
    // replace all.
    char GetMode() const;

    QRadioButton* Items[3];
    QPushButton* BitBtn1; // "Принять"
    QPushButton* BitBtn2; // "Отменить"
};
