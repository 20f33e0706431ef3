/*
 * Recognises a resource code by its exact length and digit pattern and rewrites it between the two
 * notations, one separator and one leading letter at a time. Both directions work on a trimmed
 * copy, so the untouched argument can be returned when no pattern fits. fits checks only the
 * pattern's length, so the callers test the size first.
 */
#include "domain/WConvertMinstroyCodeToKlmCode.h"

namespace {

// s fits the pattern in its first characters: D one of the digits 0 to 9,
// any other character itself.
bool fits(const QString& s, QStringView pattern)
{
    if (s.size() < pattern.size())
        return false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const bool digit = s[i] >= u'0' && s[i] <= u'9';
        if (pattern[i] == u'D' ? !digit : s[i] != pattern[i])
            return false;
    }
    return true;
}

} // namespace

QString WConvertMinstroyCodeToKlmCode::NormalizeKod(const QString& code)
{
    QString s = code.trimmed();
    if (s.isEmpty())
        return code;
    const QChar first = s[0].toUpper();
    if (first == u'С' || first == u'Х' || first == u'З' || first == u'П')
        s = s.mid(1).trimmed();
    if ((s.size() == 15 || s.size() == 16) && fits(s, u"DD.D-DD.DD-DDDD")) {
        s[4] = u'.';
        return s;
    }
    if (s.size() == 12 && fits(s, u"DD-DD.DD-DDD")) {
        s[2] = u'.';
        return s;
    }
    if (s.size() == 8 && fits(s, u"D-DDD-DD"))
        return s;
    return code;
}

QString WConvertMinstroyCodeToKlmCode::ConvertKod(const QString& code)
{
    QString s = code.trimmed();
    if (s.isEmpty())
        return code;
    QChar removed;
    const QString head = s.left(4).toUpper();
    if (head == u"ФССЦ" || head == u"ФСЭМ") {
        s = s.mid(4).trimmed();
    } else {
        const QChar first = s[0].toUpper();
        if (first == u'С' || first == u'Х' || first == u'З' || first == u'П') {
            removed = first;
            s = s.mid(1).trimmed();
        }
    }
    // Length 16 admits one extra character after the pattern, which is kept unchecked.
    if ((s.size() == 15 || s.size() == 16) && fits(s, u"DD.D.DD.DD-DDDD")) {
        s[4] = u'-';
        const int group = s.left(2).toInt();
        return (removed == u'П' || (group >= 61 && group <= 99) ? QStringLiteral("П") : QStringLiteral("С")) + s;
    }
    if (s.size() == 12 && fits(s, u"DD.DD.DD-DDD")) {
        s[2] = u'-';
        return QStringLiteral("Х") + s;
    }
    if (s.size() == 8 && fits(s, u"D-DDD-DD"))
        return QStringLiteral("З") + s;
    return code;
}
