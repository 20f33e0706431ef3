/*
 * Translates a single character through a 26-letter table or a switch for five signs, and hands
 * back whatever neither covers.
 */
#include "contents/WLatToRus.h"

WLatToRus::WLatToRus() : Description(QStringLiteral("WLatToRus: Класс для замены латинских букв на русские")) {}

QChar WLatToRus::ToRus(QChar c)
{
    // The Latin capitals A..Z in order, then the signs.
    static constexpr char16_t kLetters[] = u"ФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯ";
    const char16_t u = c.unicode();
    // 'Q' is 16 past 'A' and gives 'Й'; lower case skips the table.
    if (u >= u'A' && u <= u'Z')
        return QChar(kLetters[u - u'A']);
    switch (u) {
    case u',':
        return QChar(u'Б');
    case u';':
        return QChar(u'Ж');
    case u'\'':
        return QChar(u'Э');
    case u'[':
        return QChar(u'Х');
    case u']':
        return QChar(u'Ъ');
    default:
        return c;
    }
}
