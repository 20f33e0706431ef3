/*
 * Moves four groups of contents settings between plain structs and the ini file, and turns the
 * book filter's struct into the filter the tree applies. Each Read starts from a default-built
 * struct and hands its members to WIniFile by reference; each Write stores them under the same
 * section and key, so a key spelled differently in one of the pair would no longer round-trip.
 * MakePosFilter takes only the values already in the struct and touches no file. The find settings
 * hold a scope letter, which the list functions translate to and from a row of one shared table.
 */
#include "contents/KnigaOglavlSettings.h"

#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "platform/base/CodePage.h"

#include <array>

namespace {

// Section names as they stand in users' settings files: after a renaming, the values saved under
// the old name would no longer be found. kFind is only the default, since the find may be given
// another section.
const QString kFilter = QStringLiteral("KnigaFilterSettings");
const QString kFind = QStringLiteral("FindInOglavlenieDialog");
const QString kModif = QStringLiteral("ModifOglavDialog1");
const QString kSort = QStringLiteral("SortNodeByCode");

// One row of the scope list: the letter that is stored and the text shown for it.
struct Scope {
    char Letter;
    const char16_t* Item;
};
// The order is the contract: a row's place here is the index that IndexOfVid returns, VidOfIndex
// accepts and ScopeItems shows. The blank must stay at 0, because both lookups fall back to it.
// The array size is fixed at 12 and has to change with the rows.
constexpr std::array<Scope, 12> kScopes{{{' ', u"Во всем оглавлении"},
                                         {'S', u"В сборниках"},
                                         {'T', u"В таблицах"},
                                         {'P', u"В частях"},
                                         {'K', u"В книгах"},
                                         {'O', u"В отделах"},
                                         {'R', u"В разделах"},
                                         {'Z', u"В подразделах"},
                                         {'G', u"В группах"},
                                         {'D', u"В подгруппах"},
                                         {'V', u"В томах"},
                                         {'B', u"В группах сборников"}}};

} // namespace

KnigaFilterSettings KnigaFilterSettings::Read(const QString& iniFile)
{
    KnigaFilterSettings s;
    WIniFile ini;
    const auto b = [&](const char* key, bool& v) { ini.ReadBool(iniFile, kFilter, QString::fromLatin1(key), v); };
    // The member passed as v already holds its default when the call is made, which is how a
    // missing key keeps it.
    const auto t = [&](const char* key, QString& v) { ini.ReadString(iniFile, kFilter, QString::fromLatin1(key), v); };
    b("bFilterClassGruzaEnabled", s.ClassGruzaEnabled);
    b("bFilterClassGruza1", s.ClassGruza1);
    b("bFilterClassGruza2", s.ClassGruza2);
    b("bFilterClassGruza3", s.ClassGruza3);
    b("bFilterClassGruza4", s.ClassGruza4);
    b("bFilterClassGruzaPusto", s.ClassGruzaPusto);
    b("bFilterTransportCalcEnabled", s.TransportCalcEnabled);
    t("aKTR", s.KTR);
    b("bMassaBruttoEnabled", s.MassaBruttoEnabled);
    // Taken as it stands, without the narrowing to 1 or 0 that Write does: a 2 in the file stays 2
    // in memory, reaches MassMode as 2 and is saved back as 0.
    ini.ReadInteger(iniFile, kFilter, QStringLiteral("MaskaMassaBrutto"), s.MaskaMassaBrutto);
    b("bVersionEnabled", s.VersionEnabled);
    t("aVersion", s.Version);
    b("bResPredstavitel", s.ResPredstavitel);
    t("aKodResPredstavitel", s.KodResPredstavitel);
    return s;
}

void KnigaFilterSettings::Write(const QString& iniFile) const
{
    WIniFile ini;
    const auto b = [&](const char* key, bool v) { ini.WriteBool(iniFile, kFilter, QString::fromLatin1(key), v); };
    const auto t = [&](const char* key, const QString& v) {
        ini.WriteString(iniFile, kFilter, QString::fromLatin1(key), v);
    };
    b("bFilterClassGruzaEnabled", ClassGruzaEnabled);
    b("bFilterClassGruza1", ClassGruza1);
    b("bFilterClassGruza2", ClassGruza2);
    b("bFilterClassGruza3", ClassGruza3);
    b("bFilterClassGruza4", ClassGruza4);
    b("bFilterClassGruzaPusto", ClassGruzaPusto);
    b("bFilterTransportCalcEnabled", TransportCalcEnabled);
    t("aKTR", KTR);
    b("bMassaBruttoEnabled", MassaBruttoEnabled);
    ini.WriteInteger(iniFile, kFilter, QStringLiteral("MaskaMassaBrutto"), MaskaMassaBrutto == 1 ? 1 : 0);
    b("bVersionEnabled", VersionEnabled);
    t("aVersion", Version);
    b("bResPredstavitel", ResPredstavitel);
    t("aKodResPredstavitel", KodResPredstavitel);
}

