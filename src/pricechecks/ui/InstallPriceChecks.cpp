#include "pricechecks/ui/InstallPriceChecks.h"

#include "collections/Protocols.h"
#include "contents/WKnigaID.h"
#include "core/WIniFile.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"
#include "menus/ViewerWindows.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/TCheckListBoxDialog1.h"
#include "positions/ui/ViewDialogs.h"
#include "pricechecks/CenaFileCheck.h"
#include "pricechecks/CommonNameCommand.h"
#include "pricechecks/InstallPriceChecks.h"
#include "pricechecks/MeanPriceCheck.h"
#include "pricechecks/NameContextCommand.h"
#include "pricechecks/NameSearchInViewer.h"
#include "pricechecks/NeighbourPriceCheck.h"
#include "pricechecks/PriceChecksPort.h"
#include "pricechecks/RayonPriceCheck.h"
#include "pricechecks/RegionPriceScope.h"
#include "pricechecks/ResCenaC1Check.h"
#include "pricechecks/RostChainCheck.h"
#include "pricechecks/SortNormNameCommand.h"
#include "pricechecks/UniqueNameCheck.h"
#include "pricechecks/UniqueWords.h"
#include "pricechecks/ui/CommonNameDialog.h"
#include "pricechecks/ui/PriceCheckPorts.h"
#include "pricechecks/ui/ResCenaC1Dialogs.h"
#include "pricechecks/ui/T9Completion.h"
#include "pricechecks/ui/TSelectVidCenaDialog1.h"
#include "pricechecks/ui/UniqueNameDialog.h"
#include "pricechecks/ui/UniqueWordsFile.h"
#include "regions/TForm1PriceChecks.h"
#include "regions/ui/PricesDialogs.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTableView>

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

