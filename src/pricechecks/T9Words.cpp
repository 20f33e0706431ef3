/*
 * Supports word completion from the word list to the finished text. The bytes of the word file
 * become a list, the index finds the words that begin with what was typed, and the chosen word
 * replaces the part between the word start and the caret. Positions inside the text count from 1
 * while the caret counts the characters before it, which explains the shifts by one.
 */
#include "pricechecks/T9Words.h"

#include "platform/base/CodePage.h"

#include <algorithm>

namespace t9 {

namespace {

QString lowered(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toLower();
    return out;
}

QString cleaned(QString line)
{
    line = line.trimmed();
    line.remove(u'\r');
    line.remove(u'\n');
    return line.trimmed();
}

} // namespace

QStringList ReadWords(QByteArrayView ansi)
{
    constexpr qsizetype kPiece = 254;
    QStringList words;
    qsizetype at = 0;
    while (at < ansi.size()) {
        qsizetype end = at;
        while (end < ansi.size() && ansi[end] != '\n' && end - at < kPiece)
            ++end;
        // A line of exactly 254 bytes stops at its line feed, which is skipped here, so no empty
        // entry follows it. A line of 300 bytes gives entries of 254 and 46 bytes.
        const bool lineEnd = end < ansi.size() && ansi[end] == '\n';
        words.append(cleaned(CodePage::fromAnsi(ansi.sliced(at, end - at))));
        at = lineEnd ? end + 1 : end;
    }
    return words;
}

void WordIndex::Set(QStringList words)
{
    m_words = std::move(words);
    m_sorted.clear();
    m_sorted.reserve(m_words.size());
    // The stored number is the word's place in m_words, so the two lists must be rebuilt together.
    // Empty words stay in m_words but get no entry here.
    for (int i = 0; i < m_words.size(); ++i)
        if (!m_words[i].isEmpty())
            m_sorted.emplace_back(lowered(m_words[i]), i);
    std::sort(m_sorted.begin(), m_sorted.end());
}

QStringList WordIndex::Match(const QString& typed) const
{
    const QString key = lowered(typed.trimmed());
    if (key.isEmpty())
        return {};
    // With blanks around the typed text only a word exactly as long as the
    // trimmed text can equal its first L characters.
    const bool exact = key.size() < typed.size();
    std::vector<int> found;
    // Indexes start at 0, so -1 places the search key before an equal word. Words with a common
    // prefix stand together in the sorted list, and the walk can stop at the first one without it.
    auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), std::make_pair(key, -1));
    for (; it != m_sorted.end() && it->first.startsWith(key); ++it)
        if (!exact || it->first.size() == key.size())
            found.push_back(it->second);
    std::sort(found.begin(), found.end());
    QStringList out;
    out.reserve(qsizetype(found.size()));
    for (int i : found)
        out.append(m_words[i]);
    return out;
}

int GetWordStart(const QString& text, int caret)
{
    // For "ab cd" with the caret at 5 the walk meets the blank at p = 3 and returns 4. Directly
    // after a blank the result is caret + 1, meaning that nothing of a word is typed yet.
    for (int p = std::min<int>(caret, int(text.size())); p > 0; --p) {
        const QChar c = text[p - 1];
        if (c == u' ')
            return p + 1;
        if (p == 1)
            return 1;
        if (c == u'\n')
            return p + 1;
    }
    return 0;
}

Completed InsertWord(const QString& text, int caret, const QString& word, int mode)
{
    int from = GetWordStart(text, caret);
    if (from < 1)
        from = caret + 1;
    const int length = std::max(0, caret - from + 1);
    const QString typed = text.mid(from - 1, length);
    // Mode 1 keeps the case the user typed: "Бе" completed with "бетон" gives "Бетон", mode 0
    // gives "бетон".
    const QString inserted = mode == 0 ? word : typed + word.mid(typed.size());
    Completed out;
    out.text = text;
    out.text.remove(from - 1, typed.size());
    out.text.insert(from - 1, inserted);
    out.caret = from - 1 + int(inserted.size());
    return out;
}

QRect PopupRect(QPoint at, QSize host)
{
    constexpr int kWidth = 250, kHeight = 400, kMargin = 10, kLeast = 150;
    const int x = at.x(), y = at.y();
    int left = x, width = kWidth;
    // In a host 800 wide, x = 600 narrows the pop-up to 190. At x = 700 only 90 would remain, so
    // it moves to left = 440 at full width and ends 10 before the caret point.
    if (host.width() - kMargin < left + kWidth) {
        width = host.width() - (left + kMargin);
        if (width < kLeast) {
            left = x - kMargin - kWidth;
            width = kWidth;
            if (host.width() - kMargin < left + kWidth) {
                left = x;
                width = host.width() - left - kMargin;
            }
        }
    }
    int top = y, height = kHeight;
    if (host.height() - kMargin < top + kHeight) {
        height = host.height() - (top + kMargin);
        if (height < kLeast) {
            // The 16 takes back the offset of the point below the caret, so the pop-up ends at the
            // caret's own height: y = 700 in a host 800 high gives top 284 and bottom edge 684.
            top = y - 16 - kHeight;
            height = kHeight;
            if (host.height() - kMargin < top + kHeight) {
                top = y;
                height = host.height() - top - kMargin;
            }
        }
    }
    return QRect(left, top, width, height);
}

} // namespace t9
