#pragma once
// What the editing commands and the position editor ask of the calculation
// front end about one norm: its labour figures, the other-resources
// percentage of an enlarged norm, the equipment mark of its resources.
// Provided by the front end (calculation/); without it they are not there.

#include "domain/PositionKey.h"

#include <QString>
#include <QStringList>

#include <optional>

class NormaPricing {
public:
    struct TrudNormy {
        long double trud = 0;     // workers' labour
        long double trudMash = 0; // machinists' labour ("З1000-0001")
        long double c2 = 0, c3 = 0;
    };

    virtual ~NormaPricing() = default;
    // The labour figures of a norm (key as stored): false with zeros when it
    // has no resource part. Leaves the window's resource rows and
    // current-position record holding the norm; callers read theirs again.
    virtual bool CalcTrudNormy(const PositionKey& key, TrudNormy& out) = 0;
    // The new "Н11" percentage of an enlarged norm (key as stored, kod its
    // display code) priced for the current region with its resource part
    // read afresh: mode 1 the listed resources become other, mode 2 they
    // became price-forming again. Nothing after an engine error (shown).
    virtual std::optional<QString> OtherResursPercent(const PositionKey& key, const QString& kod, int mode,
                                                      const QStringList& codes) = 0;
    // Whether the base's equipment table lists the resource as equipment of the norm.
    virtual bool IsOborudResurs(const PositionKey& norm, const PositionKey& resurs) = 0;
};
