/*
 * Converts between the texts of the price fields and the values kept in TGeneral. The base kind
 * selects the columns, and StoreCells matches texts to them by position, so a caller has to build
 * its texts from the same Columns list.
 */
#include "adjustments/TFPrcValues.h"

#include "adjustments/Adjustment.h"
#include "adjustments/NumberTexts.h"

namespace BasAdjust {

QString TFPrcValues::RateText(double rate)
{
    if (rate == -1.0)
        return {};
    // Fifteen significant digits hide the noise of the binary form: 0.1 shows as "0,1".
    return QString::number(rate, 'g', 15).replace(u'.', u',');
}

std::vector<TFPrcValues::Column> TFPrcValues::Columns(char baseType)
{
    if (baseType == '4')
        return {
            {1, "Прямые затраты"},       {2, "Основная зарплата"},       {3, "Экспл. машин"},   {4, "в т.ч. з./пл."},
            {5, "Материальные ресурсы"}, {6, "в т.ч. трансп."},          {7, "в т.ч. возврат"}, {8, "Затраты труда"},
            {9, "Экспл. машин м. смен"}, {10, "Маши-\r\nнистов чел.ч."}, {11, "Масса, т"}};
    if (baseType == 'M')
        return {{1, "Прямые затраты"},           {2, "Основная зарплата"},
                {3, "Эксплуатация машин всего"}, {4, "В т.ч. зарплата машинистов"},
                {5, "Стоимость материалов"},     {11, "Масса, т"}};
    return {{1, "Прямые затраты"},       {2, "Основная зарплата"}, {3, "Экспл. машин"}, {4, "В т.ч. з/п машинистов"},
            {5, "Стоимость материалов"}, {7, "В т.ч. возврат"},    {11, "Масса, т"}};
}

void TFPrcValues::StoreCells(char baseType, const std::vector<QString>& prices, const std::vector<QString>& poprav,
                             const QString& vozvrat, TGeneral& general)
{
    const auto store = [](std::map<int, Str::CStr>& cells, int number, const QString& text) {
        QString t = text.trimmed();
        CommaToPoint(t);
        if (t.isEmpty())
            cells.erase(number);
        else
            cells[number] = t;
    };
    // For 'M' the sixth text goes to key 11, since that is the sixth column. Texts missing at the
    // end of a vector count as empty cells, so their keys are erased as well.
    const std::vector<Column> columns = Columns(baseType);
    for (size_t i = 0; i < columns.size(); ++i) {
        store(general.mPrice, columns[i].number, i < prices.size() ? prices[i] : QString());
        store(general.mPoprav, columns[i].number, i < poprav.size() ? poprav[i] : QString());
    }
    // Price 6 is no column of this kind, so the loop above does not reach it.
    if (baseType == 'M')
        store(general.mPrice, 6, vozvrat);
}

std::optional<double> TFPrcValues::RateOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1.0;
    // Checked before the conversion, whose fallback of -1.0 would turn a bad text into an unset
    // rate.
    if (!IsNumberText(t))
        return std::nullopt;
    return TextToDouble(t, -1.0);
}

} // namespace BasAdjust
