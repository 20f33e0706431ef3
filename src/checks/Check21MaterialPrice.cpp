// Check 21: the price of each material in the current region is put together
// consistently: the estimate price is the release price plus transport and
// storage costs, the costs agree with their percentages, and no part is
// missing while others are there. With a control base, a missing transport
// cost or storage percentage counts only when the control base has one for
// the material.
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "checks/CheckRegistry.h"
#include "checks/ControlBase.h"
#include "core/Rounding.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "positions/TForm1PositionServices.h"

#include <cmath>
#include <optional>

namespace material_price {

// Tests how each material's price is built up and writes a protocol line for each inconsistency.
// SetUp settles whether a control base takes part, Open ties the reader to the shared record
// m_read, and Body refills that record for each material before testing it. The missing-part tests
// form one chain that gives at most one line, while the sum and percentage tests run
// independently, so one material can produce several lines. Finish lets go of the control base.
constexpr long double kZero = 1e-10L;
// Allowed difference when two amounts are compared as doubles. It absorbs floating-point noise yet
// stays far below 0.01, the step of the costs computed here.
constexpr double kDelta = 1e-7;
// The reader's estimate and release prices (-1 absent).
constexpr size_t kEstimate = 6;
constexpr size_t kRelease = 7;

class Check21 final : public BaseCheck {
public:
    int Number() const override { return 21; }
    QString Phrase() const override
    {
        // The text depends on the outcome of SetUp, so the control base's name and region appear
        // only if it is asked for after that.
        if (!m_control.connected)
            return QStringLiteral("расчета материальных ресурсов.");
        return QStringLiteral("расчета материальных ресурсов с контролем по исходной НБ ") + m_control.name +
               QStringLiteral(" район ") + m_control.kod + QStringLiteral(": ") + m_control.naim +
               QStringLiteral("\r\n");
    }
    CheckFilter Filter() const override { return CheckFilter::Materials; }

