#pragma once
// The extended resource book window (resursy.dbf of the open base), which the
// reference books provide: EditingDialogPort's book methods go to it, and its
// items stay disabled without it.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

class ExtendedResursBook {
public:
    // The row the window opens on: the norm's row of that resource line.
    struct Row {
        PositionKey norm;
        PositionKey resurs;
        QByteArray idRes;
    };
    virtual ~ExtendedResursBook() = default;
    // Modal; `row` null opens on the first row.
    virtual void Show(const QString& baseFolder, const QString& baseKind, const QString& iniFile, const Row* row) = 0;
};
