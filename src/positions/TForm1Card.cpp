/*
 * Redraws everything that depends on the row the positions table stands on, then leaves the shared
 * PositionState record keyed to that row. The scroll handler reads the key once as raw bytes and
 * passes it to the resource grid, the price panels and the status bar. The grid is filled before
 * the price panels because they may read labour figures back out of its cells. The record serves
 * the status bar as a source and is also an output, so its key fields are written last. With no
 * position the card is emptied instead.
 */
#include "positions/TForm1Card.h"

#include "domain/KeyParts.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/TForm1KnigaPath.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "core/WEdIzm.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "positions/CardTab.h"
#include "positions/TForm1CenaPanels.h"
#include "positions/TForm1ResursGrid.h"

namespace {

} // namespace

// The page is asked afresh on every call, so the answer follows a switch between the list and the
// contents book (page index 1).
bool TForm1Card::bookVariant2() const
{
    return m_view.activePage(QStringLiteral("KnigaPageControl1")) == 1;
}

void TForm1Card::O_POZ_TableAfterScroll(dbf::Table& positions)
{
    // Code that moves the cursor many times disables the controls first; those moves then cost no
    // redraw.
    if (positions.ControlsDisabled() || !positions.Active())
        return;
    TForm1& f = m_form;
    PositionState& position = PartOf<PositionState>(f);
    QByteArray tip, sbor, tabl, poz, kei;
    try {
        // An empty table leaves the five byte arrays empty, which the tip.isEmpty() test below
        // turns into a cleared card.
        if (!positions.IsEmpty()) {
            tip = positions.FieldByName("TIP").AsString();
            sbor = KeyPart3(positions.FieldByName("SBOR").AsString());
            tabl = KeyPart3(positions.FieldByName("TABL").AsString());
            poz = KeyPart3(positions.FieldByName("POZ").AsString());
            kei = positions.FieldByName("KEI").AsString();
        }
    } catch (const dbf::DbfError&) {
        // A failed read leaves the card and the record as they were.
        return;
    }
    const QString letter = CodePage::fromOem(tip);
    const bool enlarged = WResurs::IsKodU(letter);
    TForm1CenaPanels panels(f, m_view);

    const bool treeLoaded = TForm1KnigaTabs::ActiveTree(f) != nullptr;
    const bool normNode = TForm1KnigaTabs::SelectedNorma(f);
    // A focused tree node that is no norm gives the card no position: the panels keep their
    // contents, the price hints go, and the record is not rekeyed.
    if (bookVariant2() && treeLoaded && m_view.hasFocus(QStringLiteral("KnigaIDTreeView1")) && !normNode) {
        panels.ClearCenaPanelHints();
        return;
    }
    if (tip.isEmpty()) {
        clear();
        return;
    }

    const bool resources = m_view.isChecked(QStringLiteral("ResursPanelCheckBox1"));
    const bool attributes = m_view.isChecked(QStringLiteral("AttributPanelCheckBox1"));
    const bool prices = m_view.isChecked(QStringLiteral("CenaPanelCheckBox1"));
    // Set once a price panel call has read the record for this key, as both ShowCenaPanels and
    // ShowCenaPanelsBase do. An enlarged rate with the price box unchecked skips both, so the
    // record is read further down.
    bool positionRead = false;

    // Other kinds fill the grid even while its panel is hidden, since Trud2_Panel may be computed
    // from the cells. This block must therefore stay ahead of the price panels.
    if (!(enlarged && !resources)) {
        TForm1ResursGrid grid(f, m_view);
        grid.ShowResursParty({tip, sbor, tabl, poz});
        grid.ShowResursName();
    }
    if (enlarged) {
        if (prices) {
            if (m_view.isDown(QStringLiteral("CalcResPanelSpeedButton1")))
                panels.ShowCenaPanels({tip, sbor, tabl, poz});
            else
                panels.ShowCenaPanelsBase({tip, sbor, tabl, poz});
            positionRead = true;
        }
    } else {
        panels.ShowCenaPanels({tip, sbor, tabl, poz});
        positionRead = true;
    }
    if (attributes)
        ShowNormativName(positions);

    // Side tabs: the contents path here, the others filled by their subsystems.
    if (m_view.activePage(QStringLiteral("PageControl1")) == int(CardPage::Oglavl)) {
        // On the list page a table without a DED field has its path text blanked, so that the
        // former row's path does not linger.
        if (!bookVariant2() && !positions.FindField("DED"))
            m_view.setText(QStringLiteral("OglavlRichEdit1"), QString());
        else
            TForm1KnigaPath(f, m_view).ShowOglavlTab(positions);
    }
    const bool resource =
        WResurs::IsTrud(letter) || WResurs::IsMaterial(letter) || WResurs::IsMashina(letter) || WResurs::IsKodP(letter);
    m_view.setRowCount(QStringLiteral("CenaForAllRayonsStringGrid1"), resource ? 3 : 6);
    for (CardTab* tab : PartOf<PortTable>(f).All<CardTab>())
        tab->ShowTab(positions);

    // The status bar.
    const TForm1KodNormativa codes(f);
    m_view.setStatusText(1, QStringLiteral("№ п/п: ") + codes.GetNomerPP(positions));
    const QString unit = WEdIzm::GetEdIzmName(PartOf<MainWindowState>(f).ED_IZM_Table.get(), kei);
    m_view.setStatusText(2, QStringLiteral("Ед. изм.: ") + unit);
    QString edition = QStringLiteral("Версия: ") + CodePage::fromOem(codes.GetRedNormativa(positions));
    const QString fgu = TForm1KodNormativa::GetRedFguW(positions);
    if (!fgu.isEmpty())
        edition += QStringLiteral(" (") + fgu + u')';
    m_view.setStatusText(3, edition);
    m_view.setStatusText(4, QStringLiteral("Опред.: ") + QString::number(TForm1KodNormativa::OprNumber(
                                                             codes.GetOprPosition({tip, sbor, tabl, poz}))));
    // Blanked first because in the contents book no count replaces it.
    m_view.setStatusText(5, QString());
    if (!bookVariant2())
        m_view.setStatusText(5, QStringLiteral("Позиций: ") + QString::number(positions.RecordCount()));
    if (WResurs::IsMaterial(letter)) {
        // Panels 6 and 7 come from Normativ.Material, so the record must be read before they are
        // set.
        if (!attributes || !prices || !positionRead) {
            TForm1Normativ(f).ReadNormativ({tip, sbor, tabl, poz}, true);
            positionRead = true;
        }
        m_view.setStatusText(6, QStringLiteral("№ ТК: ") + position.Normativ.Material.KTR);
        m_view.setStatusText(7, QStringLiteral("Класс: ") + position.Normativ.Material.CLASS);
    } else {
        m_view.setStatusText(6, QString());
        m_view.setStatusText(7, QString());
    }
    panels.SetCenaPanelHints(letter);

    // The record holds the position under the cursor.
    if (!positionRead && !tip.isEmpty())
        TForm1Normativ(f).ReadNormativ({tip, sbor, tabl, poz}, true);
    // Written after the reads above, so the key ends in the KeyPart3 form used throughout this
    // method, whichever branch did the reading.
    position.Normativ.TIP = tip;
    position.Normativ.SBOR = sbor;
    position.Normativ.TABL = tabl;
    position.Normativ.POZ = poz;
    position.Normativ.Kod = codes.MakeKodNormativa({tip, sbor, tabl, poz});
    position.Normativ.EdIzm = unit;
}

