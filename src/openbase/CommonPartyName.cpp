/*
 * Splits position names into a shared beginning and separate endings. FindCommonWords finds the
 * shared words, JoinWords makes text of them, and GetNameEnd gives the rest of one name.
 */
#include "openbase/CommonPartyName.h"

#include "core/WString.h"

namespace CommonPartyName {

QStringList FindCommonWords(const std::vector<stNorma>& positions, int first, int most)
{
    QStringList words;
    if (most <= 0 || positions.empty())
        return words;
    for (int n = first;; ++n) {
        QString word;
        if (!WString::GetWord(positions.front().Naim, n, word))
            break;
        word = word.trimmed();
        for (size_t i = 1; i < positions.size(); ++i) {
            QString other;
            // A name that runs out of words ends the search like a differing word. "Кладка стен
            // кирпичных" and "Кладка стен" from word 1 give two words.
            if (!WString::GetWord(positions[i].Naim, n, other) || other.trimmed() != word)
                return words;
        }
        words.append(word);
        if (words.size() >= most)
            break;
    }
    return words;
}

QString JoinWords(const QStringList& words)
{
    QString text;
    for (const QString& w : words)
        text += w + u' ';
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString GetNameEnd(const stNorma& position, int k)
{
    QStringList words;
    QString word;
    // A k below 1 starts at the first word.
    for (int n = std::max(k, 1); WString::GetWord(position.Naim, n, word); ++n)
        words.append(word.trimmed());
    return JoinWords(words).trimmed();
}

} // namespace CommonPartyName
