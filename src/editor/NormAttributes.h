#pragma once
// The dialogs of an enlarged norm's side tables that the position editor
// opens from its page "Укр."; the norm attribute dialogs (attributes/ui)
// provide them. Without a provider the buttons stay disabled.

#include "domain/PositionKey.h"

#include <QList>

class NormAttributes {
public:
    virtual ~NormAttributes() = default;
    // "Прочие затраты": the limited other expenses of the norm `key`; the
    // bulk commands of "selected positions" act on `selected`. Typing is
    // refused when `readOnly`. Every change is written at once.
    virtual void LimitZatratDialog(const PositionKey& key, const QList<PositionKey>& selected, bool readOnly) = 0;
    // "Показатели  и  ТХ": the cost indicators and constructive elements of
    // the norm, shown only; the costs in current prices when `currentPrices`.
    virtual void TechPokazatelDialog(const PositionKey& key, bool currentPrices) = 0;
    // " Прочие ресурсы": the other resources of the norm, shown only.
    virtual void ProchieResursDialog(const PositionKey& key) = 0;
};
