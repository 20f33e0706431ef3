/*
 * Runs the menu commands that match resources and prices between the open base and other bases,
 * and wires them to the main window. InstallCorrespondence runs once per window: it creates the
 * port objects, hands them to the window to keep, and connects the menu items to the functions
 * above it. A command typically checks for an open base folder, shows its dialogs, stores the
 * choices, does the work under a progress window and then shows a result. The choices travel
 * between commands through ini files, so the order of reading, asking and writing matters.
 */
#include "correspondence/ui/InstallCorrespondence.h"

#include "collections/Protocols.h"
#include "copypaste/TForm1PasteNorma.h"
#include "copypaste/ui/InputNormaCode.h"
#include "core/WIniFile.h"
#include "correspondence/MaterialPriceParts.h"
#include "correspondence/PriceTransfer.h"
#include "correspondence/PriceTransferStep.h"
#include "correspondence/SootBases.h"
#include "correspondence/SootResProtocol.h"
#include "correspondence/UnitMatch.h"
#include "correspondence/ui/SootBasesChooser.h"
#include "correspondence/ui/TCompareNameDialog1.h"
#include "correspondence/ui/TFileSootResursDialog1.h"
#include "correspondence/ui/TProtocolToolWindow1.h"
#include "correspondence/ui/TSelectFileNR_SP1.h"
#include "correspondence/ui/TSelectRuvudoduvDialog1.h"
#include "correspondence/ui/TSootResursDialog1.h"
#include "domain/TForm1KodNormativa.h"
#include "editor/ui/TSelectRayonsDialog1.h"
#include "edits/PositionEditorServices.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "navigation/ui/WordSearchServices.h"

#include "ground/StateParts.h"
#include "openbase/Navigator.h"
#include "openbase/TForm1User.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/PositionDialogPort.h"
#include "priceimport/SootFileEditor.h"
#include "priceimport/SootFileList.h"
#include "priceimport/TForm1FileSoot.h"
#include "priceimport/ui/TSelectSootEtalFileDialog1.h"
#include "regions/TForm1CenaResursRayon.h"
#include "regions/model/PricesDialogPort.h"
#include "secondbase/SecondBase.h"
#include "window/TForm1Window.h"
#include <QTableWidget>
#include <QTextEdit>

#include <QFileInfo>

void SootFileEditorDialogs::editSootFile(const QString& path, bool reverse)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The second base is read from the ini file at each call, so a choice made since the last
    // editing takes effect without any notification.
    const SecondBase second = SecondBase::Read(state.GetIniFileName());
    TFileSootResursDialog1 dialog(m_form, TForm1User(m_form, m_view).GetUserName(), m_ports.protocols, m_ports.chooser,
                                  m_owner);
    dialog.SetParams(state.GetIniFileName(), path, second.base, second.rayon, reverse);
    // Activate comes after SetParams and may refuse; the dialog is then never shown.
    if (!dialog.Activate())
        return;
    ui::execDialog(dialog);
}

void ViewFileSootResursItem1Click(TForm1& form, QWidget* owner, SootFileEditor& editor)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const QString folder = state.Base.BaseFolder().str();
    // Without an open base the folder is empty, and there is no list to choose from.
    if (folder.isEmpty())
        return;
    TSelectSootEtalFileDialog1 dialog(owner);
    dialog.SetParams(false, folder, state.Base.BaseFile(soot::kListName).str(), state.Base.BaseFile(u"nb.ini").str());
    TSelectSootEtalFileDialog1::Editing editing;
    editing.dictFolder = state.Base.DictFolder().str();
    editing.programFolder = state.ProgramFolder;
    editing.readOnly = false;
    // Writes made in the dialog are passed as a function to RunSootWrite, which decides about
    // running them. Capturing form and editor by reference is sound because the dialog lives only
    // inside this call.
    editing.run = [&form](const QString& where, const QString& caption, const std::function<void()>& writes) {
        return TForm1FileSoot(form).RunSootWrite(where, caption, writes);
    };
    // A table is opened through the port, not by creating the editor dialog here, so this command
    // does not depend on the editor's class.
    editing.edit = [&editor](const QString& path, bool reverse) { editor.editSootFile(path, reverse); };
    dialog.SetEditing(editing);
    if (!dialog.Open())
        return;
    ui::execDialog(dialog);
}

