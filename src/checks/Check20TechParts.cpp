// Check 20: every position, resources too, lies in a range OT..DO of the
// technical parts of TT\tt.dbf; the bounds split as the technical-part
// look-up splits them (ClGetKod for the base kind), and a bound that does
// not split drops its range.
#include "calculation/TTechTParts.h"
#include "checks/CheckRegistry.h"
#include "checks/KeyRanges.h"
#include "core/ClGetKod.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <optional>

namespace {

class Check20 final : public BaseCheck {
public:
    int Number() const override { return 20; }
    QString Phrase() const override
    {
        return QStringLiteral("наличия диапазонов для технических частей в файле tt.dbf");
    }

    // A missing TT\tt.dbf is reported by the opening and ends the run.
    bool SetUp(CheckRun& run) override
    {
        const MainWindowState& state = PartOf<MainWindowState>(run.form);
        WDbfFile file;
        WDbfFile::TablePtr table;
        if (!file.Open(table, TTechTParts::TTFile(state.Install.PathNB), 1))
            return false;
        const QString& type = state.Install.TipNB;
        const char kind = type.isEmpty() ? '\0' : type.at(0).toLatin1();
        m_ranges = KeyRanges();
        // Without the support library no bound splits: every position is reported.
        std::optional<ClGetKod> codes;
        if (state.CommonDll)
            codes.emplace(*state.CommonDll, type);
        for (table->First(); codes && !table->Eof(); table->Next()) {
            const auto bound = [&](const char* name) {
                return CodePage::fromOem(table->FieldByName(name).Bytes()).trimmed();
            };
            ClGetKod::Parts low, high;
            if (codes->SplitKod(bound("OT"), kind, false, low) && codes->SplitKod(bound("DO"), kind, false, high))
                m_ranges.Add(low.joined(), high.joined());
        }
        file.Close(table);
        m_ranges.Build();
        return true;
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        if (!m_ranges.Covers(key.Stored()))
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" не найден в файле tt.dbf"));
    }

private:
    KeyRanges m_ranges;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck20()
{
    return std::make_unique<Check20>();
}
