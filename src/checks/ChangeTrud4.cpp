/*
 * Brings TRUD_4 in the machine price table in line with the resource parts. The machine keys are
 * first read into a vector, then handled in batches, each inside one RunCommand: the stored values
 * of a machine are read, its resource lines searched, and its price row edited where the
 * consumption differs. Messages gather in memory beside the writes and reach the protocol after
 * the batch has succeeded, so a batch that fails leaves no lines. The outcome variable stops the
 * loop and decides at the end whether the protocol is shown.
 */
#include "checks/ChangeTrud4.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "checks/CheckProtocol.h"
#include "checks/KeptRecord.h"
#include "checks/ResursPartCursor.h"
#include "collections/Protocols.h"
#include "core/WDbfFile.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/PositionKey.h"
#include "domain/PositionRows.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PercentSteps.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QStringList>

#include <cmath>
#include <optional>
#include <vector>

CheckEngine::Outcome ChangeTrud4ForX(TForm1& form, Protocols* protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    dbf::Table* prices = TForm1Normativ(form).PriceTable('x');
    // A null or inactive price table and a missing field both end as a null trud4, so past the
    // next check prices can be used without a test of its own.
    dbf::Field* trud4 = prices && prices->Active() ? prices->FindField("TRUD_4") : nullptr;
    if (!trud4) {
        ui::messageBox(QStringLiteral("Поле TRUD_4 в файле z_poz_x.dbf не найдено!"), state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return CheckEngine::Outcome::Failed;
    }

    CheckProtocol protocol(state.ProtocolFile());
    CheckEngine::Outcome outcome = CheckEngine::Outcome::Success;
    bool wrote = false;
    {
        ui::BusyCursor busy;
        if (!protocol.OpenBare(trud4::kHeading)) {
            protocol.ShowCannotCreate(state.ProgramTitle);
            return CheckEngine::Outcome::Failed;
        }
        WDbfFile files;
        WDbfFile::TablePtr positions;
        if (!files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 1)) {
            protocol.Close();
            return CheckEngine::Outcome::Failed;
        }
        // The keys are copied out and the table closed before the first write, so the loop walks a
        // fixed list.
        const std::vector<PositionKey> keys = RowKeys(*positions, state.RowLetterFirst, CodePage::toOem(u"Х"));
        files.Close(positions);

        const KeptRecord kept(form);
        PositionRecords::stNormativRead read;
        TForm1Normativ reader(form, read);
        ResursPartCursor parts(form);
        const TForm1KodNormativa codes(form);
        const TForm1CenaWriter writer(form);
        const QString z1000 = QStringLiteral("З1000-0001");

        const qint64 count = qint64(keys.size());
        const std::unique_ptr<ui::Feedback> feedback = ui::progress().begin(trud4::kCaption);
        feedback->setRange(count);
        ui::PercentSteps steps(*feedback, count);
        const CommandSpan span(form, trud4::kCaption);
        size_t next = 0;
        while (next < keys.size() && outcome == CheckEngine::Outcome::Success) {
            QStringList lines; // of this guard, written once it is committed
            bool changed = false;
            // Work starts from a copy of next, which moves on after the batch succeeds. With 2500
            // keys the batches cover 0-999, 1000-1999 and 2000-2499.
            size_t done = next;
            const bool ok = RunCommand(form, trud4::kCaption, [&] {
                for (int inGuard = 0; done < keys.size() && inGuard < trud4::kGuard; ++done, ++inGuard) {
                    if (!steps.at(qint64(done))) {
                        // The lambda returns normally here, so a cancel does not itself make the
                        // command fail; done stays on the machine not yet handled.
                        outcome = CheckEngine::Outcome::Cancelled;
                        return;
                    }
                    const PositionKey& key = keys[done];
                    const QString kod = codes.MakeKodNormativa(key);
                    if (kod.isEmpty())
                        continue;
                    reader.ReadNormativ(key, false);
                    const long double present = read.Values[9];
                    bool labour = false;
                    for (const ResursPartCursor::Line& line : parts.Lines(key, true)) {
                        if (line.codes->kod.trimmed() != z1000)
                            continue;
                        if (!prices->FindKey({UpperLetter(key.tip), key.sbor, key.tabl, key.poz}))
                            continue;
                        // Set before the comparison, so a machine whose value already agrees is
                        // not reported below as lacking the line.
                        labour = true;
                        const long double rashod = parts.Consumption(line).value;
                        if (std::fabs(rashod - present) <= 1e-10L)
                            continue;
                        // Edit works on the row that FindKey has just made current, so nothing may
                        // move prices between the two.
                        prices->Edit();
                        trud4->SetAsString(writer.PackedNumber(*trud4, rashod));
                        PostOrCancel(*prices);
                        changed = true;
                        lines << QStringLiteral("Машина %1: трудозатраты %2 изменены на %3.")
                                     .arg(kod, WString::FloatToStr(present), WString::FloatToStr(rashod));
                    }
                    // A value without its labour line is reported but left as stored: 0.5 gives a
                    // message and no write.
                    if (!labour && std::fabs(present) > 1e-7L)
                        lines << QStringLiteral("Машина %1: трудозатраты %2 и при этом отсутствует З1000-0001.")
                                     .arg(kod, WString::FloatToStr(present));
                }
            });
            if (!ok) {
                outcome = CheckEngine::Outcome::Failed;
                // Leaves before the lines are written and before wrote takes in this batch's
                // changes.
                break;
            }
            wrote = wrote || changed;
            for (const QString& line : lines)
                protocol.Line(line);
            next = done;
        }
        protocol.Close();
    }
    // Checked ahead of the outcome, because batches finished before a cancel or a failure have
    // still changed the base.
    if (wrote)
        ++state.ChangeCount;
    if (outcome != CheckEngine::Outcome::Success)
        return outcome;
    return CheckEngine::Show(protocol, protocols);
}
