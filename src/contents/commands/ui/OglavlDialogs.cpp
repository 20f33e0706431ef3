/*
 * Puts the caller's values into a dialog, runs it and copies the answers back. The dialogs that
 * return bool copy their answers only after acceptance, so a cancelled one is reported by false
 * alone. Dialogs are locals made for each call, except that editTable prefers a shared one when it
 * exists.
 */
#include "contents/commands/ui/OglavlDialogs.h"

#include "collections/ui/TSelectSbornikDialogID.h"
#include "collections/ui/TSelectTableDialog1.h"
#include "contents/ui/TFilterSettingsDialog1.h"
#include "contents/ui/TFindInOglavlenieDialog1.h"
#include "contents/ui/TModifOglavDialog1.h"
#include "contents/ui/TfSortNodeByCode.h"
#include "core/WEdIzm.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/TSelectEdIzmDialog1.h"

#include <QCheckBox>
#include <QRadioButton>

bool OglavlDialogs::runFilterSettings(const QString& baseFolder, const QString& baseType, bool& mode,
                                      KnigaFilterSettings& settings)
{
    TFilterSettingsDialog1 dialog(m_owner);
    dialog.SetParams(baseFolder, baseType, mode, settings);
    dialog.SetTransportServices(Transport);
    dialog.SetCommonDll(PartOf<MainWindowState>(m_form).CommonDll.get());
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetParams(mode, settings);
    return true;
}

int OglavlDialogs::runFindInOglavlenie(QString& text, char& vid, bool continueAllowed)
{
    TFindInOglavlenieDialog1 dialog(m_owner);
    dialog.SetFindParams(text, vid, continueAllowed);
    // Cancelling and a dialog result of 2 give the caller the same answer, 2, without reading text
    // and vid back. Any other result is returned together with both values.
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.Result() == 2)
        return 2;
    dialog.GetFindParams(text, vid);
    return dialog.Result();
}

bool OglavlDialogs::runModifOglav(ModifOglavSettings& settings, const QString& subType)
{
    TModifOglavDialog1 dialog(m_owner);
    dialog.SetParams(settings, subType);
    dialog.FormActivate();
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    settings = dialog.GetParams();
    return true;
}

bool OglavlDialogs::runSortNodeByCode(const QString& iniFile, bool& allNodes, bool& allChildren)
{
    // The two flags are outputs only: their incoming values are not given to the dialog, and they
    // are set from its controls after acceptance.
    TfSortNodeByCode dialog(m_owner, iniFile);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    allNodes = dialog.rbtAllNodes->isChecked();
    allChildren = dialog.chbxAllChildren->isChecked();
    return true;
}

int OglavlDialogs::runSelectOglavlenie(bool acceptAny, bool& contentsChanged)
{
    TSelectSbornikDialogID dialog(m_form, m_chooser, m_owner);
    dialog.SetMode(1, false, false, false);
    dialog.SetAcceptEnabled(acceptAny);
    dialog.FormActivate();
    // The dialog code is ignored on purpose of the two results below: the choice is in
    // WizardResult, and contentsChanged is filled however the dialog was closed, because the
    // contents can have been edited without a node being chosen.
    ui::execDialog(dialog);
    contentsChanged = dialog.IsContentsChanged();
    return dialog.WizardResult;
}

bool OglavlDialogs::runSelectEdIzm(const QString& name, QByteArray& kei, QString& chosenName)
{
    TSelectEdIzmDialog1 dialog(m_form, m_owner);
    dialog.SetEdIzmName(name);
    // Acceptance without a unit code counts as a cancel, so kei is never empty when this returns
    // true.
    if (dialog.Execute() != QDialog::Accepted || dialog.GetEdIzmKod().isEmpty())
        return false;
    kei = dialog.GetEdIzmKod();
    // The name is looked up in the units table by the chosen code, not taken from the text the
    // dialog was opened with.
    chosenName = WEdIzm::GetEdIzmName(PartOf<MainWindowState>(m_form).ED_IZM_Table.get(), kei);
    return true;
}

bool OglavlDialogs::editOglavlParameters(WKnigaID& kniga)
{
    return TSelectSbornikDialogID::EditOglavlParameters(kniga, m_form, m_owner);
}

bool OglavlDialogs::editTable(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, QString& kod,
                              QString& name)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TSelectTableDialog1 own(m_form, m_owner);
    // The shared dialog is used when there is one; the local one stands in while that pointer is
    // null.
    TSelectTableDialog1& dialog = SelectTableDialog1 ? *SelectTableDialog1 : own;
    return dialog.EditTable(state.Install.TipNB, state.Install.PathNB, tip, sbor, tabl, kod, name);
}
