#pragma once
// The estimate and release prices of the positions in scope compared over
// the regions chosen (two at least, any number): kind 0 reports each chosen
// region where a position priced in another one has estimate price zero,
// kind 1 each position whose release prices differ. Nothing in the base
// changes; the window's region and record are the same afterwards.

#include "ground/RegionState.h"

#include <QByteArray>
#include <QString>

#include <span>
#include <vector>

class Protocols;
class RegionPricesDialogPort;
class TForm1;

class RayonPriceCheck {
public:
    static inline const QString kTwoRayons = QStringLiteral("Выберите не менее двух районов");
    static QString Heading(int kind);
    static QString Done(int kind);

    explicit RayonPriceCheck(TForm1& form) : m_form(form) {}

    enum class Outcome { NotStarted, Failed, Cancelled, Success, Text };
    // The command of a kind: the regions, the walk over the materials of the
    // base (useNodes off) or the positions under `nodes`, then the success
    // note or the protocol shown.
    Outcome CheckCenaRayonsForMPS(int kind, RegionPricesDialogPort& dialogs, bool useNodes,
                                  const std::vector<QByteArray>& nodes, Protocols* protocols);
    // The walk into a fresh protocol (its box when it cannot be made).
    Outcome Run(int kind, std::span<const RegionState::sRayon> regions, bool useNodes,
                const std::vector<QByteArray>& nodes);

private:
    TForm1& m_form;
};
