#pragma once
// The first words of a position's name cut into search stems, so that a
// keyword search finds the word in its other forms: short words that are not
// numbers, prepositions and quotes go, trailing punctuation and vowels are
// trimmed and one adjective or noun ending is cut. Every word it gives is in
// lower case (code page 1251). One object a command; the list only grows
// between Clear calls.

#include <QString>
#include <QStringList>

class WAddSlovaInContext {
public:
    WAddSlovaInContext() = default;

    const QString Label = QStringLiteral("Добавление слов в контекст поиска");

    void Clear() { m_words.clear(); }
    // Appends up to n accepted words of the text (at least one when the text
    // has any) and answers the whole list.
    QStringList AddWords(int n, const QString& text);

    // Every character a digit, "." or ","; an empty text counts.
    static bool IsNumber(const QString& text);
    // Lower-cases, then drops ".,:;" from the end.
    static void TrimPunctuation(QString& word);
    // Lower-cases, then drops every character of "<>'\"()".
    static void RemoveQuotes(QString& word);
    static bool IsPreposition(const QString& word);
    // Drops trailing vowels (and soft signs); removed tells whether any went.
    // False when the word is to be skipped: the rest is shorter than 3
    // characters, unless it has exactly 2, when the word stays as it was.
    static bool TrimVowels(QString& word, bool& removed);
    // Cuts the first of the endings "ых", "ым", "им", "ом", "ем", "ов", "ок",
    // "ек" that the word ends with.
    static void CutEnding(QString& word);

private:
    QStringList m_words;
};
