/*
 * Runs the dialogs that the base commands ask for through the port, so those commands need not
 * know the widget classes. The usual path is to build a dialog on the stack, fill it from the
 * arguments, run it, and copy the values back if it was accepted. The base chooser differs: it may
 * be a long-lived window shared through a global pointer, and it reports its own choice instead of
 * the dialog code.
 */
#include "openbase/ui/OpenBaseDialogs.h"

#include "core/WMessage.h"
#include "desk/ui/TAboutDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/ui/TNBBackupDialog1.h"
#include "openbase/ui/TNBInformationDialog1.h"
#include "openbase/ui/TRedaktInfoDialog1.h"
#include "openbase/ui/TSelectNormBase1.h"
#include "openbase/ui/TUserNameDialog1.h"
#include "platform/base/NativePath.h"
#include "platform/ui/DialogRunner.h"

// Both arguments go in as the starting values and come out as the edited ones. On cancel it
// returns false and leaves them untouched.
bool OpenBaseDialogs::runUserNameDialog(QString& name, QString& email)
{
    TUserNameDialog1 dialog(m_owner);
    dialog.SetUserInfo({name, email});
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    const TUserNameDialog1::UserInfo info = dialog.GetUserInfo();
    name = info.name;
    email = info.email;
    return true;
}

void OpenBaseDialogs::runAboutDialog(const QString& version)
{
    TAboutDialog1 dialog(WMessage::GetComputerName(), m_owner);
    dialog.SetVersion(version);
    ui::execDialog(dialog);
}

int OpenBaseDialogs::runSelectNormBase()
{
    TSelectNormBase1 own(m_form, m_owner);
    // The registered long-lived chooser is used when there is one; otherwise the local one serves
    // for this call.
    TSelectNormBase1& dialog = SelectNormBase1 ? *SelectNormBase1 : own;
    dialog.FormActivate();
    // The title is read after FormActivate and put back after the run, because a shared chooser
    // outlives this call and would otherwise keep the caption meant for one use.
    const QString ownCaption = dialog.windowTitle();
    if (!Caption.isEmpty())
        dialog.setWindowTitle(Caption);
    ui::execDialog(dialog);
    dialog.setWindowTitle(ownCaption);
    dialog.FormClose();
    // The answer is read after FormClose, and the code returned by execDialog is not looked at:
    // the choice lies in ChoiceResult.
    return dialog.ChoiceResult;
}

void OpenBaseDialogs::runNBInformationDialog(const QString& tipText, const QString& path, const QString& rayon,
                                             const QString& zona)
{
    TNBInformationDialog1 dialog(m_owner);
    dialog.SetTipNB(tipText);
    dialog.SetPathNB(path);
    dialog.SetRayonZona(rayon, zona);
    ui::execDialog(dialog);
}

bool OpenBaseDialogs::runRedaktInfoDialog(const QString& baseFolder, QByteArray& red, bool readOnly,
                                          const QString& rayon)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // CommonDll is lent as a raw pointer; the window state remains its owner while the dialog
    // runs.
    TRedaktInfoDialog1 dialog(state.CommonDll.get(), state.RowLetterFirst, m_owner);
    dialog.SetData(baseFolder, red, readOnly, rayon);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    red = dialog.GetRed();
    return true;
}

bool OpenBaseDialogs::runBackupDialog(bool& useBackupMode, QString& path, int& maxCopies)
{
    // The root shows as the folder on this machine; left as it was, the
    // stored form stays.
    const QString shown = path.trimmed().isEmpty() ? path : NativePath::fromStored(path).withSlash();
    TNBBackupDialog1 dialog(m_owner);
    dialog.SetParams({useBackupMode, shown, maxCopies});
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    const TNBBackupDialog1::Params p = dialog.GetParams();
    useBackupMode = p.UseBackupMode;
    // Compared with the shown text, not the stored one: switching just the check box returns the
    // same text and path keeps its stored form. A path of two blanks comes back trimmed to empty,
    // differs from what was shown, and is stored as empty.
    if (p.Path != shown)
        path = p.Path;
    maxCopies = p.MaxCopyNB;
    return true;
}
