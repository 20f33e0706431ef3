#pragma once
// The dialogs of the version number commands. The Qt dialogs implement it in
// ui/; tests script it.

#include <QString>

class VersionDialogPort {
public:
    virtual ~VersionDialogPort() = default;

    // TRedaktSettingsDialog1 over the settings file: true on OK, after it
    // wrote the settings (TForm1Version::WriteSettings).
    virtual bool runRedaktSettingsDialog(const QString& iniFile) = 0;
    // TRedaktDeleteSettings1: true on OK with the range (0 the current
    // collection, 1 all).
    virtual bool runRedaktDeleteSettings(int& range) = 0;
};
