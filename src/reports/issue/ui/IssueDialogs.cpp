#include "reports/issue/ui/IssueDialogs.h"

#include "collections/ui/TSelectSbornikDialogID.h"
#include "contents/ui/TSelectVersionDialog1.h"
#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/ui/DialogRunner.h"
#include "positions/TForm1TableNames.h"
#include "reports/collections/ui/TParametersForModuleB8Dialog1.h"
#include "reports/pricelists/ui/TPrintSbornikDialog1.h"

#include <QFileDialog>

bool IssueDialogs::runParametersForModuleB8(const ModuleB8Setup& setup, nsPrintSbor::TModuleB8Params& params)
{
    TParametersForModuleB8Dialog1 dialog(m_owner);
    TForm1& form = m_form;
    dialog.PrintTable = [&form](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) {
        return TForm1TableNames(form).MakeKodTablicy(tip, sbor, tabl);
    };
    dialog.SetParams(setup.baseFolder, setup.typeNB, setup.tip, setup.sbor, setup.iniFile);
    dialog.SetOglavlenie(setup.oglavlChosen, setup.oglavlCaption);
    // The dialog's contents button: the book tree of the open base, any node;
    // the choice is handed back only with "Принять".
    OglavlChoice pending;
    dialog.ChooseOglavl = [&form, &pending, this](QString& caption) {
        bool chosen = false;
        TSelectSbornikDialogID::ChooseOglavl(form, m_owner, [&](TSelectSbornikDialogID& chooser) {
            if (chooser.WizardResult != 1 || chooser.SelectedNodes.empty())
                return;
            chosen = true;
            pending.chosen = true;
            pending.ID = chooser.SelectedNodes.front().ID;
            pending.nodes = chooser.SelectedNodes;
            pending.text = chooser.KnigaID.GetSelectedText();
            caption = u' ' + pending.text;
        });
        return chosen;
    };
    m_choice = {};
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    m_choice = pending;
    return dialog.GetParams(params);
}

std::vector<RegionState::sRayon> IssueDialogs::runSelectRayons(bool& confirmed)
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(PartOf<MainWindowState>(m_form).Install.PathNB, false, QString(), true);
    confirmed = dialog.Execute();
    return dialog.Chosen();
}

bool IssueDialogs::runPrintSbornikDialog(const QString& title, PriceListChoice& choice)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& form = m_form;
    TPrintSbornikDialog1 dialog(m_owner);
    dialog.SetChoosers(
        [&form](QWidget* parent, const QString& folder, QString& selection) {
            return TSelectVersionDialog1::Choose(PartOf<MainWindowState>(form).CommonDll.get(), parent, folder,
                                                 selection);
        },
        [&form](QWidget* parent) {
            TPrintSbornikDialog1::ContentsResult r;
            TSelectSbornikDialogID::ChooseOglavl(form, parent, [&r](TSelectSbornikDialogID& chooser) {
                r.Accepted = chooser.WizardResult == 1 && !chooser.SelectedNodes.empty();
                if (!r.Accepted)
                    return;
                r.ID = chooser.SelectedNodes.front().ID;
                r.Nodes = chooser.SelectedNodes;
                chooser.KnigaID.GetSelectedRec(r.Record);
                r.Caption = chooser.KnigaID.GetSelectedText();
            });
            return r;
        },
        [](QWidget* parent) {
            return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("Таблицы dBASE (*.dbf)"));
        });
    dialog.SetParams(title, state.IniFileName, state.Install.PathNB, state.Install.TipNB);
    dialog.SetOglavlenie({choice.Chosen, choice.ID, choice.Nodes, choice.Record, choice.Caption, choice.Hint});
    if (dialog.Execute() != QDialog::Accepted)
        return false;
    const PrintOglavlChoice& made = dialog.Oglavlenie();
    choice = {made.Chosen, made.ID, made.Nodes, made.Record, made.Caption, made.Hint};
    return true;
}
