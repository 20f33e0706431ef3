#include "correspondence/PriceTransferStep.h"

#include "core/WMath.h"

#include <QStringList>

namespace soot {

std::pair<long double, long double> ScaledSourcePrices(long double price, long double secondPrice, long double koef)
{
    return {roundHalfAway(price * koef, 2), roundHalfAway(secondPrice * koef, 2)};
}

QString SkipText(const TransferSide& source, const TransferSide& current, bool namesDiffer, bool unitsDiffer)
{
    QStringList lines;
    const auto details = [&](const TransferSide& side) {
        if (namesDiffer)
            lines << QStringLiteral("\tс наименованием: \"") + side.name + QLatin1Char('"');
        if (unitsDiffer)
            lines << QStringLiteral("\tс единицей измерения: ") + side.unit;
    };
    lines << QStringLiteral("Ресурс со старым кодом ") + source.code;
    details(source);
    lines << QStringLiteral("\tи новым кодом ") + current.code;
    details(current);
    lines << QStringLiteral("\tпропущен при замене.");
    return lines.join(QLatin1Char('\n'));
}

} // namespace soot
