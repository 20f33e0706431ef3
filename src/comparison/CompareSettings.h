#pragma once
// The settings of the two-base comparison: the keys of section
// CompareParametersResursTwoNB of the program settings file with their
// defaults, the tolerance read from its text and the version filter.

#include <QString>
#include <QStringList>

#include <array>

// Six cleaning switches of a text comparison, in their key order: case,
// blanks, punctuation, Latin H and K, dashes, quote marks (on = ignored).
using CleaningSet = std::array<bool, 6>;

struct CompareSettings {
    bool CheckEdRaszenka = true;
    bool CheckMaterials = true;
    bool CheckMech = true;
    bool CheckZatTruda = true;
    bool CheckPreskurant = false;
    bool CheckMaterialsCxxx_9xxx = true;
    bool CompareCena = false;
    bool bCompareOnlyC1 = false;
    bool CompareSost = true;
    bool CompareRublSost = false;
    bool CompareKodGSMMasine = false;
    bool CompareName = false;
    bool CompareEdIzm = false;
    bool ChistkaEdIzm = false;
    bool NoUchetKratnyeEdIzm = false;
    bool bNoUseLastComma = false;
    bool CompareSostavRabot = false;
    bool bCompareTableName = false;
    bool bCompareOglavl = false;
    bool CompareOpred = false;
    bool CompareKodOKP = false;
    bool CompareAlterSourceKod = false;
    bool CompareVersion = false;
    bool OutputResursNotInOthersNB = false;
    bool InputInProtocolZeroCena = false;
    bool AddDeleteVedZeroInKod = false;
    bool UseFileSootEtal = false;
    bool NoUsedKorzina = false;
    bool NoUsedZayavka = false;
    bool CheckVersion = false;
    QString StrVersion;
    QString ProcentCena;
    int VidKoeffPrc = 0;
    CleaningSet Name{};
    CleaningSet SostavRabot{};
    CleaningSet Table{};

    static CompareSettings Read(const QString& iniFile);
    void Write(const QString& iniFile) const;
    bool operator==(const CompareSettings&) const = default;

    // The tolerance: the leading number of ProcentCena with a point as
    // separator, whatever the locale (none reads as 0), never below 1e-8.
    long double Tolerance() const;
};

// The leading number of a text with a point as separator; 0 without one.
long double ToleranceNumber(const QString& text);

// The versions of a filter text: its items between blanks and commas.
QStringList VersionItems(const QString& filter);
// A position passes the filter when its version, trimmed, equals one item;
// an empty version never passes.
bool VersionPasses(const QStringList& items, const QString& version);
