// Check 18: every position's version is described in VerRed.dbf.
#include "checks/CheckRegistry.h"
#include "core/WDbfFile.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

namespace {

// Reports positions whose version code is blank or has no row in the version table. Open opens
// that table before the first position, Body takes the code from the run's current walk row and
// looks it up, and Finish closes the table. A position yields at most one protocol line.
class Check18 final : public BaseCheck {
public:
    int Number() const override { return 18; }
    QString Phrase() const override { return QStringLiteral("наличие версии расценки или ресурса."); }

    // A table that does not open ends the run with the open utility's box.
    bool Open(CheckRun& run) override
    {
        return m_files.OpenEx(m_versions, PartOf<MainWindowState>(run.form).Base.File(schema::TableId::VerRed).str(), 1,
                              true, {{QStringLiteral("RED_IND"), QStringLiteral("RED"), QStringLiteral("RED")}},
                              QStringLiteral("RED_IND"));
    }
    void Finish(CheckRun&) override { m_files.Close(m_versions); }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        dbf::Field* field = run.walk->FindField("RED");
        // A walk table without a RED field gives an empty code, so its positions are reported just
        // like those with a blank one.
        const QByteArray red = field ? field->AsString() : QByteArray();
        if (red.trimmed().isEmpty()) {
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" не задана версия."));
            return;
        }
        // The search uses the bytes as stored; trimming serves only the blank test above.
        if (m_versions->FindKey({red}))
            return;
        // The version text is fetched only after a failed lookup. It can still come back blank,
        // and then the position is reported as having no version.
        const QString version = CodePage::fromOem(TForm1KodNormativa(run.form).GetRedNormativa(*run.walk));
        if (version.trimmed().isEmpty())
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" не задана версия."));
        else
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" нет описания версии ") + version + QStringLiteral("."));
    }

private:
    WDbfFile m_files;
    WDbfFile::TablePtr m_versions;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck18()
{
    return std::make_unique<Check18>();
}
