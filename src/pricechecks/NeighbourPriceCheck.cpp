/*
 * Compares neighbouring positions in each chosen region with the same pair in a reference region.
 * The command reads the limits from the ini file, lets the user edit them, and starts
 * ResursPriceRun with a callback that runs the comparison. For each pair the tests go in a fixed
 * order: the price order first, then the horizontal or the vertical deviation. The comparison
 * relies on the rows arriving sorted, since it looks only at adjacent ones.
 */
#include "pricechecks/NeighbourPriceCheck.h"

#include "checks/CheckProtocol.h"
#include "core/CStr.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1PozNames.h"
#include "pricechecks/RegionPriceScope.h"

#include <cmath>

namespace {

const QString kLine = QStringLiteral("-------------------------------------------------");

// |x - y| × 100 over the smaller of the two (x when equal); 0 when that is
// not above 1e-10.
long double gap(long double x, long double y)
{
    // Prices 100 and 120 give 20 * 100 / 100 = 20, whichever comes first. The floor on the base
    // also keeps a zero or negative price from being a divisor.
    const long double base = y < x ? y : x;
    return base > 1e-10L ? std::fabs(double(x - y)) * 100 / base : 0;
}

QString price(long double v)
{
    return WString::PadRight(WString::FloatToStr(v), 10);
}

QString percent(long double v)
{
    return WString::PadRight(SPrintfL("%.2f", v) + QStringLiteral("%"), 10);
}

QString padded(const QString& text)
{
    return WString::PadRight(text, 21);
}

} // namespace

bool NeighbourPriceCheck::CheckCenaSosedResurs(CheckProtocol& protocol, const std::vector<CenaResRow>& rows,
                                               std::span<const RegionState::sRayon> chosen,
                                               const RegionState::sRayon& reference, const Settings& settings,
                                               const std::function<QString(const PositionKey&)>& code,
                                               const std::function<QString(const PositionKey&)>& unit)
{
    int findings = 0;
    for (size_t j = 0; j < chosen.size(); ++j) {
        const RegionState::sRayon& region = chosen[j];
        bool regionFindings = false;
        bool firstFinding = true;
        // Prints one finding. The region's heading is written with its first finding, so a region
        // without findings leaves no trace in the protocol. Later findings are set apart by an
        // empty line.
        const auto finding = [&](const QStringList& block) {
            if (!regionFindings) {
                regionFindings = true;
                protocol.Unnumbered(QString());
                protocol.Unnumbered(QStringLiteral("Район %1 - %2").arg(region.RAYON.trimmed(), region.Naim.trimmed()));
                protocol.Unnumbered(kLine);
                protocol.Unnumbered(QStringLiteral("         Шифр          |  Цена %1   |  Цена %2  ")
                                        .arg(WString::PadRight(reference.RAYON.trimmed(), 2),
                                             WString::PadRight(region.RAYON.trimmed(), 2)));
                protocol.Unnumbered(kLine);
            }
            if (!firstFinding)
                protocol.Unnumbered(QString());
            for (const QString& line : block)
                protocol.Unnumbered(line);
            ++findings;
            firstFinding = false;
        };
        // Written as k + 1 < size because size - 1 would wrap around for an empty list; with no
        // rows or a single row the loop does not run.
        for (size_t k = 0; k + 1 < rows.size(); ++k) {
            const CenaResRow& r1 = rows[k];
            const CenaResRow& r2 = rows[k + 1];
            // Variant 2 pairs rows by ded alone; otherwise TIP and SBOR must match as well, so the
            // last row of one group is not compared with the first of the next.
            const bool neighbours = settings.variant2
                                        ? r1.ded == r2.ded
                                        : r1.key.tip == r2.key.tip && r1.key.sbor == r2.key.sbor && r1.ded == r2.ded;
            if (!neighbours)
                continue;
            // Slot 0 holds the reference region's price and slot j + 1 that of region j: a and b
            // are the reference pair, c and d the same two positions in the region.
            const long double a = r1.cena[0], b = r2.cena[0], c = r1.cena[j + 1], d = r2.cena[j + 1];
            const QString code1 = code(r1.key).trimmed();
            // The region must rank the two positions as the reference does. With 100 and 90 in the
            // reference but 50 and 60 in the region, the pair is listed. Equal prices rank as "not
            // lower", so 100 and 100 against 50 and 60 is listed too.
            if ((a >= b) != (c >= d)) {
                const QString code2 = code(r2.key).trimmed();
                finding({QStringLiteral(" %1 | %2 | %3 ").arg(padded(code1), price(a), price(c)),
                         QStringLiteral(" %1 | %2 | %3 ").arg(padded(code2), price(b), price(d))});
                // A pair out of order is reported once, and its deviations are not measured.
                continue;
            }
            if (settings.gorizont) {
                // The same position across the two regions: 100 against 130 gives 30, listed under
                // a limit of 25 but not under 30, as the limit itself is allowed.
                const long double deviation = gap(a, c);
                if (deviation > settings.gorizontPercent)
                    finding({QStringLiteral(" %1 | %2 | %3 ").arg(padded(code1), price(a), price(c)),
                             QStringLiteral(" %1 | %2 | %3 ")
                                 .arg(padded(QStringLiteral("Расхождение горизонт.")),
                                      WString::PadRight(QStringLiteral(" "), 10), percent(deviation))});
                // With the horizontal test on, the pair ends here even when it passed, so the
                // vertical test runs only when the horizontal one is off.
                continue;
            }
            if (settings.vertical) {
                // Compares the step between the two positions in each region: 100 to 120 is 20,
                // 100 to 150 is 50, so the difference is 30 points. Units are looked up only for
                // pairs listed here.
                const long double difference = std::fabs(double(gap(a, b) - gap(c, d)));
                if (difference > settings.verticalPercent) {
                    const QString code2 = code(r2.key).trimmed();
                    finding({QStringLiteral(" %1 | %2 | %3 | %4").arg(padded(code1), price(a), price(c), unit(r1.key)),
                             QStringLiteral(" %1 | %2 | %3 | %4").arg(padded(code2), price(b), price(d), unit(r2.key)),
                             QStringLiteral(" %1 | %2 | %3 | ")
                                 .arg(padded(QStringLiteral("Расхождение вертикал.")),
                                      WString::PadRight(QStringLiteral(" "), 10), percent(difference))});
                }
            }
        }
        // Closes the region's table, which was opened only if it had a finding.
        if (regionFindings)
            protocol.Unnumbered(kLine);
    }
    // The total covers all regions and counts findings, not positions: one pair can be listed once
    // for each region.
    ResursPriceRun::WriteCount(protocol, findings);
    return findings == 0;
}

