/*
 * Issues a collection of rates by one of two routes: the separate program B8, which leaves a
 * workbook, or the print model written through an output form. PrintSbornik1Click sorts the
 * request by the collection's letter; VypuskEdRaszenki then runs the parameters dialog, settles
 * the regions, makes the checks and branches on params.Variant, 0 going to runB8. The contents
 * choice stays in m_oglavl between runs, and m_written holds the file of the last successful
 * issue. On the B8 route the exchange folder is made first, then the base is closed while the data
 * are exported and the program runs, and reopened afterwards.
 */
#include "reports/issue/TForm1VypuskEdRaszenki.h"

#include "collections/Protocols.h"
#include "collections/TForm1Sbornik.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WDirFile.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "export/CcExport.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1TableNames.h"
#include "positions/TForm1ZakrNorma.h"
#include "pricechecks/ResCenaC1Check.h"
#include "reports/collections/ModuleB8Params.h"
#include "reports/collections/PrintSborModel.h"
#include "reports/issue/IssueDialogPort.h"
#include "reports/issue/TForm1IssueFiles.h"
#include "reports/issue/TForm1OutForm.h"
#include "reports/issue/TForm1PrintSbornik.h"
#include "schema/Schema.h"
#include "tabletools/TSostavB8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>

namespace {

// Puts a value back when the scope ends, whatever ends it.
template <typename T> class Restore {
public:
    // Keeps a reference and a copy, so the variable given must outlive this object; the destructor
    // writes the copy back on a return as well as on an exception.
    explicit Restore(T& value) : m_value(value), m_saved(value) {}
    ~Restore() { m_value = m_saved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& m_value;
    T m_saved;
};

// The nodes' identifiers in the same order, the form in which ResCenaC1Check takes them.
std::vector<QByteArray> ids(const std::vector<WKnigaIDSelection::RV>& nodes)
{
    std::vector<QByteArray> out;
    out.reserve(nodes.size());
    for (const WKnigaIDSelection::RV& n : nodes)
        out.push_back(n.ID);
    return out;
}

} // namespace

// With bookVariant2 the contents choice decides and the collection's letter is not looked at.
// Otherwise "С" and "Х" go to the price list callback, letters accepted by IsKodGroupE go to the
// issue, and an empty or other letter does nothing.
TForm1VypuskEdRaszenki::Result TForm1VypuskEdRaszenki::PrintSbornik1Click(IssueDialogPort& dialogs, bool bookVariant2,
                                                                          const std::function<Selection()>& selection)
{
    // Declared before the first branch, so the collection record is put back after the price list
    // callback too, not just after the issue.
    const Restore<SbornikState::tSbornik> collection(PartOf<SbornikState>(m_form).CurSbornik);
    if (bookVariant2)
        return VypuskEdRaszenki(dialogs, true, selection);
    // TIP is kept in OEM bytes and must be decoded before it is compared with the Unicode letters.
    const QString letter = CodePage::fromOem(PartOf<SbornikState>(m_form).CurSbornik.TIP).trimmed();
    if (letter == u"С" || letter == u"Х") {
        if (m_priceList)
            m_priceList();
        // NotRun here means that no issue of rates took place; it is returned even when the price
        // list callback was called.
        return Result::NotRun;
    }
    if (!letter.isEmpty() && WResurs::IsKodGroupE(letter))
        return VypuskEdRaszenki(dialogs, false, selection);
    return Result::NotRun;
}

bool TForm1VypuskEdRaszenki::closedResourceAnswer()
{
    return ui::messageBox(kClosedResources, PartOf<MainWindowState>(m_form).ProgramTitle, ui::MsgButtons::YesNo,
                          ui::MsgIcon::Warning, 1, true) == ui::MsgResult::Yes;
}

bool TForm1VypuskEdRaszenki::WarnClosedResursSbornik()
{
    // False stops the issue: either the rates of the table could not be read, in which case
    // nothing is asked here, or the user did not answer Yes.
    std::vector<ResCenaC1Check::Rate> rates;
    if (!ResCenaC1Check(m_form).TableRates(true, rates))
        return false;
    TForm1ZakrNorma closed(m_form);
    // The first rate with such a resource raises the question and its answer ends the search, so
    // the user is asked at most once however many rates match.
    for (const ResCenaC1Check::Rate& rate : rates)
        if (closed.HasUpperCaseResurs(rate.key))
            return closedResourceAnswer();
    return true;
}

bool TForm1VypuskEdRaszenki::WarnClosedResursOglavl(const std::vector<RV>& nodes)
{
    // The same question for the contents nodes. With no rates gathered the loop does not run and
    // the issue goes on unasked.
    std::vector<ResCenaC1Check::Rate> rates;
    ResCenaC1Check(m_form).NodeRates(ids(nodes), rates);
    TForm1ZakrNorma closed(m_form);
    for (const ResCenaC1Check::Rate& rate : rates)
        if (closed.HasUpperCaseResurs(rate.key))
            return closedResourceAnswer();
    return true;
}

// Checks C1 of the rates in the regions chosen. Only the outcome Success lets the issue continue;
// Text shows the protocol file first and then still returns false, which the caller turns into
// Stopped.
bool TForm1VypuskEdRaszenki::checkC1(bool bookVariant2, const std::vector<RegionState::sRayon>& regions)
{
    CheckResursOptions options;
    options.Materials = true;
    options.MaterialsCxxx_9xxx = false;
    options.Mech = true;
    options.ZatTruda = true;
    options.NoUseOtkrRes = false;
    options.NoUsedKorzina = false;
    options.NoUsedZayavka = false;
    ResCenaC1Check check(m_form);
    std::vector<ResCenaC1Check::Rate> rates;
    // The rates come from the nodes kept in m_oglavl, so the caller must have filled it before
    // this check.
    if (bookVariant2)
        check.NodeRates(ids(m_oglavl.Nodes), rates);
    else if (!check.TableRates(true, rates))
        return false;
    const ResCenaC1Check::Outcome outcome = check.ProtocolC1ForRayons(rates, options, regions);
    if (outcome == ResCenaC1Check::Outcome::Text)
        m_protocols.ViewProtocolFile(PartOf<MainWindowState>(m_form).ProtocolFile());
    return outcome == ResCenaC1Check::Outcome::Success;
}

TForm1VypuskEdRaszenki::Result TForm1VypuskEdRaszenki::VypuskEdRaszenki(IssueDialogPort& dialogs, bool bookVariant2,
                                                                        const std::function<Selection()>& selection)
{
    TForm1& f = m_form;
    const MainWindowState& state = PartOf<MainWindowState>(f);
    // Puts the current region back on every exit below, whatever the checks and the filling do
    // with it.
    const Restore<RegionState::sRayon> region(PartOf<RegionState>(f).CurRayon);
    // Cleared at the start, so a cancelled or failed run does not leave the name of an earlier
    // file.
    m_written.clear();

    IssueDialogPort::ModuleB8Setup setup;
    setup.baseFolder = state.Install.PathNB;
    setup.typeNB = state.Install.TipNB;
    setup.iniFile = state.IniFileName;
    const SbornikState::tSbornik& current = PartOf<SbornikState>(f).CurSbornik;
    setup.tip = current.TIP;
    setup.sbor = current.SBOR;
    QByteArray selectedTabl;
    if (bookVariant2) {
        // Without a selection callback an empty Selection is used, and it replaces whatever choice
        // was kept.
        const Selection s = selection ? selection() : Selection();
        selectedTabl = s.TABL;
        setup.tip = s.TIP;
        setup.sbor = s.SBOR;
        m_oglavl.Chosen = true;
        m_oglavl.ID = s.ID;
        m_oglavl.Nodes = s.Nodes;
        m_oglavl.Caption = u' ' + s.Text;
        m_oglavl.Hint = s.Text;
        // Written before the dialog runs, which is given the same settings file. The value 1 is
        // the one tested below for issue by contents; it stays in the file even if the dialog is
        // then cancelled.
        WIniFile().WriteInteger(state.IniFileName, QStringLiteral("ParametersForModuleB8"), QStringLiteral("VidPrint"),
                                1);
    }
    // m_oglavl is a member, so a choice made in an earlier run is offered again when this one
    // started without bookVariant2.
    setup.oglavlChosen = m_oglavl.Chosen;
    setup.oglavlCaption = m_oglavl.Caption;
    nsPrintSbor::TModuleB8Params params;
    if (!dialogs.runParametersForModuleB8(setup, params))
        return Result::Cancelled;
    // A choice made in the dialog replaces the one kept, in full.
    if (IssueDialogPort::OglavlChoice choice = dialogs.takeOglavlChoice(); choice.chosen) {
        m_oglavl.Chosen = true;
        m_oglavl.ID = choice.ID;
        m_oglavl.Nodes = std::move(choice.nodes);
        m_oglavl.Caption = u' ' + choice.text;
        m_oglavl.Hint = choice.text;
    }

    std::vector<RegionState::sRayon> regions;
    if (params.Variant == 0) {
        regions.push_back(PartOf<RegionState>(f).CurRayon);
    } else {
        bool confirmed = false;
        regions = dialogs.runSelectRayons(confirmed);
        // One region passes without confirmation, several need it. For example, one region with
        // confirmed false goes on, three with confirmed false cancel, and an empty list cancels in
        // either case.
        if (regions.empty() || (regions.size() > 1 && !confirmed))
            return Result::Cancelled;
    }

    if (params.Variant == 0 && WNormBaseInfo::IsGesn(state.Install.TipNB)) {
        const bool goOn = bookVariant2 ? WarnClosedResursOglavl(m_oglavl.Nodes) : WarnClosedResursSbornik();
        if (!goOn)
            return Result::Stopped;
    }
    // Variant 0 has exactly one region, so this check concerns the other variants, and those only
    // from two regions up.
    if (regions.size() >= 2 && !checkC1(bookVariant2, regions))
        return Result::Stopped;

    if (params.Variant == 0) {
        // The exchange folder made afresh, with the contents list.
        const QString exchange = state.SmrDir + QStringLiteral("RAB/SBOR_PRN");
        // Emptied before anything is written, because oglavl.txt and the export both go into this
        // folder and files of an earlier run would mix with the new ones.
        QDir(exchange).removeRecursively();
        QDir().mkpath(exchange);
        std::vector<RV> entries;
        bool skipFirst = false;
        if (params.VidPrint == 1) {
            entries = m_oglavl.Nodes;
            skipFirst = params.NoPrintFirstPosition;
        } else {
            // An empty list covers several cases: the table did not open, the start code was not
            // met, or the end code was not met after it. None of them may reach B8, so the issue
            // ends with a box.
            entries = TablIntervalNodes(setup.tip, setup.sbor, params.TablStart, params.TablEnd);
            if (entries.empty()) {
                ui::messageBox(QStringLiteral("Не удалось сформировать файл с оглавлением \"oglavl.txt\"!"),
                               state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
                return Result::Failed;
            }
        }
        if (!TForm1IssueFiles(f).WriteOglavl(entries, exchange + QStringLiteral("/oglavl.txt"), skipFirst))
            return Result::Failed;
        const QString program = state.SmrDir + QStringLiteral("B8");
        // Checked before runB8, which closes the base; a missing program thus costs the user no
        // closing and reopening.
        if (!QFileInfo::exists(program)) {
            warn(QStringLiteral("Не найден файл: ") + program);
            return Result::Failed;
        }
        // The collection's data are gathered as an argument, that is, before runB8 starts and
        // closes the base. For the contents page they are read from the books table, otherwise
        // taken from the current record.
        return runB8(dialogs, params,
                     bookVariant2
                         ? collectionOf(setup.tip, setup.sbor, selectedTabl)
                         : Collection{current.TIP, current.SBOR, current.TABL, current.KodSbornika, current.Naim});
    }

    // Variants 1 and 2: the print model of the contents chosen.
    std::vector<RV> entries = m_oglavl.Nodes;
    // Declared outside the try block because the output form's input holds just a pointer to it;
    // it must live until MakeOutForm returns.
    PrintSbor::CSbornik model;
    TForm1PrintSbornik::Options options;
    options.skipFirst = params.NoPrintFirstPosition;
    options.colon = params.AddDvoetochie;
    options.versionFilter = params.CheckVersion;
    options.versions = params.StrVersion;
    TForm1PrintSbornik fill(f);
    if (m_top)
        fill.SetTopNode(m_top);
    // An exception from the filling or the form becomes one box and Failed; the region is still
    // put back by the guard above.
    try {
        ui::BusyCursor busy;
        if (!fill.FillPrintSbornik(entries, regions, options, model))
            return Result::Failed;
        TForm1OutForm out(f);
        out.SetWorkHorizEditor(dialogs.workHorizEditor());
        OutFormInput input;
        input.collection = &model;
        input.zones = true;
        const QString key = params.Variant == 1 ? QStringLiteral("SbornikWRazdWithoutB8")
                                                : QStringLiteral("SbornikWRazdWithoutB8_LorvikExcel");
        if (!out.MakeOutForm(input, key))
            return Result::Failed;
        // Recorded only after the form has succeeded.
        m_written = out.WrittenFile();
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromUtf8(e.what()), state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1,
                       true);
        return Result::Failed;
    }
    return Result::Issued;
}

// Walks the tables of one collection in index order and gathers those from start to end, both
// included. If the end comes before the start in that order, the walk runs to the end of the range
// and the result is empty, as a partial interval is not returned.
std::vector<TForm1VypuskEdRaszenki::RV> TForm1VypuskEdRaszenki::TablIntervalNodes(const QByteArray& tip,
                                                                                  const QByteArray& sbor,
                                                                                  const QString& start,
                                                                                  const QString& end)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    std::vector<RV> out;
    WDbfFile files;
    WDbfFile::TablePtr tables;
    if (!files.OpenEx(tables, state.Base.File(schema::TableId::NTabl).str(), 1, true,
                      {{QStringLiteral("TSTR_IND"), QStringLiteral("TIP+SBOR+TABL+ROST"), QStringLiteral("TIP")}},
                      QStringLiteral("TSTR_IND")))
        return out;
    TForm1TableNames names(m_form);
    // Compared without blanks and dashes: the dialog shows "01001" where the
    // codes print "01-001".
    const auto plain = [](QString text) { return text.remove(u'-').remove(u' '); };
    // Both sides of the comparison go through the same stripping: "01-001" and "01001" both become
    // "01001" and match.
    const QString from = plain(start), to = plain(end);
    bool inside = false;
    // Equal lower and upper bounds on the first two key parts keep the walk within this TIP and
    // SBOR.
    tables->SetRange({tip, sbor}, {tip, sbor});
    for (tables->First(); !tables->Eof(); tables->Next()) {
        const QByteArray tabl = tables->FieldByName("TABL").AsString();
        // Takes a table once, by the row whose ROST is RowLetterFirst; its other rows and rows
        // without a table code are passed over.
        if (tables->FieldByName("ROST").AsString() != state.RowLetterFirst || tabl.trimmed().isEmpty())
            continue;
        const QString code = plain(nsPrintSbor::IntervalText(names.MakeKodTablicy(tip, sbor, tabl)));
        // The start is tested before the row is added and the end after it, so equal bounds give a
        // list of one table.
        if (code == from)
            inside = true;
        if (inside)
            out.push_back({1, tables->FieldByName("ID").AsString(), tables->FieldByName("DED").AsString(), 0});
        if (inside && code == to)
            return out;
    }
    return {}; // the interval's end was not met
}

