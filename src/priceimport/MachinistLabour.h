#pragma once
// The machinists' labour resource "З1000-0001" of unit rates and machines:
// its stored key in the open base, and whether the base has it with its unit.

#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"

#include <QByteArray>
#include <QString>

class TForm1;

struct MachinistLabour {
    static const QString kKod; // "З1000-0001"

    PositionKey key;     // the parts as stored; empty when the code does not split
    bool inBase = false; // the base has the position
    QByteArray kei;      // its unit

    static MachinistLabour Of(TForm1& form);
    // Whether a resource row is it (the display code trimmed).
    static bool Is(const PositionRecords::RV& row) { return row.Kod.trimmed() == kKod; }
};
