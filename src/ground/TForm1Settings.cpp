/*
 * Reads and writes the program's ini file in small groups, each method naming its own section and
 * keys. A reader fills a value with defaults and passes its fields to WIniFile, which replaces
 * those the file holds; a writer stores its keys one after another. Nothing but the file name is
 * kept between calls, so a caller holds the values itself. A key's spelling has to stay the same
 * in its reader and its writer, or the setting silently falls back to its default.
 */
#include "ground/TForm1Settings.h"

#include "core/WIniFile.h"
#include "ground/PositionRecords.h"

// The fields go in as defaults and come out as results: with no MaxCopyNB key the value stays 10.
TForm1Settings::Backup TForm1Settings::ReadBackup() const
{
    Backup v;
    WIniFile ini;
    ini.ReadBool(m_file, "NB", "UseBackupMode", v.UseBackupMode);
    ini.ReadInteger(m_file, "NB", "MaxCopyNB", v.MaxCopyNB);
    return v;
}

// Both keys are written each time, so a caller changing one field should start from ReadBackup to
// keep the other.
void TForm1Settings::WriteBackup(const Backup& v) const
{
    WIniFile ini;
    ini.WriteBool(m_file, "NB", "UseBackupMode", v.UseBackupMode);
    ini.WriteInteger(m_file, "NB", "MaxCopyNB", v.MaxCopyNB);
}

TForm1Settings::Chat TForm1Settings::ReadChat() const
{
    Chat v;
    WIniFile ini;
    ini.ReadBool(m_file, "Chat", "UseChat", v.UseChat);
    ini.ReadInteger(m_file, "Chat", "Port", v.Port);
    return v;
}

// Returns the list unsplit, commas included, and an empty text when the key is missing.
QString TForm1Settings::ReadChatPeers() const
{
    QString peers;
    WIniFile().ReadString(m_file, "Chat", "Peers", peers);
    return peers;
}

// Leaves the Peers key of the same section untouched, so a list typed into the file survives.
void TForm1Settings::WriteChat(const Chat& v) const
{
    WIniFile ini;
    ini.WriteBool(m_file, "Chat", "UseChat", v.UseChat);
    ini.WriteInteger(m_file, "Chat", "Port", v.Port);
}

bool TForm1Settings::ReadSoundEnabled() const
{
    // A missing key means that the sound is on.
    bool on = true;
    WIniFile().ReadBool(m_file, "Sound", "Enabled", on);
    return on;
}

void TForm1Settings::WriteSoundEnabled(bool on) const
{
    WIniFile().WriteBool(m_file, "Sound", "Enabled", on);
}

TForm1Settings::View TForm1Settings::ReadView() const
{
    View v;
    WIniFile ini;
    ini.ReadInteger(m_file, "KnigaPageControl1", "TabSheet", v.TabSheet);
    ini.ReadString(m_file, "ResCalcParamEdit", "Text", v.ResCalcParamText);
    // Trimmed here as well as on writing, so blanks added by hand in the file do not reach the
    // edit.
    v.ResCalcParamText = v.ResCalcParamText.trimmed();
    ini.ReadBool(m_file, "NB", "AutoChangeDateTimeInNBIni", v.AutoChangeDateTimeInNBIni);
    return v;
}

// AutoChangeDateTimeInNBIni is part of the View but is not written here; it has its own writer, so
// closing the window cannot overwrite it with the copy in the passed value.
void TForm1Settings::WriteClosingView(const View& v) const
{
    WIniFile ini;
    ini.WriteInteger(m_file, "KnigaPageControl1", "TabSheet", v.TabSheet);
    ini.WriteString(m_file, "ResCalcParamEdit", "Text", v.ResCalcParamText.trimmed());
}

TForm1Settings::User TForm1Settings::ReadUser() const
{
    User v;
    WIniFile ini;
    ini.ReadString(m_file, "UserParameter", "UserName", v.UserName);
    ini.ReadString(m_file, "UserParameter", "Email", v.Email);
    return v;
}

void TForm1Settings::WriteUser(const User& v) const
{
    WIniFile ini;
    ini.WriteString(m_file, "UserParameter", "UserName", v.UserName);
    ini.WriteString(m_file, "UserParameter", "Email", v.Email);
}

// The fields come from one section but are written back singly, the index by
// WriteComboBoxItemIndex and the flags by WriteSpisokNormativovFlag.
TForm1Settings::SpisokNormativov TForm1Settings::ReadSpisokNormativov() const
{
    SpisokNormativov v;
    WIniFile ini;
    ini.ReadInteger(m_file, "SpisokNormativov", "ComboBoxItemIndex", v.ComboBoxItemIndex);
    ini.ReadBool(m_file, "SpisokNormativov", "SortForNPItem", v.SortForNPItem);
    ini.ReadBool(m_file, "SpisokNormativov", "ShowZakrNormaItem", v.ShowZakrNormaItem);
    ini.ReadBool(m_file, "SpisokNormativov", "ShowInfoResursPredstavitelItem", v.ShowInfoResursPredstavitelItem);
    ini.ReadBool(m_file, "SpisokNormativov", "ShowInfoResursForEdNormaItem", v.ShowInfoResursForEdNormaItem);
    ini.ReadBool(m_file, "SpisokNormativov", "ShowNP", v.ShowNP);
    return v;
}

void TForm1Settings::WriteComboBoxItemIndex(int index) const
{
    WIniFile().WriteInteger(m_file, "SpisokNormativov", "ComboBoxItemIndex", index);
}

