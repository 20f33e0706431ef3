#include "regions/ui/InstallPrices.h"

#include "collections/Protocols.h"
#include "contents/WKnigaID.h"
#include "regions/InstallPrices.h"
#include "regions/PriceChecks.h"
#include "regions/TForm1AddRayons.h"
#include "regions/TForm1DeleteRayons.h"
#include "regions/TForm1KPriv.h"
#include "regions/TForm1PriceChecks.h"
#include "regions/TForm1SelectRayon.h"
#include "regions/TForm1TekRayons.h"
#include "regions/ui/CenaForAllRayonsPage.h"
#include "regions/ui/PricesDialogs.h"
#include "regions/ui/TSelectRayonDialog1.h"
#include "regions/ui/TSelectZonaDialog1.h"
#include "window/TForm1Window.h"

void InstallPricesWindow(TForm1Window& w)
{
    TForm1& form = w.form();
    TForm1View& view = w.view();
    auto& dialogs = w.keep(std::make_unique<PricesDialogs>(form, &w));
    InstallPrices(w.installation(), dialogs);
    InstallCenaForAllRayons(w);

    w.registerLongLivedDialog("TSelectRayonDialog1", &CreateSelectRayonDialog1);
    w.registerLongLivedDialog("TSelectZonaDialog1", &CreateSelectZonaDialog1);

    const auto selectRayon = [&form, &view, &dialogs] { TForm1SelectRayon(form, view).SelectRayonItem1Click(dialogs); };
    w.connectItem(QStringLiteral("SelectRayonItem1"), selectRayon);
    w.connectButton(QStringLiteral("SelectRayonButton1"), selectRayon);
    w.connectItem(QStringLiteral("AddNewRayonItem1"),
                  [&form, &dialogs] { TForm1AddRayons(form).AddNewRayonItem1Click(dialogs, CloneMode::Empty); });
    w.connectItem(QStringLiteral("AddNewRayonForTekItem1"),
                  [&form, &dialogs] { TForm1AddRayons(form).AddNewRayonItem1Click(dialogs, CloneMode::Copy); });
    w.connectItem(QStringLiteral("AddTekRayonItem1"), [&form] { TForm1TekRayons(form).AddTekRayonItem1Click(); });
    w.connectItem(QStringLiteral("AddTekRayonsForSingleBaseRayonItem1"),
                  [&form] { TForm1TekRayons(form).AddTekRayonsForSingleBaseRayonItem1Click(); });
    w.connectItem(QStringLiteral("CloneRayonForTekCenaItem1"),
                  [&form, &dialogs] { TForm1TekRayons(form).CloneRayonForTekCenaItem1Click(dialogs); });
    w.connectItem(QStringLiteral("DeleteRayonItem1"), [&form, &dialogs, selectRayon] {
        TForm1DeleteRayons(form).DeleteRayonItem1Click(dialogs, selectRayon);
    });
    w.connectItem(QStringLiteral("MakeKPrivCenaForEdIzmItem1"),
                  [&form] { TForm1KPriv(form).MakeKPrivCenaForEdIzmItem1Click(); });

    ConnectPriceChecks(w, dialogs);
}

void ConnectPriceChecks(TForm1Window& w, PricesDialogs& dialogs)
{
    TForm1& form = w.form();
    TForm1View& view = w.view();
    w.connectItem(QStringLiteral("CheckZeroCena2_5RayonEdRaszenkasForMPSItem1"), [&form, &view, &dialogs] {
        // The nodes selected in the contents book by identifiers, when it is the page shown.
        std::vector<QByteArray> nodes;
        const bool useNodes = view.activePage(QStringLiteral("KnigaPageControl1")) == 1 && form.KnigaID;
        if (useNodes) {
            std::vector<WKnigaID::RV> selected;
            form.KnigaID->GetSelectedNodes(selected);
            for (const WKnigaID::RV& node : selected)
                nodes.push_back(node.ID);
        }
        TForm1PriceChecks(form).CheckZeroCena2_5RayonEdRaszenkasForMPSItem1Click(dialogs, form.Ports.Find<Protocols>(),
                                                                                 nodes, useNodes);
    });
    // The price-file and base checks run while somebody provides them.
    PriceChecks* checks = form.Ports.Find<PriceChecks>();
    if (!checks)
        return;
    w.connectItem(QStringLiteral("CheckC1poTRItem1"), [&form, &dialogs, checks] {
        TForm1PriceChecks(form).CheckC1poTRItem1Click(*checks, dialogs, form.Ports.Find<Protocols>());
    });
    w.connectItem(QStringLiteral("CheckCenaAbstractResursItem1"), [&form, checks] {
        TForm1PriceChecks(form).CheckCenaAbstractResursItem1Click(*checks, form.Ports.Find<Protocols>());
    });
    w.connectItem(QStringLiteral("CheckOtrizatelCenaItem1"),
                  [checks] { TForm1PriceChecks::CheckOtrizatelCenaItem1Click(*checks); });
    w.connectItem(QStringLiteral("CheckNettoBruttoItem1"),
                  [checks] { TForm1PriceChecks::CheckNettoBruttoItem1Click(*checks); });
}
