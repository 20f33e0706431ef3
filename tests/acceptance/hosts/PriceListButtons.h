#pragma once
// The buttons of the price lists and requirement lists in the window of the
// report forms host, over the base folder's regions (PriceListButtons.cpp).

#include <QString>

class QLabel;
class QMainWindow;
class QVBoxLayout;
class QWidget;
class TProgressBarPlanPrForm;

void AddPriceListButtons(QMainWindow& window, QWidget* panel, QVBoxLayout* layout, QLabel* shown,
                         TProgressBarPlanPrForm& progress, const QString& settings, const QString& folder,
                         const QString& base);
