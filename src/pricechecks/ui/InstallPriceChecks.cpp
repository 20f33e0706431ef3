#include "pricechecks/ui/InstallPriceChecks.h"

#include "collections/Protocols.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "positions/ui/TCheckListBoxDialog1.h"
#include "positions/ui/ViewDialogs.h"
#include "pricechecks/CenaFileCheck.h"
#include "pricechecks/InstallPriceChecks.h"
#include "pricechecks/ResCenaC1Check.h"
#include "pricechecks/ui/ResCenaC1Dialogs.h"
#include "regions/TForm1PriceChecks.h"
#include "window/TForm1Window.h"

namespace {

// "Учет позиций" over the check-list chooser.
class CenaOptionsDialog final : public CenaOptionsPort {
public:
    explicit CenaOptionsDialog(QWidget* owner) : m_owner(owner) {}
    bool runCenaOptions(SravnitCenaOptions& options) override
    {
        TCheckListBoxDialog1 dialog(m_owner);
        dialog.setWindowTitle(QStringLiteral("Учет позиций"));
        dialog.AddItem(QStringLiteral("Учитывать корзиночные позиции"), options.korzina);
        dialog.AddItem(QStringLiteral("Учитывать заявочные позиции"), options.zayavka);
        dialog.AddItem(QStringLiteral("Учитывать ресурсы с кодом Cxxx-9xxx"), options.cxxx9);
        if (dialog.Execute() != QDialog::Accepted)
            return false;
        options.korzina = dialog.Checked(0);
        options.zayavka = dialog.Checked(1);
        options.cxxx9 = dialog.Checked(2);
        return true;
    }

private:
    QWidget* m_owner;
};

struct Item {
    const char* name;
    int kind;
};
const Item kItems[] = {
    {"SravnitCenaC1_C2", 2}, {"CheckC1", 0}, {"CheckC2Item1", 1}, {"CheckPryamZatraty1", 8}, {"CheckRepeatRecord1", 5}};

} // namespace

void InstallPriceChecksWindow(TForm1Window& w)
{
    RequirePriceCheckPorts(w.installation());
    TForm1& form = w.form();
    for (const Item& item : kItems) {
        if (!CenaFileCheck::IsBuilt(item.kind))
            continue;
        const int kind = item.kind;
        w.connectItem(QString::fromLatin1(item.name), [&form, &w, kind] {
            ViewDialogs files(&w);
            CenaOptionsDialog options(&w);
            RunCenaFileCheck(form, kind, files, options);
        });
    }
    TForm1View& view = w.view();
    for (const bool several : {false, true})
        w.connectItem(several ? QStringLiteral("CheckResCenaC1MoreRayonsItem1")
                              : QStringLiteral("CheckResCenaC1SingleRayonItem1"),
                      [&form, &w, &view, several] {
                          ResCenaC1Dialogs dialogs(form, &w);
                          // Book variant 2: the contents tree by identifiers is the page shown.
                          const bool useNodes = view.activePage(QStringLiteral("KnigaPageControl1")) == 1 &&
                                                PartOf<KnigaState>(form).KnigaID;
                          ResCenaC1Check(form).CheckResCenaC1(
                              several, dialogs, useNodes,
                              [&form, &view] {
                                  bool nodes = false;
                                  return TForm1PriceChecks::SelectedContentsNodes(form, view, nodes);
                              },
                              &PartOf<PortTable>(form).Get<Protocols>());
                      });
}
