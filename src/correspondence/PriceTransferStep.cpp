/*
 * Builds the texts and scaled prices of the transfer without opening a table or keeping state, so
 * a result depends on the arguments alone. The question and the protocol heading both take their
 * base lines from BaseLines, so a change there shows in the dialog text and in the protocol alike.
 */
#include "correspondence/PriceTransferStep.h"

#include "core/Rounding.h"

#include <QStringList>

namespace soot {

std::pair<long double, long double> ScaledSourcePrices(long double price, long double secondPrice, long double koef)
{
    // The two prices are scaled and rounded independently, after the multiplication: 12.50 with a
    // coefficient of 1.015 is 12.6875 and becomes 12.69.
    return {rounding::halfAwayDecimal(price * koef, 2), rounding::halfAwayDecimal(secondPrice * koef, 2)};
}

QString SkipText(const TransferSide& source, const TransferSide& current, bool namesDiffer, bool unitsDiffer)
{
    QStringList lines;
    // Called right after a resource's heading line, so that the details stand under their own
    // resource; with both flags false the text is just the three fixed lines.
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

namespace {

QStringList BaseLines(const TransferBase& source, const TransferBase& current, const TransferBase& reference)
{
    // The base name alone is trimmed; the region's code and name go in as passed.
    const auto line = [](const char16_t* lead, const TransferBase& b) {
        return QString::fromUtf16(lead) + b.baseName.trimmed() + QStringLiteral(" район ") + b.regionCode +
               QStringLiteral(": ") + b.regionName;
    };
    return {line(u"из исходной НБ ", source), line(u"в текущую НБ ", current), line(u"с контролем по НБ ", reference)};
}

} // namespace

QString TransferQuestion(const TransferBase& source, const TransferBase& current, const TransferBase& reference)
{
    return QStringLiteral("Внести цены соответствующих ресурсов\n") +
           BaseLines(source, current, reference).join(QLatin1Char('\n')) + QLatin1Char('?');
}

QString TransferProtocolHeading(const TransferBase& source, const TransferBase& current, const TransferBase& reference)
{
    return QStringLiteral("Протокол внесения цен ресурсов\n") +
           BaseLines(source, current, reference).join(QLatin1Char('\n'));
}

QString TransferDoneText(int processed, int written)
{
    return QStringLiteral("Внесение цен ресурсов завершено.\nОбработано ресурсов: %1\nВнесено цен: %2")
        .arg(processed)
        .arg(written);
}

} // namespace soot
