/*
 * Prints a price and trims it, so 12.5 goes through 12.5000000 and returns as 12.5.
 */
#include "comparison/ReleaseTexts.h"

QString ReleasePriceText(long double value)
{
    QString text = QString::asprintf("%.7Lf", value);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative such as -0.00000001 prints as -0.0000000 and is trimmed to -0, hence the
    // second test.
    if (text == u"0" || text == u"-0")
        return {};
    return text;
}
