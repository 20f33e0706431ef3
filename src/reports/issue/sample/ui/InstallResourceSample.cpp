#include "reports/issue/sample/ui/InstallResourceSample.h"

#include "comparison/ui/InstallComparison.h"
#include "reports/issue/sample/TForm1VyborkaResurs.h"
#include "reports/issue/sample/TForm1VyborkaResursOld.h"
#include "reports/issue/sample/TForm1VypuskDopVyborkaResurs.h"
#include "reports/issue/sample/ui/SampleDialogs.h"
#include "window/TForm1Window.h"

void InstallResourceSampleWindow(TForm1Window& w)
{
    TForm1& form = w.form();
    w.connectItem(QStringLiteral("VyborkaResursNewItem1"), [&form, &w] {
        SampleDialogs dialogs(form, &w);
        TForm1VyborkaResurs(form).VyborkaResursNewItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("VyborkaResursItem1"), [&form, &w] {
        SampleDialogs dialogs(form, &w);
        TForm1VyborkaResursOld(form).VyborkaResursItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("DopVyborkaResursNewItem1"), [&form, &w] {
        ComparisonDialogs dialogs(form, &w);
        TForm1VypuskDopVyborkaResurs(form).DopVyborkaResursNewItem1Click(dialogs);
    });
}
