#include "contentsjobs/ui/InstallContentsJobsWindow.h"

#include "collections/ContentsNodePositions.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "contentsjobs/InstallContentsJobs.h"
#include "contentsjobs/ui/TViewIDPositionDialog1.h"
#include "ground/Installation.h"
#include "platform/ui/DialogRunner.h"
#include "window/TForm1Window.h"

namespace {

class NodePositionsWindow final : public ContentsNodePositions {
public:
    explicit NodePositionsWindow(Installation& in) : m_in(in) {}
    bool ViewNodePositions(const QByteArray& id, const QString& header, QWidget* owner) override
    {
        TViewIDPositionDialog1 dialog(m_in.form(), m_in.view(), m_in.controls(), owner);
        dialog.SetNode(id, header);
        dialog.Activate();
        ui::execDialog(dialog);
        return dialog.Modified();
    }

private:
    Installation& m_in;
};

} // namespace

void InstallContentsJobsWindow(TForm1Window& w)
{
    InstallContentsJobs(w.installation());
    w.installation().provide<ContentsNodePositions>(std::make_unique<NodePositionsWindow>(w.installation()));
    w.connectItem(QStringLiteral("ViewPosInOglavlItem1"), [&w] {
        TForm1& form = w.form();
        WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(form);
        if (!kniga || !kniga->Selected())
            return;
        const QByteArray id = kniga->GetSelectedID();
        TViewIDPositionDialog1 dialog(form, w.installation().view(), w.installation().controls(), &w);
        dialog.SetNode(id, kniga->GetSelectedText());
        dialog.Activate();
        ui::execDialog(dialog);
        if (dialog.Modified())
            kniga->RefreshNodeByID(id);
    });
}
