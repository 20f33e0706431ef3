#include "regions/ui/InstallPrices.h"

#include "collections/Protocols.h"
#include "contents/WKnigaID.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/grid/TableModel.h"
#include "positions/ui/ViewDialogs.h"
#include "regions/InstallPrices.h"
#include "regions/PriceChecks.h"
#include "regions/TForm1AddNedostPosition.h"
#include "regions/TForm1AddRayons.h"
#include "regions/TForm1CalcCenaMaterial.h"
#include "regions/TForm1CalcCenaPredstavitel.h"
#include "regions/TForm1CenaByIndex.h"
#include "regions/TForm1CenaForAllRayons.h"
#include "regions/TForm1ClearCena.h"
#include "regions/TForm1CopyRayonValues.h"
#include "regions/TForm1DeleteRayons.h"
#include "regions/TForm1KPriv.h"
#include "regions/TForm1PriceChecks.h"
#include "regions/TForm1SaveTekCena.h"
#include "regions/TForm1SelectRayon.h"
#include "regions/TForm1TekRayons.h"
#include "regions/ui/CenaForAllRayonsPage.h"
#include "regions/ui/PriceFieldsDialogs.h"
#include "regions/ui/PricesDialogs.h"
#include "regions/ui/TSelectRayonDialog1.h"
#include "regions/ui/TSelectZonaDialog1.h"
#include "window/TForm1Window.h"

#include <QTableView>

