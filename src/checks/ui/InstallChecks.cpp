/*
 * Wires the check items of the main window's menu to the code that runs them. The numbered checks
 * come from the registry rows and share RunCheckItem with the NumberedChecks service provided
 * here; the checks of the whole base go through RunBaseCheckItem. The printed-resources window and
 * the removal of unused records get handlers of their own, the latter with a test that turns its
 * item off.
 */
#include "checks/ui/InstallChecks.h"

#include "checks/ChangeTrud4.h"
#include "checks/CheckExistsSbornik.h"
#include "checks/CheckLostPositions.h"
#include "checks/CheckNBFields.h"
#include "checks/CheckRazryad.h"
#include "checks/CheckRegistry.h"
#include "checks/CheckUseResurs.h"
#include "checks/DeleteUnusedRecords.h"
#include "checks/InstallChecks.h"
#include "checks/ui/DeleteUnusedRecordsDialog.h"
#include "checks/ui/NrSpFileQuestion.h"
#include "checks/ui/TfCheckRes.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "window/TForm1Window.h"

#include "platform/ui/DialogRunner.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace {

// Lets other code start a check by its number along the same path as the menu item.
class WindowChecks final : public NumberedChecks {
public:
    WindowChecks(TForm1& form, const CheckPorts& ports) : m_form(form), m_ports(ports) {}
    void RunCheckNB(int number) override { RunCheckItem(m_form, m_ports, number); }

private:
    TForm1& m_form;
    CheckPorts m_ports;
};

} // namespace

NrSpFileChoice& KeepNrSpFileQuestion(TForm1Window& w, NrSpVariantChooser& variants)
{
    return w.installation().keep(std::make_unique<NrSpFileQuestion>(&w, variants));
}

void InstallChecksWindow(TForm1Window& w, const CheckPorts& ports, const OpeningPorts& opening)
{
    // Comes first, before any service is provided or any item connected.
    RequireCheckPorts(w.installation());
    TForm1& form = w.form();
    w.installation().provide<NumberedChecks>(std::make_unique<WindowChecks>(form, ports));
    for (const CheckRow& row : CheckRegistry::Rows()) {
        const int number = row.number;
        // The handler outlives this call, so the ports and the number are captured by value, while
        // form refers to the window's own object.
        w.connectItem(QString::fromLatin1(row.item), [&form, ports, number] { RunCheckItem(form, ports, number); });
    }
    w.connectItem(QStringLiteral("CheckCorrectNameOglavItem1"), [] {});

    // The checks of the base as a whole, outside the numbered walk.
    w.connectItem(QStringLiteral("CheckExistsSbornikItem1"), [&form, ports] {
        RunBaseCheckItem(form, ports, [](TForm1& f, Protocols* p) { CheckExistsSbornik(f, p); });
    });
    w.connectItem(QStringLiteral("CheckExistsPosInO_pozItem1"), [&form, ports] {
        RunBaseCheckItem(form, ports, [](TForm1& f, Protocols* p) { CheckLostPositions(f, p); });
    });
    w.connectItem(QStringLiteral("CheckUseResursInNormaItem1"), [&form, ports] {
        RunBaseCheckItem(form, ports, [](TForm1& f, Protocols* p) { CheckUseResurs(f, p); });
    });
    w.connectItem(QStringLiteral("CheckRazryadItem1"), [&form, ports] {
        RunBaseCheckItem(form, ports, [](TForm1& f, Protocols* p) { CheckRazryad(f, p); });
    });
    w.connectWritingItem(QStringLiteral("CheckAndChangeTrud4ForXItem1"), [&form, ports] {
        RunBaseCheckItem(form, ports, [](TForm1& f, Protocols* p) { ChangeTrud4ForX(f, p); });
    });
    w.connectItem(QStringLiteral("CheckNBIndetificator1"), [&form, ports] {
        RunBaseCheckItem(form, ports, [](TForm1& f, Protocols* p) { CheckNBIdentifier(f, p); });
    });
    w.connectItem(QStringLiteral("CheckFieldSize1"), [&form, ports] {
        RunBaseCheckItem(form, ports, [](TForm1& f, Protocols* p) { CheckFieldSize(f, p); });
    });

    w.connectItem(QStringLiteral("CheckResurs1"), [&w] {
        TForm1& f = w.form();
        // Without open positions the window is not shown at all.
        if (!resursdoc::PositionsOpen(f))
            return;
        const QString type = PartOf<MainWindowState>(f).Install.TipNB;
        // An empty base type gives a null character, because front() needs a non-empty string.
        TfCheckRes window(f, type.isEmpty() ? QChar() : type.front(), resursdoc::OfficeConverter(), &w);
        ui::execDialog(window);
    });

    // The job comes with the maintenance jobs (MaintenanceJobs.h); without them the item stays off.
    const QString item = QStringLiteral("DeleteNoUsedRecordsItem1");
    // Builds the command anew at each call, so that the click and the availability test both work
    // with the window's view and controls of that moment.
    const auto command = [&w, ports, opening] {
        return TForm1DeleteUnusedRecords(w.form(), w.installation().view(), w.installation().controls(),
                                         ports.protocols, opening, ports.maintenance);
    };
    w.connectWritingItem(item, [&w, command] {
        DeleteUnusedRecordsDialog dialog(&w);
        command().DeleteNoUsedRecordsItem1Click(dialog);
    });
    // Only ever turns the item off; it never turns it back on.
    const auto available = [&w, item, command] {
        if (QAction* a = w.action(item); a && !command().Available())
            a->setEnabled(false);
    };
    // Service1 may be the menu itself or an action that carries one; both forms are accepted, and
    // with neither the menu stays null.
    QObject* service = w.control(QStringLiteral("Service1"));
    QMenu* menu = qobject_cast<QMenu*>(service);
    if (auto* a = qobject_cast<QAction*>(service); !menu && a)
        menu = a->menu();
    // The test is repeated each time the menu is about to open, as availability can change while
    // the window lives; the call below covers the time before the first opening.
    if (menu)
        QObject::connect(menu, &QMenu::aboutToShow, &w, available);
    available();
}