void TForm1VypuskEdRaszenki::warn(const QString& text) const
{
    ui::messageBox(text, PartOf<MainWindowState>(m_form).ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                   true);
}

// Fills in the code and name from the books table. When it does not open or lacks the key, the
// values passed in come back with an empty code and name, and no box is shown here.
TForm1VypuskEdRaszenki::Collection TForm1VypuskEdRaszenki::collectionOf(const QByteArray& tip, const QByteArray& sbor,
                                                                        const QByteArray& tabl) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    Collection c{tip, sbor, tabl, QString(), QString()};
    WDbfFile::TablePtr books;
    OpenBase::Options o;
    o.index = QStringLiteral("TS_IND");
    if (!OpenBase::OpenFile(books, state.Base.File(schema::TableId::NKnig).str(), o) || !books->FindKey({tip, sbor}))
        return c;
    // The record's own TABL replaces the one passed in, and must do so before the next step, which
    // builds the code from it.
    c.TABL = books->FieldByName("TABL").AsString();
    c.kod = TForm1Sbornik(m_form).MakeKodSbornikaByType(tip, sbor, c.TABL, state.Install.TipNB);
    // NAIM_W is preferred where the table has it and is read as ANSI; NAIM is read as OEM.
    // Swapping the two decodings would garble the name.
    dbf::Field* naimW = books->FindField("NAIM_W");
    c.name = (naimW ? CodePage::fromAnsi(naimW->Bytes().toByteArray())
                    : CodePage::fromOem(books->FieldByName("NAIM").Bytes().toByteArray()))
                 .trimmed();
    return c;
}

