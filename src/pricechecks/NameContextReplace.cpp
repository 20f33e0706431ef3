/*
 * Applies the word pairs one after another to a copy of the text, so each pair sees the result of
 * those before it.
 */
#include "pricechecks/NameContextReplace.h"

namespace NameContextReplace {

QString Replace(const QString& text, Direction direction, bool* changed)
{
    QString out = text;
    bool any = false;
    for (const Pair& pair : kPairs) {
        const bool forward = direction == Direction::NormaToRaszenka;
        const QString from = QString::fromUtf16(forward ? pair.norma : pair.raszenka);
        const QString to = QString::fromUtf16(forward ? pair.raszenka : pair.norma);
        qsizetype at = 0;
        while ((at = out.indexOf(from, at)) >= 0) {
            const qsizetype end = at + from.size();
            // A longer word is left for a later pair: " нормам" skips " нормами", because "и"
            // follows, and the eighth pair replaces it.
            if (end < out.size() && out.at(end).isLetter()) {
                ++at;
                continue;
            }
            out.replace(at, from.size(), to);
            at += to.size(); // the inserted form never holds the searched one
            any = true;
        }
    }
    if (changed)
        *changed = any;
    return out;
}

} // namespace NameContextReplace
