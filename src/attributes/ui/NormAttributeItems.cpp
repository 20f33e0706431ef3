#include "attributes/ui/NormAttributeItems.h"

#include "attributes/NormLabour.h"
#include "attributes/ui/TJobTimeDialog1.h"
#include "attributes/ui/TOpredEdit1.h"
#include "attributes/ui/TSostOprDialog1.h"
#include "attributes/ui/TSostavRabotDialog1.h"
#include "contents/WKnigaID.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <algorithm>

void SostavRabotItem1Click(TForm1& form, QWidget* owner)
{
    TSostavRabotDialog1 dialog(form.Base, owner);
    dialog.GroupBox1->setTitle(QStringLiteral("Состав работ норматива: ") + form.Normativ.Kod.trimmed());
    dialog.OpenTables(form.SOSTAV_Table.get(), form.Install.TipNB);
    dialog.SetPosition(form.Normativ.TIP, form.Normativ.SBOR, form.Normativ.TABL, form.Normativ.POZ, form.Normativ.Kod);
    ui::execDialog(dialog);
}

void OpredItem1Click(TForm1& form, QWidget* owner)
{
    OpenOpredEdit1(form, owner);
}

namespace {

// The page of the contents book by identifiers in KnigaPageControl1.
constexpr int kKnigaIDPage = 1;

} // namespace

JobTimeTarget JobTimeNorma(TForm1& form, bool knigaIDPage)
{
    JobTimeTarget target;
    if (!knigaIDPage) {
        dbf::Table* t = form.O_POZ_Table.get();
        if (t && t->Active() && !t->Eof()) {
            target.key = PositionKey(t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(),
                                     t->FieldByName("TABL").AsString(), t->FieldByName("POZ").AsString());
            target.kod = TForm1KodNormativa(form).MakeKodNormativa(target.key);
        }
    } else if (form.KnigaID && form.KnigaID->IsActive()) {
        QString caption;
        target.kod = form.KnigaID->GetSelected(target.key, caption);
    }
    return target;
}

bool JobTimeItemEnabled(TForm1& form, bool knigaIDPage)
{
    QByteArray tip;
    if (!knigaIDPage) {
        tip = form.CurSbornik.TIP;
    } else if (form.KnigaID && form.KnigaID->IsActive() && form.KnigaID->IsSelectedNorma()) {
        PositionKey key;
        QString caption;
        form.KnigaID->GetSelected(key, caption);
        tip = key.tip;
    }
    return !tip.isEmpty() && WResurs::IsKodGroupE(CodePage::fromOem(tip.left(1)));
}

void JobTimeItem1Click(TForm1& form, bool knigaIDPage, int costVariant, QWidget* owner)
{
    const JobTimeTarget target = JobTimeNorma(form, knigaIDPage);
    const long double trud = form.Ports.Get<NormLabour>().TrudOfNorma(target.key, target.kod, costVariant);
    const QString folder = form.Base.BaseFolder().withSlash() + QStringLiteral("Zveno/");
    TJobTimeDialog1 dialog(form, owner);
    dialog.SetNorma(target.kod, target.key.tip, target.key.sbor, target.key.tabl, target.key.poz, folder, trud);
    ui::execDialog(dialog);
}

void ConnectNormAttributeItems(TForm1Window& w)
{
    TForm1& form = w.form();
    w.registerLongLivedDialog("TSostOprDialog1", &CreateSostOprDialog1);
    w.connectItem(QStringLiteral("SostavRabotItem1"), [&form, &w] { SostavRabotItem1Click(form, &w); });
    // The editor's changes are commands of their own: it opens once the
    // item's own step has closed.
    w.connectItem(QStringLiteral("OpredItem1"),
                  [&form, &w] { QTimer::singleShot(0, &w, [&form, &w] { OpredItem1Click(form, &w); }); });
    if (QAction* item = w.action(QStringLiteral("SostavRabotItem1")))
        item->setShortcut(QKeySequence(Qt::ALT | Qt::Key_W));
    // Its writes are commands of their own, after the item's step has closed.
    w.connectItem(QStringLiteral("JobTimeItem1"), [&form, &w] {
        QTimer::singleShot(0, &w, [&form, &w] {
            JobTimeItem1Click(form, w.activePage(QStringLiteral("KnigaPageControl1")) == kKnigaIDPage,
                              std::max(0, w.view().itemIndex(QStringLiteral("Cena_ComboBox1"))), &w);
        });
    });
    QAction* menu = w.action(QStringLiteral("SpravochnikiItem1"));
    QAction* jobTime = w.action(QStringLiteral("JobTimeItem1"));
    if (menu && menu->menu() && jobTime)
        QObject::connect(menu->menu(), &QMenu::aboutToShow, jobTime, [&form, &w, jobTime] {
            jobTime->setEnabled(
                form.O_POZ_Table.Active() &&
                JobTimeItemEnabled(form, w.activePage(QStringLiteral("KnigaPageControl1")) == kKnigaIDPage));
        });
}
