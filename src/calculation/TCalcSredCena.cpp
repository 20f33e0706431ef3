#include "calculation/TCalcSredCena.h"

#include "core/WIniFile.h"
#include "ground/TForm1.h"
#include "openbase/OpenBaseDialogPort.h"
#include "platform/base/CodePage.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/RayonScope.h"

namespace {

const QString kSredCenaSection = QStringLiteral("CalcSredCena");

struct TextKey {
    const char* key;
    QString TForm1::stInstall::*install;
    QString TForm1::sRayon::*rayon;
};

const TextKey kTexts[] = {
    {"Install2_FileName", &TForm1::stInstall::InstalDbf, nullptr},
    {"Install2_TipNormBase", &TForm1::stInstall::TipNB, nullptr},
    {"Install2_PathForBase", &TForm1::stInstall::PathNB, nullptr},
    {"Install2_PathForSM_D", &TForm1::stInstall::PathDop, nullptr},
    {"Install2_BaseName", &TForm1::stInstall::NameNB, nullptr},
    {"Install2_BAZ_", &TForm1::stInstall::BAZ_, nullptr},
    {"Rayon2_Rayon", nullptr, &TForm1::sRayon::RAYON},
    {"Rayon2_Rayon_X", nullptr, &TForm1::sRayon::RAYON_X},
    {"Rayon2_Poyas", nullptr, &TForm1::sRayon::POYAS},
    {"Rayon2_Name", nullptr, &TForm1::sRayon::Naim},
    {"Rayon2_Kod", nullptr, &TForm1::sRayon::KOD_RAYON},
};

bool isBaseName(const TextKey& t)
{
    return t.install == &TForm1::stInstall::NameNB;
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

bool TCalcSredCena::ExternalChosen(const TForm1::stInstall& install, const TForm1::sRayon& rayon)
{
    return !install.PathNB.trimmed().isEmpty() && !rayon.RAYON.trimmed().isEmpty();
}

bool TCalcSredCena::ChooseRayonBase(TForm1& form, PricesDialogPort& regions, TForm1::sRayon& rayon)
{
    TForm1::sRayon chosen;
    if (prices::SelectRayonOfBase(form, regions, form.Install, chosen) != 1)
        return false;
    rayon = chosen;
    return true;
}

bool TCalcSredCena::ChooseExternalNB(TForm1& form, OpenBaseDialogPort& bases, PricesDialogPort& regions,
                                     TForm1::stInstall& install, TForm1::sRayon& rayon)
{
    const prices::InstallScope openBase(form, form.Install);
    const prices::CurRayonScope openRayon(form, form.CurRayon);
    for (;;) {
        if (bases.runSelectNormBase() != 1)
            return false;
        const TForm1::stInstall candidate = form.Install;
        TForm1::sRayon chosen;
        const int result = prices::SelectRayonOfBase(form, regions, candidate, chosen);
        if (result < 0)
            return false;
        if (result == 1) {
            install = candidate;
            rayon = chosen;
            return true;
        }
    }
}

QString TCalcSredCena::ExternalNBText(const TForm1::stInstall& install)
{
    return QStringLiteral("используя внешнюю НБ: \"") + install.NameNB + u'"';
}

QString TCalcSredCena::RayonBaseText(const TForm1::sRayon& rayon)
{
    return QStringLiteral("и район с базисными ценами: \"") + rayon.Naim.trimmed() + QStringLiteral("\"?");
}
