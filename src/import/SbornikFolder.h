#pragma once
// What the load dialog finds in an exchange folder, without its window: the
// collections whose description fits the base, their codes and captions, and
// the check of the two nb.ini before "load all". Qt Core only.
//
// 1. A collection is an "O*.DBF" file (any case) with its description
//    "sbor_" + the stem from its second character + ".ini". The code is the
//    stem with its Latin look-alike letters made Cyrillic; a stem whose second
//    character is none of the 14 letters gives no code and is not listed.
// 2. A description reads "Тип базы" and "Наименование" of the section named by
//    the code; without "Тип базы", "TypBase" and "Naim". One that lacks either
//    of its pair is not listed.

#include "import/CcImport.h"

#include <QMap>
#include <QString>

#include <functional>

namespace ImpEx {

// Code -> description, in code order (CMIniSborniki).
using CMIniSborniki = QMap<QString, INI_SBORNIK>;

namespace SbornikFolder {

// Empty when the stem's second character has no Cyrillic letter.
QString CodeFromStem(const QString& stem);
// Every letter the table holds, upper-cased, made Latin; the rest kept.
QString LatinFileName(const QString& name);
// The code as the list shows it: "Е01", or "Е01-А" for a code ending in a letter.
QString DisplayCode(const QString& code);
// "1984", "1991", "МТСН", "ГЭСН" or empty, by the first letter of the base-kind text.
QString BaseKindCaption(const QString& baseKindText);
// Reads the section description.Code of the file into Name and BaseKind.
bool ReadDescription(const QString& path, INI_SBORNIK& description);

// Whether a description fits a base of the kind: its kind is the base's, or with
// mtsnIntoGesn an "У" collection of kind "M" into a base "G".
bool Fits(const INI_SBORNIK& description, char baseKind, bool mtsnIntoGesn);

// Lists the fitting collections of the folder. beforeFile is called before each
// file with the number found so far; false stops the scan (false returned,
// found holds what was listed until then).
bool Scan(const QString& folder, char baseKind, bool mtsnIntoGesn, CMIniSborniki& found,
          const std::function<bool(int)>& beforeFile = {});

// The check of "C4IsNotIncludedInC3" of the base's and the folder's nb.ini. ask
// shows a Yes/No question (caption "Загрузка сборников") and gives Yes.
bool SameBaseSettings(const QString& baseNbIni, const QString& folderNbIni,
                      const std::function<bool(const QString&)>& ask);

} // namespace SbornikFolder
} // namespace ImpEx
