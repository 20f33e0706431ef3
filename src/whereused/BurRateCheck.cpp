/*
 * Runs the checks in order and returns at the first that fails. Later failures return after `key`
 * has been filled, so a caller goes by the returned text.
 */
#include "whereused/BurRateCheck.h"

#include <QStringList>

namespace {

const QString kNotLoaded = QStringLiteral(" [НОРМАТИВ НЕ ЗАГРУЖЕН]");

} // namespace

QString CheckBurRate(const TNormForDornelReader::CsNorm& rate, const ClGetKod& codes, char kind, ClGetKod::Parts& key)
{
    key = ClGetKod::Parts();
    if (!rate.rateCode.startsWith(u'У'))
        return QStringLiteral("недопустимый код укрупненного норматива") + kNotLoaded;
    if (!codes.SplitKod(rate.rateCode, kind, false, key))
        return QStringLiteral("ошибка упаковки кода") + kNotLoaded;
    if (rate.tableCode.isEmpty())
        return QStringLiteral("не определен код таблицы укрупненного норматива") + kNotLoaded;
    const QString table = rate.tableCode.trimmed();
    const QStringList pieces = table.split(u'-');
    // Three pieces are what TBurImport later takes as collection, section and table.
    if (pieces.size() != 3 || pieces.front().isEmpty() || !pieces.front().front().isDigit())
        return QStringLiteral("недопустимый код таблицы укрупненного норматива") + kNotLoaded;
    // Index 1 is right after "У": "У01-02-003-04" passes with table "01-02-003".
    if (rate.rateCode.indexOf(table) != 1)
        return QStringLiteral("код укрупненного норматива не соответствует коду таблицы ") + table + kNotLoaded;
    return {};
}
