#pragma once
// The colours of the contents tree's node kinds and its bold headings: kept
// in section "SelectTable" of the settings file, chosen in a dialog, applied
// to the tree.

#include <QString>

#include <array>

class WKnigaID;

struct KnigaNodeColors {
    // The keyed colours (0x00BBGGRR), in the order they are read and written.
    enum Key {
        GroupSbornik,
        Sbornik,
        Table,
        Party,
        Otdel,
        Razdel,
        Podrazdel,
        Group,
        Podgroup,
        Volume,
        ActualGs,
        Kniga,
        None,
        KeyCount
    };
    static const std::array<const char*, KeyCount> kKeys;
    static const std::array<quint32, KeyCount> kDefaults;

    std::array<quint32, KeyCount> Color = kDefaults;
    bool FontBold = true;

    bool operator==(const KnigaNodeColors&) const = default;

    // A missing key keeps its default.
    static KnigaNodeColors Read(const QString& iniFile);
    void Write(const QString& iniFile) const;
};

// The dialog that chooses the colours.
class KnigaDialogPort {
public:
    virtual ~KnigaDialogPort() = default;

    // TOglavlColorTableDialog1 filled with `colors`; false when cancelled,
    // else `colors` holds what was chosen.
    virtual bool runOglavlColorTable(KnigaNodeColors& colors) = 0;
};

// Every level bold or not; image 0 for the top level, 1 below.
void ApplyKnigaLevelStyles(WKnigaID& kniga, bool bold);
// The level styles and the kind colours (positions black, kind X fuchsia).
void ApplyKnigaNodeColors(WKnigaID& kniga, const KnigaNodeColors& colors);
// Reads the settings, runs the dialog and, when confirmed, writes them with
// kind B taking kind U's colour and applies them to the tree (when there is
// one). Cancel writes and changes nothing. True when confirmed.
bool EditNodeColors(WKnigaID* kniga, KnigaDialogPort& dialogs, const QString& iniFile);
