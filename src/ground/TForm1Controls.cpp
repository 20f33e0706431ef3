/*
 * Brings the main window's controls into line with the form's state, working through the view by
 * control name and never touching a widget directly. SetBaseControls derives which commands are
 * usable from the base kind and the current collection, so those parts of the state must be filled
 * before it is called. ArrangePanels measures the controls and hands the remaining width to the
 * name columns; with flag 0 it first splits the panels and stores the result through
 * KeepPanelSizes.
 */
#include "ground/TForm1Controls.h"

#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"

#include <QStringList>

#include <algorithm>

namespace {

// Shown and hidden together with the base. A name must match a control the window knows, as an
// unknown one is reported as an error.
const QStringList kBaseViews = {"DBGrid1",
                                "StringGridResurs1",
                                "ZamenaResursStringGrid1",
                                "ZamenaResursNameMemo1",
                                "Splitter5",
                                "Memo1",
                                "PageControl1",
                                "ResursNameMemo1",
                                "Splitter2",
                                "Splitter3"};

// Commands that need nothing but an open base. Those that also depend on the base kind are set one
// by one in SetBaseControls.
const QStringList kBaseCommands = {"OpenSbornik1", "SelectRayonItem1", "NBInfo1", "RedaktInfo1", "SravnitCenaC1_C2",
                                   "CheckC1", "CheckC2Item1", "CheckPryamZatraty1", "CheckNaim1", "CheckEdIzm1",
                                   "CheckOpred1", "CheckVersionItem1", "CheckNettoBruttoItem1", "CheckOglavlenieItem1",
                                   "CheckRepeatRecord1", "CheckUseResursInNormaItem1", "CheckRashodResursItem1",
                                   "CheckNAIM_ROST_Item1", "CheckExistsSbornikItem1", "CheckExistsPosInO_pozItem1",
                                   "CheckResCenaC1Item1", "CheckUseResursInNormaAndNBItem1", "CheckResursyInNormaItem1",
                                   "CheckEdIzmResursInNormaItem1", "CheckZakrPartyNormaItem1", "CheckNR_SP_Item1",
                                   "Edit1", "Find1", "Action1", "VypuskItem1", "Check1", "View1", "SpravochnikiItem1",
                                   // other controls
                                   "OpenSbornikButton1", "SelectRayonButton1", "FindLabel1", "FindKodComboBox1",
                                   "FindButton1", "TechTButton1", "PanelWindowButton1", "ResursPanelCheckBox1",
                                   "AttributPanelCheckBox1", "CenaPanelCheckBox1", "NBViewButton1", "NBViewButton2"};

// Sum of the widths of the visible columns of a grid other than one.
int otherColumnsWidth(const TForm1View& view, const QString& grid, int except)
{
    // Hidden columns take no room and are skipped. With widths 50, 200, 70 and a hidden 30,
    // leaving out column 1 gives 120.
    int sum = 0;
    for (int c = 0; c < view.columnCount(grid); ++c)
        if (c != except && view.columnVisible(grid, c))
            sum += view.columnWidth(grid, c);
    return sum;
}

} // namespace

void TForm1Controls::SetBaseControls(bool baseOpen)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    for (const QString& name : kBaseViews)
        m_view.setVisible(name, baseOpen);
    for (const QString& name : kBaseCommands)
        m_view.setEnabled(name, baseOpen);

    // Each condition below is joined with baseOpen, so a closed base disables these commands
    // whatever kind is still stored.
    const QString& kind = state.Install.TipNB;
    const bool gesn = WNormBaseInfo::IsGesn(kind);
    const bool mtsn = WNormBaseInfo::IsMtsn(kind);
    m_view.setEnabled("CheckOKP1", baseOpen && mtsn);
    m_view.setEnabled("CheckAndChangeTrud4ForXItem1", baseOpen && gesn);
    m_view.setEnabled("InputZTForZ1000_0001Item1", baseOpen && gesn);
    m_view.setEnabled("CheckSostavRabotItem1", baseOpen && (gesn || mtsn));

    // The resource commands follow the price kind of the current collection.
    if (state.O_POZ_Table && state.O_POZ_Table->Active() && state.CommonDll) {
        // TIP is kept in OEM bytes, so it is converted before the lookup. Without an active
        // positions table or the common library this block is skipped and the resource commands
        // keep their last state.
        const QByteArray priceKind = state.CommonDll->TIP_fail(CodePage::oemToAnsi(sbornik.CurSbornik.TIP));
        const bool noResourcePart = priceKind == "l" || priceKind == "c" || priceKind == "p";
        m_view.setEnabled("NewResurs1", true);
        m_view.setEnabled("AddResurs1", !noResourcePart);
        m_view.setEnabled("DeleteResurs1", !noResourcePart);
        // For kind "l" only NewResurs1 stays enabled. For other kinds adding and deleting are
        // allowed, but adding from the book also needs a base that is not of the Base4 kind.
        const bool fromBook = !noResourcePart && !WNormBaseInfo::IsBase4(kind);
        m_view.setEnabled("AddResursFromKniga1", fromBook);
        m_view.setEnabled("AddResursFromKniga2", fromBook);
    }

    // Two rows are the header and one emptied data row, so no resources of an earlier position
    // stay in the grids, whether the base opens or closes.
    m_view.cutRows("StringGridResurs1", 2);
    m_view.cutRows("ZamenaResursStringGrid1", 2);
}

