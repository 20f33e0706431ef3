/*
 * Loads and saves the resource selection settings, key by key. Read corrects the two numeric
 * choices and the category mask as it goes, while Write stores the fields as they stand, apart
 * from trimming two texts. A field whose key is missing keeps what the object held before the
 * call, so a reused object carries old values over; only the mask is reset first.
 */
#include "reports/pricelists/VyborkaResursSettings.h"

#include "core/WIniFile.h"

namespace {

const QString kVyborkaSection = QStringLiteral("VyborkaResurs");

} // namespace

QString VyborkaResursSettings::NormalizedMask(const QString& mask)
{
    // Zeros go on the right, so the given characters keep their categories: "101" becomes
    // "1010000000".
    return mask.size() < MaskLength ? mask + QString(MaskLength - mask.size(), u'0') : mask;
}

void VyborkaResursSettings::Read(const QString& iniFile, const QString& defaultMask)
{
    WIniFile ini;
    const auto key = [](const char* name) { return QString::fromLatin1(name); };
    ini.ReadInteger(iniFile, kVyborkaSection, key("VidDiapason"), VidDiapason);
    if (VidDiapason != 0 && VidDiapason != 1 && VidDiapason != 3)
        VidDiapason = 2;
    // The default must be in place before ReadString, which leaves it there when the key is
    // missing. It is padded on the left, unlike a mask from the file: "101" becomes "0000000101".
    // At full length already, it then passes NormalizedMask unchanged.
    CheckedSbornikEdNorma = QString(defaultMask).rightJustified(MaskLength, u'0');
    ini.ReadString(iniFile, kVyborkaSection, key("aCheckedSbornikEdNorma"), CheckedSbornikEdNorma);
    CheckedSbornikEdNorma = NormalizedMask(CheckedSbornikEdNorma);
    ini.ReadInteger(iniFile, kVyborkaSection, key("OtkrZakrResurs"), OtkrZakrResurs);
    // Any other number, such as -1 or 5, becomes 2, so no resource is filtered out by state.
    if (OtkrZakrResurs != 0 && OtkrZakrResurs != 1)
        OtkrZakrResurs = 2;
    ini.ReadBool(iniFile, kVyborkaSection, key("CheckC1"), CheckC1);
    ini.ReadBool(iniFile, kVyborkaSection, key("NotOutputH"), NotOutputH);
    ini.ReadBool(iniFile, kVyborkaSection, key("UseUdelVes"), UseUdelVes);
    ini.ReadString(iniFile, kVyborkaSection, key("UdelVes"), UdelVes);
    ini.ReadBool(iniFile, kVyborkaSection, key("UseOtklonCena"), UseOtklonCena);
    ini.ReadString(iniFile, kVyborkaSection, key("OtklonCena"), OtklonCena);
    ini.ReadBool(iniFile, kVyborkaSection, key("NoPrintCxxx_9xxx"), NoPrintCxxx_9xxx);
}

void VyborkaResursSettings::Write(const QString& iniFile) const
{
    WIniFile ini;
    const auto key = [](const char* name) { return QString::fromLatin1(name); };
    ini.WriteInteger(iniFile, kVyborkaSection, key("VidDiapason"), VidDiapason);
    ini.WriteString(iniFile, kVyborkaSection, key("aCheckedSbornikEdNorma"), CheckedSbornikEdNorma);
    ini.WriteInteger(iniFile, kVyborkaSection, key("OtkrZakrResurs"), OtkrZakrResurs);
    ini.WriteBool(iniFile, kVyborkaSection, key("CheckC1"), CheckC1);
    ini.WriteBool(iniFile, kVyborkaSection, key("NotOutputH"), NotOutputH);
    ini.WriteBool(iniFile, kVyborkaSection, key("UseUdelVes"), UseUdelVes);
    ini.WriteString(iniFile, kVyborkaSection, key("UdelVes"), UdelVes.trimmed());
    ini.WriteBool(iniFile, kVyborkaSection, key("UseOtklonCena"), UseOtklonCena);
    ini.WriteString(iniFile, kVyborkaSection, key("OtklonCena"), OtklonCena.trimmed());
    ini.WriteBool(iniFile, kVyborkaSection, key("NoPrintCxxx_9xxx"), NoPrintCxxx_9xxx);
}
