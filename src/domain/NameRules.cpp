#include "domain/NameRules.h"

bool NameRules::CheckNameStart(const QString& text)
{
    if (text.isEmpty())
        return true;
    const QChar c = text.front();
    if ((c >= u'а' && c <= u'я') || (c >= u'a' && c <= u'z'))
        return false;
    return !QStringView(u" .,()-").contains(c);
}

bool NameRules::CheckNameWord(const QString& word)
{
    if (word.size() < 2)
        return true;
    bool cyrillic = false, latin = false;
    for (const QChar c : word) {
        cyrillic = cyrillic || (c >= u'А' && c <= u'я');
        latin = latin || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (cyrillic && latin)
            return false;
    }
    return true;
}
