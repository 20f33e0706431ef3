// Check 3: positions without a valid unit, units tables whose KEI is not
// unique, and table nodes of the contents without their extended units.
#include "checks/CheckRegistry.h"
#include "checks/UnitsTables.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

namespace {

class Check3 final : public BaseCheck {
public:
    int Number() const override { return 3; }
    QString Phrase() const override
    {
        return QStringLiteral("наличия единиц измерения и уникальности идентификатора KEI.");
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        const QByteArray kei = run.walk->FieldByName("KEI").AsString();
        const QByteArray code = kei.trimmed();
        if (code.isEmpty() || code == "!" ||
            WEdIzm::GetEdIzmName(PartOf<MainWindowState>(run.form).ED_IZM_Table.get(), kei).isEmpty())
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" нет ед. изм."));
    }

    bool Closing(CheckRun& run) override
    {
        const MainWindowState& f = PartOf<MainWindowState>(run.form);
        const bool mtsn = WNormBaseInfo::IsMtsn(f.Install.TipNB);
        // The base's own units table, else the dictionaries' one.
        bool ok = UnitsTables::CheckKEIUnique(
            f.Base.FileBaseFirst(mtsn ? schema::TableId::Ei2 : schema::TableId::Ei1).str(), run);
        ok = UnitsTables::CheckKEIUnique(UnitsTables::Extended(f, 1), run) && ok;
        ok = UnitsTables::CheckKEIUnique(UnitsTables::Extended(f, 2), run) && ok;
        if (!mtsn)
            ok = UnitsTables::CheckTablEdIzm(run) && ok;
        return ok;
    }
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck3()
{
    return std::make_unique<Check3>();
}
