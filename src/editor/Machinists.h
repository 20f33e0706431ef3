#pragma once
// What the position editor asks of the norm attribute dialogs for a machine
// (attributes/ui provides it): its operators and their wage from the ranks of
// the base. Without a provider the editor's F8 button stays disabled.

#include "domain/PositionKey.h"

#include <QPoint>

class Machinists {
public:
    virtual ~Machinists() = default;
    // "Расчет кол-ва и з/п машинистов" for the machine `machine` (key as
    // stored), its top right corner at `anchor` (screen). True on "Принять"
    // with the number of operators and their wage.
    virtual bool CalcTrud4Dialog(const PositionKey& machine, QPoint anchor, long double& number, long double& wage) = 0;
};
