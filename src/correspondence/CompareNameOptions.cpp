/*
 * Keeps a set of comparison switches in one section of an ini file and works out which dialog
 * controls they allow. Reading and writing go through tables that pair a key with a field, so the
 * key text is the link between a stored value and its switch. A full write covers the same keys as
 * the read, while a narrower write touches a subset and leaves the other keys in the file alone.
 * The enabling rules work only on the values passed in and do no file access.
 */
#include "correspondence/CompareNameOptions.h"

#include "core/WIniFile.h"

#include <array>
#include <utility>

namespace {

const QString kSection = QStringLiteral("CompareNameDialog");

} // namespace

// Fills a default-constructed object key by key and returns it by value.
CompareNameParams CompareNameParams::Read(const QString& iniFile)
{
    CompareNameParams p;
    WIniFile ini;
    // The table holds pointers into p, so the loop sets the fields of the object about to be
    // returned. The size must equal the number of rows: a smaller one does not compile, a larger
    // one leaves null pointers that the loop would dereference.
    const std::array<std::pair<const char*, bool*>, 13> all = {{{"bMaterial", &p.material},
                                                                {"bPerenosTrZsr", &p.perenosTrZsr},
                                                                {"bCheckMaterialsCxxx_9xxx", &p.cxxx9xxx},
                                                                {"bMashine", &p.mashine},
                                                                {"bZatratyTruda", &p.zatratyTruda},
                                                                {"bUseFileSoot", &p.useFileSoot},
                                                                {"bCompareKod", &p.compareKod},
                                                                {"bCompareName", &p.compareName},
                                                                {"bRegister", &p.ignoreCase},
                                                                {"bProbel", &p.ignoreBlanks},
                                                                {"bComma", &p.ignorePunct},
                                                                {"bEngToRus", &p.latinToCyr},
                                                                {"bReplaceZeroPrice", &p.replaceZeroPrice}}};
    for (const auto& [key, value] : all)
        ini.ReadBool(iniFile, kSection, QString::fromLatin1(key), *value);
    return p;
}

void CompareNameParams::Write(const QString& iniFile) const
{
    WIniFile ini;
    // Keys must match those in Read letter for letter, or a saved switch is not found again.
    const std::array<std::pair<const char*, bool>, 13> all = {{{"bMaterial", material},
                                                               {"bPerenosTrZsr", perenosTrZsr},
                                                               {"bCheckMaterialsCxxx_9xxx", cxxx9xxx},
                                                               {"bMashine", mashine},
                                                               {"bZatratyTruda", zatratyTruda},
                                                               {"bUseFileSoot", useFileSoot},
                                                               {"bCompareKod", compareKod},
                                                               {"bCompareName", compareName},
                                                               {"bRegister", ignoreCase},
                                                               {"bProbel", ignoreBlanks},
                                                               {"bComma", ignorePunct},
                                                               {"bEngToRus", latinToCyr},
                                                               {"bReplaceZeroPrice", replaceZeroPrice}}};
    for (const auto& [key, value] : all)
        ini.WriteBool(iniFile, kSection, QString::fromLatin1(key), value);
}

// Leaves out bPerenosTrZsr, bUseFileSoot, bCompareKod and bReplaceZeroPrice, so changes to those
// four in this object are not stored by this call.
void CompareNameParams::WriteFillKeys(const QString& iniFile) const
{
    WIniFile ini;
    const std::array<std::pair<const char*, bool>, 9> fill = {{{"bMaterial", material},
                                                               {"bCheckMaterialsCxxx_9xxx", cxxx9xxx},
                                                               {"bMashine", mashine},
                                                               {"bZatratyTruda", zatratyTruda},
                                                               {"bCompareName", compareName},
                                                               {"bRegister", ignoreCase},
                                                               {"bProbel", ignoreBlanks},
                                                               {"bComma", ignorePunct},
                                                               {"bEngToRus", latinToCyr}}};
    for (const auto& [key, value] : fill)
        ini.WriteBool(iniFile, kSection, QString::fromLatin1(key), value);
}

// Reports availability only: p is not changed, so a switch can stay true while its control is
// disabled.
CompareNameEnabling EnableCompareNameControls(const CompareNameParams& p, bool compact, bool trZsrAllowed)
{
    CompareNameEnabling e;
    e.nameSwitches = p.compareName;
    e.perenosTrZsr = trZsrAllowed && p.material;
    e.cxxx9xxx = p.material;
    // At least one of the three resource kinds has to be chosen.
    e.ok = p.material || p.mashine || p.zatratyTruda;
    // The full form also needs a criterion, code or name. With only mashine set, ok is true after
    // the line above and becomes false here; with compact true it stays true.
    if (!compact && !p.compareKod && !p.compareName)
        e.ok = false;
    return e;
}
