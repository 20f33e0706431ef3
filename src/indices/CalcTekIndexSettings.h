#pragma once
// The parameters of the index calculation in the settings section
// "CalcTekIndex", read and written one key a call in a fixed order.

#include <QString>

struct CalcTekIndexSettings {
    int KolRound = 2;
    bool UseEdKoeffZP = true;
    QString EdKoeffZP = QStringLiteral("1.0");
    bool bUseEdKoeffZPOnlyPriOtklonenii = false;
    QString aEdKoeffZPOtklonenie;
    int InputWord = 0;        // 1 short form, 2 configurable form, else none
    int SbornikiDiapason = 0; // 0 all, 1 unit-rate collections, 2 collections of resources
    int VidIndex = 0;         // 0 each position, 1 collection, 2 table, 3 contents group, 4 contents
    bool bNoUseMaterialsCxxx_9xxx = true;
    int VidIndexMaterials = 0; // 0 left out, 1 indices, 2 current prices
    int VidIndexMashine = 0;
    int VidIndexZatratyTruda = 0;
    int VidIndexTransport = 0; // 2 current prices, else as other norms
    bool bUseBaseRayon = false;
    QString aRayon, aRayon_X, aPoyas;
    bool bIndekSMR_NR_SP = false;
    bool bUseKoeffNRSP = false;
    bool bUseKoeffNRBase = false;
    QString aKoeffNRBase = QStringLiteral("1");
    bool bUseKoeffNRTek = true;
    QString aKoeffNRTek = QStringLiteral("0.85");
    bool bUseKoeffSPBase = false;
    QString aKoeffSPBase = QStringLiteral("1");
    bool bUseKoeffSPTek = true;
    QString aKoeffSPTek = QStringLiteral("0.8");
    bool bProcentOkruglNRSP = false;
    int KolZnakProcentOkruglNRSP = 0;
    QString aCheckedSbornikEdNorma = QStringLiteral("1111111111"); // ten flags "0"/"1"
    bool bNoUsedKorzina = false;
    bool bNoUsedZayavka = false;
    bool bOutNoZeroC1 = false;
    bool bPrintOnlyFirstPositionOglavl = false;

    // A missing key keeps its default.
    static CalcTekIndexSettings Read(const QString& iniFile);
    void Write(const QString& iniFile) const;

    // A coefficient text as a number: trimmed, "," read as ".", the longest
    // leading number; 0 without one.
    static long double Koeff(const QString& text);
};
