/*
 * Moves ExportParams between memory and one section of the settings file, a key for each field.
 * Read starts from the defaults of the struct and lets the keys override them; Write stores the
 * set again, leaving out the format options when they were not shown. A key name has to be the
 * same in both methods, or a saved value would not be read back.
 */
#include "export/universal/ExportParams.h"

#include "core/WIniFile.h"

namespace universal {

namespace {

const QString kSection = QStringLiteral("ExportToUniversalFormat");

} // namespace

ExportParams ExportParams::Read(const QString& settingsFile)
{
    ExportParams p;
    WIniFile ini;
    // The number is taken as it stands, so range can hold a value outside 0 to 6; RangeChoice() is
    // what brings it into bounds.
    ini.ReadInteger(settingsFile, kSection, QStringLiteral("TekSbornikCheck"), p.range);
    ini.ReadBool(settingsFile, kSection, QStringLiteral("bKorzinaResurs"), p.korzinaResurs);
    ini.ReadBool(settingsFile, kSection, QStringLiteral("bZayavkaResurs"), p.zayavkaResurs);
    ini.ReadBool(settingsFile, kSection, QStringLiteral("bTerNbFlg"), p.terNbFlg);
    ini.ReadBool(settingsFile, kSection, QStringLiteral("bMakeFolderGESN"), p.makeFolderGesn);
    ini.ReadBool(settingsFile, kSection, QStringLiteral("bRemontSborKakRazdel"), p.remontSborKakRazdel);
    ini.ReadBool(settingsFile, kSection, QStringLiteral("bUseEtalBase"), p.useEtalBase);
    ini.ReadString(settingsFile, kSection, QStringLiteral("aPathForEtalBase"), p.pathForEtalBase);
    ini.ReadString(settingsFile, kSection, QStringLiteral("aEtalBaseName"), p.etalBaseName);
    ini.ReadString(settingsFile, kSection, QStringLiteral("aEtalRayon"), p.etalRayon);
    ini.ReadString(settingsFile, kSection, QStringLiteral("aEtalRayon_X"), p.etalRayonX);
    ini.ReadString(settingsFile, kSection, QStringLiteral("aEtalPoyas"), p.etalPoyas);
    return p;
}

void ExportParams::Write(const QString& settingsFile, bool optionsShown) const
{
    WIniFile ini;
    // Stores the bounded choice: a range of 9 read from the file goes back as 0.
    ini.WriteInteger(settingsFile, kSection, QStringLiteral("TekSbornikCheck"), RangeChoice());
    if (optionsShown) {
        ini.WriteBool(settingsFile, kSection, QStringLiteral("bKorzinaResurs"), korzinaResurs);
        ini.WriteBool(settingsFile, kSection, QStringLiteral("bZayavkaResurs"), zayavkaResurs);
        ini.WriteBool(settingsFile, kSection, QStringLiteral("bTerNbFlg"), terNbFlg);
        ini.WriteBool(settingsFile, kSection, QStringLiteral("bMakeFolderGESN"), makeFolderGesn);
        ini.WriteBool(settingsFile, kSection, QStringLiteral("bRemontSborKakRazdel"), remontSborKakRazdel);
    }
    // Written even when useEtalBase is false, so the chosen base is remembered while it is
    // switched off.
    ini.WriteBool(settingsFile, kSection, QStringLiteral("bUseEtalBase"), useEtalBase);
    ini.WriteString(settingsFile, kSection, QStringLiteral("aPathForEtalBase"), pathForEtalBase);
    ini.WriteString(settingsFile, kSection, QStringLiteral("aEtalBaseName"), etalBaseName);
    ini.WriteString(settingsFile, kSection, QStringLiteral("aEtalRayon"), etalRayon);
    ini.WriteString(settingsFile, kSection, QStringLiteral("aEtalRayon_X"), etalRayonX);
    ini.WriteString(settingsFile, kSection, QStringLiteral("aEtalPoyas"), etalPoyas);
}

} // namespace universal
