#pragma once
// "Выбор типа ресурсов": the price components of resources to empty, seven
// boxes under "С1" and "С2". A click on a box enables "Принять" exactly when
// a box is on; so does each box SetParams changes.

#include "regions/PriceFieldsDialogPort.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

class TCheckResursDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TCheckResursDialog1(QWidget* owner = nullptr);

    // The flags in the order C1ZatratyTruda, C1Mashine, C2Mashine,
    // C1Materials, C2Materials, C1Preyskurant, C2Preyskurant.
    void SetParams(const PriceFieldsDialogPort::Components& flags);
    PriceFieldsDialogPort::Components GetParams() const;

    QCheckBox* C1ZatratyTrudaCheckBox1 = nullptr;
    QCheckBox* C1MashineCheckBox1 = nullptr;
    QCheckBox* C2MashineCheckBox1 = nullptr;
    QCheckBox* C1MaterialsCheckBox1 = nullptr;
    QCheckBox* C2MaterialsCheckBox1 = nullptr;
    QCheckBox* C1PreyskurantCheckBox1 = nullptr;
    QCheckBox* C2PreyskurantCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    void UpdateOkButton();
    std::array<QCheckBox*, PriceFieldsDialogPort::kComponents> boxes() const;
};
