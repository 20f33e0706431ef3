/*
 * After a confirmation, folds the price parts of each transport position into one price and zeroes
 * the two rates that went into it. The keys are gathered in a first pass; a second pass inside one
 * command reads each norm, sums its parts and writes it back through TForm1CenaWriter. The card's
 * scroll handler is then run for the current position.
 */
#include "edits/TForm1CloseTransport.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1Card.h"
#include "undo/RunCommand.h"

#include <vector>

const QString TForm1CloseTransport::kCaption = QStringLiteral("Закрыть перевозки");
const QString TForm1CloseTransport::kQuestion = QStringLiteral("Закрыть перевозки?");
const QString TForm1CloseTransport::kDone = QStringLiteral("Закрытие перевозок закончено.");

namespace {

// Blanks go on the right: "7" at width 3 gets two of them. Longer bytes are kept whole.
QByteArray padded(QByteArrayView bytes, int width)
{
    QByteArray out = bytes.toByteArray();
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

} // namespace

TForm1CloseTransport::Outcome TForm1CloseTransport::CloseTransportItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    if (ui::messageBox(kQuestion, state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return Outcome::NotRun;
    dbf::Table* transport = TForm1Normativ(f).PriceTable('t');
    if (!transport || !transport->Active())
        return Outcome::NotRun;

    ui::BusyCursor busy;
    // The keys first: the writers seek in the same table.
    std::vector<PositionKey> keys;
    for (transport->First(); !transport->Eof(); transport->Next())
        keys.emplace_back(transport->FieldByName("TIP").Bytes(), padded(transport->FieldByName("SBOR").Bytes(), 3),
                          padded(transport->FieldByName("TABL").Bytes(), 3),
                          padded(transport->FieldByName("POZ").Bytes(), 3));

    // The count is put back after the command, whatever was added during it and even if it failed,
    // so that the whole run counts as one change, and as none without keys.
    const int changes = state.ChangeCount;
    const bool done = RunCommand(f, kCaption, [&] {
        const TForm1KodNormativa kods(f);
        TForm1CenaWriter writer(f);
        PositionRecords::stNormativRead read;
        TForm1Normativ reader(f, read);
        for (const PositionKey& key : keys) {
            const QString code = kods.MakeKodNormativa(key);
            reader.ReadNormativ(key, false);
            PositionRecords::stNormativ::stEdRaszenka& rate = read.Normativ.EdRaszenka;
            long double sum = 0;
            // Zero and negative parts are left out: 10, 0, 5, -1 and 2 give 17.
            for (long double value : {read.Values[1], read.Values[2], read.Values[4], rate.NR_R, rate.SP_R})
                if (value > 0)
                    sum += value;
            TForm1CenaWriter::CenaTexts texts;
            // The sum goes to c5 for codes that start with "Т02-" and to c3 for others; the
            // remaining texts stay empty.
            texts.c1 = texts.c2 = texts.c3 = texts.c4 = texts.c5 = QString();
            (code.startsWith(QStringLiteral("Т02-")) ? texts.c5 : texts.c3) = WString::FloatToStr(sum);
            texts.trud = QString();
            texts.uKod = QString();
            texts.energ = QString();
            texts.c5pr = QString();
            writer.WriteCenaNormativa(key, texts, 1);
            // The rates are zeroed only after they are in the sum; left as they were, they would
            // stand beside a price that already holds them.
            rate.NR_R = 0;
            rate.SP_R = 0;
            writer.WriteNrSpFields(key, rate);
        }
    });
    state.ChangeCount = changes;
    if (!done)
        return Outcome::Failed;
    if (!keys.empty())
        ++state.ChangeCount;
    if (state.O_POZ_Table && state.O_POZ_Table->Active())
        TForm1Card(f, m_view).O_POZ_TableAfterScroll(*state.O_POZ_Table);
    // The busy object lives until the method returns, so the cursor is reset by hand before the
    // message waits for an answer.
    ui::cursor().reset();
    ui::messageBox(kDone, state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    return Outcome::Done;
}
