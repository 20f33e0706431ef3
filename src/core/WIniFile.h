#pragma once
// WIniFile: reads or writes one value of an ini file a call, in the Windows
// private-profile format, for the settings file, nb.ini of a base and the
// description files of exchange folders.
//
// 1. The file is read for each call and nothing is cached, so a value written
//    by one call is seen by the next call on any object.
// 2. Sections and keys match without regard to letter case (Cyrillic too);
//    the first matching section and, in it, the first matching key win.
//    Values are trimmed; a value in matching quotes loses them.
// 3. The file is bytes in code page 1251; texts are decoded and encoded
//    through CodePage, so every byte of a value round-trips.
// 4. Writing one key keeps every other byte of the file; new lines end in
//    CR LF. The file is written beside and renamed over the old one, so a
//    crash never leaves a half-written file. A missing file is created; a
//    read-only one (no write permission for its owner) is not written.
// 5. Numbers are written with "."; reading accepts "," too. Integers read
//    "0x1F" (either case) as hexadecimal. Flags are written "1"/"0" and read
//    as integers, true when not 0.
// 6. A missing file, section or key is no error: the read returns false and
//    the caller's variable keeps its value. A key present with a value that
//    does not read as the asked kind returns true and keeps the variable.
// 7. Boxes (task-modal, warning icon, Description as caption) only where the
//    caller asks by the show-error flag, except Exists, which always shows one
//    when the file cannot be read.
// Paths go through StoredPath::resolve.

#include <QString>

class WIniFile {
public:
    enum Kind { Text = 0, Float = 1, Integer = 2, Flag = 3 };

    WIniFile();

    QString Description;
    bool LastResult = false;

    // Reads the key into the variable of the given kind (the others untouched).
    bool ReadParam(const QString& file, const QString& section, const QString& key, int kind, QString& text,
                   long double& number, int& integer, bool& flag, bool showError);
    bool WriteParam(const QString& file, const QString& section, const QString& key, int kind, const QString& text,
                    long double number, int integer, bool flag, bool showError);
    // Without keyCheck: whether the section exists; with it: whether the key
    // exists in the section.
    bool Exists(const QString& file, const QString& section, const QString& key, bool keyCheck);
    bool SectionExists(const QString& file, const QString& section);

    bool ReadString(const QString& file, const QString& section, const QString& key, QString& value,
                    bool showError = false);
    bool ReadFloat(const QString& file, const QString& section, const QString& key, long double& value,
                   bool showError = false);
    bool ReadInteger(const QString& file, const QString& section, const QString& key, int& value,
                     bool showError = false);
    bool ReadBool(const QString& file, const QString& section, const QString& key, bool& value, bool showError = false);
    bool WriteString(const QString& file, const QString& section, const QString& key, const QString& value,
                     bool showError = false);
    bool WriteFloat(const QString& file, const QString& section, const QString& key, long double value,
                    bool showError = false);
    bool WriteInteger(const QString& file, const QString& section, const QString& key, int value,
                      bool showError = false);
    bool WriteBool(const QString& file, const QString& section, const QString& key, bool value, bool showError = false);

private:
    void showBox(const QString& text) const;

    QString m_spareText;
    long double m_spareNumber = 0;
    int m_spareInteger = 0;
    bool m_spareFlag = false;
};
