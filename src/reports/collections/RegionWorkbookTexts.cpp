/*
 * Prepares cell texts for a workbook of unit rates and divides the regions among its sheets. The
 * functions share no state, so each can be called alone and in any order. A price goes from the
 * lookup in GetPriceText to the formatting in PriceText, and SplitSheets gets its sheet size
 * through RegionsPerSheet.
 */
#include "reports/collections/RegionWorkbookTexts.h"

#include <QString>

#include <set>

namespace PrintSbor::RegionWorkbook {

Str::CStr ShortRayonName(const Str::CStr& name)
{
    QString text = name;
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0)
        text = text.mid(colon + 1);
    // The comma is sought after the prefix has gone, so one standing before the colon does not
    // count: "a, b: c, d" gives "c".
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text = text.left(comma);
    while (!text.isEmpty() && text.front() == u' ')
        text.remove(0, 1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

Str::CStr NormalizeTableTitle(const Str::CStr& title)
{
    QString text = title;
    text.replace(u'~', u'.');
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] >= u'0' && text[i] <= u'9') {
            // A title that starts with a digit loses nothing; "T.12" becomes "T12".
            if (i > 0)
                text.remove(i - 1, 1);
            break;
        }
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

Str::CStr NormaCodeText(const Str::CStr& code)
{
    if (!code.isEmpty() && !(code[0] >= u'0' && code[0] <= u'9'))
        return code.mid(1);
    return code;
}

Str::CStr NormaNameText(const Str::CStr& name)
{
    QString text = name;
    text.replace(u'<', u'"').replace(u'>', u'"');
    text.remove(u'\t');
    return text;
}

Str::CStr PriceText(long double value)
{
    QString text = Str::FloatToStr(value, 2, Str::EmptyZero | Str::GroupDigits);
    text.replace(u'.', u',');
    return text;
}

Str::CStr GetPriceText(const CRayonPrice& prices, EPriceType kind, int number)
{
    const auto region = prices.find(number);
    if (region == prices.end())
        throw ModelError(Str::CStr("Ошибка при чтении стоимостных показателей по району ") + QString::number(number));
    const auto value = region->second.find(kind);
    // A missing kind is an ordinary case and prints as zero does, while a missing region has
    // already thrown above.
    return PriceText(value == region->second.end() ? 0 : value->second);
}

int RegionsPerSheet(int setting)
{
    return setting < 1 ? 25 : setting;
}

std::vector<Sheet> SplitSheets(const std::vector<Str::CStr>& codes, int perSheet)
{
    const int n = int(codes.size());
    const int r = RegionsPerSheet(perSheet);
    // No codes at all also end here, with Last = -1, so a loop from First through Last does
    // nothing.
    if (n <= r)
        return {{0, n - 1, "Расценки"}};
    std::vector<Sheet> sheets;
    std::set<QString> names;
    for (int first = 0; first < n; first += r) {
        // Last is inclusive: 60 codes with a setting of 0 give 0-24, 25-49 and 50-59.
        const int last = std::min(first + r, n) - 1;
        const Str::CStr base =
            first == last ? codes[size_t(first)] : codes[size_t(first)] + " ... " + codes[size_t(last)];
        Str::CStr name = base;
        // Each try starts again from base, so suffixes do not pile up.
        for (int k = 2; names.count(name); ++k)
            name = base + " (" + QString::number(k) + ")";
        names.insert(name);
        sheets.push_back({first, last, name});
    }
    return sheets;
}

} // namespace PrintSbor::RegionWorkbook
