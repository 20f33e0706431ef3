#pragma once
// Units of two bases made comparable: a unit text split into its leading
// number and its word, and the unit pairs of the dictionaries' DOP\EIex.dbf
// (UNIT as another base writes a unit, UNIT_NB as the open base does), read
// once a run.
//
// Not the split of the index units (indices/TForm1EdIzmKoef::SplitEdIzm, cut
// at the first blank): here the digits lead and the trimmed rest is the word,
// so "12.5 м" gives 12 and ".5 м".

#include <QString>

#include <set>
#include <utility>

namespace soot {

struct SplitUnit {
    qint32 multiplier = 0; // the leading digits' value, 0 without any
    QString word;          // the trimmed rest
    bool operator==(const SplitUnit&) const = default;
};

SplitUnit SplitEdIzm(const QString& text);

class EIexTable {
public:
    // The pairs of the dictionaries folder's DOP\EIex.dbf; none (no message)
    // when it is missing or cannot be read.
    static EIexTable Read(const QString& dictFolder);
    void Add(const QString& unit, const QString& unitNb);
    int Size() const { return int(m_pairs.size()); }

    // ReadEIex: true when the unit of the open base and the unit of the other
    // base are the same: both lower-cased, trimmed and split, equal numbers
    // and equal words, or equal numbers and a pair whose UNIT word is the
    // other's word and whose UNIT_NB word is the open base's. The order of
    // the arguments matters.
    bool Same(const QString& unitCurrent, const QString& unitOther) const;

private:
    std::set<std::pair<QString, QString>> m_pairs; // (word of UNIT, word of UNIT_NB)
};

} // namespace soot
