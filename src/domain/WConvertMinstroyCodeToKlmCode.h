#pragma once
// Resource codes of the ministry's classifiers and the program's codes, both
// ways (pure text, no table):
//
//   ministry form          program form
//   DD.D.DD.DD-DDDD[x]     С or П + DD.D-DD.DD-DDDD[x]  (П: the prefix П or groups 61 to 99)
//   DD.DD.DD-DDD           Х + DD-DD.DD-DDD
//   D-DDD-DD               З + D-DDD-DD
//
// D is one of the digits 0 to 9. A code that fits no form comes back exactly
// as given (untrimmed); neither call fails.

#include <QString>

class WConvertMinstroyCodeToKlmCode {
public:
    // The ministry's forms into the program's: the code trimmed, without a
    // leading ФССЦ or ФСЭМ or else one of С, Х, З, П (П marks equipment).
    static QString ConvertKod(const QString& code);
    // The program's form back into the ministry's: the code without a
    // leading С, Х, З or П.
    static QString NormalizeKod(const QString& code);
};
