#pragma once
// "Расчет средних цен на основе индексов": which base's prices serve the
// average-price commands (the current base with one of its base-price
// regions, or an external base with its region) and whether a group without
// prices uses the index of the higher contents positions. FormActivate
// fills it from section CalcSredCena of the settings file; "Принять" writes
// the answers there, refusing an external base not chosen yet (nothing is
// written then). The choosers leave the main window's base and region as
// they were.

#include "calculation/TCalcSredCena.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"

#include <QDialog>

class OpenBaseDialogPort;
class PricesDialogPort;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TForm1;

class TCalcSredCenaDialog1 : public QDialog {
    Q_OBJECT
public:
    TCalcSredCenaDialog1(TForm1& form, OpenBaseDialogPort& bases, PricesDialogPort& regions, QWidget* owner = nullptr);

    // The settings path, the current base's base-price region and the four
    // lines of the question.
    void SetParams(const QString& iniFile, const RegionState::sRayon& rayonBase, const QString& line1,
                   const QString& line2, const QString& line3, const QString& line4);
    TCalcSredCena::Answer GetParams() const;
    // FormActivate, then the modal run.
    int Execute();

    void FormActivate();
    void UpdateLabels();
    void OkButton1Click();
    void SelectRayonButton1Click();
    void ExternalNBButton1Click();

    QString sIniFile;
    RegionState::sRayon sRayonBase;
    RegionState::sRayon sRayon2;
    MainWindowState::stInstall sInstall2;
    QString sTekNBText;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QRadioButton* TekNBRadioButton1 = nullptr;
    QPushButton* SelectRayonButton1 = nullptr;
    QRadioButton* ExternalNBRadioButton1 = nullptr;
    QPushButton* ExternalNBButton1 = nullptr;
    QCheckBox* UseIndexForOglavlCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    TForm1& m_form;
    OpenBaseDialogPort& m_bases;
    PricesDialogPort& m_regions;
    bool m_filled = false;
};