namespace {

void viewProtocol(TForm1& form, Protocols& protocols)
{
    protocols.ViewProtocolFile(PartOf<MainWindowState>(form).ProtocolFile());
}

} // namespace

void RunMaterialItem1Click(TForm1& form, QWidget* owner, Protocols& protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const QString folder = state.Base.BaseFolder().str();
    if (folder.isEmpty())
        return;
    TSelectRayonsDialog1 chooser(owner);
    chooser.SetParams(folder, false, QString(), true);
    // Accepting with no region ticked ends the command just as a cancel does.
    if (!chooser.Execute() || chooser.Chosen().empty())
        return;
    const QList<RegionState::sRayon> regions(chooser.Chosen().begin(), chooser.Chosen().end());
    // The result is declared outside the block so that it outlives the progress window, which is
    // destroyed at the closing brace, before the protocol or the message box appears.
    MaterialPriceParts::Result r;
    {
        const std::unique_ptr<ui::Feedback> progress =
            ui::progress().begin(QStringLiteral("4.1.2 Составные показатели материалов"), true);
        r = MaterialPriceParts(form).SplitPrices(regions, state.ProtocolFile(), *progress);
    }
    // Any outcome but Done ends without a message from here.
    if (r.outcome != MaterialPriceParts::Outcome::Done)
        return;
    if (r.lines > 0)
        viewProtocol(form, protocols);
    else
        ui::messageBox(QStringLiteral("Расчет закончен!"), state.ProgramTitle, ui::MsgButtons::Ok,
                       ui::MsgIcon::Information, 1, true);
}

void RunZSRItem1Click(TForm1& form, Protocols& protocols)
{
    // Unlike the material command this one shows no progress window and no closing box: a finished
    // run without protocol lines ends silently.
    const MaterialPriceParts::Result r =
        MaterialPriceParts(form).StorePercents(PartOf<MainWindowState>(form).ProtocolFile());
    if (r.outcome == MaterialPriceParts::Outcome::Done && r.lines > 0)
        viewProtocol(form, protocols);
}

namespace {

soot::TransferBase baseLine(const MainWindowState::stInstall& base, const RegionState::sRayon& rayon)
{
    // The order is base name, region code, region name. Trimming drops the padding around the
    // stored texts before they are put into the question.
    return {base.NameNB.trimmed(), rayon.KOD_RAYON.trimmed(), rayon.Naim.trimmed()};
}

} // namespace