void TForm1Controls::KeepPanelSizes(bool resourceCollections)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // PanelSizes holds two sets of four: resource collections use 4 to 7, the others 0 to 3.
    const size_t set = resourceCollections ? 4 : 0;
    state.PanelSizes[set] = m_view.height("KnigaPanel1");
    state.PanelSizes[set + 1] = m_view.width("KnigaPanel1");
    state.PanelSizes[set + 2] = m_view.height("CenaAttrPanel1");
    state.PanelSizes[set + 3] = m_view.width("CenaAttrPanel1");
}

void TForm1Controls::ArrangePanels(int flag)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1View& v = m_view;
    if (flag == 0) {
        if (v.isDown("PanelWindowButton1")) {
            // Panels side by side share their width, stacked ones their height. The division drops
            // an odd pixel: 301 and 500 give 400 each.
            const int half = (v.width("KnigaPanel1") + v.width("ResursPanel1")) / 2;
            v.setWidth("KnigaPanel1", half);
            v.setWidth("ResursPanel1", half);
        } else {
            const int half = (v.height("KnigaPanel1") + v.height("ResursPanel1")) / 2;
            v.setHeight("KnigaPanel1", half);
            v.setHeight("ResursPanel1", half);
        }
        const int h = v.height("Form1");
        // The price panel starts at five sixths of the window height, for example at 500 of 600.
        v.setTop("CenaAttrPanel1", h - h / 6);
        // Must follow the split and the placing, so that the stored sizes are the new ones.
        KeepPanelSizes(false);
    }

    // The name column of the norm grid takes what the other columns leave.
    const QString dbGrid = QStringLiteral("DBGrid1");
    // The column is looked up by title because its place in the grid may differ; index 2 remains
    // when the title is empty or not found.
    int nameColumn = 2;
    const QString nameTitle = state.ListColumnTitles.value(nameColumn);
    for (int c = 0; !nameTitle.isEmpty() && c < v.columnCount(dbGrid); ++c) {
        if (v.columnTitle(dbGrid, c) == nameTitle) {
            nameColumn = c;
            break;
        }
    }
    // A grid with too few columns is left alone. A grid 800 wide whose other columns take 400
    // gives the name 365, and never less than 20.
    if (nameColumn < v.columnCount(dbGrid))
        v.setColumnWidth(dbGrid, nameColumn,
                         std::max(20, v.width(dbGrid) - otherColumnsWidth(v, dbGrid, nameColumn) - 35));

    const QString resurs = QStringLiteral("StringGridResurs1");
    v.setColumnWidth(resurs, 1, std::max(20, v.width(resurs) - otherColumnsWidth(v, resurs, 1) - 35));

    v.setWidth("PanelForName1", v.width("Panel1") - v.left("PanelForName1") - 4);

    const QString protocol = QStringLiteral("ProtocolStringGrid1");
    // The room is measured on PageControl1, not on the grid: 900 less 300 of other columns less 40
    // gives 560.
    v.setColumnWidth(protocol, 1, v.width("PageControl1") - otherColumnsWidth(v, protocol, 1) - 40);

    const QString bazPop = QStringLiteral("BazPopStringGrid1");
    v.setColumnWidth(bazPop, 1, v.width(bazPop) - otherColumnsWidth(v, bazPop, 1) - 26);
}

void TForm1Controls::SetStatusText(const QString& text)
{
    m_view.setStatusText(0, text);
}
