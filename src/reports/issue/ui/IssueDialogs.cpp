/*
 * Runs the modal windows of the collection issue and turns the user's picks into plain choice
 * structures. The contents tree is reached from two places: the parameters dialog calls
 * ChooseOglavlInBook, and the print options dialog opens the same chooser through its own
 * callback. A contents pick made inside the parameters dialog is held back until that dialog is
 * accepted, then waits in m_choice until takeOglavlChoice moves it out, so a caller runs the
 * dialog first and takes the choice afterwards.
 */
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

std::optional<IssueDialogPort::OglavlChoice> ChooseOglavlInBook(TForm1& form, Protocols& protocols, QWidget* owner)
{
    // Stays empty unless the chooser ends with WizardResult 1 and at least one node. ID is then
    // that of the first selected node, while nodes keeps the whole selection.
    std::optional<IssueDialogPort::OglavlChoice> choice;
    TSelectSbornikDialogID::ChooseOglavl(form, {protocols, {}}, owner, [&choice](TSelectSbornikDialogID& chooser) {
        if (chooser.WizardResult != 1 || chooser.SelectedNodes.empty())
            return;
        choice.emplace();
        choice->chosen = true;
        choice->ID = chooser.SelectedNodes.front().ID;
        choice->nodes = chooser.SelectedNodes;
        choice->text = chooser.KnigaID.GetSelectedText();
    });
    return choice;
}

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// False means either that the dialog was not accepted or that GetParams returned false; in the
// second case m_choice is already filled.
bool IssueDialogs::runParametersForModuleB8(const ModuleB8Setup& setup, nsPrintSbor::TModuleB8Params& params)
{
    TParametersForModuleB8Dialog1 dialog(m_owner);
    TForm1& form = m_form;
    dialog.PrintTable = [&form](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) {
        return TForm1TableNames(form).MakeKodTablicy(tip, sbor, tabl);
    };
    dialog.SetParams(setup.baseFolder, setup.typeNB, setup.tip, setup.sbor, setup.iniFile);
    dialog.SetOglavlenie(setup.oglavlChosen, setup.oglavlCaption);
    // The interval of the collection's tables and the saved choices.
    dialog.FormActivate();
    // The dialog's contents button: the book tree of the open base, any node;
    // the choice is handed back only with "Принять".
    OglavlChoice pending;
    // Returning false leaves pending as it was, so giving up the tree keeps a pick made earlier in
    // the same dialog; a second pick replaces the first.
    dialog.ChooseOglavl = [&form, &pending, this](QString& caption) {
        std::optional<OglavlChoice> chosen = ChooseOglavlInBook(form, m_protocols, m_owner);
        if (!chosen)
            return false;
        pending = std::move(*chosen);
        caption = u' ' + pending.text;
        return true;
    };
    // Cleared before the dialog runs, so that a cancelled run cannot hand out the choice of an
    // earlier one.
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
    // The list goes back whether or not the user confirmed, so the caller has to look at confirmed
    // before using it.
    confirmed = dialog.Execute();
    return dialog.Chosen();
}

ui::RunOutcome IssueDialogs::runB8(const QString& program, const QString& workingFolder)
{
    QDialog wait(m_owner);
    wait.setObjectName(QStringLiteral("B8WaitDialog"));
    wait.setWindowTitle(PartOf<MainWindowState>(m_form).ProgramTitle);
    wait.setModal(true);
    auto* layout = new QVBoxLayout(&wait);
    auto* label = new QLabel(QStringLiteral("Выпуск сборника..."), &wait);
    label->setObjectName(QStringLiteral("B8WaitLabel"));
    layout->addWidget(label);
    auto* cancel = new QPushButton(QStringLiteral("Отменить"), &wait);
    cancel->setObjectName(QStringLiteral("B8CancelButton"));
    layout->addWidget(cancel);
    // Both connections below only set this flag; the program is told through the predicate given
    // to RunAndWait, which reads the flag each time it is asked.
    bool cancelled = false;
    QObject::connect(cancel, &QPushButton::clicked, &wait, [&cancelled] { cancelled = true; });
    // Closing the window is "Отменить" too.
    QObject::connect(&wait, &QDialog::rejected, &wait, [&cancelled] { cancelled = true; });
    wait.show();
    const ui::RunOutcome outcome = ui::RunAndWait(
        program, {}, [&cancelled] { return cancelled; }, workingFolder);
    wait.hide();
    return outcome;
}

// choice goes both ways: its values are the dialog's starting contents, and it is overwritten only
// after acceptance, so a cancelled dialog leaves the caller's values as they were.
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
        [&form, this](QWidget* parent) {
            TPrintSbornikDialog1::ContentsResult r;
            TSelectSbornikDialogID::ChooseOglavl(
                form, {m_protocols, {}}, parent, [&r](TSelectSbornikDialogID& chooser) {
                    // Without an accepted node r keeps its default fields, and Accepted is the one
                    // to test.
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
            // Qt returns an empty string when the file box is cancelled, so an empty result means
            // no file was picked.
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
