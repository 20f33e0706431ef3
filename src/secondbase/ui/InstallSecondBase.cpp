#include "secondbase/ui/InstallSecondBase.h"

#include "secondbase/TForm1DeleteDoubleRecord.h"
#include "window/TForm1Window.h"

void InstallSecondBaseWindow(TForm1Window& w)
{
    TForm1& form = w.form();
    w.connectItem(QStringLiteral("DeleteDoubleRecordItem1"),
                  [&form] { TForm1DeleteDoubleRecord(form).DeleteDoubleRecordItem1Click(); });
}
