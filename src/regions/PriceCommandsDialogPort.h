#pragma once
// The dialogs of the price checks across regions and of the prices from an
// index. The Qt dialogs implement it in ui/; tests script it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class PriceCommandsDialogPort {
public:
    virtual ~PriceCommandsDialogPort() = default;

    // The shared check-list dialog with `caption` over `items`, ticked as
    // `ticks` says: true on OK with the ticks read back.
    virtual bool runCheckListDialog(const QString& caption, const QStringList& items, QList<bool>& ticks) = 0;

    // TSelectDiapasonNBDialog1 filled with `params`: the index text, the
    // range kind (0 whole base, 1 current collection, 2 by contents, 3 the
    // selected positions), the switch of zero prices only, and the
    // identifiers of the contents nodes chosen for kind 2. True on OK with
    // the results (the index trimmed).
    struct Diapason {
        QString index;
        int vid = 0;
        bool onlyZero = false;
        std::vector<QByteArray> nodes;
    };
    virtual bool runSelectDiapasonDialog(Diapason& params) = 0;
};
