/*
 * Brings the consumption of the machinists' labour resource in each rate in line with the
 * calculated figure, by replacing, deleting or adding it. Both menu entries lead to run, which
 * differs only in where the keys come from: the table in view or the whole base. The work goes in
 * batches: this thread reads the rates, workers price them, and this thread writes the results in
 * key order under one write guard. Reading one batch overlaps with pricing the batch before, but
 * writing waits until that pricing is complete. The protocol lines are held back until the guard
 * has succeeded.
 */
#include "priceimport/TForm1InputZTForZ1000_0001.h"

#include "basefiles/TForm1Texts.h"
#include "calculation/FileHold.h"
#include "calculation/PricingWorkers.h"
#include "calculation/TForm1CalcZTM.h"
#include "calculation/TableBookmarkScope.h"
#include "collections/Protocols.h"
#include "core/OpenBase.h"
#include "core/Rounding.h"
#include "core/TWriteGuard.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/PositionRows.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/TForm1RabochieRazryad.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "openbase/TForm1User.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PercentSteps.h"
#include "priceimport/MachinistLabour.h"
#include "priceimport/ResursPartRows.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

const QString TForm1InputZTForZ1000_0001::kTekSbornikCaption = QStringLiteral("Для текущего сборника");
const QString TForm1InputZTForZ1000_0001::kAllNBCaption = QStringLiteral("Для всей нормативной базы");
const QString TForm1InputZTForZ1000_0001::kTekSbornikQuestion =
    QStringLiteral("Внести расчетные значения затрат труда машинистов в З1000-0001 для текущего сборника?");
const QString TForm1InputZTForZ1000_0001::kAllNBQuestion =
    QStringLiteral("Внести расчетные значения затрат труда машинистов в З1000-0001 для всей нормативной базы?");
const QString TForm1InputZTForZ1000_0001::kHeading =
    QStringLiteral("Протокол внесения расчетных значений затрат труда машинистов в З1000-0001");

int TForm1InputZTForZ1000_0001::InputZTForZ1000_0001ForTekSbornikItem1Click(Protocols& protocols)
{
    return run(kTekSbornikCaption, kTekSbornikQuestion, true, protocols);
}

int TForm1InputZTForZ1000_0001::InputZTForZ1000_0001AllNBItem1Click(Protocols& protocols)
{
    return run(kAllNBCaption, kAllNBQuestion, false, protocols);
}

std::vector<PositionKey> TForm1InputZTForZ1000_0001::ViewKeys() const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    std::vector<PositionKey> keys;
    dbf::Table* t = state.O_POZ_Table.get();
    if (!t || !t->Active())
        return keys;
    // The loop moves the cursor of the table shared through the main window's state, so its place
    // has to be kept and given back.
    const TableBookmarkScope keep(t);
    const dbf::Field& tip = t->FieldByName("TIP");
    const dbf::Field& sbor = t->FieldByName("SBOR");
    const dbf::Field& tabl = t->FieldByName("TABL");
    const dbf::Field& poz = t->FieldByName("POZ");
    for (t->First(); !t->Eof(); t->Next())
        keys.emplace_back(tip.AsString(), KeyPart3(sbor.AsString()), KeyPart3(tabl.AsString()),
                          KeyPart3(poz.AsString()));
    return keys;
}

std::vector<PositionKey> TForm1InputZTForZ1000_0001::AllKeys(dbf::Table& positions, const QByteArray& first)
{
    return RowKeys(positions, first);
}