// Prepares the exchange folder for B8 in a fixed order: export, renaming of the tables, the
// TSostavB8 job, the copy of the install table, the info file. The first step that reports failure
// ends it with false, leaving what was already written.
bool TForm1VypuskEdRaszenki::prepareB8(const nsPrintSbor::TModuleB8Params& params, const Collection& collection)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString exchange = state.SmrDir + QStringLiteral("RAB/SBOR_PRN/");
    ImpEx::CcRegenerate::Folders folders;
    folders.BaseFolder = state.Base.BaseFolder().withSlash();
    // The first letter of the base type, or 0 when the type is empty, as at(0) needs a non-empty
    // string.
    folders.BaseKind = state.Install.TipNB.isEmpty() ? 0 : state.Install.TipNB.at(0).toLatin1();
    folders.ProgramFolder = state.ProgramFolder;
    folders.InstallFolder = state.SmrDir;
    folders.Dll = state.CommonDll.get();
    const ImpEx::StoredSbornik sbornik{collection.TIP, collection.SBOR, collection.TABL};
    std::unique_ptr<ImpEx::CcExport> run;
    // By contents the export gets the node identifiers and an empty last argument; by interval it
    // gets two full table codes and, if the filter is on, the editions.
    if (params.VidPrint == 1) {
        QStringList nodes;
        for (const RV& n : m_oglavl.Nodes)
            nodes << CodePage::fromOem(n.ID).trimmed();
        run = std::make_unique<ImpEx::CcExport>(folders, sbornik, nodes, exchange, QString());
    } else {
        run = std::make_unique<ImpEx::CcExport>(folders, sbornik,
                                                collection.kod + u'-' + QString(params.TablStart).trimmed(),
                                                collection.kod + u'-' + QString(params.TablEnd).trimmed(), exchange,
                                                params.CheckVersion ? QString(params.StrVersion).trimmed() : QString());
    }
    if (!run->Export())
        return false;
    // The exporter is destroyed here, before the renaming works on the folder it was given.
    run.reset();
    TForm1IssueFiles files(m_form);
    if (!files.RenameTablesForB8(exchange))
        return false;
    {
        // Declared before the job that refers to it, so it is destroyed after it; the braces end
        // both before the next step.
        ui::SilentFeedback feedback;
        TSostavB8 job(*state.CommonDll, feedback);
        job.Open(exchange, folders.BaseKind);
        job.Run();
        job.Close();
    }
    const QString copy = state.SmrDir + QStringLiteral("instal1.dbf");
    // QFile::copy does not overwrite an existing file, so a copy left from before would make it
    // fail.
    QFile::remove(copy);
    if (!QFile::copy(state.Install.InstalDbf, copy)) {
        warn(QStringLiteral("Ошибка при записи в файл: ") + copy);
        return false;
    }
    TForm1IssueFiles::InfoParams info;
    info.variant = params.Variant;
    info.percentBasis = params.VidProcent;
    info.percent = params.Procent;
    info.tablStart = params.TablStart;
    info.tablEnd = params.TablEnd;
    info.versionFilter = params.CheckVersion;
    info.versions = params.StrVersion;
    info.kod = collection.kod;
    info.name = collection.name;
    info.colon = params.AddDvoetochie;
    info.hyphen = params.InputDefisPriCenaZero;
    return files.WriteInfoForB8(exchange, info);
}

