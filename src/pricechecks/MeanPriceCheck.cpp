/*
 * Lists, for each position, the chosen regions whose price strays too far from the centre. The
 * command hands ResursPriceRun a callback, and the run supplies that callback with the protocol,
 * the price rows, the regions and the share. The callback only adds the way a key is turned into a
 * printed code.
 */
#include "pricechecks/MeanPriceCheck.h"

#include "checks/CheckProtocol.h"
#include "core/CStr.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/ui/MessageService.h"
#include "pricechecks/CcPriceTester.h"
#include "pricechecks/RegionPriceScope.h"

#include <cmath>

bool MeanPriceCheck::CheckCenaRayonResurs(CheckProtocol& protocol, const std::vector<CenaResRow>& rows,
                                          std::span<const RegionState::sRayon> chosen, long double share,
                                          const std::function<QString(const PositionKey&)>& code)
{
    CcPriceTester tester;
    int listed = 0;
    std::vector<CcPriceTester::CsPrice> prices;
    for (const CenaResRow& row : rows) {
        prices.clear();
        // Region i has its price in slot i + 1: three regions use slots 1 to 3, and slot 0 is not
        // read here.
        for (size_t i = 0; i < chosen.size(); ++i)
            prices.push_back({double(row.cena[i + 1]), chosen[i].KOD_RAYON.trimmed()});
        // Test also cuts the list down to the prices outside the band, so an empty list afterwards
        // means the position passes. This is why the list is refilled for each row.
        const long double centre = tester.Test(prices, double(share));
        if (prices.empty())
            continue;
        ++listed;
        protocol.Unnumbered(QString());
        protocol.Unnumbered(QStringLiteral("Ресурс %1. Средняя цена %2").arg(code(row.key), SPrintfL("%.2f", centre)));
        for (const CcPriceTester::CsPrice& p : prices) {
            // With a centre of 200 a price of 250 deviates by 25.00%. A centre of practically zero
            // gives 0 instead of a division by zero.
            const long double deviation =
                std::fabs(double(centre)) < 1e-15 ? 0 : std::fabs(p.value - centre) / std::fabs(centre) * 100;
            protocol.Unnumbered(QStringLiteral("   Район ") + WString::PadRight(p.name, 10) + QStringLiteral(" | ") +
                                WString::PadRight(WString::FloatToStr(p.value), 21) + QStringLiteral(" | ") +
                                SPrintfL("%.2f", deviation) + QStringLiteral("%"));
        }
    }
    ResursPriceRun::WriteCount(protocol, listed);
    return listed == 0;
}

ResursPriceRun::Outcome MeanPriceCheck::CheckCenaRayonResursForMPS(RegionPricesDialogPort& dialogs, bool useNodes,
                                                                   const std::vector<QByteArray>& nodes,
                                                                   Protocols* protocols)
{
    if (!ResursPriceRun::HasNodes(useNodes, nodes))
        return ResursPriceRun::Outcome::NotStarted;
    const TForm1KodNormativa codes(m_form);
    // The price kind is fixed at 1 here, while the neighbour check passes 1 or 2 by the user's
    // choice.
    return ResursPriceRun(m_form).CheckCenaResursForMPS(
        ResursPriceRun::Mode::Mean, 1, useNodes, nodes, dialogs,
        [&](CheckProtocol& protocol, const std::vector<CenaResRow>& rows, std::span<const RegionState::sRayon> chosen,
            long double share) {
            return CheckCenaRayonResurs(protocol, rows, chosen, share,
                                        [&](const PositionKey& key) { return codes.MakeKodNormativa(key).trimmed(); });
        },
        protocols);
}
