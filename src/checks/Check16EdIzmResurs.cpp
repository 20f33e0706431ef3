// Check 16: the unit of each labour, material and machine line of a rate is
// the unit of the resource's own position.
#include "basefiles/TForm1ResursParty.h"
#include "checks/CheckRegistry.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "ground/TForm1.h"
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
        TForm1& f = run.form;
        // A base of kind "M" keeps each line's unit in its resource part (R_KEI).
        const bool mtsn = WNormBaseInfo::IsMtsn(f.Install.TipNB);
        run.ReadResursParty(key, !mtsn, false, mtsn);
        QString kod;
        for (const TForm1::RV& row : f.ResursRows2) {
            if (row.Kod.isEmpty() ||
                !(WResurs::IsTrud(row.Kod) || WResurs::IsMaterial(row.Kod) || WResurs::IsMashina(row.Kod)))
                continue;
            const QByteArray tip = CodePage::toOem(CodePage::fromOem(row.TIP).toUpper());
            const Units& units = unitsOf(run, PositionKey(tip, row.SBOR, row.TABL, row.POZ));
            if (!units.found)
                continue; // a missing resource is check 9's
            const QString line = mtsn ? row.EdIzm : WEdIzm::GetEdIzmName(f.ED_IZM_Table.get(), units.line);
            if (mtsn ? CodePage::fromOem(units.first) == row.R_KEI : units.first == units.line)
                continue;
            if (kod.isEmpty())
                kod = run.KodOf(key);
            run.protocol.Line(kod + QStringLiteral(" у ресурса ") + row.Kod + QStringLiteral(" единица измерения ") +
                              WEdIzm::GetEdIzmName(f.ED_IZM_Table.get(), units.line) + QStringLiteral(", в сборнике ") +
                              WEdIzm::GetEdIzmName(f.ED_IZM_Table.get(), units.first).toLower() + QStringLiteral("."));
            run.AddFinding(row.Kod, kod);
        }
    }

private:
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
        if (t.FindKey({resurs.tip, resurs.sbor, resurs.tabl, resurs.poz, run.form.RowLetterFirst})) {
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
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck16()
{
    return std::make_unique<Check16>();
}
