/*
 * Checks the characters in one pass after dropping trailing spaces: "0,5" passes, while "1.2,3"
 * with two separators and "005" are refused.
 */
#include "checks/RashodText.h"

bool RashodText::IsValidRashod(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    text = text.left(n);
    int separators = 0;
    for (QChar c : text) {
        if (c == u'.' || c == u',')
            ++separators;
        else if (!(c >= u'0' && c <= u'9') && c != u'П')
            return false;
    }
    if (text.size() >= 2 && text[0] == u'0' && text[1] == u'0')
        return false;
    return separators <= 1;
}
