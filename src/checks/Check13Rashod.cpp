// Check 13: the consumption of each labour, material and machine line is a
// well-formed number above 0, and no closed line consumes "П".
#include "basefiles/TForm1ResursParty.h"
#include "checks/CheckRegistry.h"
#include "checks/RashodText.h"
#include "core/WResurs.h"
#include "ground/TForm1.h"

namespace {

class Check13 final : public BaseCheck {
public:
    int Number() const override { return 13; }
    QString Phrase() const override { return QStringLiteral("у расценок расхода ресурсов."); }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        run.ReadResursParty(key, false, false, false);
        QString kod;
        const auto line = [&](const QString& resurs, const QString& text) {
            if (kod.isEmpty())
                kod = run.KodOf(key);
            run.protocol.Line(kod + text);
            run.AddFinding(resurs, kod);
        };
        for (const TForm1::RV& row : run.form.ResursRows2) {
            if (row.Kod.isEmpty() ||
                !(WResurs::IsTrud(row.Kod) || WResurs::IsMaterial(row.Kod) || WResurs::IsMashina(row.Kod)))
                continue;
            const bool p = !row.RashodText.isEmpty() && row.RashodText.at(0) == u'П';
            const bool valid = RashodText::IsValidRashod(row.RashodText);
            if (!valid)
                line(row.Kod, QStringLiteral(" у ресурса ") + row.Kod + QStringLiteral(" некорректный расход ") +
                                  row.RashodText + QStringLiteral("."));
            else if (!(row.Rashod > 0) && !p)
                line(row.Kod, QStringLiteral(" у ресурса ") + row.Kod + QStringLiteral(" расход <= 0."));
            if (WResurs::StartsWithUpperRus(row.Kod) && p)
                line(row.Kod, QStringLiteral(" у закрытого ресурса ") + row.Kod + QStringLiteral(" расход \"П\"."));
        }
    }
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck13()
{
    return std::make_unique<Check13>();
}
