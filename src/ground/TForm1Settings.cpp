#include "ground/TForm1Settings.h"

#include "core/WIniFile.h"

TForm1Settings::Backup TForm1Settings::ReadBackup() const
{
    Backup v;
    WIniFile ini;
    ini.ReadBool(m_file, "NB", "UseBackupMode", v.UseBackupMode);
    ini.ReadInteger(m_file, "NB", "MaxCopyNB", v.MaxCopyNB);
    return v;
}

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

QString TForm1Settings::ReadChatPeers() const
{
    QString peers;
    WIniFile().ReadString(m_file, "Chat", "Peers", peers);
    return peers;
}

void TForm1Settings::WriteChat(const Chat& v) const
{
    WIniFile ini;
    ini.WriteBool(m_file, "Chat", "UseChat", v.UseChat);
    ini.WriteInteger(m_file, "Chat", "Port", v.Port);
}

bool TForm1Settings::ReadSoundEnabled() const
{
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
    v.ResCalcParamText = v.ResCalcParamText.trimmed();
    ini.ReadBool(m_file, "NB", "AutoChangeDateTimeInNBIni", v.AutoChangeDateTimeInNBIni);
    return v;
}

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
