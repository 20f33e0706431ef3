/*
 * Connects the three sample menu items to their commands. Each click builds its dialogs and its
 * command afresh, so nothing is remembered here between runs, and the returned code is not used.
 */
#include "reports/issue/sample/ui/InstallResourceSample.h"

#include "comparison/ui/InstallComparison.h"
#include "reports/issue/sample/TForm1VyborkaResurs.h"
#include "reports/issue/sample/TForm1VyborkaResursOld.h"
#include "reports/issue/sample/TForm1VypuskDopVyborkaResurs.h"
#include "reports/issue/sample/ui/SampleDialogs.h"
#include "window/TForm1Window.h"

void InstallResourceSampleWindow(TForm1Window& w, const ComparisonPorts& ports)
{
    TForm1& form = w.form();
    ReportLibrary& library = ports.library;
    w.connectItem(QStringLiteral("VyborkaResursNewItem1"), [&form, &w, &library] {
        SampleDialogs dialogs(form, &w);
        TForm1VyborkaResurs(form, library).VyborkaResursNewItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("VyborkaResursItem1"), [&form, &w] {
        SampleDialogs dialogs(form, &w);
        TForm1VyborkaResursOld(form).VyborkaResursItem1Click(dialogs);
    });
    // The ports are captured by value because the parameter is a reference that need not be valid
    // when the item is clicked.
    w.connectItem(QStringLiteral("DopVyborkaResursNewItem1"), [&form, &w, ports] {
        ComparisonDialogs dialogs(form, &w, ports);
        TForm1VypuskDopVyborkaResurs(form, ports.library).DopVyborkaResursNewItem1Click(dialogs);
    });
}