void SetCenaForOthersNB(TForm1& form, OpenBaseDialogPort& baseDialogs, PricesDialogPort& regionDialogs,
                        Protocols& protocols, QWidget* owner, bool continueRun)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    // A reference to the current region, not a copy: it is used again for the question after the
    // dialogs, which relies on the chooser leaving the window's region as it was.
    const RegionState::sRayon& region = PartOf<RegionState>(form).CurRayon;
    const QString folder = state.Base.BaseFolder().str();
    if (folder.isEmpty())
        return;
    SootBases bases = SootBases::Read(folder);
    // A fresh run always asks for the bases; a continued one asks only if the stored choice is
    // refused below.
    bool choose = !continueRun;
    if (continueRun) {
        // The stored choice passes the chooser's checks, or the chooser is shown.
        const QString refusal =
            SootBases::Refusal(state.Install.PathNB, region.RAYON, bases.source.base.PathNB, bases.source.rayon.RAYON,
                               bases.useReference ? &bases.reference.base.PathNB : nullptr);
        if (!refusal.isEmpty()) {
            ui::messageBox(refusal, state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
            choose = true;
        }
    }
    // On acceptance the chooser replaces bases with the new choice and has already written it to
    // the folder. On a cancel nothing has been transferred yet.
    if (choose && !ChooseSootBases(form, baseDialogs, regionDialogs, owner, bases))
        return;

    const QString iniFile = state.GetIniFileName();
    // Whether the option perenosTrZsr may be offered depends on the fields of the chosen source
    // region, so this must follow the choice of bases.
    const bool trZsr = TForm1CenaResursRayon::HasTrStoreFields(StoredPath::resolve(bases.source.base.PathNB),
                                                               bases.source.rayon.RAYON);
    const CompareNameParams stored = CompareNameParams::Read(iniFile);
    TCompareNameDialog1::Setup setup;
    setup.params = stored;
    setup.params.compareKod = true;
    setup.trZsrAllowed = trZsr;
    setup.compareKodEditable = false;
    setup.replaceZeroPriceEditable = true;
    TCompareNameDialog1 optionsDialog(owner);
    optionsDialog.SetParams(setup);
    if (ui::execDialog(optionsDialog) != QDialog::Accepted)
        return;
    CompareNameParams options = optionsDialog.GetParams();
    // Two copies are needed: options drives this run, kept goes to the ini file. If the stored
    // perenosTrZsr is true and the source lacks the fields, the run uses the dialog's value while
    // the file keeps true for a later source that has them.
    CompareNameParams kept = options;
    if (!trZsr)
        kept.perenosTrZsr = stored.perenosTrZsr;
    kept.Write(iniFile);

    const soot::TransferBase sourceLine = baseLine(bases.source.base, bases.source.rayon);
    const soot::TransferBase currentLine = baseLine(state.Install, region);
    const soot::TransferBase referenceLine = baseLine(bases.reference.base, bases.reference.rayon);
    // Only Yes starts the transfer. The bases and options are already stored at this point, so
    // answering No or Cancel still leaves them as the preset for the next attempt.
    if (ui::messageBox(soot::TransferQuestion(sourceLine, currentLine, referenceLine), state.ProgramTitle,
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;

    // Read once before the run and shared by every pair dialog, which saves opening the table
    // again for each pair.
    const soot::EIexTable units = soot::EIexTable::Read(state.Base.DictFolder().str());
    PriceTransfer::Result r;
    {
        const std::unique_ptr<ui::Feedback> progress =
            ui::progress().begin(continueRun ? PriceTransfer::kContinueCaption : PriceTransfer::kFreshCaption, true);
        // The callback holds references to locals of this function, units among them, so Run may
        // call it only until it returns and must not store it. Its answer tells Run what to do
        // with the pair.
        r = PriceTransfer(form).Run(
            bases, options, continueRun, state.ProtocolFile(), *progress, [&](PriceTransfer::Pair& pair) {
                TSootResursDialog1 dialog(units, owner);
                dialog.SetParams(pair.baseName, pair.sourceBaseName, QStringLiteral("Цена в НБ \"Ruvudoduv\""),
                                 pair.kod, pair.sourceKod, pair.unit, pair.sourceUnit, pair.naim, pair.sourceNaim,
                                 pair.price, pair.sourcePrice, pair.referencePrice, pair.koef);
                const int result = dialog.Execute();
                if (result == TSootResursDialog1::Abort)
                    return PriceTransfer::Answer::Abort;
                // Everything except Accept and Abort counts as Skip, so a dialog closed in some
                // other way leaves the pair out but lets the run go on.
                if (result != TSootResursDialog1::Accept)
                    return PriceTransfer::Answer::Skip;
                // The coefficient goes back through the pair, and only on acceptance; after Skip
                // or Abort it keeps the value it came with.
                pair.koef = dialog.GetKPriv();
                return PriceTransfer::Answer::Accept;
            });
    }
    // Every other outcome goes on to the box with the counts, so a run that ended early still
    // reports what was processed and written.
    if (r.outcome == PriceTransfer::Outcome::NotStarted)
        return;
    ui::messageBox(soot::TransferDoneText(r.processed, r.written), state.ProgramTitle, ui::MsgButtons::Ok,
                   ui::MsgIcon::None, 1, true);
    if (r.lines > 0)
        viewProtocol(form, protocols);
}

bool SecondBaseChooserDialogs::chooseSecondBase(SecondBase& second)
{
    OpenBaseDialogs bases(m_form, m_owner);
    TSelectRuvudoduvDialog1 dialog(m_form, bases, m_regions, m_owner);
    // The open base and its region are passed along with the current second base, which serves as
    // the preselection.
    dialog.SetParamsSecondNB(PartOf<MainWindowState>(m_form).Install, PartOf<RegionState>(m_form).CurRayon, second.base,
                             second.rayon);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    // The dialog's values are fetched only after acceptance.
    dialog.GetParamsSecondNB(second.base, second.rayon);
    return true;
}

ProtocolToolWindowCommands::ProtocolToolWindowCommands(TForm1& form, TProtocolToolWindow1& window, QWidget* main,
                                                       ChooseSource choose)
    : m_form(form), m_window(window), m_main(main), m_choose(std::move(choose))
{
    // The callback captures this, so the object must not move while the subscription lives;
    // InstallCorrespondence therefore creates it on the heap and gives it to the window to keep.
    // Closing is followed as well as Opened, so the window also goes away when no other base is
    // opened afterwards.
    m_follow = PartOf<MainWindowState>(form).Base.Subscribe([this](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Opened || n.kind == BaseNotice::Kind::Closing)
            m_window.close();
    });
}

bool ProtocolToolWindowCommands::IsProtocolWindowVisible() const
{
    return m_window.isVisible();
}

bool ProtocolToolWindowCommands::showWindow(const SecondBase& source)
{
    // The ini file has to be set before the list is built and the window shown.
    m_window.SetIniFile(PartOf<MainWindowState>(m_form).GetIniFileName());
    // On failure the window is neither placed nor shown. Both commands that call this ignore the
    // result, so a failed build simply ends them.
    if (!m_window.MakeProtokol(source))
        return false;
    // Placed before it is shown, so it does not appear elsewhere first and then jump.
    if (m_main)
        m_window.PlaceBeside(*m_main);
    m_window.show();
    // show does nothing for a window that is already visible, so raise brings it out from behind
    // others.
    m_window.raise();
    return true;
}

void ProtocolToolWindowCommands::MakeProtokolResursFromOthersNBItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString folder = state.Base.BaseFolder().str();
    if (folder.isEmpty())
        return;
    // Closed before the first question: the list is about to be made anew. A cancel in a later
    // dialog therefore leaves the window closed.
    m_window.close();
    // The whole record is read although only the source is asked for. Write then puts back the
    // reference base and its flag unchanged, which the price transfer reads from the same file.
    SootBases bases = SootBases::Read(folder);
    SecondBase source = bases.source;
    // The check for an empty function comes first, since calling an empty std::function throws; a
    // missing chooser acts like a cancel.
    if (!m_choose || !m_choose(source))
        return;
    bases.source = source;
    bases.Write(folder);

    const QString iniFile = state.GetIniFileName();
    const CompareNameParams stored = CompareNameParams::Read(iniFile);
    TCompareNameDialog1::Setup setup;
    // The dialog starts from the stored options with two of them overridden. Those two are put
    // back from stored before the write, so this command cannot change them for the price
    // transfer.
    setup.params = stored;
    setup.params.perenosTrZsr = false;
    setup.params.compareKod = true;
    setup.compact = true;
    setup.trZsrAllowed = false;
    setup.compareKodEditable = false;
    setup.replaceZeroPriceEditable = false;
    setup.sourceBaseCaption = false;
    TCompareNameDialog1 optionsDialog(m_main);
    optionsDialog.SetParams(setup);
    if (ui::execDialog(optionsDialog) != QDialog::Accepted)
        return;
    CompareNameParams options = optionsDialog.GetParams();
    // The two keys this command does not own stay as they were.
    options.perenosTrZsr = stored.perenosTrZsr;
    options.compareKod = stored.compareKod;
    options.Write(iniFile);

    // The list is made only for the kinds ticked in the dialog; zatratyTruda is the option that
    // becomes labour.
    SootResProtocol::Kinds kinds;
    kinds.material = options.material;
    kinds.cxxx9xxx = options.cxxx9xxx;
    kinds.mashine = options.mashine;
    kinds.labour = options.zatratyTruda;
    SootResProtocol::Result r;
    {
        const std::unique_ptr<ui::Feedback> progress = ui::progress().begin(SootResProtocol::kCaption, true);
        r = SootResProtocol(m_form).Make(source, kinds, *progress);
    }
    if (r.outcome != SootResProtocol::Outcome::Made)
        return;
    // The window is given the same source the list was just made with, so the two cannot differ.
    showWindow(source);
}

