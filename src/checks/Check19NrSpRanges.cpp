// Check 19: every unit rate lies in a range of the overheads-and-profit file
// the person names. The ranges are read and looked up as the pricing does
// (ClBaseNaklPribyl: the rows of group 0 and of each group's stored kind of
// work in nrsp_var.dbf, the first range in file order that holds the key), so
// the rates reported are those the pricing finds no НР and СП for.
#include "checks/CheckRegistry.h"
#include "checks/NrSpFileChoice.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/NativePath.h"
#include "platform/ui/MessageService.h"
#include "pricing/ClBaseNaklPribyl.h"
#include "pricing/VariantRabot.h"

#include <exception>

namespace {

class Check19 final : public BaseCheck {
public:
    int Number() const override { return 19; }
    QString Phrase() const override
    {
        return QStringLiteral("наличия диапазонов расценок для НР и СП в файле: ") + m_path;
    }
    CheckFilter Filter() const override { return CheckFilter::Rates; }
    bool AsksTransport() const override { return true; }

    // No name ends the run before anything opens; a file that does not load
    // has said why in its box.
    bool SetUp(CheckRun& run) override
    {
        const QString name = run.ports.nrSpFile.SelectFileNR_SP(run.form).trimmed();
        if (name.isEmpty())
            return false;
        const MainWindowState& state = PartOf<MainWindowState>(run.form);
        const NativePath folder = NativePath::fromStored(state.Install.PathNB);
        m_path = folder.file(name + QStringLiteral(".dbf")).str();
        VariantRabot kinds;
        kinds.SetParams(QString(), folder.str(), state.Install.TipNB);
        QString variant = kinds.BuildVariantText();
        kinds.Close();
        // Bases without kinds of work still have the rows of group 0.
        if (variant.isEmpty())
            variant = QStringLiteral("A");
        try {
            if (!m_norms.Load(folder.str(), variant, name))
                return false;
        } catch (const std::exception& e) {
            m_norms.Clear();
            ui::messageBox(QString::fromUtf8(e.what()), m_norms.Description, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1,
                           true);
            return false;
        }
        m_norms.Close();
        return true;
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        ClBaseNaklPribyl::Norms norms;
        if (!m_norms.FindNorms(key.tip, key.sbor, key.tabl, key.poz, norms))
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" не найден в файле с НР и СП."));
    }

private:
    QString m_path;
    ClBaseNaklPribyl m_norms;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck19()
{
    return std::make_unique<Check19>();
}
