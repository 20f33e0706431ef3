#pragma once
// The parameters of the exports of a base ("Параметры выгрузки"), kept in the
// section "ExportToUniversalFormat" of the program settings file; a missing
// key leaves its default.

#include <QString>

namespace universal {

struct ExportParams {
    // "TekSbornikCheck": 1 current collection, 2 by contents, 3 adjustments,
    // 4 current position, 5 unit rates, 6 resource price lists, any other
    // value the whole base (0).
    int range = 1;
    bool korzinaResurs = false;      // "bKorzinaResurs"
    bool zayavkaResurs = false;      // "bZayavkaResurs"
    bool terNbFlg = true;            // "bTerNbFlg"
    bool makeFolderGesn = false;     // "bMakeFolderGESN"
    bool remontSborKakRazdel = true; // "bRemontSborKakRazdel"
    bool useEtalBase = false;        // "bUseEtalBase"
    QString pathForEtalBase;         // "aPathForEtalBase"
    QString etalBaseName;            // "aEtalBaseName"
    QString etalRayon;               // "aEtalRayon" (OEM text)
    QString etalRayonX;              // "aEtalRayon_X"
    QString etalPoyas;               // "aEtalPoyas"

    // The range as a choice of the dialog: 1 to 6, else 0.
    int RangeChoice() const { return range >= 1 && range <= 6 ? range : 0; }

    static ExportParams Read(const QString& settingsFile);
    // Writes the range and the reference base; the format options only when
    // the dialog showed their boxes, so options it hid keep what the file
    // holds.
    void Write(const QString& settingsFile, bool optionsShown) const;
};

} // namespace universal
