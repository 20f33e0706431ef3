// Check 36: the machinists' wage stored with a machine (its C4) equals the sum
// of the labour lines of its resource part, price × consumption, each line
// brought to two decimals when resource prices are rounded.
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "checks/CheckRegistry.h"
#include "core/Rounding.h"
#include "core/WResurs.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/ui/MessageService.h"

#include <cmath>
#include <optional>

namespace {

class Check36 final : public BaseCheck {
public:
    int Number() const override { return 36; }
    QString Phrase() const override { return QStringLiteral("соответствие ОТм ресурсной части у мащин"); }
    CheckFilter Filter() const override { return CheckFilter::Machines; }

    bool SetUp(CheckRun& run) override
    {
        const ui::MsgResult answer =
            ui::messageBox(QStringLiteral("Учитывать З1000-0001?"), PartOf<MainWindowState>(run.form).ProgramTitle,
                           ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 2, true);
        // Closing the box counts as Cancel: returning false makes the engine stop with NotStarted
        // before any table or protocol is opened. A plain No goes on, with m_z1000 false.
        if (answer == ui::MsgResult::Cancel || answer == ui::MsgResult::None)
            return false;
        m_z1000 = answer == ui::MsgResult::Yes;
        return true;
    }
    bool Open(CheckRun& run) override
    {
        m_reader.emplace(run.form, m_read);
        m_rounded = PartOf<CalcState>(run.form).CalcParams.VariantCalc_OkruglCenaResurs == 1;
        return true;
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        // A machine that does not read keeps C4 at its absent value -1.
        m_reader->ReadNormativ(key, false);
        // Values is indexed from 0, so element 3 is C4.
        const long double stored = m_read.Values[3];
        // The rows land in the form's shared PositionState, not in m_read; the loop below walks
        // them there.
        run.ReadResursParty(key, false, true, false);
        long double sum = 0;
        for (const PositionRecords::RV& row : PartOf<PositionState>(run.form).ResursRows2) {
            if (row.Kod.isEmpty() || !WResurs::IsTrud(row.Kod))
                continue;
            if (!m_z1000 && row.Kod.trimmed().toUpper() == u"З1000-0001")
                continue;
            long double line = row.Cena1 * row.Rashod;
            // Rounding each line can change the total: two lines of 1.004 give 1.00 + 1.00 = 2.00,
            // but unrounded they give 2.008, which the final rounding makes 2.01.
            if (m_rounded)
                line = rounding::halfAwayTolerant(line, 2);
            sum += line;
        }
        sum = rounding::halfAwayTolerant(sum, 2);
        // Just the computed side is rounded, so a stored 2.004 against a sum of 2.00 is reported;
        // 1e-7 absorbs floating-point noise alone. A machine without labour lines has the sum 0,
        // which agrees with a stored 0 but not with the absent value -1.
        if (std::fabs(sum - stored) > 1e-7L)
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" ОТм=") + TForm1Texts::FloatToStr2(stored) +
                              QStringLiteral(" не равна расчетному значению ") + TForm1Texts::FloatToStr2(sum));
    }

private:
    bool m_z1000 = false;
    bool m_rounded = true;
    PositionRecords::stNormativRead m_read;
    std::optional<TForm1Normativ> m_reader;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck36()
{
    return std::make_unique<Check36>();
}
