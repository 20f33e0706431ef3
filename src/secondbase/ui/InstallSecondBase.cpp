#include "secondbase/ui/InstallSecondBase.h"

#include "copypaste/ui/ResursDialogs.h"
#include "edits/ResursChooser.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "secondbase/InstallZamenaHistory.h"
#include "secondbase/TForm1ChangeResursInSbornik.h"
#include "secondbase/TForm1DeleteDoubleRecord.h"
#include "secondbase/TForm1EditResurs.h"
#include "secondbase/ZamenaResursView.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QKeySequence>
#include <QTabWidget>

namespace {

// The dialog "Замена/удаление ресурса" for the replacement across a collection.
class ChangeResursDialog final : public ChangeResursDialogPort {
public:
    ChangeResursDialog(TForm1& form, QWidget* owner) : m_dialogs(form, owner) {}
    bool runChangeResursDialog(ChangeResursParams& params) override
    {
        TChangeResursDialog1::Params p;
        if (!m_dialogs.runChangeResursDialog(p))
            return false;
        params = {p.OldKod, p.NewKod, p.OldMode, p.NewMode, p.Range, p.MakeProtocol};
        return true;
    }

private:
    ResursDialogs m_dialogs;
};

} // namespace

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
    w.connectItem(QStringLiteral("ChangeResursInSbornikItem1"), [&w, &form, &view] {
        ChangeResursDialog dialog(form, &w);
        TForm1ChangeResursInSbornik(form, view).ChangeResursInSbornikItem1Click(dialog);
    });
    // One resource of the current norm; a double click on the grid runs the first.
    auto& editing = w.keep(std::make_unique<EditingDialogs>(form, &w));
    w.connectItem(QStringLiteral("ChangeResursItem1"),
                  [&form, &view, &editing] { TForm1EditResurs(form, view).ChangeResursItem1Click(editing); });
    w.connectItem(QStringLiteral("ReplaceResursFromKnigaItem1"), [&form, &view, &editing] {
        if (ResursChooser* chooser = PartOf<PortTable>(form).Find<ResursChooser>())
            TForm1EditResurs(form, view).ReplaceResursFromKnigaItem1Click(editing, *chooser);
    });
    if (QAction* a = w.action(QStringLiteral("ChangeResursInSbornikItem1")))
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    if (QTabWidget* pages = w.PageControl2)
        QObject::connect(pages, &QTabWidget::currentChanged, pages, [&form, &view](int page) {
            if (page == ZamenaResursView::kTabPage)
                ZamenaResursView(form, view).TabShown();
        });
}
