/*
 * Turns stored resource keys into what a user reads: a display name, a display code, or a warning
 * that the position already exists. The duplicate check runs the name look-up and uses just its
 * found flag. The name look-up sends accrual codes through the display code to the accrual list,
 * and other keys to the name tables. Tables and the unpacking library come from the main window
 * state, and a failure of that library ends as an empty code.
 */
#include "basefiles/TForm1Lookups.h"

#include "domain/KeyParts.h"
#include "platform/dbf/TagScope.h"

#include "core/ContinuedName.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/MessageService.h"

bool TForm1Lookups::CheckDoubleResurs(const QString& kod, const PositionKey& key, const QString& caption) const
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    // The letter is raised through Unicode, because an OEM byte has to be decoded before its case
    // can change.
    const QByteArray letter = CodePage::toOem(CodePage::fromOem(tip).toUpper());
    QByteArray kei;
    bool found = false;
    try {
        GetPositionNaim({letter, sbor, tabl, poz}, kei, found);
    } catch (const dbf::DbfError&) {
        // The flag is reset because the look-up may have set it before it threw.
        found = false;
    }
    if (found)
        ui::messageBox(QStringLiteral("Ресурс %1 уже существует в нормативной базе!").arg(kod.trimmed()), caption,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    return found;
}

QString TForm1Lookups::GetPositionNaim(const PositionKey& key, QByteArray& kei, bool& found, NaimParts* parts) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    kei.clear();
    found = false;
    NaimParts own;
    // Binding to a local when the caller passes no parts lets the reset run either way, so an
    // accrual leaves the caller's parts empty.
    NaimParts& p = parts ? *parts : own;
    p = {};

    const QString letter = CodePage::fromOem(tip);
    // Accruals have no name rows: the three key parts are joined behind the letter, turned into a
    // display code, and that code is looked up. kei stays empty on this path.
    if (WResurs::IsKodN(letter)) {
        const QByteArray stored = tip + KeyPart3(sbor) + KeyPart3(tabl) + KeyPart3(poz);
        QString name;
        found = state.Nachisl.GetName(CodePage::fromOem(MakeKodResursa(stored, state.Install.TipNB)), name);
        return name;
    }

    return ResursNames::PositionNaim(state.O_POZ_Table2.get(), state.N_POZ_Table.get(), key, kei, found, parts);
}

QString TForm1Lookups::GetAbcNaim(QByteArrayView kodAbc, QByteArray& kei, bool& found) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    return ResursNames::AbcNaim(state.ABC_0_Table.get(), state.ABC_N_Table.get(), state.CommonDll.get(), kodAbc, kei,
                                found);
}

QByteArray TForm1Lookups::MakeKodResursa(QByteArrayView key, const QString& baseType, KeyPrint* printed) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (printed)
        *printed = {};
    if (key.isEmpty() || !state.CommonDll)
        return {};
    const TCommonDLL& dll = *state.CommonDll;
    const QByteArray oemLetter = KeyBytes(key, 0, 1);
    const QString letter = CodePage::fromOem(oemLetter);
    try {
        if (WNormBaseInfo::IsBase4(baseType) || letter == u"н" || letter == u"Н")
            return (oemLetter + dll.Upacks_r(KeyBytes(key, 1, 3), 6).trimmed()).trimmed();
        if (letter == u"о" || letter == u"О") {
            // Six bytes after the letter give the product code, cut to 10 characters. Byte 9, the
            // last of a 10-byte key, is the suffix, and 0x11 or a blank there means none.
            QByteArray code = oemLetter + dll.Upacks_r(KeyBytes(key, 1, 6), 10).trimmed();
            if (key.size() >= 10 && key[9] != '\x11' && key[9] != ' ')
                code += '-' + QByteArray(1, key[9]);
            return code;
        }
        if (oemLetter == " ")
            return {};
        QByteArray ansiKey = key.toByteArray();
        // Only the letter changes code page; the bytes after it are packed data that a conversion
        // would spoil.
        ansiKey[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(ansiKey[0])));
        const QByteArray print = dll.Sbor_NORM_up(ansiKey, baseType.isEmpty() ? '\0' : baseType.at(0).toLatin1());
        // The caller gets the print untrimmed, while the returned code is trimmed.
        if (printed)
            *printed = {ansiKey, print};
        return print.trimmed();
    } catch (const ECommonDll&) {
        return {};
    }
}

namespace {

int nbIniCalculation(const QString& baseFolder, const char* key)
{
    const QString nbIni = StoredPath::withSlash(StoredPath::toNative(baseFolder)) + QStringLiteral("nb.ini");
    int value = 0;
    WIniFile().ReadInteger(nbIni, QStringLiteral("Calculation"), QLatin1StringView(key), value);
    return value;
}

} // namespace

int TForm1Lookups::ReadNBKodRemontSbornik(const QString& baseFolder)
{
    return nbIniCalculation(baseFolder, "KodRemontSbornik_GESN");
}

int TForm1Lookups::ReadNBKodPerevozki2022(const QString& baseFolder)
{
    return nbIniCalculation(baseFolder, "KodPerevozki2022");
}
