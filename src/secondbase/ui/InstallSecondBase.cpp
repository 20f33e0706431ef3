#include "secondbase/ui/InstallSecondBase.h"

#include "secondbase/InstallZamenaHistory.h"
#include "secondbase/TForm1DeleteDoubleRecord.h"
#include "secondbase/ZamenaResursView.h"
#include "window/TForm1Window.h"

#include <QTabWidget>

void InstallSecondBaseWindow(TForm1Window& w)
{
    TForm1& form = w.form();
    InstallZamenaHistory(w.installation());
    TForm1View& view = w.installation().view();
    w.connectItem(QStringLiteral("DeleteDoubleRecordItem1"),
                  [&form] { TForm1DeleteDoubleRecord(form).DeleteDoubleRecordItem1Click(); });
    w.connectItem(QStringLiteral("ClearRecordForZamenaResursItem1"),
                  [&form, &view] { ZamenaResursView(form, view).ClearRecordForZamenaResursItem1Click(); });
    w.connectItem(QStringLiteral("ClearResursForZamenaResursItem1"),
                  [&form, &view] { ZamenaResursView(form, view).ClearResursForZamenaResursItem1Click(); });
    if (QTabWidget* pages = w.PageControl2)
        QObject::connect(pages, &QTabWidget::currentChanged, pages, [&form, &view](int page) {
            if (page == ZamenaResursView::kTabPage)
                ZamenaResursView(form, view).TabShown();
        });
}
