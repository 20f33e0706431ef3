#pragma once
// The matching options of a run over the resources of a source base (the
// dialog "Настройка параметров"): which kinds are treated, how names are
// compared, whether only zero prices are replaced. Kept in section
// CompareNameDialog of the settings file, one bool key each.

#include <QString>

struct CompareNameParams {
    bool material = true;          // bMaterial
    bool perenosTrZsr = false;     // bPerenosTrZsr
    bool cxxx9xxx = true;          // bCheckMaterialsCxxx_9xxx
    bool mashine = true;           // bMashine
    bool zatratyTruda = true;      // bZatratyTruda
    bool useFileSoot = true;       // bUseFileSoot
    bool compareKod = true;        // bCompareKod
    bool compareName = true;       // bCompareName
    bool ignoreCase = true;        // bRegister
    bool ignoreBlanks = true;      // bProbel
    bool ignorePunct = true;       // bComma
    bool latinToCyr = true;        // bEngToRus
    bool replaceZeroPrice = false; // bReplaceZeroPrice
    bool operator==(const CompareNameParams&) const = default;

    // The thirteen keys of section CompareNameDialog, missing ones at their defaults.
    static CompareNameParams Read(const QString& iniFile);
    void Write(const QString& iniFile) const;
    // Only the nine keys the fillings of a correspondence file own: the kinds,
    // Сxxx-9xxx, compare names and the four name switches.
    void WriteFillKeys(const QString& iniFile) const;
};

// What the dialog enables for the check states, the compact height and the
// permission of the transport-and-storage box. The states are never changed.
struct CompareNameEnabling {
    bool nameSwitches = false; // the four switches under "Сравнивать наименования ресурсов"
    bool perenosTrZsr = false;
    bool cxxx9xxx = false;
    bool ok = false;
    bool operator==(const CompareNameEnabling&) const = default;
};
CompareNameEnabling EnableCompareNameControls(const CompareNameParams& p, bool compact, bool trZsrAllowed);
