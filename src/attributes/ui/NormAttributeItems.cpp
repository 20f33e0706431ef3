#include "attributes/ui/NormAttributeItems.h"

#include "attributes/ui/TOpredEdit1.h"
#include "attributes/ui/TSostOprDialog1.h"
#include "attributes/ui/TSostavRabotDialog1.h"
#include "ground/TForm1.h"
#include "platform/ui/DialogRunner.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QTimer>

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
}
