// Check 26: a material that has one of its net and gross masses without the
// other, or whose net mass exceeds its gross mass. A mass is the leading number of its
// trimmed text (an empty or non-numeric text is 0).
#include "basefiles/TForm1Normativ.h"
#include "checks/CheckRegistry.h"
#include "core/NumberText.h"
#include "ground/PositionRecords.h"

#include <optional>

namespace {

constexpr long double kMassZero = 1e-7L;

class Check26 final : public BaseCheck {
public:
    int Number() const override { return 26; }
    QString Phrase() const override { return QStringLiteral("массы нетто и брутто у материалов"); }
    CheckFilter Filter() const override { return CheckFilter::Materials; }

    bool Open(CheckRun& run) override
    {
        m_reader.emplace(run.form, m_read);
        return true;
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        // The masses are texts every kind may have; a plain read fills them.
        m_read.MassNetto.clear();
        m_read.MassBrutto.clear();
        m_reader->ReadNormativ(key, false);
        const QString netto = m_read.MassNetto.trimmed();
        const QString brutto = m_read.MassBrutto.trimmed();
        const long double net = NumberText::readFloatPrefix(netto);
        const long double gross = NumberText::readFloatPrefix(brutto);
        const QString kod = run.KodOf(key);
        // A mass missing on one side is said so; the two are compared only when both are there.
        if (net < kMassZero && gross > kMassZero)
            run.protocol.Line(
                QStringLiteral("У ресурса %1 отсутствует масса нетто, а масса брутто равна %2.").arg(kod, brutto));
        else if (gross < kMassZero && net > kMassZero)
            run.protocol.Line(
                QStringLiteral("У ресурса %1 отсутствует масса брутто, а масса нетто равна %2.").arg(kod, netto));
        else if (net - gross > kMassZero)
            run.protocol.Line(
                QStringLiteral("У ресурса %1 масса нетто %2 превышает массу брутто %3.").arg(kod, netto, brutto));
    }

private:
    PositionRecords::stNormativRead m_read;
    std::optional<TForm1Normativ> m_reader;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck26()
{
    return std::make_unique<Check26>();
}
