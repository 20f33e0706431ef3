/*
 * Loads and saves the second base and its region as text keys of a settings file, the reads and
 * the writes matching key for key. The short overloads supply the standard section names and pass
 * on to the long ones, which do the work. Of the eleven values only the base name is converted, by
 * a pair of helpers that undo each other; the rest go through as they are.
 */
#include "secondbase/SecondBase.h"

#include "core/WIniFile.h"
#include "platform/base/CodePage.h"

namespace {

const QString kInstall2 = QStringLiteral("Install2");
const QString kRayon2 = QStringLiteral("Rayon2");

// The stored base name: its OEM bytes as the settings file's text.
QString storedName(const QString& name)
{
    // The OEM bytes are taken as if they were ANSI, so a Cyrillic name looks garbled as text but
    // still carries its OEM bytes.
    return CodePage::fromAnsi(CodePage::toOem(name));
}

// Undoes storedName step by step in reverse order; the two must change together, or saved names no
// longer read back.
QString nameOf(const QString& stored)
{
    return CodePage::fromOem(CodePage::toAnsi(stored));
}

} // namespace

SecondBase SecondBase::Read(const QString& iniFile)
{
    return Read(iniFile, kInstall2, kRayon2);
}

void SecondBase::Write(const QString& iniFile) const
{
    Write(iniFile, kInstall2, kRayon2);
}

// The parameters hide the file constants of the same names, so the sections used here are the
// caller's.
SecondBase SecondBase::Read(const QString& iniFile, const QString& kInstall2, const QString& kRayon2)
{
    SecondBase s;
    WIniFile ini;
    QString name;
    ini.ReadString(iniFile, kInstall2, QStringLiteral("FileName"), s.base.InstalDbf);
    ini.ReadString(iniFile, kInstall2, QStringLiteral("TipNormBase"), s.base.TipNB);
    ini.ReadString(iniFile, kInstall2, QStringLiteral("PathForBase"), s.base.PathNB);
    ini.ReadString(iniFile, kInstall2, QStringLiteral("PathForSM_D"), s.base.PathDop);
    ini.ReadString(iniFile, kInstall2, QStringLiteral("BaseName"), name);
    ini.ReadString(iniFile, kInstall2, QStringLiteral("BAZ_"), s.base.BAZ_);
    ini.ReadString(iniFile, kRayon2, QStringLiteral("Rayon"), s.rayon.RAYON);
    ini.ReadString(iniFile, kRayon2, QStringLiteral("Rayon_X"), s.rayon.RAYON_X);
    ini.ReadString(iniFile, kRayon2, QStringLiteral("Poyas"), s.rayon.POYAS);
    ini.ReadString(iniFile, kRayon2, QStringLiteral("Name"), s.rayon.Naim);
    ini.ReadString(iniFile, kRayon2, QStringLiteral("Kod"), s.rayon.KOD_RAYON);
    // The raw text waits in a local until now, so NameNB receives only the readable form.
    s.base.NameNB = nameOf(name);
    return s;
}

void SecondBase::Write(const QString& iniFile, const QString& kInstall2, const QString& kRayon2) const
{
    WIniFile ini;
    ini.WriteString(iniFile, kInstall2, QStringLiteral("FileName"), base.InstalDbf);
    ini.WriteString(iniFile, kInstall2, QStringLiteral("TipNormBase"), base.TipNB);
    ini.WriteString(iniFile, kInstall2, QStringLiteral("PathForBase"), base.PathNB);
    ini.WriteString(iniFile, kInstall2, QStringLiteral("PathForSM_D"), base.PathDop);
    ini.WriteString(iniFile, kInstall2, QStringLiteral("BaseName"), storedName(base.NameNB));
    ini.WriteString(iniFile, kInstall2, QStringLiteral("BAZ_"), base.BAZ_);
    ini.WriteString(iniFile, kRayon2, QStringLiteral("Rayon"), rayon.RAYON);
    ini.WriteString(iniFile, kRayon2, QStringLiteral("Rayon_X"), rayon.RAYON_X);
    ini.WriteString(iniFile, kRayon2, QStringLiteral("Poyas"), rayon.POYAS);
    ini.WriteString(iniFile, kRayon2, QStringLiteral("Name"), rayon.Naim);
    ini.WriteString(iniFile, kRayon2, QStringLiteral("Kod"), rayon.KOD_RAYON);
}