ResursPriceRun::Outcome NeighbourPriceCheck::CheckCenaSosedResursForMPS(RegionPricesDialogPort& dialogs, bool useNodes,
                                                                        const std::vector<QByteArray>& nodes,
                                                                        Protocols* protocols)
{
    if (!ResursPriceRun::HasNodes(useNodes, nodes))
        return ResursPriceRun::Outcome::NotStarted;
    const QString ini = PartOf<MainWindowState>(m_form).GetIniFileName();
    VidCenaParams params = VidCenaParams::Read(ini);
    // Leaving the dialog without OK ends the command before the ini file is written, so the stored
    // settings stay as they were.
    if (!dialogs.runSelectVidCena(params))
        return ResursPriceRun::Outcome::NotStarted;
    params.Write(ini);
    // The limits are kept as text and become numbers only here. The node mode doubles as the
    // variant 2 flag of the pairing rule.
    Settings settings{useNodes, params.checkVertical, pricechecks::LeadingNumber(params.vertical), params.checkGorizont,
                      pricechecks::LeadingNumber(params.gorizont)};
    // A copy of the current region, so the reference stays the same through the whole run.
    const RegionState::sRayon reference = PartOf<RegionState>(m_form).CurRayon;
    const TForm1KodNormativa codes(m_form);
    TForm1PozNames names(m_form);
    // Any stored price kind other than 1 is run as 2.
    return ResursPriceRun(m_form).CheckCenaResursForMPS(
        ResursPriceRun::Mode::Neighbour, params.vidCena == 1 ? 1 : 2, useNodes, nodes, dialogs,
        [&](CheckProtocol& protocol, const std::vector<CenaResRow>& rows, std::span<const RegionState::sRayon> chosen,
            long double) {
            // The share the run passes is left unnamed and unused, since this check has its own
            // limits in the settings.
            return CheckCenaSosedResurs(
                protocol, rows, chosen, reference, settings,
                [&](const PositionKey& key) { return codes.MakeKodNormativa(key); },
                [&](const PositionKey& key) { return names.GetEdIzmPoz(key).trimmed(); });
        },
        protocols);
}
