// Check 17: each unit rate priced by the engine for the current region, its
// closed part as stored (set A) against the same components from its included
// resources (set B), and for an enlarged rate its stored direct cost against
// the computed one. A rate the engine fails on gets its line and the walk goes on.
// Rates are read in walk order on the window thread and priced on the pricing
// workers meanwhile; their lines are written in walk order.
#include "basefiles/TForm1Texts.h"
#include "calculation/CalculationDialogPort.h"
#include "calculation/PricingCore.h"
#include "calculation/PricingWorkers.h"
#include "calculation/TForm1CalcParams.h"
#include "calculation/TForm1Pricing.h"
#include "checks/CheckRegistry.h"
#include "checks/ClosedPartPricing.h"
#include "core/CcExc.h"
#include "core/NumberText.h"
#include "core/WResurs.h"
#include "ground/CalcState.h"
#include "ground/StateParts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <optional>

namespace {

class Check17 final : public BaseCheck {
public:
    int Number() const override { return 17; }
    QString Phrase() const override
    {
        return QStringLiteral("соответствия цен закрытой части расценки и включенных ресурсов.");
    }
    CheckFilter Filter() const override { return CheckFilter::Rates; }
    bool AsksTransport() const override { return true; }
    // Each rate is priced by the engine: a thousandth of the large base's
    // walk is under a tenth of a second, so a cancel is answered at once.
    qint64 Polls() const override { return 1000; }

    // The calculation parameters with the discrepancy row, not saved.
    bool SetUp(CheckRun& run) override
    {
        return TForm1CalcParams(run.form, run.ports.calcParams).EditCalcParams(true, false);
    }
    bool Open(CheckRun& run) override
    {
        m_lookups.emplace();
        m_tolerance = std::max(PartOf<CalcState>(run.form).CalcParams.VariantCalc_OkruglValue, 1e-7L);
        m_texts = ClosedPartTexts::Of(run.form);
        m_workers.emplace();
        m_window = m_workers->Threads() > 0 ? size_t(4 * m_workers->Threads()) : 1;
        return true;
    }
    // Running tasks end before the rates they price go.
    void Finish(CheckRun&) override
    {
        m_workers.reset();
        m_rates.clear();
        m_lookups.reset();
    }

    // A rate is read here and priced on the workers; its lines are written
    // once every rate before it has its own.
    void Body(CheckRun& run, const PositionKey& key) override
    {
        Rate& rate = m_rates.emplace_back();
        rate.kod = run.KodOf(key);
        try {
            rate.in = GatherClosedPart(run.form, *m_lookups, key, rate.kod);
        } catch (const CcExc& e) {
            failed(rate, e.GetText());
        } catch (const std::exception& e) {
            failed(rate, QString::fromUtf8(e.what()));
        }
        if (!rate.done.load(std::memory_order_relaxed))
            m_workers->Submit([&rate, texts = m_texts] {
                try {
                    rate.sets = PriceGathered(rate.in, rate.kod, texts);
                } catch (const CcExc& e) {
                    rate.error = e.GetText();
                    rate.failed = true;
                } catch (const std::exception& e) {
                    rate.error = QString::fromUtf8(e.what());
                    rate.failed = true;
                }
                rate.in = PricingInput();
                rate.done.store(true, std::memory_order_release);
            });
        writeReady(run, m_window);
    }
    bool Closing(CheckRun& run) override
    {
        writeReady(run, 0);
        return true;
    }

private:
    struct Rate {
        QString kod;
        PricingInput in;
        ClosedPartSets sets;
        QString error; // the engine's message when it failed
        bool failed = false;
        std::atomic<bool> done{false};
    };

    static void failed(Rate& rate, const QString& message)
    {
        rate.error = message;
        rate.failed = true;
        rate.done.store(true, std::memory_order_relaxed);
    }

    // The lines of the rates priced, in their order; while more than `keep`
    // wait, the window thread prices too.
    void writeReady(CheckRun& run, size_t keep)
    {
        while (!m_rates.empty()) {
            Rate& front = m_rates.front();
            if (!front.done.load(std::memory_order_acquire)) {
                if (m_rates.size() <= keep)
                    return;
                m_workers->RunUntil([&front] { return front.done.load(std::memory_order_acquire); });
            }
            write(run, front);
            m_rates.pop_front();
        }
    }

    void write(CheckRun& run, const Rate& rate) const
    {
        const QString& kod = rate.kod;
        if (rate.failed) {
            run.protocol.Line(kod + QStringLiteral(" ошибка расчета: ") + rate.error);
            return;
        }
        const ClosedPartSets& sets = rate.sets;
        const auto text = [](long double value) { return TForm1Texts::FloatToStr2(value); };
        if (WResurs::IsKodU(kod)) {
            const QString computed = sets.bTexts[0].trimmed();
            const long double direct = computed.isEmpty() ? 0 : NumberText::readFloatPrefix(computed);
            if (std::fabs(sets.storedC1 - direct) > m_tolerance)
                run.protocol.Line(kod + QStringLiteral(" не соответствуют прямые затраты  (") + text(sets.storedC1) +
                                  QStringLiteral(" и ") + text(direct) + u')');
        }
        QString parts;
        for (int k = 2; k <= 5; ++k)
            if (std::fabs(sets.a[size_t(k)] - sets.b[size_t(k)]) > m_tolerance)
                parts += QStringLiteral("у С%1 (").arg(k) + text(sets.a[size_t(k)]) + QStringLiteral(" и ") +
                         text(sets.b[size_t(k)]) + u')';
        if (!parts.isEmpty())
            run.protocol.Line(kod + QStringLiteral(" не соответствует ЗЧ ") + parts);
    }

    std::optional<PricingLookups> m_lookups;
    long double m_tolerance = 1e-7L;
    ClosedPartTexts m_texts;
    // Rates not written yet, in walk order (a deque: they stay where they are).
    std::deque<Rate> m_rates;
    size_t m_window = 1;
    std::optional<PricingWorkers> m_workers;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck17()
{
    return std::make_unique<Check17>();
}
