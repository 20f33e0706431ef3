/*
 * Reduces the words of a name to stems for a keyword search. AddWords takes the words one by one
 * through the static steps, whose order matters: punctuation and quotes go first, so that the
 * preposition test and the ending rules see the bare word. Accepted stems gather in the object
 * across calls.
 */
#include "contents/WAddSlovaInContext.h"

#include "core/AnsiStrings.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"

namespace {

QString lower(const QString& text)
{
    return CodePage::fromAnsi(AnsiLowerCase(CodePage::toAnsi(text)));
}

} // namespace

bool WAddSlovaInContext::IsNumber(const QString& text)
{
    for (const QChar c : text)
        if (!(c.isDigit() && c.unicode() < 0x80) && c != u'.' && c != u',')
            return false;
    return true;
}

void WAddSlovaInContext::TrimPunctuation(QString& word)
{
    word = lower(word);
    while (!word.isEmpty() && QStringView(u".,:;").contains(word.back()))
        word.chop(1);
}

void WAddSlovaInContext::RemoveQuotes(QString& word)
{
    word = lower(word);
    word.removeIf([](QChar c) { return QStringView(u"<>'\"()").contains(c); });
}

bool WAddSlovaInContext::IsPreposition(const QString& word)
{
    for (const char16_t* p : {u"для", u"над", u"под", u"при", u"без"})
        if (word == QStringView(p))
            return true;
    return false;
}

bool WAddSlovaInContext::TrimVowels(QString& word, bool& removed)
{
    // Works on a copy, as a rest of exactly two letters leaves the word alone: "две" would become
    // "дв" and stays "две", with removed still true.
    QString rest = word;
    removed = false;
    while (!rest.isEmpty() && QStringView(u"йуеыаоэяиюь").contains(rest.back())) {
        rest.chop(1);
        removed = true;
    }
    if (rest.size() == 2)
        return true;
    word = rest;
    return word.size() >= 3;
}

void WAddSlovaInContext::CutEnding(QString& word)
{
    for (const char16_t* e : {u"ых", u"ым", u"им", u"ом", u"ем", u"ов", u"ок", u"ек"})
        if (word.endsWith(QStringView(e))) {
            word.chop(2);
            return;
        }
}

QStringList WAddSlovaInContext::AddWords(int n, const QString& text)
{
    // The limit is tested after a word is added, so n = 2 stops at k = 3 with two words, and n = 0
    // still lets one through.
    int k = 1;
    for (int i = 1;; ++i) {
        QString word;
        if (!WString::GetWord(text, i, word))
            break;
        if (word.size() <= 2 && !IsNumber(word))
            continue;
        TrimPunctuation(word);
        RemoveQuotes(word);
        if (IsPreposition(word))
            continue;
        bool removed = false;
        if (!TrimVowels(word, removed))
            continue;
        // Only words that lost no vowel have an ending cut: "бетонная" loses "ая" and "бетонных"
        // loses "ых", and both give "бетонн".
        if (!removed)
            CutEnding(word);
        // Cutting an ending can leave too little: "дом" becomes "д" and is skipped.
        if (!(word.size() > 1 || IsNumber(word)))
            continue;
        m_words << word;
        if (++k > n)
            break;
    }
    return m_words;
}