WKnigaID::PosFilter KnigaFilterSettings::MakePosFilter(const TCommonDLL* dll, int redWidth, bool hasRepKod) const
{
    WKnigaID::PosFilter f;
    f.ClassOn = ClassGruzaEnabled;
    f.ClassI = ClassGruza1;
    f.ClassII = ClassGruza2;
    f.ClassIII = ClassGruza3;
    f.ClassIV = ClassGruza4;
    f.ClassEmpty = ClassGruzaPusto;
    f.TransportOn = TransportCalcEnabled;
    f.TransportKod = KTR;
    f.MassOn = MassaBruttoEnabled;
    f.MassMode = MaskaMassaBrutto;
    f.RedOn = VersionEnabled;
    // Without a width or a dll the Red list stays empty while RedOn still follows VersionEnabled.
    // Otherwise blanks separate the editions and repeated ones are skipped: "A  B" gives two
    // entries, each packed with the length argument 2 * redWidth.
    if (redWidth > 0 && dll) {
        // Each chosen edition packed on its own: the whole list packed as one
        // text would let only the first match.
        for (const QString& edition : Version.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            f.Red.push_back(PackFieldText(*dll, edition, 2 * redWidth));
    }
    // The checkbox alone is not enough: without the field the group is off, and PredstavitelKod
    // then keeps its default. The code is converted to the OEM code page, unlike KTR, which is
    // passed on as a QString.
    f.PredstavitelOn = ResPredstavitel && hasRepKod;
    if (f.PredstavitelOn)
        f.PredstavitelKod = CodePage::toOem(KodResPredstavitel);
    return f;
}

FindInOglavlenieSettings FindInOglavlenieSettings::Read(const QString& iniFile, const QString& section)
{
    // Both branches are const QString lvalues, so the reference binds to one of them without a
    // copy. Write makes the same choice, so a caller has to name the same section both times.
    const QString& name = section.isEmpty() ? kFind : section;
    FindInOglavlenieSettings s;
    WIniFile ini;
    QString vid = QStringLiteral(" ");
    ini.ReadString(iniFile, name, QStringLiteral("VidNode"), vid);
    // The empty test must come first, since front() needs at least one character. Only the first
    // character counts: "Kx" gives 'K'. One outside Latin-1, such as a Cyrillic letter, gives 0,
    // which IndexOfVid then shows as row 0.
    s.VidNode = vid.isEmpty() ? ' ' : vid.front().toLatin1();
    ini.ReadString(iniFile, name, QStringLiteral("Context"), s.Context);
    return s;
}

void FindInOglavlenieSettings::Write(const QString& iniFile, const QString& section) const
{
    const QString& name = section.isEmpty() ? kFind : section;
    WIniFile ini;
    ini.WriteString(iniFile, name, QStringLiteral("VidNode"), QString(QLatin1Char(VidNode)));
    ini.WriteString(iniFile, name, QStringLiteral("Context"), Context);
}

int FindInOglavlenieSettings::IndexOfVid(char letter)
{
    // Starts at 1 because row 0 is the answer for the blank and for an unknown letter alike: 'T'
    // gives 2, ' ' and '?' give 0.
    for (size_t i = 1; i < kScopes.size(); ++i)
        if (kScopes[i].Letter == letter)
            return int(i);
    return 0;
}

char FindInOglavlenieSettings::VidOfIndex(int index)
{
    // An index outside the list, such as the -1 of a list with no selection, means the whole
    // contents; 2 gives 'T'.
    return index >= 0 && index < int(kScopes.size()) ? kScopes[size_t(index)].Letter : ' ';
}

QStringList FindInOglavlenieSettings::ScopeItems()
{
    QStringList items;
    for (const Scope& s : kScopes)
        items << QString::fromUtf16(s.Item);
    return items;
}

ModifOglavSettings ModifOglavSettings::Read(const QString& iniFile, const QString& subType)
{
    ModifOglavSettings s;
    WIniFile ini;
    // For other sub-types the stored value is passed over and ReplaceContents stays false,
    // whatever an earlier session saved.
    if (subType == u"0")
        ini.ReadBool(iniFile, kModif, QStringLiteral("ReplaceContentsFlgCheckBox1"), s.ReplaceContents);
    ini.ReadBool(iniFile, kModif, QStringLiteral("CreateSrcNormFlgCheckBox1"), s.CreateSrcNorm);
    ini.ReadBool(iniFile, kModif, QStringLiteral("CreateAltNormFlgCheckBox1"), s.CreateAltNorm);
    ini.ReadBool(iniFile, kModif, QStringLiteral("ReplaceSbornikID"), s.ReplaceSbornikID);
    return s;
}

void ModifOglavSettings::Write(const QString& iniFile, const QString& subType) const
{
    WIniFile ini;
    // For other sub-types the key is left untouched, so the choice made for a base of sub-type "0"
    // survives.
    if (subType == u"0")
        ini.WriteBool(iniFile, kModif, QStringLiteral("ReplaceContentsFlgCheckBox1"), ReplaceContents);
    ini.WriteBool(iniFile, kModif, QStringLiteral("CreateSrcNormFlgCheckBox1"), CreateSrcNorm);
    ini.WriteBool(iniFile, kModif, QStringLiteral("CreateAltNormFlgCheckBox1"), CreateAltNorm);
    ini.WriteBool(iniFile, kModif, QStringLiteral("ReplaceSbornikID"), ReplaceSbornikID);
}

SortNodeByCodeSettings SortNodeByCodeSettings::Read(const QString& iniFile)
{
    // The two rbt keys are independent booleans here, each with its own default: a missing
    // rbtSelNodes leaves SelNodes true whatever rbtAllNodes says.
    SortNodeByCodeSettings s;
    WIniFile ini;
    ini.ReadBool(iniFile, kSort, QStringLiteral("rbtAllNodes"), s.AllNodes);
    ini.ReadBool(iniFile, kSort, QStringLiteral("rbtSelNodes"), s.SelNodes);
    ini.ReadBool(iniFile, kSort, QStringLiteral("chbxAllChildren"), s.AllChildren);
    return s;
}

void SortNodeByCodeSettings::Write(const QString& iniFile) const
{
    WIniFile ini;
    ini.WriteBool(iniFile, kSort, QStringLiteral("rbtAllNodes"), AllNodes);
    ini.WriteBool(iniFile, kSort, QStringLiteral("rbtSelNodes"), SelNodes);
    ini.WriteBool(iniFile, kSort, QStringLiteral("chbxAllChildren"), AllChildren);
}
