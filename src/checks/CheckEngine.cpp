/*
 * Runs one check over the positions table and turns its findings into a protocol, a result grid
 * and an outcome. Run asks the set-up questions first, then opens the table twice, walks it record
 * by record and hands the first row of each position that passes the filter to the check's Body.
 * CheckRun is the state shared by engine and check: answers, tables, grid and a resource-part
 * cursor. The order is SetUp, Open, Body for the positions, Closing, Finish; the protocol is shown
 * after the tables are released.
 */
#include "checks/CheckEngine.h"

#include "checks/CheckRegistry.h"
#include "checks/KeptRecord.h"
#include "checks/ResursPartCursor.h"
#include "collections/Protocols.h"
#include "core/WDbfFile.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"

#include <memory>
#include <utility>

QString CheckRun::KodOf(const PositionKey& key) const
{
    return TForm1KodNormativa(form).MakeKodNormativa(key);
}

// Call it after protocol.Line for the same finding: the third column copies the last line written,
// so the reverse order would attach the preceding text.
void CheckRun::AddFinding(const QString& resurs, const QString& norm)
{
    ChecksState::vFind& entry = ChecksState::AddVFind(grid);
    entry.Text[0] = resurs;
    entry.Text[1] = norm;
    entry.Text[2] = protocol.LastLine();
}

void CheckRun::ReadResursParty(const PositionKey& key, bool codesOnly, bool prices, bool names)
{
    // The cursor is created on first use and then kept for the run, shared with Lines, so checks
    // that never touch resource parts don't build one.
    if (!resursParts)
        resursParts = std::make_shared<ResursPartCursor>(form);
    resursParts->Read(key, codesOnly, prices, names);
}

const std::vector<ResursPartLine>& CheckRun::Lines(const PositionKey& key, bool consumption)
{
    if (!resursParts)
        resursParts = std::make_shared<ResursPartCursor>(form);
    return resursParts->Lines(key, consumption);
}

bool CheckEngine::Passes(CheckFilter filter, QByteArrayView tipOem, bool transport, bool asksTransport)
{
    if (filter == CheckFilter::All)
        return true;
    // The type is compared in upper case, so a letter stored in lower case selects the same
    // positions.
    const QString tip = CodePage::fromOem(tipOem).toUpper();
    switch (filter) {
    case CheckFilter::All:
        return true;
    case CheckFilter::Rates:
        if (!WResurs::IsKodGroupE(tip))
            return false;
        // Transport rates are dropped only when the check asked about them and the user declined.
        // A check that doesn't ask keeps them, whatever the transport flag holds.
        return !(asksTransport && !transport && WResurs::IsKodT(tip));
    case CheckFilter::EnlargedRates:
        return WResurs::IsKodGroupE(tip) && WResurs::IsKodU(tip);
    case CheckFilter::Materials:
        return WResurs::IsMaterial(tip);
    case CheckFilter::Machines:
        return WResurs::IsMashina(tip);
    }
    return false;
}

CheckEngine::Outcome CheckEngine::RunCheckNB(int number, Protocols* protocols)
{
    std::unique_ptr<BaseCheck> check = CheckRegistry::Make(number);
    if (!check)
        return Outcome::NotStarted;
    return Run(*check, protocols);
}

