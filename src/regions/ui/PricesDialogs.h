#pragma once
// The Qt dialogs behind the prices' dialog port: the long-lived region and
// zone choosers.

#include "regions/model/PricesDialogPort.h"

class QWidget;

class PricesDialogs : public PricesDialogPort {
public:
    explicit PricesDialogs(QWidget* owner) : m_owner(owner) {}

    int runSelectRayonDialog() override;
    int runSelectZonaDialog() override;

private:
    QWidget* m_owner;
};
