#pragma once
// The dialogs the main window's own commands run (start-up, the open-base
// wizard's base chooser, the base information, editions, backup, user and
// About dialogs). The Qt dialogs implement it in ui/; tests script it.

#include <QByteArray>
#include <QString>

class OpenBaseDialogPort {
public:
    virtual ~OpenBaseDialogPort() = default;

    // The user identity dialog TUserNameDialog1; true and the edited values on OK.
    virtual bool runUserNameDialog(QString& name, QString& email) = 0;
    // The About box TAboutDialog1 with the version text.
    virtual void runAboutDialog(const QString& version) = 0;
    // The base chooser TSelectNormBase1: 1 (Next: a row was accepted and
    // TForm1::Install filled), 0 (Back) or -1 (Cancel).
    virtual int runSelectNormBase() = 0;
    // TNBInformationDialog1 fed through its three setters.
    virtual void runNBInformationDialog(const QString& tipText, const QString& path, const QString& rayon,
                                        const QString& zona) = 0;
    // TRedaktInfoDialog1 for the editions of a base, `red` (stored form)
    // selected; true on OK with the chosen edition in `red`.
    virtual bool runRedaktInfoDialog(const QString& baseFolder, QByteArray& red, bool readOnly,
                                     const QString& rayon) = 0;
    // TNBBackupDialog1: true and the edited values on "Принять".
    virtual bool runBackupDialog(bool& useBackupMode, QString& path, int& maxCopies) = 0;
};
