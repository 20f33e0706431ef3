#pragma once
// The second base and region chosen last for the commands that work against
// a second base, kept in the settings sections Install2 and Rayon2, one key a
// call. The base name is kept in the OEM code page, as stored in the
// installation table; a missing key leaves its text empty.
//
// May call: WIniFile, CodePage.

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"

#include <QString>

struct SecondBase {
    MainWindowState::stInstall base;
    RegionState::sRayon rayon;

    // The eleven keys: FileName, TipNormBase, PathForBase, PathForSM_D,
    // BaseName, BAZ_; Rayon, Rayon_X, Poyas, Name, Kod.
    static SecondBase Read(const QString& iniFile);
    void Write(const QString& iniFile) const;
    // The same keys under other sections (a base section, a region section).
    static SecondBase Read(const QString& iniFile, const QString& baseSection, const QString& rayonSection);
    void Write(const QString& iniFile, const QString& baseSection, const QString& rayonSection) const;
};
