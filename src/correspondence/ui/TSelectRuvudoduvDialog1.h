#pragma once
// "Выбор НБ" in its one-base mode: the open base and region beside a second
// base and region that "Исходная НБ >>" chooses (the base chooser, then the
// region chooser of that base; the window's open base and region are as
// before on every way out). "Принять" refuses the open base's own region and
// a base folder that does not exist.

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"

#include <QDialog>

class TForm1;

class OpenBaseDialogPort;
class PricesDialogPort;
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

    void Button1Click();
    void OkButton1Click();
    void UpdateOkButton();

    QLabel* PanelName0 = nullptr;
    QLabel* PanelPath0 = nullptr;
    QLabel* PanelRayon0 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* PanelName1 = nullptr;
    QLabel* PanelPath1 = nullptr;
    QLabel* PanelRayon1 = nullptr;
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
    MainWindowState::stInstall m_current, m_second;
    RegionState::sRayon m_currentRayon, m_secondRayon;
};
