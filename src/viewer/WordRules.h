#pragma once
// The word rules of the keyword search: the whole-word test of an occurrence,
// the case mapping of Windows text (code page 1251 under a Russian locale)
// and the two matching rules, of position names and of work compositions.
//
// 1. Words are compared as typed: leading and inner blanks count, an empty
//    word is ignored, a word of blanks is not empty.
// 2. The name rule tests a word at its first occurrence only; the
//    composition rule at any occurrence.
// 3. The words and the text are lower-cased by the caller's conditions
//    (Prepared) before a rule runs.

#include <QString>

#include <array>

namespace WordRules {

// Every letter of code page 1251 in lower case; other characters kept.
QString Lower(const QString& text);

// The occurrence at the 1-based position `pos` of `len` characters is bounded
// by the text's start or a blank on the left and by its end or a blank on the
// right; false for pos below 1 or an occurrence running past the end.
bool IsWholeWordAt(const QString& text, int pos, int len);
// With `all` off: the test at the first occurrence only; on: at any.
bool HasWholeWord(const QString& text, const QString& word, bool all);

struct Words {
    std::array<QString, 5> must;
    std::array<QString, 5> mustNot;
    bool allMust = false;    // every must word has to occur (else one is enough)
    bool allMustNot = false; // excluded only when every must-not word occurs (else any)
    bool wholeWords = false;
    bool caseSensitive = false;

    int MustCount() const;
    int MustNotCount() const;
    // The words lower-cased unless case-sensitive.
    Words Prepared() const;
    // A text as the rules compare it.
    QString Fold(const QString& text) const { return caseSensitive ? text : Lower(text); }
};

// The rule of the name search over a folded text (Prepared words): without
// words every text passes; with only must-not words and allMust off none does.
bool MatchName(const Words& words, const QString& text);
// The rule of the work-composition search: any whole-word occurrence counts,
// and there is no pass without words (allMust off finds nothing then).
bool MatchSostav(const Words& words, const QString& text);

} // namespace WordRules
