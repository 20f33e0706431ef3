#pragma once
// The correspondence list of a folder (sootlist.dbf): the tables it names,
// their descriptions and versions, and for each the reverse flag for the open
// base: set when the open base's version lies in VERSION and not in VERSION2,
// so that the base holds the old codes of the table. Also the writers of a
// list (create, describe, delete a table) and the codec of the coefficient KV_.
//
// File names come from lists and from typing: a name is used only when it is
// a bare file name (no separator, no "..", no drive); a listed name that is
// not one is shown but never opened, changed or deleted.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct stParam {
    QString File; // the table's file name as listed
    QString NAIM, VERSION, NAIM2, VERSION2;
    int Reverse = 0;
};

class TCommonDLL;

namespace soot {

inline const QString kListName = QStringLiteral("sootlist.dbf");
inline const QString kBaseFile = QStringLiteral("sootetal.dbf");

// KV_: the coefficient's FloatToStr text (0 as the empty text), blank-padded
// to twice the field width and packed; read back by unpacking and taking the
// leading number locale-free. A blank KV_ reads 0 with `blank` set.
struct Koef {
    long double value = 0;
    bool blank = true;
};
QByteArray PackKoef(const TCommonDLL& dll, long double value, int width);
Koef ReadKoef(const TCommonDLL& dll, QByteArrayView stored, int width);
// The unpacked text, trimmed (what the editor shows).
QString KoefText(const TCommonDLL& dll, QByteArrayView stored, int width);

// A bare file name: not empty, no "/" or "\\", not "." or "..", no drive.
bool IsBareFileName(const QString& name);
// A typed table name: trimmed, ".dbf" added when it does not end so; nullopt
// when it is not a bare file name (or empty).
std::optional<QString> TypedTableName(const QString& typed);
// The path of a listed file in its folder; nullopt when the name is not bare.
std::optional<QString> ListedPath(const QString& folder, const QString& file);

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

// Templates of a list and a table under the program folder.
QString ListTemplate(const QString& programFolder);
QString TableTemplate(const QString& programFolder);

// What a writer of a list did: Done, or the message to show.
struct Written {
    bool done = false;
    QString message; // empty: nothing to say (a table the opener has reported on)
    static Written Ok() { return {true, {}}; }
    static Written Failed(QString m = {}) { return {false, std::move(m)}; }
};

// Makes sure the folder has a list: copied from the template, with the row
// "sootetal.dbf" / "Базовый файл" when the folder holds the base file.
Written CreateFileList(const QString& folder, const QString& programFolder);
// A new empty table `file` (a bare name with its extension) copied from the
// template into the folder and listed (one row, FILE alone). A file that
// exists already is refused with the chooser's warning.
Written CreateFileSoot(const QString& folder, const QString& programFolder, const QString& file);
// Writes one description field (NAIM, VERSION, NAIM2, VERSION2) of the first
// row listing `file` (trimmed, any case): CR and LF removed, trimmed. False
// when no row lists it, the list lacks the field or cannot be opened.
bool WriteListField(const QString& listPath, const QString& file, const char* field, const QString& value);
// Deletes the first row listing `file`, then the table and its .mdx in the
// folder. Refused (nothing touched) when the name is not bare; a file without
// a row is not deleted.
Written DeleteFileSoot(const QString& listPath, const QString& folder, const QString& file);

} // namespace soot
