// Check 35: each labour, material and machine amount of an enlarged rate,
// consumption × price, is not 0 at two decimals and differs from its
// unrounded value by no more than the percentage asked at the start.
#include "basefiles/TForm1Normativ.h"
#include "checks/CheckRegistry.h"
#include "core/Rounding.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/MessageService.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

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

    bool Open(CheckRun& run) override
    {
        m_reader.emplace(run.form, m_read);
        m_ownPrices = !WNormBaseInfo::IsMtsn(PartOf<MainWindowState>(run.form).Install.TipNB);
        return true;
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        if (!m_ownPrices) {
            // A base "M" scales the prices by each line's coefficient: the rows as read.
            run.ReadResursParty(key, false, true, false);
            for (const PositionRecords::RV& row : PartOf<PositionState>(run.form).ResursRows2)
                if (examine(run, key, row.Kod, row.Rashod, row.Cena1, row.Cena2))
                    return;
            return;
        }
        for (const ResursPartLine& line : run.Lines(key, true)) {
            if (!line.Is(ResursPartCursor::Zmx))
                continue;
            const Prices& p = pricesOf(line);
            if (examine(run, key, line.codes->kod, run.Consumption(line).value, p.first, p.second))
                return;
        }
    }

private:
    // The line's test; true when it was reported (the position gives nothing more).
    bool examine(CheckRun& run, const PositionKey& key, const QString& kod, long double rashod, long double cena1,
                 long double cena2) const
    {
        if (kod.isEmpty() || kod.toUpper() == u"З1000-0001")
            return false;
        const bool machine = WResurs::IsMashina(kod);
        if (!machine && !WResurs::IsMaterial(kod) && !WResurs::IsTrud(kod))
            return false;
        if (accurate(rashod * cena1) && !(machine && std::fabs(cena2) >= 1e-7L && !accurate(rashod * cena2)))
            return false;
        run.protocol.Line(run.KodOf(key) + u' ' + kod + QStringLiteral(" не удовлетворяет условиям точности"));
        return true;
    }
    // A resource's prices 1 and 2 as the resource rows take them (0 for
    // none), read once a run for each slot's codes.
    using Prices = std::pair<long double, long double>;
    const Prices& pricesOf(const ResursPartLine& line)
    {
        const bool kept = line.slot != ResursPartCursor::kNotKept;
        if (kept && line.slot < m_prices.size() && m_prices[line.slot])
            return *m_prices[line.slot];
        const ResursPartCursor::Codes& c = *line.codes;
        const QByteArray tip = CodePage::toOem(CodePage::fromOem(c.tip).toUpper());
        m_reader->ReadCena(PositionKey(tip, c.sbor, c.tabl, c.poz));
        const auto positive = [](long double v) { return v > 0 ? v : 0.0L; };
        m_last = {positive(m_read.Values[6]), positive(m_read.Values[7])};
        if (!kept)
            return m_last;
        if (line.slot >= m_prices.size())
            m_prices.resize(size_t(line.slot) + 1);
        m_prices[line.slot] = m_last;
        return *m_prices[line.slot];
    }
    bool accurate(long double amount) const
    {
        const long double rounded = rounding::halfAwayTolerant(amount, 2);
        return !(std::fabs(rounded) < 1e-7L || std::fabs(amount / rounded * 100 - 100) > m_percent);
    }
    int m_percent = 2;
    bool m_ownPrices = true;
    PositionRecords::stNormativRead m_read;
    std::optional<TForm1Normativ> m_reader;
    std::vector<std::optional<Prices>> m_prices;
    Prices m_last;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck35()
{
    return std::make_unique<Check35>();
}
