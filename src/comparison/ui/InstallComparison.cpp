/*
 * Wires the comparison menu commands to their handlers and supplies the modal dialogs those
 * handlers ask for through ComparisonDialogPort. InstallComparison builds one ComparisonDialogs,
 * leaves it with the window and registers a lambda per menu item; most clicks then make a
 * temporary command object on the form and pass it the shared dialogs. Where a method runs its own
 * dialog and has an output argument, that argument is written after acceptance, so cancelling
 * leaves the caller's data as it was. The window and the objects behind the ports must outlive the
 * menu connections, because the lambdas hold references to them.
 */
#include "comparison/ui/InstallComparison.h"

#include "comparison/TForm1CompareResursParty.h"
#include "comparison/TForm1CompareTwoNB.h"
#include "comparison/TForm1PrintTableZamenaResurs.h"
#include "comparison/TForm1ProtocolCompareNB.h"
#include "comparison/TForm1VypuskDopNorm.h"
#include "comparison/TForm1VypuskDopResurs.h"
#include "comparison/TForm1VypuskDopTableZamenaResurs.h"
#include "comparison/ui/TCompareNameResursDialog1.h"
#include "comparison/ui/TCompareParametersResursTwoNBDialog1.h"
#include "comparison/ui/TCopyFieldsDialog1.h"
#include "comparison/ui/TPrintTableZamenaResursDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/ui/TSelectNormBase1.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/TCheckListBoxDialog1.h"
#include "priceimport/ui/ImportDialogs.h"
#include "regions/model/PricesDialogPort.h"
#include "secondbase/SecondBaseChooser.h"
#include "window/TForm1Window.h"

#include <QFileDialog>
#include <QTimer>

// The correspondence-table dialogs are built once here and reused by later sootDialogs() calls, so
// the pointer handed out there stays valid as long as this object does.
ComparisonDialogs::ComparisonDialogs(TForm1& form, QWidget* owner, const ComparisonPorts& ports)
    : m_form(form), m_owner(owner), m_ports(ports),
      m_soot(std::make_unique<ImportDialogs>(form, owner, &ports.sootEditor))
{
}

// Defaulted here rather than in the header: ImportDialogPort is merely declared there, and
// destroying the unique_ptr needs its complete type.
ComparisonDialogs::~ComparisonDialogs() = default;

bool ComparisonDialogs::chooseSecondBase(SecondBase& second)
{
    return m_ports.secondBase.chooseSecondBase(second);
}

bool ComparisonDialogs::runParameters(CompareSettings& settings, bool hasAltSrc, const QString& baseFolder)
{
    // The DLL pointer is borrowed from the main window's state and may be null; the dialog tests
    // it before opening its version chooser.
    TCompareParametersResursTwoNBDialog1 dialog(m_owner);
    dialog.SetParams(settings, hasAltSrc, baseFolder, PartOf<MainWindowState>(m_form).CommonDll.get());
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    settings = dialog.GetParams();
    return true;
}

ImportDialogPort& ComparisonDialogs::sootDialogs()
{
    return *m_soot;
}

