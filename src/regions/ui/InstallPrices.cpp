#include "regions/ui/InstallPrices.h"

#include "platform/grid/TableModel.h"
#include "regions/InstallPrices.h"
#include "regions/TForm1AddRayons.h"
#include "regions/TForm1CalcCenaMaterial.h"
#include "regions/TForm1CalcCenaPredstavitel.h"
#include "regions/TForm1DeleteRayons.h"
#include "regions/TForm1KPriv.h"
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
    w.connectItem(QStringLiteral("CalcCena2ForMaterialItem1"),
                  [&form] { TForm1CalcCenaMaterial(form).CalcCena2ForMaterialItem1Click(); });
    w.connectItem(QStringLiteral("CalcCena1ForMaterialItem2"),
                  [&form] { TForm1CalcCenaMaterial(form).CalcCena1ForMaterialItem2Click(); });
    w.connectItem(QStringLiteral("CalcCena1ForMaterialItem1"),
                  [&form] { TForm1CalcCenaMaterial(form).CalcCena1ForMaterialItem1Click(); });
    w.connectItem(QStringLiteral("CalcCena1ForResursPredstavitelItem1"), [&form, &dialogs] {
        TForm1CalcCenaPredstavitel(form).CalcCenaForResursPredstavitelItemClick(1, dialogs);
    });
    w.connectItem(QStringLiteral("CalcCena2ForResursPredstavitelItem1"), [&form, &dialogs] {
        TForm1CalcCenaPredstavitel(form).CalcCenaForResursPredstavitelItemClick(2, dialogs);
    });
    w.connectItem(QStringLiteral("ShowInfoResursPredstavitelItem1"), [&w, &form, &view] {
        TForm1CalcCenaPredstavitel(form).ShowInfoResursPredstavitelItem1Click(
            view.isChecked(QStringLiteral("ShowInfoResursPredstavitelItem1")));
        // The marks are kept with the grid's rows.
        if (auto* model = dynamic_cast<grid::TableModel*>(w.DBGrid1->model()))
            model->Invalidate();
        w.DBGrid1->viewport()->update();
    });
    w.connectItem(QStringLiteral("GotoResursPredstavitelItem1"), [&w, &form, &view] {
        TForm1CalcCenaPredstavitel(form).GotoResursPredstavitelItem1Click(view, w.controls());
    });
}
