// Checks 10 and 33: rates without a work composition, and rates lost from
// the per-position compositions of their table.
#include "calculation/TForm1SostavRabot.h"
#include "checks/CheckRegistry.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"

#include <optional>

namespace {

// Reports a rate for which HasSostavRabot finds nothing. How often depends on the composition
// table: without a NORM field one line stands for a whole table of rates, otherwise each such rate
// gets its own.
class Check10 final : public BaseCheck {
public:
    int Number() const override { return 10; }
    QString Phrase() const override { return QStringLiteral("наличия состава работ."); }
    CheckFilter Filter() const override { return CheckFilter::Rates; }
    bool AsksTransport() const override { return true; }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        if (TForm1SostavRabot(run.form).HasSostavRabot(key))
            return;
        dbf::Table* sostav = PartOf<MainWindowState>(run.form).SOSTAV_Table.get();
        // If the table is null, inactive or has NORM, this block is skipped and the line is
        // written for each rate.
        if (sostav && sostav->Active() && !sostav->FindField("NORM")) {
            // Each table without a composition once, by its first position examined.
            const PositionKey table(key.tip, key.sbor, key.tabl, {});
            // Just the last reported table is remembered, so the single line relies on the walk
            // bringing the rates of a table one after another. Ten such rates in a row give one
            // line, under the code of the first.
            if (m_reported && *m_reported == table)
                return;
            m_reported = table;
        }
        run.protocol.Line(run.KodOf(key) + QStringLiteral(" нет состава работ"));
    }

private:
    std::optional<PositionKey> m_reported;
};

// Asks by HasSostavRabotNorm and keeps no memory between rates, so ten failing rates of one table
// give ten lines.
class Check33 final : public BaseCheck {
public:
    int Number() const override { return 33; }
    QString Phrase() const override { return QStringLiteral("потерянных позиций состава работ."); }
    CheckFilter Filter() const override { return CheckFilter::Rates; }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        if (!TForm1SostavRabot(run.form).HasSostavRabotNorm(key))
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" нет состава работ"));
    }
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck10()
{
    return std::make_unique<Check10>();
}

std::unique_ptr<BaseCheck> MakeCheck33()
{
    return std::make_unique<Check33>();
}
