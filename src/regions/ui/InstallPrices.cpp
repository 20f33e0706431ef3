#include "regions/ui/InstallPrices.h"

#include "collections/Protocols.h"
#include "regions/InstallPrices.h"
#include "regions/TForm1AddNedostPosition.h"
#include "regions/TForm1AddRayons.h"
#include "regions/TForm1DeleteRayons.h"
#include "regions/TForm1KPriv.h"
#include "regions/TForm1SaveTekCena.h"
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
    w.connectItem(QStringLiteral("SaveTekCenaItem1"),
                  [&form, &dialogs] { TForm1SaveTekCena(form).SaveTekCenaItem1Click(dialogs); });
    w.connectItem(QStringLiteral("AddNedostPositionItem1"), [&form] {
        TForm1AddNedostPosition(form).AddNedostPositionItem1Click([&form](const QString& path) {
            if (Protocols* protocols = form.Ports.Find<Protocols>())
                protocols->ViewProtocolFile(path);
        });
    });
}