int TForm1InputZTForZ1000_0001::run(const QString& caption, const QString& question, bool tekSbornik,
                                    Protocols& protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    // Cleared before the first early return, so that a refused run does not leave the count of the
    // run before it.
    m_changed = 0;
    if (!state.Base.HasFolders())
        return -1;
    if (ui::messageBox(question, ui::applicationTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return -1;
    WDbfFile::TablePtr positions;
    OpenBase::Options options;
    options.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), options))
        return -1;
    ResursPartRows rows(f);
    if (!rows.Open())
        return -1;
    const std::vector<PositionKey> keys = tekSbornik ? ViewKeys() : AllKeys(*positions, state.RowLetterFirst);

    const QString path = state.ProtocolFile();
    QDir().mkpath(QFileInfo(path).path());
    QFile protocol(path);
    // Created before anything is calculated, so a protocol that cannot be written stops the run
    // with the base untouched. Truncating also means that the former protocol is gone even if this
    // run is stopped or fails later.
    if (!protocol.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ui::cursor().reset();
        ui::messageBox(QStringLiteral("Ошибка при создании файла: ") + QDir::toNativeSeparators(path),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return -1;
    }
    protocol.write(CodePage::toAnsi(kHeading) + "\r\n\r\n");

    int lines = 0;
    int result = 0;
    {
        ui::BusyCursor busy;
        std::unique_ptr<ui::Feedback> feedback = ui::progress().begin(caption);
        // Opened inside the block, so that the command span, the progress display and the busy
        // cursor have all ended before the protocol is shown.
        const CommandSpan span(f, caption);
        result = InputZTForZ1000_0001(keys, *positions, rows, *feedback, protocol, lines, caption);
    }
    // Closed first, so that the viewer finds the complete text on disk.
    protocol.close();
    if (m_changed > 0)
        ++state.ChangeCount;
    if (result < 0)
        return -1;
    // Zero means the user stopped the run. What was written up to then stays and is counted, but
    // the protocol is not opened.
    if (result == 0)
        return m_changed;
    if (lines == 0)
        protocols.ShowProtocolFile();
    else
        protocols.ViewProtocolFile(path);
    return m_changed;
}

namespace {

// A rate read for the engine, then its labour text or the engine's failure.
struct Rate {
    // Points into the vector of keys given to the run, which must not change or move meanwhile;
    // writeBatch finds the place of a rate by comparing this address.
    const PositionKey* key = nullptr;
    QString kod;
    std::vector<ResursPartRows::Line> lines;
    QString ztm;
    // Set on a worker and thrown again by rateInLine on the thread that writes.
    std::exception_ptr failure;
};

// Runs on a worker and touches only its own rate and the shared options, which it only reads. No
// exception leaves it: the failure is stored in the rate.
void price(Rate& rate, const TForm1CalcZTM::Options& options)
{
    try {
        LocalSmetaCalculation::ClResExchanges records;
        records.reserve(rate.lines.size() + 1);
        for (const ResursPartRows::Line& line : rate.lines) {
            const ResursPartRows::Priced& r = *line.resurs;
            // A line without a code takes no part in the calculation.
            if (!r.kod.isEmpty())
                records.Add(Str::CStr(r.kod), r.split, 0, Str::CStr(line.rashodText), Str::CStr(r.cena1),
                            Str::CStr(r.cena2), Str::CStr(r.trud4));
        }
        // Needs every line of the rate, so the cut to the labour rows can only come after it.
        rate.ztm = TForm1CalcZTM::CalcZTMOfExchanges(records, rate.kod, options);
        // The writes look at the labour's rows alone.
        std::erase_if(rate.lines, [](const ResursPartRows::Line& line) { return !line.resurs->labour; });
    } catch (...) {
        rate.failure = std::current_exception();
    }
}

// Handles that hold the resource part and the positions for this program, so
// that the records written take no lock each; a file another program has open
// is written as before, record lock by record lock.
std::vector<std::unique_ptr<FileHold>> holdWritten(TForm1& f)
{
    MainWindowState& state = PartOf<MainWindowState>(f);
    std::vector<std::unique_ptr<FileHold>> held;
    for (schema::TableId id : {schema::TableId::RPozC, schema::TableId::OPoz})
        held.push_back(std::make_unique<FileHold>(state.Base.File(id).str()));
    return held;
}

// Rates read in turn, priced on the run's workers while this thread goes on.
class Batch {
public:
    explicit Batch(PricingWorkers& workers) : m_workers(workers) {}
    // The tasks hold references to this batch, so it must not die while one is running, for
    // instance when an exception leaves the loop with a batch still being priced. For a batch that
    // was never started the count is 0 and the wait ends at once.
    ~Batch() { join(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Must not grow once start has been called: a reallocation would leave the tasks with dangling
    // references.
    std::vector<Rate> rates;
    QSet<QByteArray> keys; // as stored
    size_t end = 0;        // the index after the last key read

    // The options are captured by reference and have to outlive the join.
    void start(const TForm1CalcZTM::Options& options)
    {
        // Set before the first task is submitted, so that a quick worker cannot count below zero.
        m_left.store(rates.size(), std::memory_order_relaxed);
        for (Rate& rate : rates)
            m_workers.Submit([this, &rate, &options] {
                // Since price keeps its exceptions to itself, the countdown is also reached for a
                // failed rate; otherwise join would wait without end.
                price(rate, options);
                // The release pairs with the acquire in join: whoever reads 0 there also sees the
                // labour texts and failures the workers stored.
                m_left.fetch_sub(1, std::memory_order_release);
            });
    }
    void join()
    {
        m_workers.WaitFor([this] { return m_left.load(std::memory_order_acquire) == 0; });
    }

private:
    PricingWorkers& m_workers;
    std::atomic<size_t> m_left = 0;
};

} // namespace

// Returns 1 when all keys were gone through, 0 when the user stopped, and -1 when the guard
// reports failure.
int TForm1InputZTForZ1000_0001::InputZTForZ1000_0001(const std::vector<PositionKey>& keys, dbf::Table& positions,
                                                     ResursPartRows& rows, ui::Feedback& feedback, QIODevice& protocol,
                                                     int& lines, const QString& caption)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    m_changed = 0;
    const TForm1CalcZTM::Options options = TForm1CalcZTM(f).BaseOptions();
    const MachinistLabour labour = MachinistLabour::Of(f);
    WZamenaResurs history(state.Base, state.CommonDll.get());
    history.UserName = TForm1User(f, m_view).GetUserName();
    history.Email = TForm1Settings(state.IniFileName).ReadUser().Email;
    TForm1ResursWriter writer(f, m_view);
    TForm1RabochieRazryad remover(f, m_view);
    const TForm1KodNormativa codes(f);
    // Deleting and adding work on the current row of positions, so both first need this search to
    // succeed; replacing a consumption is given the key instead.
    auto standOn = [&](const PositionKey& key) { return positions.FindKey({key.tip, key.sbor, key.tabl, key.poz}); };

