/*
 * Walks the positions in scope and compares the prices each one has in the chosen regions, writing
 * differences to a protocol. CheckCenaRayonsForMPS asks for the regions, calls Run and shows what
 * came of it. Run opens the protocol, lets RegionPriceScope list the positions and read their
 * prices, and judges them by kind. Failures show their box where they happen, so the command adds
 * no message of its own for them.
 */
#include "pricechecks/RayonPriceCheck.h"

#include "checks/CheckProtocol.h"
#include "collections/Protocols.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "pricechecks/RegionPriceScope.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

bool isZero(long double v)
{
    // Anything within a millionth of zero counts as no price; a negative price counts as a price.
    return std::fabs(double(v)) < 1e-6;
}

} // namespace

QString RayonPriceCheck::Heading(int kind)
{
    return kind == 0
               ? QStringLiteral("Протокол проверки ненулевых сметных цен материальных ресурсов для выбранных районов.")
               : QStringLiteral("Протокол проверки единой отпускной цены для выбранных районов.");
}

QString RayonPriceCheck::Done(int kind)
{
    return kind == 0 ? QStringLiteral("Проверка ненулевых сметных цен материальных ресурсов для выбранных районов "
                                      "успешно закончена.")
                     : QStringLiteral("Проверка единой отпускной цены для выбранных районов успешно закончена.");
}

RayonPriceCheck::Outcome RayonPriceCheck::Run(int kind, std::span<const RegionState::sRayon> regions, bool useNodes,
                                              const std::vector<QByteArray>& nodes)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    ui::BusyCursor busy;
    CheckProtocol protocol(state.ProtocolFile());
    if (!protocol.OpenHeading(Heading(kind))) {
        ui::messageBox(
            QStringLiteral("Не удается создать файл протокола \"%1\": %2").arg(protocol.path(), protocol.errorString()),
            ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        return Outcome::Failed;
    }
    RegionPriceScope scope(m_form);
    std::vector<PriceScopeRow> rows;
    // ReadRows has already shown its box when it answers false, so nothing more is said here.
    if (!scope.ReadRows(useNodes, nodes, rows))
        return Outcome::Failed;

    const TForm1KodNormativa codes(m_form);
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString(), true);
    progress->setRange(qint64(rows.size()));
    std::vector<long double> estimate, release;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (progress->isCanceled())
            return Outcome::Cancelled;
        progress->setValue(qint64(r));
        const PriceScopeRow& row = rows[r];
        // Both lists are refilled for every position, one entry a region in the order of
        // `regions`, so index k names the same region in each.
        if (!scope.ReadPrices(row.key, regions, estimate, release))
            return Outcome::Failed;
        if (kind == 0) {
            // A position at zero in every region is passed over. Prices 12.50, 0 and 0 give two
            // lines, one for each region at zero; 0, 0 and 0 give none.
            const bool priced = std::any_of(estimate.begin(), estimate.end(), [](long double v) { return !isZero(v); });
            if (!priced)
                continue;
            for (size_t k = 0; k < regions.size(); ++k)
                if (isZero(estimate[k]))
                    protocol.Line(QStringLiteral("%1 у района %2 нулевая сметная цена.")
                                      .arg(codes.MakeKodNormativa(row.key), regions[k].RAYON.trimmed()));
        } else {
            // The extremes stand for all pairs: 10, 10 and 12 differ by 2 and give one line. A
            // region without the position counts as 0, so 10 and 0 differ too. With no regions
            // both iterators are the end, which the test below checks before reading them.
            const auto [low, high] = std::minmax_element(release.begin(), release.end());
            if (low != release.end() && std::fabs(double(*high - *low)) > 1e-6)
                protocol.Line(QStringLiteral("%1 разная отпускная цена.").arg(codes.MakeKodNormativa(row.key)));
        }
    }
    protocol.Close();
    return protocol.Clean() ? Outcome::Success : Outcome::Text;
}

RayonPriceCheck::Outcome RayonPriceCheck::CheckCenaRayonsForMPS(int kind, RegionPricesDialogPort& dialogs,
                                                                bool useNodes, const std::vector<QByteArray>& nodes,
                                                                Protocols* protocols)
{
    const std::vector<RegionState::sRayon> regions = dialogs.runSelectRayons();
    if (regions.empty())
        return Outcome::NotStarted;
    // One region alone has nothing to be compared with, so the command stops before a protocol is
    // made.
    if (regions.size() < 2) {
        ui::messageBox(kTwoRayons, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return Outcome::NotStarted;
    }
    const Outcome outcome = Run(kind, regions, useNodes, nodes);
    if (outcome == Outcome::Success)
        ui::showMessage(Done(kind));
    else if (outcome == Outcome::Text && protocols)
        protocols->ViewProtocolFile(PartOf<MainWindowState>(m_form).ProtocolFile());
    return outcome;
}
