/*
 * Loads and saves the comparison settings and interprets the two that are kept as free text, the
 * tolerance and the version filter. Read and Write walk the same key tables, so a switch listed
 * there is handled in both directions. The texts are stored as typed and parsed only on use, by
 * Tolerance and VersionItems.
 */
#include "comparison/CompareSettings.h"

#include "core/WIniFile.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("CompareParametersResursTwoNB");

// Ties a settings key to its member through a pointer to member, so one loop serves all switches.
// A new bool in CompareSettings is neither loaded nor saved until it has a row in kBools.
struct BoolKey {
    const char* key;
    bool CompareSettings::*member;
};

const BoolKey kBools[] = {
    {"CheckEdRaszenka", &CompareSettings::CheckEdRaszenka},
    {"CheckMaterials", &CompareSettings::CheckMaterials},
    {"CompareSost", &CompareSettings::CompareSost},
    {"CheckMaterialsCxxx_9xxx", &CompareSettings::CheckMaterialsCxxx_9xxx},
    {"CheckMech", &CompareSettings::CheckMech},
    {"CompareKodGSMMasine", &CompareSettings::CompareKodGSMMasine},
    {"CheckZatTruda", &CompareSettings::CheckZatTruda},
    {"CompareCena", &CompareSettings::CompareCena},
    {"bCompareOnlyC1", &CompareSettings::bCompareOnlyC1},
    {"CompareName", &CompareSettings::CompareName},
    {"CompareEdIzm", &CompareSettings::CompareEdIzm},
    {"ChistkaEdIzm", &CompareSettings::ChistkaEdIzm},
    {"NoUchetKratnyeEdIzm", &CompareSettings::NoUchetKratnyeEdIzm},
    {"CompareSostavRabot", &CompareSettings::CompareSostavRabot},
    {"CompareOpred", &CompareSettings::CompareOpred},
    {"CompareKodOKP", &CompareSettings::CompareKodOKP},
    {"CompareAlterSourceKod", &CompareSettings::CompareAlterSourceKod},
    {"CompareVersion", &CompareSettings::CompareVersion},
    {"CompareRublSost", &CompareSettings::CompareRublSost},
    {"OutputResursNotInOthersNB", &CompareSettings::OutputResursNotInOthersNB},
    {"AddDeleteVedZeroInKod", &CompareSettings::AddDeleteVedZeroInKod},
    {"InputInProtocolZeroCena", &CompareSettings::InputInProtocolZeroCena},
    {"UseFileSootEtal", &CompareSettings::UseFileSootEtal},
    {"CheckPreskurant", &CompareSettings::CheckPreskurant},
    {"NoUsedKorzina", &CompareSettings::NoUsedKorzina},
    {"NoUsedZayavka", &CompareSettings::NoUsedZayavka},
    {"CheckVersion", &CompareSettings::CheckVersion},
    {"bCompareTableName", &CompareSettings::bCompareTableName},
    {"bCompareOglavl", &CompareSettings::bCompareOglavl},
    {"bNoUseLastComma", &CompareSettings::bNoUseLastComma},
};

// Key endings in the order of the CleaningSet positions. With the prefixes of kSets they form the
// full key: "bName" and "Register" give "bNameRegister", stored in Name[0]. A changed order would
// attach saved values to other switches.
const char* const kCleaning[] = {"Register", "Probel", "Comma", "EngToRus", "DefisTire", "Kavjichki"};

struct SetKey {
    const char* prefix;
    CleaningSet CompareSettings::*member;
};

const SetKey kSets[] = {{"bName", &CompareSettings::Name},
                        {"bSostavRabot", &CompareSettings::SostavRabot},
                        {"bTable", &CompareSettings::Table}};

} // namespace

CompareSettings CompareSettings::Read(const QString& iniFile)
{
    CompareSettings s;
    WIniFile ini;
    // The members already hold their defaults here and are passed as they are, so s must be
    // freshly constructed.
    for (const BoolKey& b : kBools)
        ini.ReadBool(iniFile, kSection, QLatin1String(b.key), s.*b.member);
    for (const SetKey& set : kSets) {
        for (int i = 0; i < 6; ++i)
            ini.ReadBool(iniFile, kSection, QLatin1String(set.prefix) + QLatin1String(kCleaning[i]),
                         (s.*set.member)[i]);
    }
    ini.ReadString(iniFile, kSection, QStringLiteral("ProcentCena"), s.ProcentCena);
    ini.ReadString(iniFile, kSection, QStringLiteral("StrVersion"), s.StrVersion);
    ini.ReadInteger(iniFile, kSection, QStringLiteral("VidKoeffPrc"), s.VidKoeffPrc);
    // Keeps only the low byte, so the result lies between 0 and 255: a stored 256 becomes 0 and -1
    // becomes 255.
    s.VidKoeffPrc = static_cast<unsigned char>(s.VidKoeffPrc);
    return s;
}

void CompareSettings::Write(const QString& iniFile) const
{
    WIniFile ini;
    for (const BoolKey& b : kBools)
        ini.WriteBool(iniFile, kSection, QLatin1String(b.key), this->*b.member);
    for (const SetKey& set : kSets) {
        for (int i = 0; i < 6; ++i)
            ini.WriteBool(iniFile, kSection, QLatin1String(set.prefix) + QLatin1String(kCleaning[i]),
                          (this->*set.member)[i]);
    }
    ini.WriteString(iniFile, kSection, QStringLiteral("ProcentCena"), ProcentCena);
    ini.WriteString(iniFile, kSection, QStringLiteral("StrVersion"), StrVersion);
    ini.WriteInteger(iniFile, kSection, QStringLiteral("VidKoeffPrc"), VidKoeffPrc);
}

long double CompareSettings::Tolerance() const
{
    // Empty text and "-3" both give 1e-8, so the result is always positive. The L suffix matters:
    // std::max needs both arguments of one type.
    return std::max(ToleranceNumber(ProcentCena.trimmed()), 1e-8L);
}

long double ToleranceNumber(const QString& text)
{
    // Sign, digits, one point and digits, an exponent: the longest such start.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    // Whatever follows the number is ignored: "12.5%" gives 12.5, "3,7" gives 3, and "1e" gives 1
    // because an incomplete exponent is left out. A text that starts with something else, such as
    // "x5", gives 0.
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch())
        return 0;
    return m.captured(0).toDouble();
}

QStringList VersionItems(const QString& filter)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    // "1.2, 1.3" gives two items. Skipping empty parts drops those that separators at either end
    // would leave, so a blank filter gives an empty list.
    return filter.split(separators, Qt::SkipEmptyParts);
}

bool VersionPasses(const QStringList& items, const QString& version)
{
    const QString v = version.trimmed();
    // Whole items are compared, case included: the item "1" does not let "1.2" through. With an
    // empty list no version passes, so a caller that wants no filtering must not call this.
    return !v.isEmpty() && items.contains(v);
}
