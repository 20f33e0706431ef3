// Check 4: every position has a name, and the first row of the common name
// part it refers to.
#include "basefiles/TForm1Lookups.h"
#include "checks/CheckRegistry.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"

namespace {

class Check4 final : public BaseCheck {
public:
    int Number() const override { return 4; }
    QString Phrase() const override { return QStringLiteral("наличия наименования."); }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        // The name is read before KOD_NAIM: the walk's record stays where it is.
        const QByteArray kodNaim = run.walk->FieldByName("KOD_NAIM").AsString();
        QByteArray kei;
        bool found = false;
        if (TForm1Lookups(run.form).GetPositionNaim(key, kei, found).trimmed().isEmpty()) {
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" нет наименования"));
            return;
        }
        if (kodNaim == QByteArray(3, '\xFE'))
            return;
        const MainWindowState& state = PartOf<MainWindowState>(run.form);
        dbf::Table* names = state.N_POZ_Table.get();
        if (!names || !names->Active() || !names->FindKey({kodNaim, state.RowLetterFirst}))
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" нет начала наименования"));
    }
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck4()
{
    return std::make_unique<Check4>();
}