    bool SetUp(CheckRun& run) override { return m_control.SetUp(run.form, run.ports.secondBase); }
    bool Open(CheckRun& run) override
    {
        // The reader delivers its results through m_read, so Body has to take values from there
        // after each ReadNormativ call.
        m_reader.emplace(run.form, m_read);
        m_money = TForm1PositionServices(run.form).GetMoneyUnit();
        m_tipNB = PartOf<MainWindowState>(run.form).Install.TipNB;
        return true;
    }
    void Finish(CheckRun& run) override
    {
        (void)run;
        m_control.base.reset();
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        const QString kod = run.KodOf(key);
        m_reader->ReadNormativ(key, true);
        const std::array<long double, 10>& v = m_read.Values;
        const PositionRecords::stNormativ::stMaterial& m = m_read.Normativ.Material;
        const long double estimate = v[kEstimate], release = v[kRelease];
        const long double store = m.STORE_R, storePrc = m.STORE_PRC, tr = m.TR_R, trPrc = m.TR_PRC_R;
        // Materials this test recognises are skipped while they have no estimate price. The
        // negated comparison covers both zero and the -1 of an absent price.
        if (WResurs::IsGesnMaterial9(kod, m_tipNB) && !(estimate > kZero))
            return;
        const auto line = [&](const QString& text) { run.protocol.Line(kod + u' ' + text); };
        // The control base's record of the material; none when it lacks it (line E).
        std::optional<std::optional<PositionRecords::stNormativ>> control;
        // Looks the material up on first use and keeps the outcome for the rest of this Body call:
        // the outer optional means "already sought", the inner one "found". It dereferences the
        // control base, so call it only when m_control.connected is true.
        const auto controlled = [&]() -> const PositionRecords::stNormativ* {
            if (!control) {
                control.emplace();
                if (m_control.base->FindPoz(key))
                    control->emplace(m_control.base->GetNormativ());
            }
            if (!*control)
                run.protocol.Line(QStringLiteral("Ресурс %1 текущей базы не найден в исходной базе").arg(kod));
            // Null tells the caller to add no line of its own, since the absence has just been
            // reported.
            return *control ? &**control : nullptr;
        };

        // Storage is a percentage of release price plus transport, rounded to 2 places: release
        // 100, transport 10 and 2 percent give 2.20.
        const long double storeByPrc = rounding::halfAwayTolerant((release + tr) * storePrc * 0.01L, 2);
        // A material with none of these amounts above zero has nothing to be incomplete against
        // and skips the chain. An absent price of -1 falls below kZero and so counts as missing,
        // like a zero.
        if (estimate > kZero || release > kZero || store > kZero || tr > kZero) {
            if (estimate < kZero)
                line(QStringLiteral("у ресурса нулевая сметная цена при одной или нескольких ненулевых составляющих"));
            else if (release < kZero)
                line(
                    QStringLiteral("у ресурса нулевая отпускная цена при одной или нескольких ненулевых составляющих"));
            else if (std::fabs(estimate - release) > kZero) {
                // Reached only when estimate and release differ, as equal prices leave no costs to
                // look for. Storage that rounds to nothing is not missed: release 0.10 at 2
                // percent gives 0.002, rounded to 0.00.
                if (store < kZero && storePrc > kZero && storeByPrc > kZero)
                    line(QStringLiteral("у ресурса отсутствуют заготовительно-складские расходы"));
                else if (tr < kZero) {
                    if (!m_control.connected)
                        line(QStringLiteral("у ресурса отсутствуют транспортные расходы"));
                    else if (const PositionRecords::stNormativ* c = controlled();
                             c && rounding::halfAwayTolerant(release * c->Material.TR_PRC_R, 2) > kZero)
                        line(QStringLiteral("у ресурса отсутствуют транспортные расходы"));
                }
            }
        }
        // With release 100, transport 10 and storage 2.20 the estimate must be 112.20. If both
        // prices are absent and the costs are zero, both sides are -1 and no line is written.
        const long double sum = release + tr + store;
        if (std::fabs(double(estimate) - double(sum)) > kDelta)
            line(QStringLiteral("сметная цена %1 не равна сумме ее составляющих %2")
                     .arg(TForm1Texts::FloatToStr2(estimate), TForm1Texts::FloatToStr2(sum)));
        if (storePrc < kZero) {
            if (!m_control.connected)
                line(QStringLiteral("у ресурса не задан процент заготовительно-складских расходов"));
            else if (const PositionRecords::stNormativ* c = controlled(); c && c->Material.STORE_PRC > kZero)
                line(QStringLiteral("у ресурса не задан процент заготовительно-складских расходов"));
        }
        // A zero percentage is left to the test above. Here a stored cost of 2.00 against a
        // computed 2.20 is reported.
        if (std::fabs(double(store) - double(storeByPrc)) > kDelta && storePrc > kZero)
            line(QStringLiteral("у ресурса рассчитанное по проценту значение ЗСР: %1 %3, не совпадает с базовым %2 %3 ")
                     .arg(TForm1Texts::FloatToStr2(storeByPrc), TForm1Texts::FloatToStr2(store), m_money));
        // Transport is a percentage of the release price alone, so 100 at 10 percent gives 10.00.
        // A cost entered without a percentage is not compared.
        const long double trByPrc = rounding::halfAwayTolerant(release * trPrc * 0.01L, 2);
        if (std::fabs(double(tr) - double(trByPrc)) > kDelta && trPrc > kZero)
            line(QStringLiteral("у ресурса рассчитанное по проценту значение транспортных расходов: %1 %3, не "
                                "совпадает с базовым %2 %3")
                     .arg(TForm1Texts::FloatToStr2(trByPrc), TForm1Texts::FloatToStr2(tr), m_money));
    }

private:
    ControlBase m_control;
    // Declared before m_reader so that it is destroyed after the reader that fills it.
    PositionRecords::stNormativRead m_read;
    std::optional<TForm1Normativ> m_reader;
    QString m_money, m_tipNB;
};

} // namespace material_price

std::unique_ptr<BaseCheck> MakeCheck21()
{
    return std::make_unique<material_price::Check21>();
}
