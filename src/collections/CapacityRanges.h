#pragma once
// The capacity-range dialog "Диапазон емкостей" that the new-rate code box
// and the position editor open with F9; the norm attribute dialogs
// (attributes/ui) provide it. Without a provider F9 stays disabled.

#include <QString>

class CapacityRanges {
public:
    virtual ~CapacityRanges() = default;
    // The runs of free codes after `startKod` in the open base; true when the
    // user took one, its code in `kod`.
    virtual bool GetEmkosti(const QString& startKod, QString& kod) = 0;
};
