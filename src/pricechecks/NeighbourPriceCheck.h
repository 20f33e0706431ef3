#pragma once
// "У соседних позиций в оглавлении": in every region chosen, each pair of
// neighbouring positions (same TIP, SBOR and node in book variant 1, same
// node in variant 2) must keep the order of its prices in the reference
// region; optionally a price may not stray from its reference price by more
// than a percentage (horizontal, which replaces the vertical test when on),
// or the gap between the neighbours from their reference gap (vertical).

#include "pricechecks/ResursPriceRun.h"

#include <functional>

struct VidCenaParams;

class NeighbourPriceCheck {
public:
    explicit NeighbourPriceCheck(TForm1& form) : m_form(form) {}

    // The settings dialog (remembered in section SelectVidCenaDialog), then
    // the run; nothing runs in book variant 2 without a node (its box).
    ResursPriceRun::Outcome CheckCenaSosedResursForMPS(RegionPricesDialogPort& dialogs, bool useNodes,
                                                       const std::vector<QByteArray>& nodes, Protocols* protocols);

    struct Settings {
        bool variant2 = false;
        bool vertical = false;
        long double verticalPercent = 0;
        bool gorizont = false;
        long double gorizontPercent = 0;
    };
    // The comparison: true when it wrote no finding.
    static bool CheckCenaSosedResurs(CheckProtocol& protocol, const std::vector<CenaResRow>& rows,
                                     std::span<const RegionState::sRayon> chosen, const RegionState::sRayon& reference,
                                     const Settings& settings, const std::function<QString(const PositionKey&)>& code,
                                     const std::function<QString(const PositionKey&)>& unit);

private:
    TForm1& m_form;
};
