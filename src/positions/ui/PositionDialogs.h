#pragma once
// The Qt dialogs behind the position display's dialog port.

#include "ground/PositionRecords.h"
#include "positions/PositionDialogPort.h"

class QWidget;

class PositionDialogs : public PositionDialogPort {
public:
    explicit PositionDialogs(QWidget* owner) : m_owner(owner) {}

    bool runSortResursDialog(PositionRecords::stResursOrder& order, const QString& baseType) override;
    // No word-search dialog yet: nothing is chosen.
    QString runFindWordsDialog(const FindWordsParams&) override { return {}; }

private:
    QWidget* m_owner;
};