    // One rate brought in line; the protocol lines of its changes.
    auto rateInLine = [&](const Rate& rate, QStringList& found) {
        // Thrown inside the guard's body and in key order, whichever worker failed first, so that
        // one bad rate fails the whole run.
        if (rate.failure)
            std::rethrow_exception(rate.failure);
        const PositionKey& key = *rate.key;
        const QString& kod = rate.kod;
        // The comparison and the stored text both use the rounded value. A result of 0.004 becomes
        // 0 and leads to deletion, while 0.005 becomes 0.01 and is written.
        const long double y = rounding::halfAwayTolerant(WString::StrToFloat(rate.ztm.trimmed()), 2);
        const QString t = TForm1Texts::TrimZeros(WString::FloatToStr(y));
        const qsizetype before = found.size();
        bool present = false;
        for (const ResursPartRows::Line& row : rate.lines) {
            const ResursPartRows::Priced& r = *row.resurs;
            if (!r.labour)
                continue;
            present = true;
            const PositionKey resurs = {r.tip, r.sbor, r.tabl, r.poz};
            // A zero labour removes the resource instead of storing a zero. The loop ends after
            // it, and the adding below is out of reach because present is already set.
            if (std::fabs(y) < 1e-10L) {
                if (standOn(key)) {
                    remover.DeleteResursFromNorma(positions, resurs, false);
                    found << QStringLiteral("Расценка %1: удален ресурс З1000-0001.").arg(kod);
                }
                break;
            }
            // An equal consumption is left alone, so a second run over unchanged data writes
            // nothing for it and gives no line.
            if (std::fabs(row.rashod - y) < 1e-10L)
                continue;
            writer.WriteRashResursaAt(key, resurs, t, row.row);
            found << QStringLiteral("Расценка %1: ресурс З1000-0001 расход %2 заменен на %3.")
                         .arg(kod, TForm1Texts::TrimZeros(row.rashodText), t);
            const PositionKey p(r.tip, r.sbor, r.tabl, r.poz);
            // The same resource stands on both sides of the record, as only its consumption
            // changes.
            history.AddZamenaResursEx(key, p, row.rashodText, p, t);
        }
        // Adds the resource only where the rate had no labour row at all and the base knows the
        // resource.
        if (!present && y != 0 && labour.inBase && standOn(key)) {
            TForm1ResursWriter::NewResurs r;
            r.key = labour.key;
            r.rash = t;
            r.kei = labour.kei;
            QByteArray idRes;
            writer.WriteResursParty(positions, r, idRes);
            found << QStringLiteral("Расценка %1: ресурс З1000-0001 добавлен с расходом %2.").arg(kod, t);
        }
        // A rate counts once, however many of its rows were changed.
        if (found.size() > before)
            ++m_changed;
    };

