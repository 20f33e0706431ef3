#pragma once
// The common part of the names of several positions: their leading words that
// every name shares (words: pieces between blanks, tabs and line breaks,
// numbered from 1), and what is left of each name after them.

#include <QString>
#include <QStringList>

#include <vector>

namespace CommonPartyName {

// One position: display code, TIP, SBOR, TABL, POZ, full name, name end.
struct stNorma {
    QString Kod, TIP, SBOR, TABL, POZ, Naim, NameEnd;
};

// The words from word `first` on that every name has, equal (case counts);
// at most `most` of them; none when `most` <= 0.
QStringList FindCommonWords(const std::vector<stNorma>& positions, int first, int most);
// The words, each followed by one blank, trailing blanks cut.
QString JoinWords(const QStringList& words);
// The words of a name from word k on, joined the same way.
QString GetNameEnd(const stNorma& position, int k);

} // namespace CommonPartyName
