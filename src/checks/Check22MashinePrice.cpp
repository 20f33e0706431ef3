// Check 22: the machine-hour price of each machine in the current region is
// put together consistently: the operating cost is the machinists' wages plus
// the twelve components, none of them negative, energy and fuel in their
// standard units, each with both a consumption and a price part or neither.
// Machines of collections of the carriage type (10) are spared the component
// tests; the collection types are built once a run.
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "checks/CheckRegistry.h"
#include "collections/TForm1Sbornik.h"
#include "collections/TSbornicTypeDiapason.h"
#include "core/WEdIzm.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr long double kZero = 1e-10L;

struct EnergyRow {
    PositionRecords::stNormativ::stMashine::stEnergy PositionRecords::stNormativ::stMashine::*part;
    const char16_t* unit;
    const char16_t* unitLine;
    const char16_t* pairLine;
};

using M = PositionRecords::stNormativ::stMashine;
const std::array<EnergyRow, 5> kEnergies{{
    {&M::BENZ, u"кг", u"у бензина единица измерения отлична от ФСНБ",
     u"у бензина ценовая или расходная часть равна нулю"},
    {&M::DT, u"кг", u"у дизельного топлива единица измерения отлична от ФСНБ",
     u"у дизельного топлива ценовая или расходная часть равна нулю"},
    {&M::ELECT, u"кВт-ч", u"у электроэнергии единица измерения отлична от ФСНБ",
     u"у электроэнергии ценовая или расходная часть равна нулю"},
    {&M::AIR, u"м3", u"у сжатого воздуха единица измерения отлична от ФСНБ",
     u"у сжатого воздуха ценовая или расходная часть равна нулю"},
    {&M::HYDRA, u"кг", u"у гидравлической единица измерения отлична от ФСНБ",
     u"у гидравлической жидкости ценовая или расходная часть равна нулю"},
}};

class Check22 final : public BaseCheck {
public:
    int Number() const override { return 22; }
    QString Phrase() const override { return QStringLiteral("расчета машин и механизмов."); }
    CheckFilter Filter() const override { return CheckFilter::Machines; }

    bool Open(CheckRun& run) override
    {
        m_reader.emplace(run.form, m_read);
        m_types = TForm1Sbornik(run.form).SbornicTypes();
        return true;
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        m_reader->ReadNormativ(key, true);
        const std::array<long double, 10>& v = m_read.Values;
        const M& m = m_read.Normativ.Mashine;
        const long double cost = v[2], wages = v[3], labour = v[9];
        const std::array<long double, 12> parts{m.AMORT_X, m.RTO_X,   m.ZAMENA_X, m.SMAZKA_X, m.ZPB_X, m.BENZ.X,
                                                m.DT.X,    m.ELECT.X, m.AIR.X,    m.HYDRA.X,  m.NR_X,  m.SP_X};
        bool negative = false;
        long double sum = 0;
        for (long double x : parts) {
            negative |= x < 0;
            sum += x;
        }
        const QString kod = run.KodOf(key);
        const auto line = [&](const QString& text) { run.protocol.Line(kod + u' ' + text); };

        if (cost < kZero || (labour > kZero && wages < kZero)) {
            if (cost >= kZero) {
                line(QStringLiteral("у ресурса не внесен один или несколько составных показателей цен"));
                return;
            }
            if (carriage(key))
                return;
            if (negative)
                line(QStringLiteral("у ресурса один или несколько составных показателей цен меньше нуля"));
            if (sum >= kZero)
                line(QStringLiteral("у ресурса не внесен один или несколько составных показателей цен"));
            return;
        }

        if (!carriage(key)) {
            if (negative)
                line(QStringLiteral("у ресурса один или несколько составных показателей цен меньше нуля"));
            const long double whole = wages + sum;
            if (std::fabs(double(cost) - double(whole)) > 1e-10)
                line(QStringLiteral("стоимость эксплуатации машин %1 не равна сумме ее составляющих %2")
                         .arg(TForm1Texts::FloatToStr2(cost), TForm1Texts::FloatToStr2(whole)));
        }
        dbf::Table* units = PartOf<MainWindowState>(run.form).ED_IZM_Table.get();
        for (const EnergyRow& e : kEnergies)
            if (WEdIzm::GetEdIzmName(units, CodePage::toOem((m.*e.part).KEI)) != QStringView(e.unit))
                line(QString::fromUtf16(e.unitLine));
        for (const EnergyRow& e : kEnergies) {
            const M::stEnergy& energy = m.*e.part;
            if ((energy.RASH > kZero && energy.X < kZero) || (energy.RASH < kZero && energy.X > kZero))
                line(QString::fromUtf16(e.pairLine));
        }
    }

private:
    // Whether the machine's collection has the carriage type. The bounds are
    // brought to the stored form of keys, so the stored letter and collection
    // are compared with them as they are.
    bool carriage(const PositionKey& key) const
    {
        uint8_t type = 0;
        m_types.GetType(TForm1Sbornik::DiapasonCode(key.tip, key.sbor), type);
        return type == kSbornicPerevozka;
    }

    PositionRecords::stNormativRead m_read;
    std::optional<TForm1Normativ> m_reader;
    TSbornicTypeDiapason<QByteArray> m_types;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck22()
{
    return std::make_unique<Check22>();
}