// Cancelling gives an empty list, which the caller can take as nothing chosen.
QStringList ComparisonDialogs::chooseProtocolFiles()
{
    // Several files only here: the dialog is this command's own.
    QFileDialog dialog(m_owner);
    dialog.setWindowTitle(QStringLiteral("Открыть"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

int ComparisonDialogs::choosePreviousEdition()
{
    // The dialog's accept code is ignored; the outcome is read from ChoiceResult, after FormClose
    // has run.
    TSelectNormBase1 dialog(m_form, m_owner);
    dialog.FormActivate();
    dialog.setWindowTitle(QStringLiteral("Выбор прошлой редакции нормативной базы"));
    ui::execDialog(dialog);
    dialog.FormClose();
    return dialog.ChoiceResult;
}

// The port is lent, not owned by the caller, and the pointer is not null because it is the address
// of an existing object.
PricesDialogPort* ComparisonDialogs::regionDialogs()
{
    return &m_ports.regions;
}

bool ComparisonDialogs::runNameOptions(CleaningSet& set)
{
    TCompareNameResursDialog1 dialog(m_owner);
    dialog.SetParams(set);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    set = dialog.GetParams();
    return true;
}

bool ComparisonDialogs::runZamenaDialog(const ZamenaDialogParams& p, std::vector<stSborniki>& chosen)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    TPrintTableZamenaResursDialog1 dialog(m_form, m_owner);
    // The parameters go in before FormActivate, so that activation already finds the ini file,
    // base folder and section set.
    dialog.SetParams(state.IniFileName, state.Base.BaseFolder().str(), p.switchOn, p.switchEnabled, p.caption,
                     p.switchCaption, p.section, p.switchVisible);
    dialog.FormActivate();
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    chosen = dialog.GetSborniki();
    return true;
}

bool ComparisonDialogs::runCheckList(const QString& caption, const QStringList& items, std::vector<bool>& ticks)
{
    TCheckListBoxDialog1 dialog(m_owner);
    dialog.setWindowTitle(caption);
    // ticks may be shorter than items: an item without an entry starts unticked. With three items
    // and ticks {true}, the first is ticked and the other two are not.
    for (qsizetype i = 0; i < items.size(); ++i)
        dialog.AddItem(items[i], size_t(i) < ticks.size() && ticks[size_t(i)]);
    if (dialog.Execute() != QDialog::Accepted)
        return false;
    // The result is resized to the number of items, whatever length came in, so after acceptance
    // ticks[i] belongs to items[i].
    ticks.assign(size_t(items.size()), false);
    for (qsizetype i = 0; i < items.size(); ++i)
        ticks[size_t(i)] = dialog.Checked(int(i));
    return true;
}

void InstallComparison(TForm1Window& w, const ComparisonPorts& ports)
{
    TForm1& form = w.form();
    auto& dialogs = w.keep(std::make_unique<ComparisonDialogs>(form, &w, ports));
    ReportLibrary& library = ports.library;
    w.installation().provide<ComparisonDialogPort>(dialogs);
    Protocols& protocols = ports.protocols;
    // The lambdas capture references, which bind to the objects outside this function and not to
    // its locals, so they work after it returns. HasFolders is tested at each click, since the
    // base can change after installation.
    w.connectItem(QStringLiteral("CompareParametersResursTwoNBItem1"), [&form, &dialogs, &protocols] {
        if (PartOf<MainWindowState>(form).Base.HasFolders())
            TForm1CompareTwoNB(form).CompareParametersResursTwoNBItem1Click(dialogs, &protocols);
    });
    w.connectItem(QStringLiteral("CompareResursPartyItem1"), [&form, &dialogs, &library] {
        if (PartOf<MainWindowState>(form).Base.HasFolders())
            TForm1CompareResursParty(form, library).CompareResursPartyItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("PrintTableZamenaResursItem1"), [&form, &dialogs, &library] {
        if (PartOf<MainWindowState>(form).Base.HasFolders())
            TForm1PrintTableZamenaResurs(form, library).PrintTableZamenaResursItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("VypuskDopTableZamenaResursItem1"), [&form, &dialogs, &library] {
        if (PartOf<MainWindowState>(form).Base.HasFolders())
            TForm1VypuskDopTableZamenaResurs(form, library).VypuskDopTableZamenaResursItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("ProtocolComapeNBItem1"), [&form, &dialogs, &library] {
        TForm1ProtocolCompareNB(form, library).ProtocolComapeNBItem1Click(dialogs);
    });
    // Two items share one handler and differ by the letter passed on. That letter is captured by
    // value because the pair it comes from is gone after the loop.
    for (const auto& [item, kind] :
         {std::pair{"VypuskDopPoMaterialItem1", u'С'}, std::pair{"VypuskDopPoMasineItem1", u'Х'}})
        w.connectItem(QString::fromLatin1(item), [&form, &dialogs, &library, kind] {
            if (PartOf<MainWindowState>(form).Base.HasFolders())
                TForm1VypuskDopResurs(form, library).VypuskDopResurs(dialogs, kind);
        });
    for (const auto& [item, variant] :
         {std::pair{"VypuskDopPoEdRaszenkaItem1", 0}, std::pair{"VypuskDopPoGESNItem1", 1}})
        w.connectItem(QString::fromLatin1(item), [&form, &dialogs, &library, variant] {
            if (PartOf<MainWindowState>(form).Base.HasFolders())
                TForm1VypuskDopNorm(form, library).VypuskDopNorm(dialogs, variant);
        });
    // Its copies are commands of their own, after the item's step has closed.
    w.connectItem(QStringLiteral("CopyFieldsSingleFileItem1"), [&form, &w] {
        // A zero delay runs the dialog from the event loop once the current handler has returned.
        // With the window as context object, Qt drops the call if the window is destroyed first.
        QTimer::singleShot(0, &w, [&form, &w] {
            TCopyFieldsDialog1 dialog(form, &w);
            ui::execDialog(dialog);
        });
    });
}
