#include "reports/issue/TForm1VypuskEdRaszenki.h"

#include "collections/Protocols.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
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

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

// Puts a value back when the scope ends, whatever ends it.
template <typename T> class Restore {
public:
    explicit Restore(T& value) : m_value(value), m_saved(value) {}
    ~Restore() { m_value = m_saved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& m_value;
    T m_saved;
};

std::vector<QByteArray> ids(const std::vector<WKnigaIDSelection::RV>& nodes)
{
    std::vector<QByteArray> out;
    out.reserve(nodes.size());
    for (const WKnigaIDSelection::RV& n : nodes)
        out.push_back(n.ID);
    return out;
}

} // namespace

TForm1VypuskEdRaszenki::Result TForm1VypuskEdRaszenki::PrintSbornik1Click(IssueDialogPort& dialogs, bool bookVariant2,
                                                                          const std::function<Selection()>& selection)
{
    const Restore<SbornikState::tSbornik> collection(PartOf<SbornikState>(m_form).CurSbornik);
    if (bookVariant2)
        return VypuskEdRaszenki(dialogs, true, selection);
    const QString letter = CodePage::fromOem(PartOf<SbornikState>(m_form).CurSbornik.TIP).trimmed();
    if (letter == u"С" || letter == u"Х") {
        if (m_priceList)
            m_priceList();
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
    std::vector<ResCenaC1Check::Rate> rates;
    if (!ResCenaC1Check(m_form).TableRates(true, rates))
        return false;
    TForm1ZakrNorma closed(m_form);
    for (const ResCenaC1Check::Rate& rate : rates)
        if (closed.HasUpperCaseResurs(rate.key))
            return closedResourceAnswer();
    return true;
}

bool TForm1VypuskEdRaszenki::WarnClosedResursOglavl(const std::vector<RV>& nodes)
{
    std::vector<ResCenaC1Check::Rate> rates;
    ResCenaC1Check(m_form).NodeRates(ids(nodes), rates);
    TForm1ZakrNorma closed(m_form);
    for (const ResCenaC1Check::Rate& rate : rates)
        if (closed.HasUpperCaseResurs(rate.key))
            return closedResourceAnswer();
    return true;
}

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
    if (bookVariant2)
        check.NodeRates(ids(m_oglavl.Nodes), rates);
    else if (!check.TableRates(true, rates))
        return false;
    const ResCenaC1Check::Outcome outcome = check.ProtocolC1ForRayons(rates, options, regions);
    if (outcome == ResCenaC1Check::Outcome::Text)
        if (Protocols* protocols = m_form.Ports.Find<Protocols>())
            protocols->ViewProtocolFile(PartOf<MainWindowState>(m_form).ProtocolFile());
    return outcome == ResCenaC1Check::Outcome::Success;
}

TForm1VypuskEdRaszenki::Result TForm1VypuskEdRaszenki::VypuskEdRaszenki(IssueDialogPort& dialogs, bool bookVariant2,
                                                                        const std::function<Selection()>& selection)
{
    TForm1& f = m_form;
    const MainWindowState& state = PartOf<MainWindowState>(f);
    const Restore<RegionState::sRayon> region(PartOf<RegionState>(f).CurRayon);
    m_written.clear();

    IssueDialogPort::ModuleB8Setup setup;
    setup.baseFolder = state.Install.PathNB;
    setup.typeNB = state.Install.TipNB;
    setup.iniFile = state.IniFileName;
    const SbornikState::tSbornik& current = PartOf<SbornikState>(f).CurSbornik;
    setup.tip = current.TIP;
    setup.sbor = current.SBOR;
    if (bookVariant2) {
        const Selection s = selection ? selection() : Selection();
        setup.tip = s.TIP;
        setup.sbor = s.SBOR;
        m_oglavl.Chosen = true;
        m_oglavl.ID = s.ID;
        m_oglavl.Nodes = s.Nodes;
        m_oglavl.Caption = u' ' + s.Text;
        m_oglavl.Hint = s.Text;
        WIniFile().WriteInteger(state.IniFileName, QStringLiteral("ParametersForModuleB8"), QStringLiteral("VidPrint"),
                                1);
    }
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
        if (regions.empty() || (regions.size() > 1 && !confirmed))
            return Result::Cancelled;
    }

    if (params.Variant == 0 && WNormBaseInfo::IsGesn(state.Install.TipNB)) {
        const bool goOn = bookVariant2 ? WarnClosedResursOglavl(m_oglavl.Nodes) : WarnClosedResursSbornik();
        if (!goOn)
            return Result::Stopped;
    }
    if (regions.size() >= 2 && !checkC1(bookVariant2, regions))
        return Result::Stopped;

    if (params.Variant == 0) {
        // The exchange folder made afresh, with the contents list.
        const QString exchange = state.SmrDir + QStringLiteral("RAB/SBOR_PRN");
        QDir(exchange).removeRecursively();
        QDir().mkpath(exchange);
        std::vector<RV> entries;
        bool skipFirst = false;
        if (params.VidPrint == 1) {
            entries = m_oglavl.Nodes;
            skipFirst = params.NoPrintFirstPosition;
        } else {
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
        if (!QFileInfo::exists(program))
            ui::messageBox(QStringLiteral("Не найден файл: ") + program, state.ProgramTitle, ui::MsgButtons::Ok,
                           ui::MsgIcon::Warning, 1, true);
        return Result::Failed;
    }

    // Variants 1 and 2: the print model of the contents chosen.
    std::vector<RV> entries = m_oglavl.Nodes;
    PrintSbor::CSbornik model;
    TForm1PrintSbornik::Options options;
    options.skipFirst = params.NoPrintFirstPosition;
    options.colon = params.AddDvoetochie;
    options.versionFilter = params.CheckVersion;
    options.versions = params.StrVersion;
    TForm1PrintSbornik fill(f);
    if (m_top)
        fill.SetTopNode(m_top);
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
        m_written = out.WrittenFile();
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromUtf8(e.what()), state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1,
                       true);
        return Result::Failed;
    }
    return Result::Issued;
}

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
    const QString from = plain(start), to = plain(end);
    bool inside = false;
    tables->SetRange({tip, sbor}, {tip, sbor});
    for (tables->First(); !tables->Eof(); tables->Next()) {
        const QByteArray tabl = tables->FieldByName("TABL").AsString();
        if (tables->FieldByName("ROST").AsString() != state.RowLetterFirst || tabl.trimmed().isEmpty())
            continue;
        const QString code = plain(nsPrintSbor::IntervalText(names.MakeKodTablicy(tip, sbor, tabl)));
        if (code == from)
            inside = true;
        if (inside)
            out.push_back({1, tables->FieldByName("ID").AsString(), tables->FieldByName("DED").AsString(), 0});
        if (inside && code == to)
            return out;
    }
    return {}; // the interval's end was not met
}
