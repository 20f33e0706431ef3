// Check 16: the unit of each labour, material and machine line of a rate is
// the unit of the resource's own position.
#include "checks/CheckRegistry.h"
#include "core/WEdIzm.h"
#include "core/WResurs.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1ResursParty.h"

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
        TForm1ResursParty(f).ReadResursParty(key, false, false, true);
        QString kod;
        for (const TForm1::RV& row : f.ResursRows2) {
            if (row.Kod.isEmpty() ||
                !(WResurs::IsTrud(row.Kod) || WResurs::IsMaterial(row.Kod) || WResurs::IsMashina(row.Kod)))
                continue;
            const QByteArray tip = CodePage::toOem(CodePage::fromOem(row.TIP).toUpper());
            if (!run.lookup->FindKey({tip, row.SBOR, row.TABL, row.POZ, f.RowLetterFirst}))
                continue; // a missing resource is check 9's
            const QByteArray kei = run.lookup->FieldByName("KEI").AsString();
            if (CodePage::fromOem(kei) == row.R_KEI)
                continue;
            if (kod.isEmpty())
                kod = run.KodOf(key);
            run.protocol.Line(kod + QStringLiteral(" у ресурса ") + row.Kod + QStringLiteral(" единица измерения ") +
                              row.EdIzm + QStringLiteral(", в сборнике ") +
                              WEdIzm::GetEdIzmName(f.ED_IZM_Table.get(), kei).toLower() + QStringLiteral("."));
            run.AddFinding(row.Kod, kod);
        }
    }
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck16()
{
    return std::make_unique<Check16>();
}
