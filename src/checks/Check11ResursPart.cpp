// Checks 11 and 12: every rate has a labour, material or machine resource
// (12: a closed one, not З1000-0001 nor a С999- code).
#include "basefiles/TForm1ResursParty.h"
#include "checks/CheckRegistry.h"
#include "core/WResurs.h"
#include "ground/TForm1.h"

namespace {

bool isZMX(const QString& kod)
{
    return WResurs::IsTrud(kod) || WResurs::IsMaterial(kod) || WResurs::IsMashina(kod);
}

class ResursPartCheck final : public BaseCheck {
public:
    explicit ResursPartCheck(bool closed) : m_closed(closed) {}
    int Number() const override { return m_closed ? 12 : 11; }
    QString Phrase() const override
    {
        return m_closed ? QStringLiteral("у закрытых единичных расценок ресурсной части.")
                        : QStringLiteral("у открытых единичных расценок ресурсной части.");
    }
    CheckFilter Filter() const override { return CheckFilter::Rates; }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        run.ReadResursParty(key, true, false, false);
        for (const TForm1::RV& row : run.form.ResursRows2) {
            if (row.Kod.isEmpty() || !isZMX(row.Kod))
                continue;
            if (!m_closed)
                return;
            const QString five = row.Kod.left(5);
            if (row.Kod != QStringLiteral("З1000-0001") && five != QStringLiteral("С999-") &&
                five != QStringLiteral("с999-") && WResurs::StartsWithUpperRus(row.Kod))
                return;
        }
        run.protocol.Line(run.KodOf(key) + QStringLiteral(" нет ресурсной части"));
    }

private:
    bool m_closed;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck11()
{
    return std::make_unique<ResursPartCheck>(false);
}

std::unique_ptr<BaseCheck> MakeCheck12()
{
    return std::make_unique<ResursPartCheck>(true);
}
