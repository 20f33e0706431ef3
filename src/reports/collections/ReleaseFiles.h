#pragma once
// The text files the collection release program leaves in the exchange folder
// (RAB/SBOR_PRN): their names, their lines (code page 866 with the byte 0xCD
// repaired, CR LF, tab-separated fields) and the items read from info.txt and
// info.ini. Qt Core only; nothing here shows a box.
//
// 1. A field of a line is taken from its front: the text up to the next tab,
//    the tab consumed; an empty field reads as one tab, so the later fields
//    keep their numbers; no tab left gives the whole rest; a used-up line
//    gives an empty text.
// 2. A region file is named "T" + the region's trimmed RAYON + ".txt"; a code
//    that is empty or holds anything but letters and digits names no file.

#include "core/CStr.h"

#include <QByteArray>
#include <QString>

namespace nsPrintSbor {

inline constexpr const char* OglavFileName = "oglavl.txt";
inline constexpr const char* InfoFileName = "info.txt";
inline constexpr const char* InfoIniFileName = "info.ini";
inline constexpr const char* UnitedFileName = "T.txt";
inline constexpr const char* EmptyText = "#EMPTY#";

// Every byte 0xCD becomes 0x8D (the letter Н of code page 866).
void FixOemLine(QByteArray& line);
// A line as the release program wrote it, repaired and read as code page 866.
QString ConvertReleaseLine(QByteArray line);

class TWorkWithFile {
public:
    virtual ~TWorkWithFile() = default;
    virtual void ProcessLine(const Str::CStr& line) = 0;

    // Takes the first field off the line (rule 1).
    static Str::CStr CutField(Str::CStr& line);
    // The first character of the line; 0xFF for an empty line.
    static char16_t GetLineLetter(const Str::CStr& line);
};

// The region file of a RAYON, or an empty text when the code names none (rule 2).
Str::CStr RegionFileName(const Str::CStr& rayon);

// The collection kind from info.txt in the folder: 2 when the value of the
// item "10. " after an item "9. " whose value begins with "Ц" is 100 to 109,
// else 1; 0 when the file cannot be opened or has no such item 9. The item
// headers are matched at the start of a line. A missing item 10 after such
// an item 9 raises PrintSbor::ModelError "Ошибка при чтении info.txt".
int ReadCollectionKind(const QString& folder);

// The collection's name and number from info.ini (section Sbornik, keys
// Name and Number, code page 1251); both empty until loaded.
class TSbornikInfo {
public:
    void Load(const QString& iniPath);
    Str::CStr Name;
    Str::CStr Number;
};

} // namespace nsPrintSbor
