/*
 * Runs the modal dialogs behind the protocol, norm search and settings commands and copies their
 * answers into the caller's reference arguments. Two of the dialogs may already exist behind a
 * shared pointer and are then reused; otherwise one is made for the call and destroyed on return.
 * The norm search can open the pairs grid from inside itself through a callback to this class.
 * What a cancelled dialog leaves in the arguments differs from method to method.
 */
#include "navigation/ui/ProtocolDialogs.h"

#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "navigation/TForm1FindResursInNorma.h"
#include "navigation/ui/TFindNormaDialog1.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/TRedaktSettingsDialog1.h"
#include "protocols/TForm1Protocol.h"
#include "protocols/ui/TProtokolDialog1.h"
#include "protocols/ui/TViewProtocolInStringGridDialog1.h"

// caret is written back even after a cancel, so the reading position survives, while kod is then
// emptied. True needs both acceptance and a non-empty code.
bool ProtocolDialogs::runProtokolDialog(const QString& file, int& caret, bool load, QString& kod)
{
    std::unique_ptr<TProtokolDialog1> own;
    if (!ProtokolDialog1) {
        TForm1& form = m_form;
        own = std::make_unique<TProtokolDialog1>(
            TProtokolDialog1::Services{PartOf<MainWindowState>(form).IniFileName,
                                       [&form](const QString& k) { return TForm1Protocol::KodExistsIn(form, k); },
                                       {}},
            m_owner);
    }
    // The window from the shared pointer wins; own stays null in that case and deletes nothing.
    TProtokolDialog1& dialog = ProtokolDialog1 ? *ProtokolDialog1 : *own;
    dialog.SetFile(file, caret, load);
    const bool chosen = ui::execDialog(dialog) == QDialog::Accepted;
    caret = dialog.GetCaret();
    kod = chosen ? dialog.GetKod() : QString();
    return chosen && !kod.isEmpty();
}

// Unlike runProtokolDialog, a cancel leaves both output arguments untouched.
bool ProtocolDialogs::runViewProtocolInGrid(int kind, QString& kod, QString& resurs)
{
    std::unique_ptr<TViewProtocolInStringGridDialog1> own;
    if (!ViewProtocolInStringGridDialog1)
        own = std::make_unique<TViewProtocolInStringGridDialog1>(m_form, &m_library, m_owner);
    TViewProtocolInStringGridDialog1& dialog =
        ViewProtocolInStringGridDialog1 ? *ViewProtocolInStringGridDialog1 : *own;
    dialog.SetKind(kind);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    kod = dialog.GetSelectedNorma();
    resurs = dialog.GetSelectedResurs();
    return true;
}

// search carries the starting values in and the answers out. Which fields change depends on the
// button: a search result updates the criteria, a protocol result just the chosen pair, and other
// results nothing.
int ProtocolDialogs::runFindNormaDialog(FindNorma& search)
{
    TForm1& form = m_form;
    MainWindowState& state = PartOf<MainWindowState>(form);
    TFindNormaDialog1::Services services;
    services.iniFile = state.GetIniFileName();
    services.tipNb = state.Install.TipNB;
    services.validate = [&form](const QString& code) { return TForm1FindResursInNorma(form).CheckKod(code); };
    services.hasFindings = !PartOf<ChecksState>(form).FindLists[0].Items.empty();
    // Opens a second modal dialog while the first is still running. Capturing this is fine, as the
    // search dialog lives no longer than this call.
    services.viewProtocol = [this](QString& norma, QString& resurs) { return runViewProtocolInGrid(0, norma, resurs); };
    TFindNormaDialog1 dialog(std::move(services), m_owner);
    dialog.SetParams(search.byKod != 0, search.kod, search.name, search.fromCurrent != 0, search.sbornikAllowed);
    // Called after SetParams, so activation finds the parameters in place.
    dialog.FormActivate();
    const int result = ui::execDialog(dialog);
    if (result == TFindNormaDialog1::Sbornik || result == TFindNormaDialog1::AllBase) {
        const TFindNormaDialog1::Params p = dialog.GetParams();
        search.byKod = p.byKod;
        search.kod = p.kod;
        search.name = p.name;
        search.fromCurrent = p.fromCurrent;
    } else if (result == TFindNormaDialog1::Protocol) {
        search.protocolNorma = dialog.GetProtocolNorma();
        search.protocolResurs = dialog.GetProtocolResurs();
    }
    // Closing the dialog by rejection is reported as Cancel; other codes pass unchanged.
    return result == QDialog::Rejected ? int(TFindNormaDialog1::Cancel) : result;
}

bool ProtocolDialogs::runRedaktSettingsDialog(const QString& iniFile)
{
    TRedaktSettingsDialog1 dialog(iniFile, m_owner);
    return ui::execDialog(dialog) == QDialog::Accepted;
}

// range is written on acceptance alone.
bool ProtocolDialogs::runRedaktDeleteSettings(int& range)
{
    TRedaktDeleteSettings1 dialog(m_owner);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    range = dialog.GetRange();
    return true;
}
