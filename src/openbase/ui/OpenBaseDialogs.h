#pragma once
// The Qt dialogs behind the main window's dialog port.

#include "openbase/OpenBaseDialogPort.h"

#include <QString>

class QWidget;
class TForm1;

class OpenBaseDialogs : public OpenBaseDialogPort {
public:
    OpenBaseDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    bool runUserNameDialog(QString& name, QString& email) override;
    void runAboutDialog(const QString& version) override;
    int runSelectNormBase() override;
    void runNBInformationDialog(const QString& tipText, const QString& path, const QString& rayon,
                                const QString& zona) override;
    bool runRedaktInfoDialog(const QString& baseFolder, QByteArray& red, bool readOnly, const QString& rayon) override;
    bool runBackupDialog(bool& useBackupMode, QString& path, int& maxCopies) override;

    // The base chooser's caption for this use; empty: its own.
    QString Caption;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