PositionRecords::stResursOrder TForm1Settings::ReadSortResurs() const
{
    PositionRecords::stResursOrder v;
    WIniFile ini;
    const QString s = QStringLiteral("SortResurs");
    ini.ReadBool(m_file, s, "Enabled", v.Enabled);
    ini.ReadBool(m_file, s, "ShowZatratyTruda", v.ShowZatratyTruda);
    ini.ReadBool(m_file, s, "ShowMaterials", v.ShowMaterials);
    ini.ReadBool(m_file, s, "ShowMashine", v.ShowMashine);
    ini.ReadBool(m_file, s, "ShowOKP", v.ShowOKP);
    ini.ReadBool(m_file, s, "bShowNachisl", v.bShowNachisl);
    // The variable is loaded with the field's own default before each read. Otherwise a missing
    // key would take over the previous one's value: with PosZatratyTruda=3 and no PosMaterials,
    // both would become 3.
    int place = v.PosZatratyTruda;
    ini.ReadInteger(m_file, s, "PosZatratyTruda", place);
    v.PosZatratyTruda = place;
    place = v.PosMaterials;
    ini.ReadInteger(m_file, s, "PosMaterials", place);
    v.PosMaterials = place;
    place = v.PosMashine;
    ini.ReadInteger(m_file, s, "PosMashine", place);
    v.PosMashine = place;
    place = v.PosOKP;
    ini.ReadInteger(m_file, s, "PosOKP", place);
    v.PosOKP = place;
    ini.ReadBool(m_file, s, "ShowFirstNeuchtenResurs", v.ShowFirstNeuchtenResurs);
    ini.ReadBool(m_file, s, "ShowIcon", v.ShowIcon);
    ini.ReadBool(m_file, s, "SmallFont", v.SmallFont);
    return v;
}

void TForm1Settings::WriteSpisokNormativovFlag(const char* key, bool on) const
{
    // The last argument asks for a failed write to be shown; the other writers here leave it out.
    // The key is taken as Latin-1 and has to be one that ReadSpisokNormativov reads.
    WIniFile().WriteBool(m_file, "SpisokNormativov", QString::fromLatin1(key), on, true);
}

// Mirrors ReadSortResurs key for key, so a new field of the order has to be added to both.
void TForm1Settings::WriteSortResurs(const PositionRecords::stResursOrder& v) const
{
    WIniFile ini;
    const QString s = QStringLiteral("SortResurs");
    ini.WriteBool(m_file, s, "Enabled", v.Enabled);
    ini.WriteBool(m_file, s, "ShowZatratyTruda", v.ShowZatratyTruda);
    ini.WriteBool(m_file, s, "ShowMaterials", v.ShowMaterials);
    ini.WriteBool(m_file, s, "ShowMashine", v.ShowMashine);
    ini.WriteBool(m_file, s, "ShowOKP", v.ShowOKP);
    ini.WriteBool(m_file, s, "bShowNachisl", v.bShowNachisl);
    ini.WriteInteger(m_file, s, "PosZatratyTruda", v.PosZatratyTruda);
    ini.WriteInteger(m_file, s, "PosMaterials", v.PosMaterials);
    ini.WriteInteger(m_file, s, "PosMashine", v.PosMashine);
    ini.WriteInteger(m_file, s, "PosOKP", v.PosOKP);
    ini.WriteBool(m_file, s, "ShowFirstNeuchtenResurs", v.ShowFirstNeuchtenResurs);
    ini.WriteBool(m_file, s, "ShowIcon", v.ShowIcon);
    ini.WriteBool(m_file, s, "SmallFont", v.SmallFont);
}

namespace {

// The value parameter is both the default and the result: passed as true, it comes back true when
// the key is missing.
bool readFlag(const QString& file, const char* section, const char* key, bool value)
{
    WIniFile().ReadBool(file, section, key, value);
    return value;
}

} // namespace

bool TForm1Settings::ReadPanelWindowDown() const
{
    return readFlag(m_file, "PanelWindow", "Down", false);
}

void TForm1Settings::WritePanelWindowDown(bool down) const
{
    WIniFile().WriteBool(m_file, "PanelWindow", "Down", down);
}

bool TForm1Settings::ReadCalcResPanelDown() const
{
    // Down by default, unlike PanelWindow, whose missing key reads as not down.
    return readFlag(m_file, "CalcResPanelSpeedButton", "Down", true);
}

void TForm1Settings::WriteCalcResPanelDown(bool down) const
{
    WIniFile().WriteBool(m_file, "CalcResPanelSpeedButton", "Down", down);
}

bool TForm1Settings::ReadSmallFontForProtocol() const
{
    return readFlag(m_file, "Protocol", "SmallFontForProtocol", true);
}

void TForm1Settings::WriteSmallFontForProtocol(bool on) const
{
    WIniFile().WriteBool(m_file, "Protocol", "SmallFontForProtocol", on);
}

// Stores the key that ReadView reads back at the next start.
void TForm1Settings::WriteAutoChangeDateTimeInNBIni(bool on) const
{
    WIniFile().WriteBool(m_file, "NB", "AutoChangeDateTimeInNBIni", on);
}

bool TForm1Settings::ReadCheckTable(const QString& tableName) const
{
    // The table name itself is the key. The temporary Latin-1 bytes live until the whole call has
    // ended, so the pointer stays valid inside readFlag; characters outside Latin-1 would be lost
    // from the key.
    return readFlag(m_file, "CheckTable", tableName.toLatin1().constData(), false);
}
