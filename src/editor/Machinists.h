#pragma once
// What the position editor asks of the norm attribute dialogs for a machine
// (attributes/ui provides it): its operators and their wage from the ranks of
// the base. Without a provider the editor's F8 button stays disabled.

#include "domain/PositionKey.h"

#include <QPoint>
#include <QStringList>

class Machinists {
public:
    virtual ~Machinists() = default;
    // "Расчет кол-ва и з/п машинистов" for the machine `machine` (key as
    // stored), its top right corner at `anchor` (screen). True on "Принять"
    // with the number of operators and their wage, and the count of each rank
    // in `counts`. With `store` "Принять" writes the machine's row of the
    // rank table as a command of its own; without it (a machine not created
    // yet) nothing is written: the save that creates the machine writes the
    // counts (TCalcTrud4::SaveRazryady inside its own command), and counts
    // given in `counts` are shown in place of the stored ones.
    virtual bool CalcTrud4Dialog(const PositionKey& machine, QPoint anchor, bool store, long double& number,
                                 long double& wage, QStringList& counts) = 0;
};
