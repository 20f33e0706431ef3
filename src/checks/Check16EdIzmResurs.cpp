// Check 16: the unit of each labour, material and machine line of a rate is
// the unit of the resource's own position.
#include "basefiles/TForm1ResursParty.h"
#include "checks/CheckRegistry.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <QHash>

namespace {

class Check16 final : public BaseCheck {
public:
    int Number() const override { return 16; }
    QString Phrase() const override
    {
        return QStringLiteral("соответствия единиц измерения ресурсов в ресурсной части расценки и в НБ.");
    }
    CheckFilter Filter() const override { return CheckFilter::Rates; }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        QString kod;
        // A base of kind "M" keeps each line's unit in its resource part (R_KEI).
        if (!WNormBaseInfo::IsMtsn(PartOf<MainWindowState>(run.form).Install.TipNB)) {
            for (const ResursPartLine& line : run.Lines(key, false)) {
                if (!line.Is(ResursPartCursor::Zmx))
                    continue;
                // By the line's slot: -1 not read yet, else whether its unit is not its position's.
                const bool kept = line.slot != ResursPartCursor::kNotKept;
                if (kept && line.slot >= m_slots.size())
                    m_slots.resize(size_t(line.slot) + 1, -1);
                if (kept && m_slots[line.slot] == 0)
                    continue;
                const ResursPartCursor::Codes& c = *line.codes;
                const QByteArray tip = CodePage::toOem(CodePage::fromOem(c.tip).toUpper());
                const Units& units = unitsOf(run, PositionKey(tip, c.sbor, c.tabl, c.poz));
                const bool differs = units.found && units.first != units.line;
                if (kept)
                    m_slots[line.slot] = differs;
                if (differs)
                    report(run, key, kod, c.kod, units.line, units.first);
            }
            return;
        }
        run.ReadResursParty(key, false, false, true);
        for (const PositionRecords::RV& row : PartOf<PositionState>(run.form).ResursRows2) {
            if (row.Kod.isEmpty() ||
                !(WResurs::IsTrud(row.Kod) || WResurs::IsMaterial(row.Kod) || WResurs::IsMashina(row.Kod)))
                continue;
            const QByteArray tip = CodePage::toOem(CodePage::fromOem(row.TIP).toUpper());
            const Units& units = unitsOf(run, PositionKey(tip, row.SBOR, row.TABL, row.POZ));
            if (!units.found)
                continue; // a missing resource is check 9's
            if (CodePage::fromOem(units.first) != row.R_KEI)
                report(run, key, kod, row.Kod, units.line, units.first);
        }
    }

private:
    // The line of a resource whose unit is not its position's.
    static void report(CheckRun& run, const PositionKey& key, QString& kod, const QString& resurs,
                       const QByteArray& line, const QByteArray& first)
    {
        const MainWindowState& f = PartOf<MainWindowState>(run.form);
        if (kod.isEmpty())
            kod = run.KodOf(key);
        run.protocol.Line(kod + QStringLiteral(" у ресурса ") + resurs + QStringLiteral(" единица измерения ") +
                          WEdIzm::GetEdIzmName(f.ED_IZM_Table.get(), line) + QStringLiteral(", в сборнике ") +
                          WEdIzm::GetEdIzmName(f.ED_IZM_Table.get(), first).toLower() + QStringLiteral("."));
        run.AddFinding(resurs, kod);
    }
    // Of a resource's own position: KEI of its first row, and the unit a
    // resource part's line takes, KEI of its name's last row (in a base of
    // kind "M" the line's own unit instead, read apart).
    struct Units {
        bool found = false;
        QByteArray first, line;
    };
    const Units& unitsOf(CheckRun& run, const PositionKey& resurs)
    {
        const QByteArray stored = resurs.Stored();
        auto it = m_units.find(stored);
        if (it != m_units.end())
            return *it;
        Units units;
        dbf::Table& t = *run.lookup;
        if (t.FindKey(
                {resurs.tip, resurs.sbor, resurs.tabl, resurs.poz, PartOf<MainWindowState>(run.form).RowLetterFirst})) {
            units.found = true;
            dbf::Field& kei = t.FieldByName("KEI");
            units.first = units.line = kei.AsString();
            const QByteArray position = stored;
            const auto keyOf = [&t] {
                return PositionKey::StoredOf(t.FieldByName("TIP").Bytes(), t.FieldByName("SBOR").Bytes(),
                                             t.FieldByName("TABL").Bytes(), t.FieldByName("POZ").Bytes());
            };
            for (t.Next(); !t.Eof() && keyOf() == position; t.Next())
                units.line = kei.AsString();
        }
        return *m_units.insert(stored, units);
    }
    QHash<QByteArray, Units> m_units;
    std::vector<int8_t> m_slots;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck16()
{
    return std::make_unique<Check16>();
}
