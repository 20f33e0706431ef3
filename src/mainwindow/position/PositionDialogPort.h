#pragma once
// The dialogs the position display's commands run. The Qt dialogs implement
// it in ui/; tests script it.

#include "ground/PositionState.h"

#include <QString>

class PositionDialogPort {
public:
    virtual ~PositionDialogPort() = default;

    // The resource-grid settings TSortResursDialog1, filled from `order` and
    // the base type code: true on "Принять" with the values read back into
    // `order`; false (order untouched) on "Отменить", Esc or the close box.
    virtual bool runSortResursDialog(PositionState::stResursOrder& order, const QString& baseType) = 0;
};
