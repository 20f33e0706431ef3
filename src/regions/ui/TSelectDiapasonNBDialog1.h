#pragma once
// "Параметры расчета цен ресурсов": the index, the range of resources (the
// whole base, the current collection, by contents, the selected positions),
// the contents nodes chosen through the contents chooser, and the switch of
// zero prices only. A "," typed into the index is a "."; "Принять" takes only
// a number as the index.

#include "regions/PriceCommandsDialogPort.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;

class TSelectDiapasonNBDialog1 : public QDialog {
    Q_OBJECT
public:
    // The contents chooser: true with the identifiers of the nodes chosen and
    // the caption of the node selected.
    using ChooseOglavl = std::function<bool(std::vector<QByteArray>& nodes, QString& caption)>;
    TSelectDiapasonNBDialog1(ChooseOglavl chooseOglavl, QWidget* owner = nullptr);

    // The index text, the range kind (0 to 3; another value checks none) and the switch.
    void SetParams(const PriceCommandsDialogPort::Diapason& params);
    // After OK: the index as checked ("," as "."), the range kind, the switch, the nodes chosen.
    PriceCommandsDialogPort::Diapason GetParams() const { return m_params; }

    void UpdateOglavlButton();
    void OglavlSpeedButton1Click();
    void OkButton1Click();
    int Execute();

    QLabel* Label1 = nullptr;
    QLineEdit* IndexEdit1 = nullptr;
    QRadioButton* AllNBRadioButton1 = nullptr;
    QRadioButton* TekSbornikRadioButton1 = nullptr;
    QRadioButton* OglavlRadioButton1 = nullptr;
    QRadioButton* SelectPositionRadioButton1 = nullptr;
    QPushButton* OglavlSpeedButton1 = nullptr;
    QLabel* OglavlenieNamePanel1 = nullptr;
    QCheckBox* SaveOnlyZeroCenaCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    ChooseOglavl m_chooseOglavl;
    PriceCommandsDialogPort::Diapason m_params;
    bool m_oglavlChosen = false;
};
