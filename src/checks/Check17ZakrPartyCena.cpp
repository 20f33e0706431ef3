// Check 17: each unit rate priced by the engine for the current region, its
// closed part as stored (set A) against the same components from its included
// resources (set B), and for an enlarged rate its stored direct cost against
// the computed one. A rate the engine fails on gets its line and the walk goes on.
#include "basefiles/TForm1Texts.h"
#include "calculation/CalculationDialogPort.h"
#include "calculation/TForm1CalcParams.h"
#include "calculation/TForm1Pricing.h"
#include "checks/CheckRegistry.h"
#include "checks/ClosedPartPricing.h"
#include "core/CcExc.h"
#include "core/NumberText.h"
#include "core/WResurs.h"
#include "ground/CalcState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"

#include <algorithm>
#include <cmath>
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
        CalculationDialogPort* dialogs = PartOf<PortTable>(run.form).Find<CalculationDialogPort>();
        return dialogs && TForm1CalcParams(run.form, *dialogs).EditCalcParams(true, false);
    }
    bool Open(CheckRun& run) override
    {
        m_lookups.emplace();
        m_tolerance = std::max(PartOf<CalcState>(run.form).CalcParams.VariantCalc_OkruglValue, 1e-7L);
        return true;
    }
    void Finish(CheckRun&) override { m_lookups.reset(); }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        const QString kod = run.KodOf(key);
        ClosedPartSets sets;
        try {
            sets = PriceClosedPart(run.form, *m_lookups, key, kod);
        } catch (const CcExc& e) {
            run.protocol.Line(kod + QStringLiteral(" ошибка расчета: ") + e.GetText());
            return;
        } catch (const std::exception& e) {
            run.protocol.Line(kod + QStringLiteral(" ошибка расчета: ") + QString::fromUtf8(e.what()));
            return;
        }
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

private:
    std::optional<PricingLookups> m_lookups;
    long double m_tolerance = 1e-7L;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck17()
{
    return std::make_unique<Check17>();
}
