// Check 35: each labour, material and machine amount of an enlarged rate,
// consumption × price, is not 0 at two decimals and differs from its
// unrounded value by no more than the percentage asked at the start.
#include "basefiles/TForm1Texts.h"
#include "checks/CheckRegistry.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/ui/MessageService.h"

#include <cmath>

namespace {

class Check35 final : public BaseCheck {
public:
    int Number() const override { return 35; }
    QString Phrase() const override { return QStringLiteral("точности расчета укрупненных расценок"); }
    CheckFilter Filter() const override { return CheckFilter::EnlargedRates; }

    // An integer percentage, 2 as offered; a text that is no integer is said
    // so and asked again.
    bool SetUp(CheckRun& run) override
    {
        QString text = QStringLiteral("2");
        for (;;) {
            if (!ui::inputBox(QStringLiteral("Точность расчета"), QStringLiteral("Расхождение в %:"), text))
                return false;
            bool ok = false;
            const int n = text.trimmed().toInt(&ok);
            if (ok) {
                m_percent = n;
                return true;
            }
            ui::messageBox(QStringLiteral("Расхождение в % должно быть целым числом: \"%1\".").arg(text.trimmed()),
                           PartOf<MainWindowState>(run.form).ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                           true);
        }
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        run.ReadResursParty(key, false, true, false);
        for (const PositionRecords::RV& row : PartOf<PositionState>(run.form).ResursRows2) {
            if (row.Kod.isEmpty() || row.Kod.toUpper() == u"З1000-0001")
                continue;
            const bool machine = WResurs::IsMashina(row.Kod);
            if (!machine && !WResurs::IsMaterial(row.Kod) && !WResurs::IsTrud(row.Kod))
                continue;
            if (!accurate(row.Rashod * row.Cena1) ||
                (machine && std::fabs(row.Cena2) >= 1e-7L && !accurate(row.Rashod * row.Cena2))) {
                run.protocol.Line(run.KodOf(key) + u' ' + row.Kod +
                                  QStringLiteral(" не удовлетворяет условиям точности"));
                return;
            }
        }
    }

private:
    bool accurate(long double amount) const
    {
        const long double rounded = TForm1Texts::RoundTo(amount, 2);
        return !(std::fabs(rounded) < 1e-7L || std::fabs(amount / rounded * 100 - 100) > m_percent);
    }
    int m_percent = 2;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck35()
{
    return std::make_unique<Check35>();
}