// Empties the grid together with the row lists in the record, so the two agree that there are no
// resources. Status panel 0 is left alone.
void TForm1Card::clear()
{
    PositionState& position = PartOf<PositionState>(m_form);
    TForm1ResursGrid(m_form, m_view).ClearResursGrids();
    position.ResursRows.clear();
    position.ResursRows2.clear();
    for (const char* panel : {"C1_Panel", "C2_Panel", "C3_Panel", "C4_Panel", "C5_Panel", "Trud2_Panel", "NR_Panel",
                              "SP_Panel", "C1_CalcPanel", "C2_CalcPanel", "C3_CalcPanel", "C4_CalcPanel",
                              "C5_CalcPanel", "Trud2_CalcPanel", "NR_CalcPanel", "SP_CalcPanel", "Memo1"})
        m_view.setText(QString::fromLatin1(panel), QString());
    for (int panel = 1; panel <= 7; ++panel)
        m_view.setStatusText(panel, QString());
    // The key, code and unit are emptied here; prices and material data in the record keep their
    // last values, so check TIP before using them.
    position.Normativ.TIP.clear();
    position.Normativ.SBOR.clear();
    position.Normativ.TABL.clear();
    position.Normativ.POZ.clear();
    position.Normativ.Kod.clear();
    position.Normativ.EdIzm.clear();
}

// The list page looks the name up by key, while the contents book takes it from the selected node.
// An empty table or a missing tree leaves the name empty, and Memo1 is then blanked.
void TForm1Card::ShowNormativName(dbf::Table& positions)
{
    if (!positions.Active())
        return;
    QString name;
    if (!bookVariant2()) {
        try {
            if (!positions.IsEmpty()) {
                QByteArray kei;
                bool found = false;
                name = TForm1Lookups(m_form).GetPositionNaim({positions.FieldByName("TIP").AsString(),
                                                              KeyPart3(positions.FieldByName("SBOR").AsString()),
                                                              KeyPart3(positions.FieldByName("TABL").AsString()),
                                                              KeyPart3(positions.FieldByName("POZ").AsString())},
                                                             kei, found);
            }
        } catch (const dbf::DbfError&) {
            name.clear();
        }
    } else if (WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(m_form)) {
        // The contents book names its selected node, a position included.
        name = kniga->GetSelectedNaim();
    }
    m_view.setText(QStringLiteral("Memo1"), name);
}
