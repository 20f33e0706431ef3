#include "contentsjobs/ui/InstallContentsJobsWindow.h"

#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "contentsjobs/InstallContentsJobs.h"
#include "contentsjobs/ui/TViewIDPositionDialog1.h"
#include "ground/Installation.h"
#include "platform/ui/DialogRunner.h"
#include "window/TForm1Window.h"

void InstallContentsJobsWindow(TForm1Window& w)
{
    InstallContentsJobs(w.installation());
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