void InstallPricesWindow(TForm1Window& w, Protocols& protocols, const KnigaPorts& kniga,
                         const HandedLater<PricesPorts>& ports)
{
    TForm1& form = w.form();
    TForm1View& view = w.view();
    auto& dialogs = w.keep(std::make_unique<PricesDialogs>(form, &w, protocols));
    InstallPrices(w.installation(), dialogs);
    InstallCenaForAllRayons(w, protocols, ports);

    w.registerLongLivedDialog("TSelectRayonDialog1", &CreateSelectRayonDialog1);
    w.registerLongLivedDialog("TSelectZonaDialog1", &CreateSelectZonaDialog1);

    const auto selectRayon = [&form, &view, &dialogs, kniga] {
        TForm1SelectRayon(form, view, kniga).SelectRayonItem1Click(dialogs);
    };
    w.connectItem(QStringLiteral("SelectRayonItem1"), selectRayon);
    w.connectButton(QStringLiteral("SelectRayonButton1"), selectRayon);
    w.connectWritingItem(QStringLiteral("AddNewRayonItem1"),
                         [&form, &dialogs] { TForm1AddRayons(form).AddNewRayonItem1Click(dialogs, CloneMode::Empty); });
    w.connectWritingItem(QStringLiteral("AddNewRayonForTekItem1"),
                         [&form, &dialogs] { TForm1AddRayons(form).AddNewRayonItem1Click(dialogs, CloneMode::Copy); });
    w.connectWritingItem(QStringLiteral("AddTekRayonItem1"),
                         [&form] { TForm1TekRayons(form).AddTekRayonItem1Click(); });
    w.connectWritingItem(QStringLiteral("AddTekRayonsForSingleBaseRayonItem1"),
                         [&form] { TForm1TekRayons(form).AddTekRayonsForSingleBaseRayonItem1Click(); });
    w.connectWritingItem(QStringLiteral("CloneRayonForTekCenaItem1"),
                         [&form, &dialogs] { TForm1TekRayons(form).CloneRayonForTekCenaItem1Click(dialogs); });
    w.connectWritingItem(QStringLiteral("DeleteRayonItem1"), [&form, &dialogs, selectRayon] {
        TForm1DeleteRayons(form).DeleteRayonItem1Click(dialogs, selectRayon);
    });
    w.connectWritingItem(QStringLiteral("MakeKPrivCenaForEdIzmItem1"),
                         [&form] { TForm1KPriv(form).MakeKPrivCenaForEdIzmItem1Click(); });
    w.connectWritingItem(QStringLiteral("CalcCena2ForMaterialItem1"),
                         [&form] { TForm1CalcCenaMaterial(form).CalcCena2ForMaterialItem1Click(); });
    w.connectWritingItem(QStringLiteral("CalcCena1ForMaterialItem2"),
                         [&form] { TForm1CalcCenaMaterial(form).CalcCena1ForMaterialItem2Click(); });
    w.connectWritingItem(QStringLiteral("CalcCena1ForMaterialItem1"), [&form, &ports] {
        TForm1CalcCenaMaterial(form).CalcCena1ForMaterialItem1Click(ports->calculation);
    });
    w.connectWritingItem(QStringLiteral("CalcCena1ForResursPredstavitelItem1"), [&form, &dialogs] {
        TForm1CalcCenaPredstavitel(form).CalcCenaForResursPredstavitelItemClick(1, dialogs);
    });
    w.connectWritingItem(QStringLiteral("CalcCena2ForResursPredstavitelItem1"), [&form, &dialogs] {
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
    w.connectItem(QStringLiteral("GotoResursPredstavitelItem1"), [&form, &view, kniga] {
        TForm1CalcCenaPredstavitel(form).GotoResursPredstavitelItem1Click(view, kniga.navigator);
    });

    // "Поля базы данных"
    auto& fields = w.keep(std::make_unique<PriceFieldsDialogs>(form, &w));
    w.connectItem(QStringLiteral("CopyRayonValueToOthersNBItem1"), [&form, &dialogs, &fields, &w] {
        OpenBaseDialogs bases(form, &w);
        ViewDialogs files(&w);
        TForm1CopyRayonValues(form).CopyRayonValueToOthersNBItem1Click(bases, dialogs, files, fields);
    });
    w.connectItem(QStringLiteral("ClearAllTekCenaItem1"), [&form, &fields, &w] {
        ViewDialogs files(&w);
        TForm1ClearCena(form).ClearAllTekCenaItem1Click(files, fields);
    });
    w.connectItem(QStringLiteral("ClearCenaResursItem1"),
                  [&form, &fields] { TForm1ClearCena(form).ClearCenaResursItem1Click(fields); });

    w.connectItem(QStringLiteral("SaveTekCenaItem1"),
                  [&form, &dialogs] { TForm1SaveTekCena(form).SaveTekCenaItem1Click(dialogs); });
    w.connectWritingItem(QStringLiteral("AddNedostPositionItem1"), [&form, &protocols] {
        TForm1AddNedostPosition(form).AddNedostPositionItem1Click(
            [&protocols](const QString& path) { protocols.ViewProtocolFile(path); });
    });

    ConnectPriceChecks(w, dialogs, protocols);
    ConnectCenaByIndex(w, dialogs);
}

void ConnectPriceChecks(TForm1Window& w, PricesDialogs& dialogs, Protocols& protocols)
{
    TForm1& form = w.form();
    TForm1View& view = w.view();
    w.connectItem(QStringLiteral("CheckZeroCena2_5RayonEdRaszenkasForMPSItem1"), [&form, &view, &dialogs, &protocols] {
        bool useNodes = false;
        const std::vector<QByteArray> nodes = TForm1PriceChecks::SelectedContentsNodes(form, view, useNodes);
        TForm1PriceChecks(form).CheckZeroCena2_5RayonEdRaszenkasForMPSItem1Click(dialogs, &protocols, nodes, useNodes);
    });
}

namespace {

// The positions of range 3: the book of variant 1 by its grid, the book by
// identifiers by its selected position nodes; a unit rate gives the resource
// of the current resource-grid row.
std::vector<PositionKey> SelectedForIndex(TForm1& form, const TForm1View& view)
{
    KnigaState& contents = PartOf<KnigaState>(form);
    MainWindowState& state = PartOf<MainWindowState>(form);
    PositionState& position = PartOf<PositionState>(form);
    const int row = view.currentRow(QStringLiteral("StringGridResurs1"));
    const PositionState::RV* line =
        row >= 1 && size_t(row) <= position.ResursRows.size() ? &position.ResursRows[size_t(row - 1)] : nullptr;
    if (view.activePage(QStringLiteral("KnigaPageControl1")) != 1) {
        const std::optional<PositionKey> current = TForm1CenaForAllRayons(form).CurrentKey();
        dbf::Table* t = state.O_POZ_Table.get();
        if (!current || !t)
            return {};
        std::vector<PositionKey> rows;
        const quint32 at = t->RecNo();
        for (const quint32 recNo : state.SelectedRecNos)
            if (t->GotoBookmark(dbf::Bookmark{recNo}))
                rows.push_back({t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(),
                                t->FieldByName("TABL").AsString(), t->FieldByName("POZ").AsString()});
        t->GotoBookmark(dbf::Bookmark{at});
        return TForm1CenaByIndex::SelectedVariant1(*current, rows, t->RecordCount(), line);
    }
    const WKnigaID* kniga = contents.KnigaID && contents.KnigaID->IsActive() ? contents.KnigaID.get() : nullptr;
    if (!kniga)
        return {};
    const auto keyOf = [kniga](const WKnigaID::Node* node) {
        return PositionKey{kniga->GetNodeTip(node), kniga->GetNodeSbor(node), kniga->GetNodeTabl(node),
                           kniga->GetNodePoz(node)};
    };
    if (kniga->IsSelectedNorma() && !TForm1CenaByIndex::IsPriced(keyOf(kniga->Selected()).tip)) {
        if (!line)
            return {};
        return {{line->TIP, line->SBOR, line->TABL, line->POZ}};
    }
    std::vector<PositionKey> keys;
    const std::vector<const WKnigaID::Node*> nodes = kniga->SelectedNodes();
    for (const WKnigaID::Node* node : nodes)
        if (kniga->GetNodeVid(node) == 'N')
            keys.push_back(keyOf(node));
    if (nodes.empty() && kniga->IsSelectedNorma())
        keys.push_back(keyOf(kniga->Selected()));
    return keys;
}

} // namespace

void ConnectCenaByIndex(TForm1Window& w, PricesDialogs& dialogs)
{
    TForm1& form = w.form();
    TForm1View& view = w.view();
    w.markWritingMenu(QStringLiteral("CalcCenaHandleItem1"));
    w.connectWritingItem(QStringLiteral("CalcCenaHandleItem2"), [&form, &view, &dialogs] {
        TForm1CenaByIndex(form).CalcCenaHandleItem2Click(dialogs,
                                                         [&form, &view] { return SelectedForIndex(form, view); });
    });
    w.connectWritingItem(QStringLiteral("CalcZPMHandleItem1"),
                         [&form] { TForm1CenaByIndex(form).CalcZPMHandleItem1Click(); });
}
