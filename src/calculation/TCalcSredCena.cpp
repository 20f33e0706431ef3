/*
 * Stores the answers of the average-price question and runs the choosers that fill them in. One
 * table of keys drives both Read and Write, so a text added there is stored and read back with no
 * other change. The choosers report by return code and collect into local copies; the caller's
 * records are written once a region has been chosen, so giving up halfway leaves the earlier
 * answer standing.
 */
#include "calculation/TCalcSredCena.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/OpenBaseDialogPort.h"
#include "platform/base/CodePage.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/RayonScope.h"

namespace {

const QString kSredCenaSection = QStringLiteral("CalcSredCena");

// A kept text and the field it belongs to. Exactly one of the two member pointers is set: Read and
// Write test install and otherwise follow rayon, so an entry needs one of them.
struct TextKey {
    const char* key;
    QString MainWindowState::stInstall::*install;
    QString RegionState::sRayon::*rayon;
};

const TextKey kTexts[] = {
    {"Install2_FileName", &MainWindowState::stInstall::InstalDbf, nullptr},
    {"Install2_TipNormBase", &MainWindowState::stInstall::TipNB, nullptr},
    {"Install2_PathForBase", &MainWindowState::stInstall::PathNB, nullptr},
    {"Install2_PathForSM_D", &MainWindowState::stInstall::PathDop, nullptr},
    {"Install2_BaseName", &MainWindowState::stInstall::NameNB, nullptr},
    {"Install2_BAZ_", &MainWindowState::stInstall::BAZ_, nullptr},
    {"Rayon2_Rayon", nullptr, &RegionState::sRayon::RAYON},
    {"Rayon2_Rayon_X", nullptr, &RegionState::sRayon::RAYON_X},
    {"Rayon2_Poyas", nullptr, &RegionState::sRayon::POYAS},
    {"Rayon2_Name", nullptr, &RegionState::sRayon::Naim},
    {"Rayon2_Kod", nullptr, &RegionState::sRayon::KOD_RAYON},
};

bool isBaseName(const TextKey& t)
{
    return t.install == &MainWindowState::stInstall::NameNB;
}

} // namespace

TCalcSredCena::Stored TCalcSredCena::Read(const QString& iniFile)
{
    Stored s;
    WIniFile ini;
    ini.ReadBool(iniFile, kSredCenaSection, QStringLiteral("UseIndexForOglavl"), s.UseIndexForOglavl);
    ini.ReadBool(iniFile, kSredCenaSection, QStringLiteral("UseExternalNB"), s.UseExternalNB);
    for (const TextKey& t : kTexts) {
        QString& value = t.install ? s.Install2.*t.install : s.Rayon2.*t.rayon;
        ini.ReadString(iniFile, kSredCenaSection, QString::fromLatin1(t.key), value);
        // The settings text comes decoded as ANSI while the name's bytes are OEM, so the bytes are
        // taken back and decoded again: with pages 1251 and 866, byte 0x80 arrives as Ђ and
        // becomes А. Write makes the same turn in reverse; the two must change together.
        if (isBaseName(t))
            value = CodePage::fromOem(CodePage::toAnsi(value));
    }
    return s;
}

void TCalcSredCena::Write(const QString& iniFile, const Stored& s)
{
    WIniFile ini;
    ini.WriteBool(iniFile, kSredCenaSection, QStringLiteral("UseIndexForOglavl"), s.UseIndexForOglavl);
    ini.WriteBool(iniFile, kSredCenaSection, QStringLiteral("UseExternalNB"), s.UseExternalNB);
    for (const TextKey& t : kTexts) {
        const QString& value = t.install ? s.Install2.*t.install : s.Rayon2.*t.rayon;
        ini.WriteString(iniFile, kSredCenaSection, QString::fromLatin1(t.key),
                        isBaseName(t) ? CodePage::fromAnsi(CodePage::toOem(value)) : value);
    }
}

bool TCalcSredCena::ExternalChosen(const MainWindowState::stInstall& install, const RegionState::sRayon& rayon)
{
    return !install.PathNB.trimmed().isEmpty() && !rayon.RAYON.trimmed().isEmpty();
}

bool TCalcSredCena::ChooseRayonBase(TForm1& form, PricesDialogPort& regions, RegionState::sRayon& rayon)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    RegionState::sRayon chosen;
    if (prices::SelectRayonOfBase(form, regions, state.Install, chosen) != 1)
        return false;
    rayon = chosen;
    return true;
}

bool TCalcSredCena::ChooseExternalNB(TForm1& form, OpenBaseDialogPort& bases, PricesDialogPort& regions,
                                     MainWindowState::stInstall& install, RegionState::sRayon& rayon)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    RegionState& regionState = PartOf<RegionState>(form);
    // Both scopes span the whole loop, so the records are put back on leaving, not between rounds.
    // That happens after the results are assigned, so install and rayon must not be the main
    // window's own records.
    const prices::InstallScope openBase(form, state.Install);
    const prices::CurRayonScope openRayon(form, regionState.CurRayon);
    for (;;) {
        if (bases.runSelectNormBase() != 1)
            return false;
        const MainWindowState::stInstall candidate = state.Install;
        RegionState::sRayon chosen;
        const int result = prices::SelectRayonOfBase(form, regions, candidate, chosen);
        if (result < 0)
            return false;
        // 1 accepts and a negative result gives up; any other, such as 0, goes round to the base
        // chooser again.
        if (result == 1) {
            install = candidate;
            rayon = chosen;
            return true;
        }
    }
}

QString TCalcSredCena::ExternalNBText(const MainWindowState::stInstall& install)
{
    return QStringLiteral("используя внешнюю НБ: \"") + install.NameNB + u'"';
}

QString TCalcSredCena::RayonBaseText(const RegionState::sRayon& rayon)
{
    // The question mark closes the whole question, so this line has to come last.
    return QStringLiteral("и район с базисными ценами: \"") + rayon.Naim.trimmed() + QStringLiteral("\"?");
}
