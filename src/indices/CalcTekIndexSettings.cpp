/*
 * Moves the index calculation's settings between CalcTekIndexSettings and one section of an ini
 * file. Read and Write both walk eachKey, which pairs each key with its member and calls the
 * handler for the member's type, so the two directions share one list and one order. Koeff turns
 * the coefficient members, which are kept as text, into numbers.
 */
#include "indices/CalcTekIndexSettings.h"

#include "core/NumberText.h"
#include "core/WIniFile.h"

namespace {

const QString kCalcTekIndex = QStringLiteral("CalcTekIndex");

// Visits every key in order with its member.
template <class S, class Int, class Bool, class Text> void eachKey(S& s, Int i, Bool b, Text t)
{
    // S is deduced as const from Write and as non-const from Read, which is how one body serves
    // both. A new member has to be added here, or it is neither read nor written. The key is the
    // name in the file: changing it loses the value saved under the old one.
    i("KolRound", s.KolRound);
    b("UseEdKoeffZP", s.UseEdKoeffZP);
    t("EdKoeffZP", s.EdKoeffZP);
    b("bUseEdKoeffZPOnlyPriOtklonenii", s.bUseEdKoeffZPOnlyPriOtklonenii);
    t("aEdKoeffZPOtklonenie", s.aEdKoeffZPOtklonenie);
    i("InputWord", s.InputWord);
    i("SbornikiDiapason", s.SbornikiDiapason);
    i("VidIndex", s.VidIndex);
    b("bNoUseMaterialsCxxx_9xxx", s.bNoUseMaterialsCxxx_9xxx);
    i("VidIndexMaterials", s.VidIndexMaterials);
    i("VidIndexMashine", s.VidIndexMashine);
    i("VidIndexZatratyTruda", s.VidIndexZatratyTruda);
    i("VidIndexTransport", s.VidIndexTransport);
    b("bUseBaseRayon", s.bUseBaseRayon);
    t("aRayon", s.aRayon);
    t("aRayon_X", s.aRayon_X);
    t("aPoyas", s.aPoyas);
    b("bIndekSMR_NR_SP", s.bIndekSMR_NR_SP);
    b("bUseKoeffNRSP", s.bUseKoeffNRSP);
    b("bUseKoeffNRBase", s.bUseKoeffNRBase);
    t("aKoeffNRBase", s.aKoeffNRBase);
    b("bUseKoeffNRTek", s.bUseKoeffNRTek);
    t("aKoeffNRTek", s.aKoeffNRTek);
    b("bUseKoeffSPBase", s.bUseKoeffSPBase);
    t("aKoeffSPBase", s.aKoeffSPBase);
    b("bUseKoeffSPTek", s.bUseKoeffSPTek);
    t("aKoeffSPTek", s.aKoeffSPTek);
    b("bProcentOkruglNRSP", s.bProcentOkruglNRSP);
    i("KolZnakProcentOkruglNRSP", s.KolZnakProcentOkruglNRSP);
    t("aCheckedSbornikEdNorma", s.aCheckedSbornikEdNorma);
    b("bNoUsedKorzina", s.bNoUsedKorzina);
    b("bNoUsedZayavka", s.bNoUsedZayavka);
    b("bOutNoZeroC1", s.bOutNoZeroC1);
    b("bPrintOnlyFirstPositionOglavl", s.bPrintOnlyFirstPositionOglavl);
}

} // namespace

CalcTekIndexSettings CalcTekIndexSettings::Read(const QString& iniFile)
{
    // Starts with the defaults of the struct, and each call is handed the member to overwrite.
    CalcTekIndexSettings s;
    WIniFile ini;
    eachKey(
        s, [&](const char* key, int& v) { ini.ReadInteger(iniFile, kCalcTekIndex, QString::fromLatin1(key), v); },
        [&](const char* key, bool& v) { ini.ReadBool(iniFile, kCalcTekIndex, QString::fromLatin1(key), v); },
        [&](const char* key, QString& v) { ini.ReadString(iniFile, kCalcTekIndex, QString::fromLatin1(key), v); });
    return s;
}

void CalcTekIndexSettings::Write(const QString& iniFile) const
{
    WIniFile ini;
    eachKey(
        *this, [&](const char* key, int v) { ini.WriteInteger(iniFile, kCalcTekIndex, QString::fromLatin1(key), v); },
        [&](const char* key, bool v) { ini.WriteBool(iniFile, kCalcTekIndex, QString::fromLatin1(key), v); },
        [&](const char* key, const QString& v) {
            ini.WriteString(iniFile, kCalcTekIndex, QString::fromLatin1(key), v);
        });
}

long double CalcTekIndexSettings::Koeff(const QString& text)
{
    // The comma has to be replaced before the parse: " 0,85 " becomes "0.85" and gives 0.85.
    QString t = text.trimmed();
    t.replace(u',', u'.');
    return NumberText::readFloatPrefix(QStringView(t));
}