    const qint64 count = qint64(keys.size());
    feedback.setRange(count);
    ui::PercentSteps steps(feedback, count);
    int result = 1;
    // Collected in memory, because a line may reach the protocol only when its change has held.
    QStringList found;
    // The rates of a batch are read while the batch before is priced, and
    // written once it is; a rate met again is read after the writes before it.
    constexpr size_t kBatch = 1024;
    // Declared outside the guarded body, so it outlives the batches, whose destructors still wait
    // on it.
    PricingWorkers workers;
    // Indexes into keys of the next one to read and the next one to write; written never passes
    // the end of a batch already read.
    size_t read = 0, written = 0;
    auto readBatch = [&](const Batch* pending) {
        auto batch = std::make_unique<Batch>(workers);
        // The end also moves over keys that give no rate, so it can run ahead of the number of
        // rates. If the first 1224 keys contain 200 such keys and close with a rate, the batch
        // holds 1024 rates and ends at 1224.
        for (batch->end = read; batch->end < keys.size() && batch->rates.size() < kBatch; ++batch->end) {
            const PositionKey& key = keys[batch->end];
            if (!WResurs::IsKodGroupE(CodePage::fromOem(key.tip)))
                continue;
            QString kod = codes.MakeKodNormativa(key);
            if (kod.isEmpty())
                continue;
            const QByteArray stored = key.Stored();
            // Ends the batch in front of the repeated key, whose rows may still change. With the
            // keys A, B, A the first batch takes A and B and the second comes out empty; once the
            // first is written, the next reading takes the last A with its new rows.
            if (batch->keys.contains(stored) || (pending && pending->keys.contains(stored)))
                break;
            batch->keys.insert(stored);
            Rate& rate = batch->rates.emplace_back();
            rate.key = &key;
            rate.kod = std::move(kod);
            rate.lines = rows.ReadPriced(key);
        }
        read = batch->end;
        return batch;
    };
    auto writeBatch = [&](Batch& batch) {
        auto next = batch.rates.cbegin();
        for (; written < batch.end; ++written) {
            // Asked for each key, also those without a rate, so progress follows the keys. A
            // refusal stops before this key is written.
            if (!steps.at(qint64(written))) {
                result = 0;
                return;
            }
            // The rates lie in key order, so one forward step through them is enough; a key passed
            // over while reading matches no address and changes nothing.
            if (next != batch.rates.cend() && next->key == &keys[written])
                rateInLine(*next++, found);
        }
    };
    std::vector<std::unique_ptr<FileHold>> held; // until the guard committed or put back
    const bool ok = TWriteGuard::Run(caption, [&] {
        held = holdWritten(f);
        std::unique_ptr<Batch> pending;
        while (result == 1) {
            // Read while the pending batch is still being priced. This is sound because readBatch
            // takes no key whose rows the pending batch may yet write.
            std::unique_ptr<Batch> next = read < keys.size() ? readBatch(pending.get()) : nullptr;
            if (pending) {
                pending->join();
                writeBatch(*pending);
                pending.reset();
            }
            // After a stop the batch just read is dropped without having been started.
            if (!next || result != 1)
                break;
            next->start(options);
            pending = std::move(next);
        }
    });
    if (!ok) {
        // Cleared so that run does not raise ChangeCount for changes that did not hold.
        m_changed = 0;
        return -1;
    }
    // A stopped run comes through here too, so its protocol lists the changes it made before the
    // stop.
    for (const QString& line : found)
        protocol.write(CodePage::toAnsi(QString::number(++lines) + QStringLiteral(": ") + line) + "\r\n");
    if (result == 1)
        feedback.setValue(count);
    return result;
}
