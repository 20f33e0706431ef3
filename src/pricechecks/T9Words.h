#pragma once
// The text rules of word completion ("Словарь T9"), without widgets: the word
// file, the prefix match, the word start at the caret, the completion of the
// typed part and the place of the pop-up in its host.

#include <QByteArrayView>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace t9 {

// Lines of a 1251 word file, read 254 characters at a time (a longer line
// gives several entries), each trimmed, its CR and LF removed, trimmed again;
// empty lines give empty entries. File order, duplicates kept.
QStringList ReadWords(QByteArrayView ansi);

// The words in file order with a sorted copy for the prefix match.
class WordIndex {
public:
    void Set(QStringList words);
    const QStringList& Words() const { return m_words; }
    // Every word whose first L characters (L = length of `typed` as given)
    // equal the trimmed `typed`, both lower-cased; in file order, as a walk
    // over all words gives them. An empty word or typed text matches nothing.
    QStringList Match(const QString& typed) const;

private:
    QStringList m_words;
    std::vector<std::pair<QString, int>> m_sorted; // lower-cased word, its index
};

// The position from 1 of the first character of the word that ends at the
// caret (`caret` characters before it); 0 with the caret at the start. Only
// blank and line feed separate words.
int GetWordStart(const QString& text, int caret);

// `word` put in place of the typed part of the word at the caret: mode 0 as
// the list writes it, mode 1 the typed letters kept and the rest of the word
// appended. The new text and the caret after the inserted word.
struct Completed {
    QString text;
    int caret = 0;
};
Completed InsertWord(const QString& text, int caret, const QString& word, int mode);

// The pop-up's rectangle in a host of size `host`, from the caret point
// (caret + (10, 16)) in host coordinates: 250 x 400, narrowed at the right
// and bottom edges, moved to the left of or above the caret when that leaves
// less than 150.
QRect PopupRect(QPoint at, QSize host);

} // namespace t9
