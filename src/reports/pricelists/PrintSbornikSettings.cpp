/*
 * Moves the print settings between the struct and the ini section through one table, kKeys, that
 * pairs each key name with a struct field. Read and Write walk the same table, so a key added
 * there is both loaded and saved. ReadIssue builds on Read, with other starting values and its own
 * rule for VidPrint.
 */
#include "reports/pricelists/PrintSbornikSettings.h"

#include "core/WIniFile.h"

namespace {

const QString kSection = QStringLiteral("PrintSbornik");

// One entry a key, in the dialog's order, over the struct's field.
struct Key {
    // Exactly one of the three member pointers is set in an entry. Read and Write test flag, then
    // number, and take text for granted, so an entry with none set would dereference a null member
    // pointer.
    const char* name;
    bool PrintSbornikSettings::*flag = nullptr;
    int PrintSbornikSettings::*number = nullptr;
    QString PrintSbornikSettings::*text = nullptr;
};

Key flag(const char* name, bool PrintSbornikSettings::*f)
{
    return {name, f, nullptr, nullptr};
}
Key number(const char* name, int PrintSbornikSettings::*n)
{
    return {name, nullptr, n, nullptr};
}
Key text(const char* name, QString PrintSbornikSettings::*t)
{
    return {name, nullptr, nullptr, t};
}

using S = PrintSbornikSettings;
const Key kKeys[] = {
    number("VidPrint", &S::VidPrint),
    flag("CheckC1", &S::CheckC1),
    flag("CheckNoC1", &S::CheckNoC1),
    flag("NoPrintCxxx_9xxx", &S::NoPrintCxxx_9xxx),
    flag("CheckExt", &S::CheckExt),
    flag("CheckNpp", &S::CheckNpp),
    flag("CheckZayavka", &S::CheckZayavka),
    flag("KodGESN", &S::KodGESN),
    flag("CheckDiapason", &S::CheckDiapason),
    text("OtDiapason", &S::OtDiapason),
    text("DoDiapason", &S::DoDiapason),
    flag("CheckVersion", &S::CheckVersion),
    text("StrVersion", &S::StrVersion),
    flag("Marker", &S::Marker),
    flag("ColorMarker", &S::ColorMarker),
    text("KodMarker", &S::KodMarker),
    flag("VersionMarker", &S::VersionMarker),
    flag("StatusMarker", &S::StatusMarker),
    text("StrVersionMarker", &S::StrVersionMarker),
    number("StatusIndex", &S::StatusIndex),
    flag("PrintVerticalCheck", &S::PrintVerticalCheck),
    flag("UseFileFilter", &S::UseFileFilter),
    text("FileFilterName", &S::FileFilterName),
    flag("Resurs_C", &S::Resurs_C),
    flag("Resurs_X", &S::Resurs_X),
    flag("Resurs_Z", &S::Resurs_Z),
    flag("FormaExcel", &S::FormaExcel),
    flag("PrintOglavl", &S::PrintOglavl),
    flag("CheckResursPredstavitel", &S::CheckResursPredstavitel),
};

} // namespace

void PrintSbornikSettings::Read(const QString& iniFile)
{
    WIniFile ini;
    for (const Key& k : kKeys) {
        const QString key = QString::fromLatin1(k.name);
        if (k.flag)
            ini.ReadBool(iniFile, kSection, key, this->*k.flag);
        else if (k.number)
            ini.ReadInteger(iniFile, kSection, key, this->*k.number);
        else
            ini.ReadString(iniFile, kSection, key, this->*k.text);
    }
    // Keeps VidPrint within 0 to 3, which the dialog relies on when it uses the value as an array
    // index: 7 or -1 becomes 3.
    if (VidPrint != 0 && VidPrint != 1 && VidPrint != 2)
        VidPrint = 3;
}

void PrintSbornikSettings::Write(const QString& iniFile) const
{
    WIniFile ini;
    for (const Key& k : kKeys) {
        const QString key = QString::fromLatin1(k.name);
        if (k.flag)
            ini.WriteBool(iniFile, kSection, key, this->*k.flag);
        else if (k.number)
            ini.WriteInteger(iniFile, kSection, key, this->*k.number);
        else
            ini.WriteString(iniFile, kSection, key,
                            k.text == &S::FileFilterName ? (this->*k.text).trimmed() : this->*k.text);
    }
}

PrintSbornikSettings PrintSbornikSettings::ReadIssue(const QString& iniFile)
{
    // The differing defaults must be set before Read, which leaves a field alone when its key is
    // missing.
    PrintSbornikSettings s;
    s.KodGESN = false;
    s.ColorMarker = true;
    s.VersionMarker = true;
    // VidPrint is read separately because Read has already folded bad values into 3. With 7 in the
    // file, s.VidPrint is 3 after Read, but kind is still 7 and gives 0; a real 3 stays 3.
    int kind = 0;
    WIniFile().ReadInteger(iniFile, kSection, QStringLiteral("VidPrint"), kind);
    s.Read(iniFile);
    s.VidPrint = kind >= 0 && kind <= 3 ? kind : 0;
    return s;
}
