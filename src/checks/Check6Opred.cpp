// Check 6: every position's determinant begins with a letter of the
// dictionary's range.
#include "checks/CheckRegistry.h"
#include "checks/OpredRange.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

namespace {

class Check6 final : public BaseCheck {
public:
    int Number() const override { return 6; }
    QString Phrase() const override { return QStringLiteral("определителя."); }

    // A dictionary that does not open ends the run with the open utility's box.
    bool Open(CheckRun& run) override
    {
        return OpredRange::GetOpredRange(PartOf<MainWindowState>(run.form).Base.File(schema::TableId::Opred).str(),
                                         m_low, m_high);
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        const QString opr = run.walk->FieldByName("OPR").AsText().trimmed();
        const signed char c = opr.isEmpty() ? 0 : OpredRange::Code(opr.at(0));
        if (opr.isEmpty() || c < m_low || c > m_high)
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" неверный определитель ") + opr + QStringLiteral("."));
    }

private:
    signed char m_low = 0, m_high = 0;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck6()
{
    return std::make_unique<Check6>();
}
