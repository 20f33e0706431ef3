#pragma once
// The program settings of Kalmora/kalmora.ini that the main window's
// start-up, closing, backups, chat and user identity use. Each group is read
// and written one key a call through WIniFile; reading starts from the
// defaults, so a key missing from the file reads as its default.

#include "ground/PositionRecords.h"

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

    // Section SpisokNormativov: the cost variant of the price panels and the
    // options of the positions list.
    struct SpisokNormativov {
        int ComboBoxItemIndex = 0;
        bool SortForNPItem = false;
        bool ShowZakrNormaItem = false;
        bool ShowInfoResursPredstavitelItem = false;
        bool ShowInfoResursForEdNormaItem = false;
        bool ShowNP = false;
    };
    SpisokNormativov ReadSpisokNormativov() const;
    void WriteComboBoxItemIndex(int index) const;
    // A list option (SortForNPItem, ShowNP, ShowZakrNormaItem, ...) as 1/0;
    // a failed write is shown in a box.
    void WriteSpisokNormativovFlag(const char* key, bool on) const;
    // Section SortResurs: the resource grid's filter, order and look.
    PositionRecords::stResursOrder ReadSortResurs() const;
    // The thirteen keys in their fixed order, one a call; a failed write is
    // not shown and leaves the others written.
    void WriteSortResurs(const PositionRecords::stResursOrder& value) const;
    // Single view states: PanelWindow/Down, CalcResPanelSpeedButton/Down
    // (default down), Protocol/SmallFontForProtocol (default on),
    // NB/AutoChangeDateTimeInNBIni.
    bool ReadPanelWindowDown() const;
    void WritePanelWindowDown(bool down) const;
    bool ReadCalcResPanelDown() const;
    void WriteCalcResPanelDown(bool down) const;
    bool ReadSmallFontForProtocol() const;
    void WriteSmallFontForProtocol(bool on) const;
    void WriteAutoChangeDateTimeInNBIni(bool on) const;
    // Section CheckTable: whether a price file (by its table name, "Z_POZ_C")
    // is ticked in the file choice; unticked when missing.
    bool ReadCheckTable(const QString& tableName) const;

    const QString& fileName() const { return m_file; }

private:
    QString m_file;
};
