#pragma once
// "Среднее арифметически для районов": for each position in scope the
// estimate prices of the regions chosen (three at least) judged by
// CcPriceTester; the regions whose price lies outside the band around the
// centre are listed with their deviation.

#include "pricechecks/ResursPriceRun.h"

#include <functional>

class MeanPriceCheck {
public:
    explicit MeanPriceCheck(TForm1& form) : m_form(form) {}

    // The command: nothing runs in book variant 2 without a node (its box).
    ResursPriceRun::Outcome CheckCenaRayonResursForMPS(RegionPricesDialogPort& dialogs, bool useNodes,
                                                       const std::vector<QByteArray>& nodes, Protocols* protocols);

    // The comparison: true when no position was listed.
    static bool CheckCenaRayonResurs(CheckProtocol& protocol, const std::vector<CenaResRow>& rows,
                                     std::span<const RegionState::sRayon> chosen, long double share,
                                     const std::function<QString(const PositionKey&)>& code);

private:
    TForm1& m_form;
};
