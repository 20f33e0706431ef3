#pragma once
// The correspondence list of a folder (sootlist.dbf): the tables it names,
// their descriptions and versions, and for each the reverse flag for the open
// base: set when the open base's version lies in VERSION and not in VERSION2,
// so that the base holds the old codes of the table.

#include <QString>

#include <optional>
#include <vector>

struct stParam {
    QString File; // the table's file name as listed
    QString NAIM, VERSION, NAIM2, VERSION2;
    int Reverse = 0;
};

namespace soot {

// A version text's range: the integer that begins the text before the first
// "-" (and its first "."), to the integer after the "-" (or the same).
struct VersionRange {
    long lower = 0, upper = 0;
    static VersionRange Of(const QString& text);
    bool Holds(long version) const { return version >= lower && version <= upper; }
};

// The integer of key Number of section Version of nb.ini (0 without it).
long ReadVersionNB(const QString& nbIni);
int DefineReverse(const stParam& entry, long version);

// The tables of a list file with their reverse flags; nullopt when the list
// cannot be opened (WDbfFile has said why). The optional fields may be
// missing: their texts stay empty.
std::optional<std::vector<stParam>> ReadFileList(const QString& listPath, long version);
// What the chooser lists for the open base: the tables of the list, or, when
// there is no list, the base file sootetal.dbf of the base folder alone,
// without descriptions; none when there is neither.
std::optional<std::vector<stParam>> BaseFileList(const QString& listPath, const QString& baseFolder, long version);

} // namespace soot
