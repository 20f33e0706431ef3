/*
 * Loads and stores the release dialog's settings through one list of key and member pairs that
 * serves both directions. Read starts from the member defaults, visits the list, then forces the
 * choice fields into the values the dialog can hold. Write visits the same list over a copy of the
 * object. The member's type alone decides which WIniFile call handles a key.
 */
#include "reports/library/tree/VypuskTekCenaRes.h"

#include "core/WIniFile.h"

#include <cstdint>
#include <type_traits>

namespace reporttree {

namespace {

// The keys in the dialog's order, each bound to its member.
template <class Params, class Visit> void eachKey(Params& p, Visit&& v)
{
    // A pair added here is both read and written, so the two directions cannot drift apart. The
    // order of the lines is the order in which the keys are handed to WIniFile.
    v("VidPrint", p.vidPrint);
    v("SelectPosition", p.selectPosition);
    v("CheckC1Tek", p.checkC1Tek);
    v("CheckC1Base", p.checkC1Base);
    v("CheckNoC1", p.checkNoC1);
    v("NoPrintCxxx_9xxx", p.noPrintCxxx9xxx);
    v("CheckExt", p.checkExt);
    v("CheckNpp", p.checkNpp);
    v("CheckNoStatus", p.checkNoStatus);
    v("CheckZayavka", p.checkZayavka);
    v("CheckKorzina", p.checkKorzina);
    v("CheckResursPredstavitel", p.checkResursPredstavitel);
    v("KodGESN", p.kodGesn);
    v("FullName", p.fullName);
    v("AddDvoetochie", p.addDvoetochie);
    v("CheckVersion", p.checkVersion);
    v("StrVersion", p.strVersion);
    v("Marker", p.marker);
    v("ColorMarker", p.colorMarker);
    v("KodMarker", p.kodMarker);
    v("VersionMarker", p.versionMarker);
    v("StatusMarker", p.statusMarker);
    v("StrVersionMarker", p.strVersionMarker);
    v("StatusIndex", p.statusIndex);
    v("PrintVerticalCheck", p.printVerticalCheck);
    v("UseFileFilter", p.useFileFilter);
    v("FileFilterName", p.fileFilterName);
    v("Resurs_C", p.resursC);
    v("Resurs_X", p.resursX);
    v("Resurs_Z", p.resursZ);
    v("Resurs_T", p.resursT);
    v("PrintOglavl", p.printOglavl);
    v("NoPrintFirstPositionOglavl", p.noPrintFirstPositionOglavl);
    v("IndexKolZnak", p.indexKolZnak);
}

} // namespace

const char* VypuskTekCenaResParams::Section()
{
    return "VypuskTekCenaResDialog1";
}

VypuskTekCenaResParams VypuskTekCenaResParams::Read(const QString& iniFile)
{
    VypuskTekCenaResParams p;
    WIniFile ini;
    const QString s = QString::fromLatin1(Section());
    eachKey(p, [&](const char* key, auto& value) {
        using T = std::decay_t<decltype(value)>;
        const QString k = QString::fromLatin1(key);
        // Whatever is neither bool nor int goes to the string call, so a member of another type
        // needs its own branch here and in Write.
        if constexpr (std::is_same_v<T, bool>)
            ini.ReadBool(iniFile, s, k, value);
        else if constexpr (std::is_same_v<T, int>)
            ini.ReadInteger(iniFile, s, k, value);
        else
            ini.ReadString(iniFile, s, k, value);
    });
    // As the controls hold them.
    p.vidPrint = p.vidPrint == 1 ? 1 : 2;
    p.selectPosition = p.selectPosition == 1 ? 1 : 0;
    p.kodGesn = p.kodGesn == 1 || p.kodGesn == 2 ? p.kodGesn : 0;
    // A stored 7 becomes -1 here, while selectPosition and kodGesn fall back to 0. An unknown
    // vidPrint becomes 2, although its default is 1.
    p.statusIndex = p.statusIndex >= 0 && p.statusIndex <= 2 ? p.statusIndex : -1;
    // The value wraps to 16 bits instead of being clamped: 70000 becomes 4464.
    p.indexKolZnak = int(std::int16_t(p.indexKolZnak));
    return p;
}

void VypuskTekCenaResParams::Write(const QString& iniFile) const
{
    WIniFile ini;
    const QString s = QString::fromLatin1(Section());
    // The copy lets the file name be trimmed in a const method and gives eachKey members it can
    // bind by plain reference.
    VypuskTekCenaResParams p = *this;
    p.fileFilterName = p.fileFilterName.trimmed();
    eachKey(p, [&](const char* key, auto& value) {
        using T = std::decay_t<decltype(value)>;
        const QString k = QString::fromLatin1(key);
        if constexpr (std::is_same_v<T, bool>)
            ini.WriteBool(iniFile, s, k, value);
        else if constexpr (std::is_same_v<T, int>)
            ini.WriteInteger(iniFile, s, k, value);
        else
            ini.WriteString(iniFile, s, k, value);
    });
}

} // namespace reporttree
