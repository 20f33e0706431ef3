#pragma once
// The program settings of Kalmora/kalmora.ini that the main window's
// start-up, closing, backups, chat and user identity use. Each group is read
// and written one key a call through WIniFile; reading starts from the
// defaults, so a key missing from the file reads as its default.

#include <QString>

class TForm1Settings {
public:
    explicit TForm1Settings(QString iniFileName) : m_file(std::move(iniFileName)) {}

    // Section NB: the backup mode and the number of copies kept.
    struct Backup {
        bool UseBackupMode = false;
        int MaxCopyNB = 10;
    };
    // Section Chat.
    struct Chat {
        bool UseChat = false;
        int Port = 2000;
    };
    // The view state written when the window closes and restored at its first
    // activation: KnigaPageControl1/TabSheet (0 book variant 1, 1 variant 2),
    // ResCalcParamEdit/Text (trimmed), NB/AutoChangeDateTimeInNBIni.
    struct View {
        int TabSheet = 0;
        QString ResCalcParamText;
        bool AutoChangeDateTimeInNBIni = false;
    };
    // Section UserParameter.
    struct User {
        QString UserName;
        QString Email;
    };

    Backup ReadBackup() const;
    void WriteBackup(const Backup& value) const;
    Chat ReadChat() const;
    void WriteChat(const Chat& value) const;
    // Chat/Peers: the computer names offered as recipients, separated by
    // commas (edited in the file only).
    QString ReadChatPeers() const;
    // Sound/Enabled: a sound when a chat message arrives.
    bool ReadSoundEnabled() const;
    void WriteSoundEnabled(bool on) const;
    View ReadView() const;
    // Writes TabSheet and the ResCalcParamEdit text (the close event's keys).
    void WriteClosingView(const View& value) const;
    User ReadUser() const;
    void WriteUser(const User& value) const;

    const QString& fileName() const { return m_file; }

private:
    QString m_file;
};
