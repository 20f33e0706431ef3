/*
 * Decides whether a text passes a set of wanted and unwanted words. Words::Prepared folds the
 * words, and the caller folds the text the same way before either rule runs. MatchName and
 * MatchSostav share one matcher, which tests the exclusions first and then the wanted words; they
 * differ in which occurrence of a whole word counts. The matcher does not fold anything itself, so
 * unfolded input is compared with its case.
 */
#include "viewer/WordRules.h"

#include "core/AnsiStrings.h"
#include "platform/base/CodePage.h"

#include <QHash>

namespace WordRules {

namespace {

// The lower case of every upper-case character of code page 1251.
const QHash<char16_t, char16_t>& lowerMap()
{
    // Built at the first call and shared afterwards; initialisation of a local static is
    // thread-safe.
    static const QHash<char16_t, char16_t> map = [] {
        QHash<char16_t, char16_t> m;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const unsigned char lower = AnsiLowerByte(uchar(b));
            // Bytes without a different lower case are not stored, so a failed lookup in Lower
            // means that the character stays.
            if (lower == uchar(b))
                continue;
            const QString from = CodePage::fromAnsi(QByteArrayView(&byte, 1));
            const char lowerByte = char(lower);
            const QString to = CodePage::fromAnsi(QByteArrayView(&lowerByte, 1));
            if (from.size() == 1 && to.size() == 1)
                m.insert(from.at(0).unicode(), to.at(0).unicode());
        }
        return m;
    }();
    return map;
}

enum class At { First, Any };

bool counts(const QString& text, const QString& word, bool wholeWords, At at)
{
    if (!wholeWords)
        return text.contains(word);
    return HasWholeWord(text, word, at == At::Any);
}

// An unwanted word can only reject; passing that stage still leaves the wanted words to be
// satisfied.
bool match(const Words& w, const QString& text, At at)
{
    const int l = w.MustNotCount();
    if (w.allMustNot) {
        // With no unwanted words the flag would stay true and reject each text, hence the count
        // test.
        if (l > 0) {
            bool every = true;
            for (const QString& word : w.mustNot)
                if (!word.isEmpty() && !counts(text, word, w.wholeWords, at)) {
                    every = false;
                    break;
                }
            if (every)
                return false;
        }
    } else {
        for (const QString& word : w.mustNot)
            if (!word.isEmpty() && counts(text, word, w.wholeWords, at))
                return false;
    }
    if (w.allMust) {
        for (const QString& word : w.must)
            if (!word.isEmpty() && !counts(text, word, w.wholeWords, at))
                return false;
        return true;
    }
    for (const QString& word : w.must)
        if (!word.isEmpty() && counts(text, word, w.wholeWords, at))
            return true;
    // Reached when one wanted word would do and none occurred, which includes an empty list of
    // wanted words.
    return false;
}

} // namespace

QString Lower(const QString& text)
{
    const QHash<char16_t, char16_t>& map = lowerMap();
    QString out = text;
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0, n = out.size(); i < n; ++i) {
        const char16_t c = p[i];
        // ASCII skips the table: "A" is 0x41 and becomes 0x61.
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                p[i] = char16_t(c + 0x20);
        } else if (const auto it = map.constFind(c); it != map.constEnd()) {
            p[i] = *it;
        }
    }
    return out;
}

bool IsWholeWordAt(const QString& text, int pos, int len)
{
    if (pos < 1 || pos + len - 1 > text.size())
        return false;
    // For "bc" in "a bc d" pos is 3 and len 2: index 1 is the blank on the left, end is 4 and
    // index 4 the blank on the right, so it passes.
    const bool left = pos == 1 || text.at(pos - 2) == u' ';
    const int end = pos + len - 1; // 1-based last character
    const bool right = end == text.size() || text.at(end) == u' ';
    return left && right;
}

bool HasWholeWord(const QString& text, const QString& word, bool all)
{
    qsizetype at = text.indexOf(word);
    if (at < 0)
        return false;
    // In "abc bc" the first "bc" lies inside a word, so this test fails, while the loop below goes
    // on and accepts the second.
    if (!all)
        return IsWholeWordAt(text, int(at) + 1, int(word.size()));
    while (at >= 0) {
        if (IsWholeWordAt(text, int(at) + 1, int(word.size())))
            return true;
        at = text.indexOf(word, at + 1);
    }
    return false;
}

int Words::MustCount() const
{
    int n = 0;
    for (const QString& w : must)
        n += w.isEmpty() ? 0 : 1;
    return n;
}

int Words::MustNotCount() const
{
    int n = 0;
    for (const QString& w : mustNot)
        n += w.isEmpty() ? 0 : 1;
    return n;
}

Words Words::Prepared() const
{
    Words p = *this;
    if (!caseSensitive) {
        for (QString& w : p.must)
            w = Lower(w);
        for (QString& w : p.mustNot)
            w = Lower(w);
    }
    return p;
}

bool MatchName(const Words& words, const QString& text)
{
    // Needed because the matcher fails an empty list of wanted words when allMust is off.
    if (words.MustCount() == 0 && words.MustNotCount() == 0)
        return true;
    return match(words, text, At::First);
}

bool MatchSostav(const Words& words, const QString& text)
{
    return match(words, text, At::Any);
}

} // namespace WordRules