// Runs B8 with the base closed and reopens the base afterwards. Returns before the close leave the
// base untouched; past that point the steps set a result instead of returning, so that control
// reaches the reopening.
TForm1VypuskEdRaszenki::Result TForm1VypuskEdRaszenki::runB8(IssueDialogPort& dialogs,
                                                             const nsPrintSbor::TModuleB8Params& params,
                                                             const Collection& collection)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    m_b8 = {};
    const QString workbook = state.SmrDir + QStringLiteral("RAB/gesnnorm.xls");
    // A stale workbook would open as the result.
    if (QFileInfo::exists(workbook) && !QFile::remove(workbook)) {
        warn(QStringLiteral("Не удалось удалить файл: ") + workbook);
        return Result::Failed;
    }
    // The window's parts are needed both to close and to reopen the base, so their absence must be
    // found before the close.
    if (!m_window)
        return Result::Failed;
    // A copy taken before the close, so the region survives whatever closing and opening do to
    // CurRayon.
    const RegionState::sRayon region = regions.CurRayon;
    const QString program = state.SmrDir + QStringLiteral("B8");
    const QString copy = state.SmrDir + QStringLiteral("instal1.dbf");
    // Starts as Failed: when prepareB8 returns false, or a branch below only warns, this value
    // stands.
    Result result = Result::Failed;
    TForm1CloseBase(m_form, m_window->view, m_window->controls).CloseNormBase();
    try {
        ui::BusyCursor busy;
        // The order of the tests matters: the exit code is looked at only for a program that
        // started and was not cancelled, and the workbook only after exit code 0. Issued therefore
        // needs both a zero code and the file present.
        if (prepareB8(params, collection)) {
            m_b8 = dialogs.runB8(program, state.SmrDir);
            if (m_b8.result == ui::RunResult::NotStarted)
                warn(QStringLiteral("Не удалось запустить программу: ") + program);
            else if (m_b8.result == ui::RunResult::Cancelled)
                result = Result::Cancelled;
            else if (m_b8.exitCode != 0)
                warn(QStringLiteral("Программа выпуска сборников завершилась с кодом %1:\n").arg(m_b8.exitCode) +
                     B8LogLine(state.SmrDir));
            else if (!QFileInfo::exists(workbook))
                warn(QStringLiteral("Не найден файл: ") + workbook);
            else
                result = Result::Issued;
        }
    } catch (const std::exception& e) {
        warn(QString::fromUtf8(e.what()));
        result = Result::Failed;
    }
    // The ending, on every path.
    QFile::remove(copy);
    // Set before the reopening, so the base opens with this region, and again after it in case
    // opening changes it.
    regions.CurRayon = region;
    TForm1OpenBase(m_form, m_window->view, m_window->controls, m_window->opening).OpenNormBase(0);
    regions.CurRayon = region;
    // The workbook is opened last, when the base is open again and the region is back.
    if (result == Result::Issued) {
        m_written = workbook;
        WDirFile().OpenFile(workbook);
    }
    return result;
}

// Returns the first line of the program's log for the warning, or an empty string when the log
// cannot be opened.
QString TForm1VypuskEdRaszenki::B8LogLine(const QString& smr)
{
    QFile log(smr + QStringLiteral("RAB/SBOR_PRN/b8.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = log.readLine();
    // Strips one byte at a time, so both line endings are handled: "abc\r\n" loses two bytes and
    // "abc\n" one, each giving "abc".
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return CodePage::fromAnsi(line);
}
