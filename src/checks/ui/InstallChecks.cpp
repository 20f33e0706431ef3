#include "checks/ui/InstallChecks.h"

#include "checks/CheckRegistry.h"
#include "checks/InstallChecks.h"
#include "window/TForm1Window.h"

void InstallChecksWindow(TForm1Window& w)
{
    RequireCheckPorts(w.installation());
    TForm1& form = w.form();
    for (const CheckRow& row : CheckRegistry::Rows()) {
        const int number = row.number;
        w.connectItem(QString::fromLatin1(row.item), [&form, number] { RunCheckItem(form, number); });
    }
    w.connectItem(QStringLiteral("CheckCorrectNameOglavItem1"), [] {});
}
