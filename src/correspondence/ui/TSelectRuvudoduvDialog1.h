#pragma once
// "Выбор НБ": the open base and region beside a source base and region that
// "Исходная НБ >>" chooses (the base chooser, then the region chooser of that
// base; the window's open base and region are as before on every way out)
// and, in the two-base mode, a reference base and region ("Ruvudoduv >>",
// enabled while "Использовать" is ticked). "Принять" needs every shown pair
// chosen; it refuses the open base's own region as the source, the open base
// as the reference, and a current or source folder that holds no base
// (ZEN\o_poz.dbf): a folder read from a settings file is shown and checked,
// never used unseen.

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"

#include <QDialog>

class TForm1;

class OpenBaseDialogPort;
class PricesDialogPort;
class QCheckBox;
class QLabel;
class QPushButton;

class TSelectRuvudoduvDialog1 : public QDialog {
    Q_OBJECT
public:
    TSelectRuvudoduvDialog1(TForm1& form, OpenBaseDialogPort& bases, PricesDialogPort& regions,
                            QWidget* owner = nullptr);

    void SetParamsSecondNB(const MainWindowState::stInstall& current, const RegionState::sRayon& currentRayon,
                           const MainWindowState::stInstall& second, const RegionState::sRayon& secondRayon);
    void GetParamsSecondNB(MainWindowState::stInstall& second, RegionState::sRayon& secondRayon) const;
    void SetParamsRuvudoduv(const MainWindowState::stInstall& current, const RegionState::sRayon& currentRayon,
                            const MainWindowState::stInstall& source, const RegionState::sRayon& sourceRayon,
                            bool useReference, const MainWindowState::stInstall& reference,
                            const RegionState::sRayon& referenceRayon);
    void GetParamsRuvudoduv(bool& useReference, MainWindowState::stInstall& reference,
                            RegionState::sRayon& referenceRayon) const;
    bool TwoBases() const { return m_twoBases; }

    void Button1Click();
    void Button2Click();
    void OkButton1Click();
    void UpdateOkButton();

    QLabel* PanelName0 = nullptr;
    QLabel* PanelPath0 = nullptr;
    QLabel* PanelRayon0 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* PanelName1 = nullptr;
    QLabel* PanelPath1 = nullptr;
    QLabel* PanelRayon1 = nullptr;
    QWidget* ReferenceGroup = nullptr; // shown in the two-base mode
    QPushButton* Button2 = nullptr;
    QCheckBox* UseNBRuvudoduvCheckBox1 = nullptr;
    QLabel* PanelName2 = nullptr;
    QLabel* PanelPath2 = nullptr;
    QLabel* PanelRayon2 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TForm1& m_form;
    OpenBaseDialogPort& m_bases;
    PricesDialogPort& m_regions;
    bool choose(MainWindowState::stInstall& base, RegionState::sRayon& rayon);
    MainWindowState::stInstall m_current, m_second, m_reference;
    RegionState::sRayon m_currentRayon, m_secondRayon, m_referenceRayon;
    bool m_twoBases = false;
};