void ProtocolToolWindowCommands::ReadProtokolResursFromOthersNBItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString folder = state.Base.BaseFolder().str();
    // The folder is tested first, so CanView is never asked about an empty one.
    if (folder.isEmpty() || !SootResProtocol::CanView(folder))
        return;
    SecondBase source;
    // StoredSource fills source and returns a text when it refuses it. The text is used only as a
    // flag here; it is not shown to the user.
    const QString refusal = SootResProtocol(m_form).StoredSource(source);
    if (!refusal.isEmpty()) {
        // The folders come from a file in the base folder: shown and checked first.
        if (!m_choose || !m_choose(source))
            return;
        // Written only when the stored source was refused, so the next viewing finds the base just
        // chosen. An accepted source leaves the file untouched.
        source.Write(SootResProtocol::IniPath(folder), QStringLiteral("Install2"), QStringLiteral("Rayon2"));
    }
    // Created after the chooser, so the busy cursor covers only the building of the list and ends
    // with this function.
    ui::BusyCursor busy;
    showWindow(source);
}

void ProtocolToolWindowCommands::ReplaceCenaAndAddingInFileSootItem1Click()
{
    if (!m_window.isVisible())
        return;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* positions = state.O_POZ_Table.get();
    // The key below is read from the current record, so the table must exist, be open and hold at
    // least one record.
    if (!positions || !positions->Active() || positions->RecordCount() == 0)
        return;
    // The four fields together identify the position; they are taken as raw bytes, without
    // conversion to text.
    const PositionKey key(positions->FieldByName("TIP").Bytes(), positions->FieldByName("SBOR").Bytes(),
                          positions->FieldByName("TABL").Bytes(), positions->FieldByName("POZ").Bytes());
    // An empty target means there is nothing to replace for this position, and the command ends
    // without a message.
    const std::optional<SootResTakeover::Target> target = SootResTakeover::TargetOf(m_form, key);
    if (target)
        m_window.ReplaceCenaResurs(*target, true);
}

