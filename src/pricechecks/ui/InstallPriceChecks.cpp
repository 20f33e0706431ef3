#include "pricechecks/ui/InstallPriceChecks.h"

#include "collections/Protocols.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/TCheckListBoxDialog1.h"
#include "positions/ui/ViewDialogs.h"
#include "pricechecks/CenaFileCheck.h"
#include "pricechecks/InstallPriceChecks.h"
#include "pricechecks/MeanPriceCheck.h"
#include "pricechecks/NeighbourPriceCheck.h"
#include "pricechecks/PriceChecksPort.h"
#include "pricechecks/RayonPriceCheck.h"
#include "pricechecks/RegionPriceScope.h"
#include "pricechecks/ResCenaC1Check.h"
#include "pricechecks/RostChainCheck.h"
#include "pricechecks/ui/ResCenaC1Dialogs.h"
#include "pricechecks/ui/TSelectVidCenaDialog1.h"
#include "regions/TForm1PriceChecks.h"
#include "regions/ui/PricesDialogs.h"
#include "window/TForm1Window.h"

#include <memory>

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

// The region chooser and the price kind dialog of the comparisons between
// regions (the percentage is asked in the system's input box).
class RegionPricesDialogs final : public RegionPricesDialogPort {
public:
    RegionPricesDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    std::vector<RegionState::sRayon> runSelectRayons() override
    {
        return ResCenaC1Dialogs(m_form, m_owner).runSelectRayons();
    }
    bool runSelectVidCena(VidCenaParams& p) override
    {
        TSelectVidCenaDialog1 dialog(m_owner);
        dialog.SetParams(p.vidCena, p.checkVertical, p.vertical, p.checkGorizont, p.gorizont);
        if (ui::execDialog(dialog) != QDialog::Accepted)
            return false;
        dialog.GetParams(p.vidCena, p.checkVertical, p.vertical, p.checkGorizont, p.gorizont);
        return true;
    }

private:
    TForm1& m_form;
    QWidget* m_owner;
};

struct Item {
    const char* name;
    int kind;
};
const Item kItems[] = {{"SravnitCenaC1_C2", 2},   {"CheckC1", 0},
                       {"CheckC2Item1", 1},       {"CheckPryamZatraty1", 8},
                       {"CheckRepeatRecord1", 5}, {"CheckOtrizatelCenaItem1", 29}};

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
    // The price and base checks that the checks of the prices run.
    auto port = std::make_unique<PriceChecksPort>(form, [&form, &w](int kind) {
        ViewDialogs files(&w);
        CenaOptionsDialog options(&w);
        RunCenaFileCheck(form, kind, files, options);
    });
    PriceChecks& checks = *port;
    w.installation().provide<PriceChecks>(std::move(port));
    w.connectItem(QStringLiteral("CheckCenaAbstractResursItem1"), [&form, &checks] {
        TForm1PriceChecks(form).CheckCenaAbstractResursItem1Click(checks, &PartOf<PortTable>(form).Get<Protocols>());
    });
    auto& dialogs = w.keep(std::make_unique<PricesDialogs>(form, &w));
    w.connectItem(QStringLiteral("CheckC1poTRItem1"), [&form, &checks, &dialogs] {
        TForm1PriceChecks(form).CheckC1poTRItem1Click(checks, dialogs, &PartOf<PortTable>(form).Get<Protocols>());
    });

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

    // The prices compared between regions, over the nodes selected when the
    // contents book by identifiers is the page shown.
    const auto regionItem = [&form, &w, &view](const char* name, auto command) {
        w.connectItem(QString::fromLatin1(name), [&form, &w, &view, command] {
            RegionPricesDialogs dialogs(form, &w);
            bool useNodes = false;
            const std::vector<QByteArray> nodes = TForm1PriceChecks::SelectedContentsNodes(form, view, useNodes);
            command(form, dialogs, useNodes, nodes, &PartOf<PortTable>(form).Get<Protocols>());
        });
    };
    for (const int kind : {0, 1})
        regionItem(kind == 0 ? "CheckZeroCena1RayonResursForMPSItem1" : "CheckRavnoCena2RayonResursForMPSItem1",
                   [kind](TForm1& f, RegionPricesDialogPort& d, bool useNodes, const std::vector<QByteArray>& nodes,
                          Protocols* p) { RayonPriceCheck(f).CheckCenaRayonsForMPS(kind, d, useNodes, nodes, p); });
    regionItem("CheckCenaSosedResursForMPSItem1",
               [](TForm1& f, RegionPricesDialogPort& d, bool useNodes, const std::vector<QByteArray>& nodes,
                  Protocols* p) { NeighbourPriceCheck(f).CheckCenaSosedResursForMPS(d, useNodes, nodes, p); });
    // The growth-letter chain check, one item a file.
    const std::pair<const char*, RostChainCheck::BaseFile> chains[] = {
        {"opozdbf1", RostChainCheck::BaseFile::OPoz},
        {"npozdbf1", RostChainCheck::BaseFile::NPoz},
        {"nknigdbf1", RostChainCheck::BaseFile::NKnig},
        {"ntabldbf1", RostChainCheck::BaseFile::NTabl},
        {"sostavdbf1", RostChainCheck::BaseFile::Sostav}};
    for (const auto& [name, file] : chains) {
        const RostChainCheck::BaseFile which = file;
        w.connectItem(QString::fromLatin1(name),
                      [&form, which] { RostChainCheck(form).Check(which, &PartOf<PortTable>(form).Get<Protocols>()); });
    }
    regionItem("CheckCenaRayonResursForMPSItem1",
               [](TForm1& f, RegionPricesDialogPort& d, bool useNodes, const std::vector<QByteArray>& nodes,
                  Protocols* p) { MeanPriceCheck(f).CheckCenaRayonResursForMPS(d, useNodes, nodes, p); });
}