CheckEngine::Outcome CheckEngine::Run(BaseCheck& check, Protocols* protocols)
{
    const MainWindowState& f = PartOf<MainWindowState>(m_form);
    CheckProtocol protocol(f.ProtocolFile());
    CheckRun run{m_form, m_ports, protocol, PartOf<ChecksState>(m_form).FindLists[1]};

    // Set-up: nothing is opened, written or shown when it ends the run.
    if (!check.SetUp(run))
        return Outcome::NotStarted;
    if (check.AsksHyphen())
        run.hyphen = ui::messageBox(QStringLiteral("Считать дефис разделителем слова?"), f.ProgramTitle,
                                    ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true) == ui::MsgResult::Yes;
    if (check.AsksTransport()) {
        const ui::MsgResult answer = ui::messageBox(QStringLiteral("Учитывать перевозки (Т)?"), f.ProgramTitle,
                                                    ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 2, true);
        if (answer == ui::MsgResult::Cancel || answer == ui::MsgResult::None)
            return Outcome::NotStarted;
        run.transport = answer == ui::MsgResult::Yes;
    }

    // The inner block releases the tables, progress and busy cursor before results are shown. Its
    // early returns, failure and cancellation, leave the function and so skip the showing below.
    Outcome outcome = Outcome::Failed;
    {
        const KeptRecord kept(m_form);

        ui::BusyCursor busy;
        const QString path = f.Base.File(schema::TableId::OPoz).str();
        WDbfFile files;
        WDbfFile::TablePtr walk, lookup;
        if (!files.Open(walk, path, 1))
            return Outcome::Failed;
        walk->SetIndexName(QStringLiteral("TSTPR_IND"));
        const qint64 count = walk->RecordCount();

        // The grid list outlives the run, so earlier findings must go first; whether it is empty
        // at the end also decides between Grid and Text.
        run.grid.Items.clear();
        run.grid.Flag = false;
        run.grid.Caption = GridCaption(check.Phrase());

        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QStringLiteral("Проверка"), true);
        progress->setRange(count);
        progress->setValue(0);
        run.progress = progress.get();

        const RegionState& region = PartOf<RegionState>(m_form);
        if (!protocol.Open(check.Phrase(), f.Install.NameNB, region.CurRayon.KOD_RAYON, region.CurRayon.Naim)) {
            // The progress window is taken down before the message box appears.
            progress.reset();
            protocol.ShowCannotCreate(f.ProgramTitle);
            return Outcome::Failed;
        }
        // A second handle on the same table lets a check search for keys through run.lookup
        // without moving the walk's record.
        if (!files.Open(lookup, path, 1)) {
            protocol.Close();
            return Outcome::Failed;
        }
        lookup->SetIndexName(QStringLiteral("TSTPR_IND"));
        run.walk = walk.get();
        run.lookup = lookup.get();
        // A shared_ptr calls its deleter even for a null pointer, so Finish runs on every exit
        // from here on, including a failed Open and a cancellation. Being declared after the
        // tables, it is destroyed first, while they are still open.
        const std::shared_ptr<void> finish(nullptr, [&check, &run](void*) { check.Finish(run); });
        if (!check.Open(run)) {
            protocol.Close();
            return Outcome::Failed;
        }

        // The walk: the counter, not the end of the table, ends it.
        const CheckFilter filter = check.Filter();
        const QByteArray first = f.RowLetterFirst;
        dbf::Field& rost = walk->FieldByName("ROST");
        dbf::Field& tip = walk->FieldByName("TIP");
        dbf::Field& sbor = walk->FieldByName("SBOR");
        dbf::Field& tabl = walk->FieldByName("TABL");
        dbf::Field& poz = walk->FieldByName("POZ");
        walk->First();
        ui::PercentPoll poll(*progress, count, check.Polls());
        for (qint64 i = 0; i < count; ++i) {
            // On cancellation record i has not been processed yet: stopping at i = 50 of 200 means
            // 50 records, numbered 0 to 49, were passed.
            if (!poll.Continue(i)) {
                const PositionKey at(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), poz.Bytes());
                protocol.Cancelled(QStringLiteral("на позиции ") + TForm1KodNormativa(m_form).MakeKodNormativa(at), i,
                                   count);
                protocol.Close();
                return Outcome::Cancelled;
            }
            // Further rows of the same position are skipped, so Body sees it once; they still
            // count towards the progress.
            if (rost.Bytes() == QByteArrayView(first)) {
                const QByteArrayView type = tip.Bytes();
                if (Passes(filter, type, run.transport, check.AsksTransport()))
                    check.Body(run, PositionKey(type, sbor.Bytes(), tabl.Bytes(), poz.Bytes()));
            }
            // Next continues from the current record, so a Body that moved run.walk would make the
            // loop skip or repeat records.
            walk->Next();
        }
        // Closing is reached only after a full walk; its false marks the protocol as failed but
        // doesn't stop the run.
        if (!check.Closing(run))
            protocol.Fail();
        protocol.Close();
        if (protocol.Clean())
            outcome = Outcome::Success;
        else
            outcome = run.grid.Items.empty() ? Outcome::Text : Outcome::Grid;
    }

    // Without a viewer nothing is shown, and the caller still gets the outcome.
    if (protocols) {
        if (outcome == Outcome::Success)
            protocols->ShowProtocolFile();
        else if (outcome == Outcome::Grid)
            protocols->ViewProtocolInGrid(1);
        else
            protocols->ViewProtocolFile(protocol.path());
    }
    return outcome;
}

QString CheckEngine::GridCaption(const QString& phrase)
{
    QString caption = QStringLiteral("Протокол проверки ") + phrase.trimmed();
    // One final full stop is cut: "наличия наименования." gives "Протокол проверки наличия
    // наименования".
    if (caption.endsWith(u'.'))
        caption.chop(1);
    return caption;
}

// Judges by the protocol alone, with no grid involved, so it returns either Success or Text.
CheckEngine::Outcome CheckEngine::Show(const CheckProtocol& protocol, Protocols* protocols)
{
    if (protocols) {
        if (protocol.Clean())
            protocols->ShowProtocolFile();
        else
            protocols->ViewProtocolFile(protocol.path());
    }
    return protocol.Clean() ? Outcome::Success : Outcome::Text;
}
