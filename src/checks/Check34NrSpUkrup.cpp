// Check 34: the overheads (НР) and the profit (СП) of the current region are
// given for every enlarged rate.
#include "basefiles/TForm1Normativ.h"
#include "checks/CheckRegistry.h"

#include <cmath>
#include <optional>

namespace {

// Open must come before Body: it creates the reader that Body dereferences, and binds it to
// m_read, where each ReadNormativ leaves its result.
class Check34 final : public BaseCheck {
public:
    int Number() const override { return 34; }
    QString Phrase() const override { return QStringLiteral("наличие НР и СП для укрупненных расценок"); }
    CheckFilter Filter() const override { return CheckFilter::EnlargedRates; }

    bool Open(CheckRun& run) override
    {
        m_reader.emplace(run.form, m_read);
        return true;
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        m_reader->ReadNormativ(key, false);
        const auto& r = m_read.Normativ.EdRaszenka;
        // Anything closer to zero than 1e-7 counts as not given, so 0.00000005 is reported, while
        // 0.5 or even -5 passes as given.
        const bool noNr = std::fabs(double(r.NR_PRC_R)) < 1e-7;
        const bool noSp = std::fabs(double(r.SP_PRC_R)) < 1e-7;
        // The case of both missing is tested first, so a rate gets one line naming both instead of
        // stopping at the first.
        if (noNr && noSp)
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" не заданы НР и СП."));
        else if (noNr)
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" не заданы НР."));
        else if (noSp)
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" не заданы СП."));
    }

private:
    PositionRecords::stNormativRead m_read;
    std::optional<TForm1Normativ> m_reader;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck34()
{
    return std::make_unique<Check34>();
}
