/*
 * Turns a norm's name into a key that sorts by its numbers and by the limiting word in front of
 * each. The name is lower-cased, cut at blanks and rebuilt piece by piece, a limiting word
 * becoming a marker behind its number. The markers follow character order, so for 10 the order is
 * «до 10», «не более 10», «10», «не менее 10», «свыше 10».
 */
#include "pricechecks/SortNormName.h"

#include "core/CStr.h"

#include <QStringList>

namespace SortNormName {

namespace {

bool beginsWithDigit(const QString& piece)
{
    return !piece.isEmpty() && piece.at(0) >= u'0' && piece.at(0) <= u'9';
}

QString trimmedToBlank(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) <= u' ')
        ++from;
    while (to > from && text.at(to - 1) <= u' ')
        --to;
    return text.mid(from, to - from);
}

} // namespace

QString MakeNameKey(const QString& name)
{
    const QStringList pieces = trimmedToBlank(name.toLower()).split(u' ');
    const qsizetype n = pieces.size();
    QString key;
    for (qsizetype i = 0; i < n;) {
        const QString& piece = pieces.at(i);
        const qsizetype after = n - 1 - i;
        // Two more pieces must follow, since i + 2 is read below; «не более 10 мм» takes three
        // pieces at once and gives 10"мм.
        if (piece == u"не" && after >= 2) {
            const QString& next = pieces.at(i + 1);
            const bool less = next == u"менее";
            if (less || next == u"более") {
                if (beginsWithDigit(pieces.at(i + 2))) {
                    key += pieces.at(i + 2) + (less ? u'$' : u'"');
                    i += 3;
                    continue;
                }
                // No number follows, so «не» alone is taken here and the next pass handles the
                // word after it as an ordinary piece.
                key += piece;
            }
            ++i;
            continue;
        }
        const bool upTo = piece == u"до" || piece == u"менее";
        const bool over = piece == u"от" || piece == u"свыше" || piece == u"более";
        if ((upTo || over) && after >= 1) {
            if (beginsWithDigit(pieces.at(i + 1))) {
                key += pieces.at(i + 1) + (upTo ? u'!' : u'%');
                i += 2;
            } else {
                key += piece;
                ++i;
            }
            continue;
        }
        key += piece;
        if (beginsWithDigit(piece))
            key += u'#';
        ++i;
    }
    return key;
}

TSortCode SortKey(const QString& name, int running)
{
    const QString code = MakeNameKey(name) + u' ' + QString::number(running);
    return TSortCode(Str::CStr(code).toAnsi(), QByteArrayLiteral(",."));
}

} // namespace SortNormName