void InstallPriceChecksWindow(TForm1Window& w, const PriceCheckPorts& ports)
{
    TForm1& form = w.form();
    Protocols& protocols = ports.protocols;
    ViewerWindows& viewer = ports.viewer;
    for (const Item& item : kItems) {
        if (!CenaFileCheck::IsBuilt(item.kind))
            continue;
        const int kind = item.kind;
        w.connectItem(QString::fromLatin1(item.name), [&form, &w, &protocols, kind] {
            ViewDialogs files(&w);
            CenaOptionsDialog options(&w);
            RunCenaFileCheck(form, kind, files, options, protocols);
        });
    }
    // The price and base checks that the checks of the prices run.
    auto port = std::make_unique<PriceChecksPort>(form, ports.numbered, [&form, &w, &protocols](int kind) {
        ViewDialogs files(&w);
        CenaOptionsDialog options(&w);
        RunCenaFileCheck(form, kind, files, options, protocols);
    });
    PriceChecks& checks = *port;
    w.installation().provide<PriceChecks>(std::move(port));
    w.connectItem(QStringLiteral("CheckCenaAbstractResursItem1"), [&form, &checks, &protocols] {
        TForm1PriceChecks(form).CheckCenaAbstractResursItem1Click(checks, &protocols);
    });
    auto& dialogs = w.keep(std::make_unique<PricesDialogs>(form, &w, protocols));
    w.connectItem(QStringLiteral("CheckC1poTRItem1"), [&form, &checks, &dialogs, &protocols] {
        TForm1PriceChecks(form).CheckC1poTRItem1Click(checks, dialogs, &protocols);
    });

    TForm1View& view = w.view();
    for (const bool several : {false, true})
        w.connectItem(several ? QStringLiteral("CheckResCenaC1MoreRayonsItem1")
                              : QStringLiteral("CheckResCenaC1SingleRayonItem1"),
                      [&form, &w, &view, &protocols, several] {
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
                              &protocols);
                      });

    // The prices compared between regions, over the nodes selected when the
    // contents book by identifiers is the page shown.
    const auto regionItem = [&form, &w, &view, &protocols](const char* name, auto command) {
        w.connectItem(QString::fromLatin1(name), [&form, &w, &view, &protocols, command] {
            RegionPricesDialogs dialogs(form, &w);
            bool useNodes = false;
            const std::vector<QByteArray> nodes = TForm1PriceChecks::SelectedContentsNodes(form, view, useNodes);
            command(form, dialogs, useNodes, nodes, &protocols);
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
                      [&form, &protocols, which] { RostChainCheck(form).Check(which, &protocols); });
    }
    regionItem("CheckCenaRayonResursForMPSItem1",
               [](TForm1& f, RegionPricesDialogPort& d, bool useNodes, const std::vector<QByteArray>& nodes,
                  Protocols* p) { MeanPriceCheck(f).CheckCenaRayonResursForMPS(d, useNodes, nodes, p); });
    // The common name part of the positions selected in the list (book
    // variant 1) or of the norm nodes selected in the contents tree, these
    // from the last selected to the first.
    w.connectWritingItem(QStringLiteral("AutoSelectCommonPartyNameItem1"), [&form, &w, &view] {
        CommonNameDialog dialog(form, &w);
        CommonNameCommand command(form, dialog);
        const std::shared_ptr<WKnigaID> kniga = PartOf<KnigaState>(form).KnigaID;
        if (view.activePage(QStringLiteral("KnigaPageControl1")) == 0 || !kniga) {
            std::vector<quint32> rows;
            auto* model = w.DBGrid1 ? dynamic_cast<grid::TableModel*>(w.DBGrid1->model()) : nullptr;
            if (model && w.DBGrid1->selectionModel())
                for (const QModelIndex& i : w.DBGrid1->selectionModel()->selectedRows())
                    rows.push_back(model->RecNo(i.row()));
            const dbf::Table* positions = PartOf<MainWindowState>(form).O_POZ_Table.get();
            const quint32 current = positions && positions->Active() ? positions->RecNo() : 0;
            const int selected = int(rows.size());
            command.Run(selected, selected < 2 ? std::vector<PositionKey>{} : command.KeysOfRows(rows, current));
            return;
        }
        const std::vector<const WKnigaID::Node*> nodes = kniga->SelectedNodes();
        std::vector<PositionKey> keys;
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (*it && WKnigaID::IsVidNorma(QString(QChar::fromLatin1(kniga->GetNodeVid(*it)))))
                keys.emplace_back(kniga->GetNodeTip(*it), kniga->GetNodeSbor(*it), kniga->GetNodeTabl(*it),
                                  kniga->GetNodePoz(*it));
        command.Run(int(nodes.size()), keys);
    });
    // The order of norms by name for the nodes selected in the contents tree,
    // whichever book page is shown.
    w.connectWritingItem(QStringLiteral("SortNormaNameItem1"), [&form] {
        std::vector<QByteArray> ids;
        if (const std::shared_ptr<WKnigaID> kniga = PartOf<KnigaState>(form).KnigaID)
            for (const WKnigaID::Node* node : kniga->SelectedNodes())
                if (node)
                    ids.push_back(kniga->GetNodeID(node));
        SortNormNameCommand(form).Run(ids);
    });
    w.connectItem(QStringLiteral("CheckUniqueNameItem1"), [&form, &w, &protocols] {
        UniqueNameDialog dialog(&w);
        UniqueNameCheck(form).Check(dialog, &protocols);
    });
    w.connectItem(QStringLiteral("MakeUniqueWordsItem1"), [&form, &w] {
        UniqueWordsFile file(&w);
        UniqueWords(form).MakeUniqueWordsItem1Click(file);
    });
    // Word completion in the position editor's memos, one pop-up for the window's life.
    const QString t9Item = QStringLiteral("T9Item1");
    auto* t9 = new T9Completion({[&view, t9Item] { return view.isChecked(t9Item); },
                                 [&form] { return PartOf<MainWindowState>(form).IniFileName; },
                                 [&form] {
                                     const NativePath& dict = PartOf<MainWindowState>(form).Base.DictFolder();
                                     return dict.isEmpty() ? QString() : dict.file(u"Dop\\Dictionary\\words.txt").str();
                                 }},
                                &w);
    PartOf<TForm1Hooks>(form).EditorMemos.push_back(
        [t9](QWidget& host, QPlainTextEdit& memo) { t9->Attach(host, memo); });
    w.connectItem(t9Item, [&form, &view, t9, t9Item] {
        WIniFile().WriteBool(PartOf<MainWindowState>(form).IniFileName, QStringLiteral("Smeta"), QStringLiteral("T9"),
                             view.isChecked(t9Item));
        t9->Words().Close();
    });
    PartOf<TForm1Hooks>(form).FirstActivation.push_back([&form, &view, t9Item] {
        bool on = false;
        WIniFile().ReadBool(PartOf<MainWindowState>(form).IniFileName, QStringLiteral("Smeta"), QStringLiteral("T9"),
                            on);
        view.setChecked(t9Item, on);
    });
    // The name search in viewer №1.
    const auto current = [&form, &view]() -> std::optional<PositionKey> {
        if (view.activePage(QStringLiteral("KnigaPageControl1")) == 1) {
            const std::shared_ptr<WKnigaID> kniga = PartOf<KnigaState>(form).KnigaID;
            const WKnigaID::Node* node = kniga ? kniga->Selected() : nullptr;
            if (!node || kniga->GetNodeVid(node) != 'N')
                return std::nullopt;
            return PositionKey(kniga->GetNodeTip(node), kniga->GetNodeSbor(node), kniga->GetNodeTabl(node),
                               kniga->GetNodePoz(node));
        }
        dbf::Table* positions = PartOf<MainWindowState>(form).O_POZ_Table.get();
        if (!positions || !positions->Active() || positions->Eof())
            return std::nullopt;
        return PositionKey(positions->FieldByName("TIP").Bytes(), positions->FieldByName("SBOR").Bytes(),
                           positions->FieldByName("TABL").Bytes(), positions->FieldByName("POZ").Bytes());
    };
    w.connectItem(QStringLiteral("FindFullNameInWindowNBViewItem1"),
                  [&form, current, &viewer] { NameSearchInViewer(form, &viewer).FindFullName(current()); });
    const std::pair<const char*, int> contextItems[] = {
        {"Add3SlovaToContextItem1", 3}, {"Add4SlovaToContextItem1", 4}, {"Add5SlovToContextItem1", 5}};
    for (const auto& [name, words] : contextItems) {
        const int n = words;
        w.connectItem(QString::fromLatin1(name), [&form, current, &viewer, n] {
            NameSearchInViewer(form, &viewer).AddSlovaToContext(n, current());
        });
    }
    // The context replacement of the names, both ways.
    for (const auto& [name, direction] :
         {std::pair{"ReplaceNameNormaRaszenkaItem1", NameContextReplace::Direction::NormaToRaszenka},
          std::pair{"ReplaceNameRaszenkaNormaItem1", NameContextReplace::Direction::RaszenkaToNorma}}) {
        const NameContextReplace::Direction which = direction;
        w.connectWritingItem(QString::fromLatin1(name),
                             [&form, &protocols, which] { NameContextCommand(form).Run(which, &protocols); });
    }
}
