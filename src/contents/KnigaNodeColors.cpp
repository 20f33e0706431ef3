/*
 * Loads, saves and applies the colours of the contents tree. The Key enum indexes kKeys, kDefaults
 * and Color alike, so an entry added or moved in one has to be added or moved in the others.
 * EditNodeColors runs the whole chain of reading, choosing, writing and applying.
 */
#include "contents/KnigaNodeColors.h"

#include "contents/WKnigaID.h"
#include "core/WIniFile.h"

namespace {

const QString kSection = QStringLiteral("SelectTable");
const QString kBoldKey = QStringLiteral("bFontBold");
constexpr quint32 kFuchsia = 16711935;
constexpr quint32 kBlack = 0;

} // namespace

const std::array<const char*, KnigaNodeColors::KeyCount> KnigaNodeColors::kKeys = {
    "GROUP_SBORNIK_Color", "SBORNIK_Color",   "TABLE_Color", "PARTY_Color",    "OTDEL_Color",
    "RAZDEL_Color",        "PODRAZDEL_Color", "GROUP_Color", "PODGROUP_Color", "VOLUME_Color",
    "ACTUAL_GS_Color",     "KNIGA_Color",     "NONE_Color",
};

// Decimal values with blue in the high byte: 16711680 is 0xFF0000, pure blue, and 128 is a dark
// red.
const std::array<quint32, KnigaNodeColors::KeyCount> KnigaNodeColors::kDefaults = {
    16711680, 32768, 8388736, 128, 8421376, 32896, 15780518, 65280, 12615935, 16711935, 16711808, 33023, 0,
};

KnigaNodeColors KnigaNodeColors::Read(const QString& iniFile)
{
    KnigaNodeColors c;
    WIniFile ini;
    for (int k = 0; k < KeyCount; ++k) {
        // The default goes in as the starting value, which is how a missing key keeps it.
        int value = int(c.Color[size_t(k)]);
        ini.ReadInteger(iniFile, kSection, QLatin1String(kKeys[size_t(k)]), value);
        c.Color[size_t(k)] = quint32(value);
    }
    ini.ReadBool(iniFile, kSection, kBoldKey, c.FontBold);
    return c;
}

void KnigaNodeColors::Write(const QString& iniFile) const
{
    WIniFile ini;
    for (int k = 0; k < KeyCount; ++k)
        ini.WriteInteger(iniFile, kSection, QLatin1String(kKeys[size_t(k)]), int(Color[size_t(k)]));
    ini.WriteBool(iniFile, kSection, kBoldKey, FontBold);
}

void ApplyKnigaLevelStyles(WKnigaID& kniga, bool bold)
{
    // The level's present colour is read and passed back, so only the bold flag and the image
    // change.
    for (int level = 0; level < WKnigaID::kLevels; ++level)
        kniga.SetLevelStyle(level, bold, kniga.GetLevelStyle(level).Color, level == 0 ? 0 : 1);
}

// SetKindColors takes the colours by position, so the list must follow the order of the kind
// letters. Kinds X and N have no key and take constants.
void ApplyKnigaNodeColors(WKnigaID& kniga, const KnigaNodeColors& colors)
{
    using K = KnigaNodeColors;
    const auto& c = colors.Color;
    ApplyKnigaLevelStyles(kniga, colors.FontBold);
    // U S K T P O R Z G D X V B N other
    kniga.SetKindColors({c[K::GroupSbornik], c[K::Sbornik], c[K::Kniga], c[K::Table], c[K::Party], c[K::Otdel],
                         c[K::Razdel], c[K::Podrazdel], c[K::Group], c[K::Podgroup], kFuchsia, c[K::Volume],
                         c[K::ActualGs], kBlack, c[K::None]});
}

bool EditNodeColors(WKnigaID* kniga, KnigaDialogPort& dialogs, const QString& iniFile)
{
    KnigaNodeColors colors = KnigaNodeColors::Read(iniFile);
    if (!dialogs.runOglavlColorTable(colors))
        return false;
    // Done before both the write and the apply, so the file and the tree get the same colour.
    colors.Color[KnigaNodeColors::ActualGs] = colors.Color[KnigaNodeColors::GroupSbornik];
    colors.Write(iniFile);
    if (kniga)
        ApplyKnigaNodeColors(*kniga, colors);
    return true;
}
