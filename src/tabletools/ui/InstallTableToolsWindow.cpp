#include "tabletools/ui/InstallTableToolsWindow.h"

#include "ground/Installation.h"
#include "tabletools/TForm1RoundResValue.h"
#include "tabletools/TForm1SortRecordsInTable.h"
#include "tabletools/TableToolsResourceJobs.h"
#include "window/TForm1Window.h"

#include <memory>

void InstallTableToolsWindow(TForm1Window& w)
{
    w.installation().provide<ResourceJobs>(std::make_unique<TableToolsResourceJobs>(w.form()));
    w.connectItem(QStringLiteral("OkruglRashResursIskluchZeroItem1"), [&w] {
        Installation& in = w.installation();
        TForm1RoundResValue(w.form(), in.view(), in.controls()).OkruglRashResursIskluchZeroItem1Click();
    });
    w.connectItem(QStringLiteral("OkruglRashResursForUFItem1"), [&w] {
        Installation& in = w.installation();
        TForm1RoundResValue(w.form(), in.view(), in.controls()).OkruglRashResursForUFItem1Click();
    });
    w.connectItem(QStringLiteral("SortRecordsInTableItem1"), [&w] {
        Installation& in = w.installation();
        TForm1SortRecordsInTable(w.form(), in.view(), in.controls()).SortRecordsInTableItem1Click();
    });
}
