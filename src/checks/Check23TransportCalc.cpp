// Check 23: the materials that lack what their transport calculation needs: a
// calculation number, a cargo class, a gross mass, or both a gross mass and a
// representative resource, each as the options dialog asks. Materials of the
// statuses "З" and "К" are left out.
#include "basefiles/TForm1Normativ.h"
#include "checks/CheckRegistry.h"
#include "core/NumberText.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "transport/ParameterForCheckTransport.h"
#include "transport/TransportDialogPort.h"

#include <optional>

namespace {

// Reports materials lacking the data chosen in the options dialog. SetUp fills m_options, Open
// ties the reader to m_read, and Body first drops excluded materials, then reads the rest and
// applies the chosen tests. These tests are independent, so one material can get several lines.
class Check23 final : public BaseCheck {
public:
    int Number() const override { return 23; }
    QString Phrase() const override { return QStringLiteral("внесения транспортных калькуляций."); }
    CheckFilter Filter() const override { return CheckFilter::Materials; }

    bool SetUp(CheckRun& run) override
    {
        // The dialog's result is passed on as the outcome of SetUp, and the choices land in
        // m_options, which Body consults for each material.
        return AskParameterForCheckTransport(run.ports.transport, PartOf<MainWindowState>(run.form).GetIniFileName(),
                                             m_options);
    }
    bool Open(CheckRun& run) override
    {
        m_reader.emplace(run.form, m_read);
        return true;
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        // The status comes from the walk row, so excluded materials are dropped before the
        // costlier read. Without a STATUS field no material is excluded this way.
        if (dbf::Field* status = run.walk->FindField("STATUS")) {
            const QString s = CodePage::fromOem(status->AsString()).trimmed();
            if (s == u"З" || s == u"К")
                return;
        }
        const QString kod = run.KodOf(key);
        if (m_options.bNoUsedCxxx_9xxx &&
            WResurs::IsGesnMaterial9(kod, PartOf<MainWindowState>(run.form).Install.TipNB))
            return;
        // m_read is reused for each material; clearing the mass keeps the previous material's
        // value from showing through if the read does not set it.
        m_read.MassBrutto.clear();
        m_reader->ReadNormativ(key, true);
        const PositionRecords::stNormativ::stMaterial& m = m_read.Normativ.Material;
        // The mass is text, so its leading number decides: "0" counts as missing just as a
        // negative value does.
        const bool noGross = !(NumberText::readFloatPrefix(m_read.MassBrutto.trimmed()) > 1e-10L);
        if (m_options.bCheckKTR && m.KTR.trimmed().isEmpty())
            run.protocol.Line(kod + QStringLiteral(" не задан номер транспортной калькуляции"));
        if (m_options.bCheckClassGruza && m.CLASS.trimmed().isEmpty())
            run.protocol.Line(kod + QStringLiteral(" класс груза не задан "));
        if (m_options.bCheckMassaBrutto && noGross)
            run.protocol.Line(kod + QStringLiteral(" масса брутто не задана."));
        // A representative resource makes up for a missing mass here, but not in the test above.
        // With both options on, a material lacking both gets both lines.
        if (m_options.bCheckMassaBrutto_KodPredstavitel && noGross && m.REP_KOD_TR.trimmed().isEmpty())
            run.protocol.Line(kod + QStringLiteral(" масса брутто и ресурс представитель не заданы."));
    }

private:
    ParameterForCheckTransport m_options;
    // Must outlive m_reader, which writes into it, hence the order of these two members.
    PositionRecords::stNormativRead m_read;
    std::optional<TForm1Normativ> m_reader;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck23()
{
    return std::make_unique<Check23>();
}