NrSpVariantChooser::Choice NrSpVariantDialogs::chooseNrSpVariant(const QString& baseFolder, const QString& preselect)
{
    TSelectFileNR_SP1 dialog(m_owner);
    dialog.SetParams(baseFolder, preselect, PartOf<MainWindowState>(m_form).ProgramFolder);
    // Called by hand, after SetParams and before the dialog is run, because its contents depend on
    // the parameters.
    dialog.FormActivate();
    // A cancel returns a default Choice, so callers have to recognise that value as "nothing
    // chosen".
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return {};
    return {dialog.GetFileName(), dialog.GetComment()};
}

void InstallCorrespondence(TForm1Window& w, const CorrespondencePorts& ports, const HandedLater<PastePorts>& paste)
{
    TForm1& form = w.form();
    // keep returns a reference to an object the window goes on holding. The ports and the menu
    // lambdas below rely on that, as they store references and run long after this function has
    // returned.
    auto& nrsp = w.keep(std::make_unique<NrSpVariantDialogs>(form, &w));
    w.installation().provide<NrSpVariantChooser>(nrsp);
    auto& editor = w.keep(std::make_unique<SootFileEditorDialogs>(form, w.view(), &w, ports));
    w.installation().provide<SootFileEditor>(editor);
    auto& chooser = w.keep(std::make_unique<SecondBaseChooserDialogs>(form, &w, ports.regions));
    w.installation().provide<SecondBaseChooser>(chooser);
    // The editor is captured as the object created above, so it has to exist before this item is
    // connected.
    w.connectItem(QStringLiteral("ViewFileSootResursItem1"),
                  [&form, &w, &editor] { ViewFileSootResursItem1Click(form, &w, editor); });
    w.connectItem(QStringLiteral("RunMaterialItem1"),
                  [&form, &w, &protocols = ports.protocols] { RunMaterialItem1Click(form, &w, protocols); });
    w.connectItem(QStringLiteral("RunZSRItem1"),
                  [&form, &protocols = ports.protocols] { RunZSRItem1Click(form, protocols); });
    // Two items share one handler and differ only in the flag: false asks for the bases anew, true
    // continues with the stored ones.
    for (const auto& [item, continueRun] :
         {std::pair{"SetCenaForOthersNBItem2", false}, std::pair{"ContinueSetCenaForOthersNBItem2", true}})
        w.connectItem(QLatin1String(item), [&form, &w, ports, continueRun] {
            // The base dialogs are made per click and live for that one command.
            OpenBaseDialogs bases(form, &w);
            SetCenaForOthersNB(form, bases, ports.regions, ports.protocols, &w, continueRun);
        });

    // Created before the services are filled, because the paste and the pair confirmation capture
    // this pointer to open their dialogs over the tool window rather than the main one.
    auto* window = new TProtocolToolWindow1(form, &w);
    TProtocolToolWindow1::Services services;
    // The state is read inside the lambda, at each search, so the dialog gets the collection, ini
    // file and unit table that are current then, not those at start-up.
    services.findWords = [&form, &dialogs = ports.findWords](QTableWidget& grid, QTextEdit& pane) {
        PositionDialogPort::FindWordsParams p;
        p.kodSbornika = PartOf<SbornikState>(form).CurSbornik.KodSbornika;
        p.iniFile = PartOf<MainWindowState>(form).GetIniFileName();
        p.section = QStringLiteral("FindWordsDialog2");
        p.mode = 1;
        p.units = PartOf<MainWindowState>(form).ED_IZM_Table.get();
        p.resultGrid = &grid;
        p.resultPane = &pane;
        dialogs.runFindWordsDialog(p);
    };
    services.gotoKod = [&navigator = ports.navigator](const QString& kod) { navigator.GotoKodInKniga(kod); };
    services.editPosition = [&form] {
        // The editor installs later: without it the item does nothing.
        if (PositionEditorServices* editor = PartOf<PortTable>(form).Find<PositionEditorServices>())
            editor->EditOrGotoSelected(false, false);
    };
    services.paste = [&form, &w, window, &paste](const CopyPasteState::stCopyNorma& copy, bool askCode,
                                                 PositionKey& inserted) {
        // The code dialog is wrapped so that the accepted key reaches the caller through inserted.
        // A cancelled dialog leaves inserted alone and passes the refusal on to the paste.
        const TForm1PasteNorma::AskCode input = InputNormaCode(form, window);
        const TForm1PasteNorma::AskCode ask = [&](const QString& proposal, QString& kod, TForm1PasteNorma::Key& key) {
            if (!input(proposal, kod, key))
                return false;
            inserted = PositionKey(key.TIP, key.SBOR, key.TABL, key.POZ);
            return true;
        };
        // The paste ports are dereferenced only here, at the moment of pasting: they are handed
        // over after this function has run, so taking them at install time would be too early.
        return TForm1PasteNorma(form, w.view(), w.controls(), *paste).PasteNormativ(copy, askCode, false, ask);
    };
    services.confirmPair = [&form, window](PriceTransfer::Pair& pair) {
        // Read anew for each confirmation, since the tool window outlives the open base and
        // another base may bring another dictionary folder.
        const soot::EIexTable eiex = soot::EIexTable::Read(PartOf<MainWindowState>(form).Base.DictFolder().str());
        TSootResursDialog1 dialog(eiex, window);
        dialog.SetParams(pair.baseName, pair.sourceBaseName, QString(), pair.kod, pair.sourceKod, pair.unit,
                         pair.sourceUnit, pair.naim, pair.sourceNaim, pair.price, pair.sourcePrice, -1000, pair.koef);
        // One pair is confirmed at a time, so there is no run to abort: every result other than
        // Accept is a plain refusal, and the coefficient stays as it was.
        if (dialog.Execute() != TSootResursDialog1::Accept)
            return false;
        pair.koef = dialog.GetKPriv();
        return true;
    };
    // Taken once at installation and stored as a value, unlike the services above that look up the
    // state when called.
    services.userName = TForm1User(form, w.view()).GetUserName();
    services.drawResultCells = [&search = ports.search](QTableWidget& grid) { search.DrawResultCells(grid); };
    services.showFoundText = [&search = ports.search](QTextEdit& pane, const QTableWidget& grid) {
        search.ShowFoundText(pane, grid);
    };
    // Services are moved into the window, so any new service must be assigned above this line.
    window->SetServices(std::move(services));
    // The chooser registered above also serves these commands, wrapped in a function so that the
    // class needs no knowledge of it.
    auto& commands = w.keep(std::make_unique<ProtocolToolWindowCommands>(
        form, *window, &w, [&chooser](SecondBase& source) { return chooser.chooseSecondBase(source); }));
    w.installation().provide<ProtocolToolWindowPort>(commands);
    w.connectItem(QStringLiteral("MakeProtokolResursFromOthersNBItem1"),
                  [&commands] { commands.MakeProtokolResursFromOthersNBItem1Click(); });
    w.connectItem(QStringLiteral("ReadProtokolResursFromOthersNBItem1"),
                  [&commands] { commands.ReadProtokolResursFromOthersNBItem1Click(); });
    w.connectWritingItem(QStringLiteral("ReplaceCenaAndAddingInFileSootItem1"),
                         [&commands] { commands.ReplaceCenaAndAddingInFileSootItem1Click(); });
}
