/*
 * Turns the base's accrual list and an adjustment's own values into editable rows and back,
 * keeping only the differences. Load follows the list, so an accrual the list lacks gets no row
 * and is also absent from what Save makes of the rows.
 */
#include "adjustments/TFNachRows.h"

#include "adjustments/NumberTexts.h"

#include <QRegularExpression>

namespace BasAdjust {
namespace {

double valueOf(const QString& text)
{
    return TextToDouble(text.trimmed(), 0.0);
}

} // namespace

std::vector<TFNachRows::Row> TFNachRows::Load(const std::map<int, TNach>& list, const std::map<int, TNach>& adjustment)
{
    std::vector<Row> rows;
    for (const auto& [number, n] : list) {
        Row row;
        row.number = number;
        row.code = QStringLiteral("H%1").arg(number);
        row.name = n.mName;
        row.base = n.mValue.isEmpty() ? QStringLiteral("0.0") : QString(n.mValue);
        const auto own = adjustment.find(number);
        row.own = own != adjustment.end() ? QString(own->second.mValue) : row.base;
        rows.push_back(row);
    }
    return rows;
}

std::map<int, TNach> TFNachRows::Save(const std::vector<Row>& rows)
{
    std::map<int, TNach> out;
    // Compared as numbers, not as texts: base "0.5" and own "0.50" are equal, so the row is left
    // out.
    for (const Row& row : rows)
        if (valueOf(row.base) != valueOf(row.own)) {
            QString value = row.own.trimmed();
            CommaToPoint(value);
            out[row.number] = TNach{{}, value, {}};
        }
    return out;
}

QString TFNachRows::EditedValue(const QString& typed, const QString& base)
{
    QString text = typed.trimmed().isEmpty() ? base.trimmed() : typed.trimmed();
    CommaToPoint(text);
    if (!text.contains(u'.')) {
        const double v = valueOf(text);
        // The fixed decimals protect the zeros of a whole number: "100" becomes "100.0000000"
        // first, and the cut then stops at the point.
        text = v == 0 ? QString() : QString::number(v, 'f', 7).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    }
    return text.isEmpty() ? QStringLiteral("0.0") : text;
}

} // namespace BasAdjust
