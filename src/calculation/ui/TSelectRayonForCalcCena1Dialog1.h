#pragma once
// "Выбор районов": the one reference region whose current estimate prices
// give those of the current region (the rule is shown). "Выбор >>" runs the
// region chooser over the base's current-price regions; "Принять" is enabled
// only while the last choice there was exactly one region.

#include "ground/RegionState.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TSelectRayonForCalcCena1Dialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TSelectRayonForCalcCena1Dialog1(QWidget* owner = nullptr);

    // The base folder (stored form, trailing separator) and the current
    // region's name.
    void SetParams(const QString& pathNB, const QString& tekRayonName);
    RegionState::sRayon GetEtalRayon() const { return sRayonEtal; }

    void SelectEtalRayonButton1Click();

    QString sPathNB;
    RegionState::sRayon sRayonEtal;

    QLabel* Label1 = nullptr;
    QLabel* Panel3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* TekRayonPanel1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* EtalRayonPanel1 = nullptr;
    QPushButton* SelectEtalRayonButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
};
