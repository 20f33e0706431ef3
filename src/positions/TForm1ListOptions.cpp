/*
 * Runs the menu options of the positions list: each command stores its check mark in the settings
 * first, then applies it to the table, the panel layout or the grid's kept rows.
 */
#include "positions/TForm1ListOptions.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "positions/PositionsGrid.h"
#include "positions/TForm1PositionsView.h"

void TForm1ListOptions::SortForNPItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const bool on = m_view.isChecked(QStringLiteral("SortForNPItem1"));
    TForm1Settings(state.IniFileName).WriteSpisokNormativovFlag("SortForNPItem", on);
    dbf::Table* positions = state.O_POZ_Table.get();
    if (!positions || !positions->Active())
        return;
    // A record number does not depend on the index, so it still finds the same row after the order
    // changes. Zero means there is no row to return to.
    const quint32 stood = positions->RecNo();
    try {
        positions->SetIndexName(on ? QStringLiteral("NPTSTP_IND") : QStringLiteral("TSTPR_IND"));
    } catch (const dbf::DbfError&) {
        // The option stays stored even though the index could not be set.
        return;
    }
    TForm1PositionsView view(f, m_view, m_controls, m_grid);
    // One card refresh at the end, not one a move.
    positions->DisableControls();
    view.FilterSbornikPositions();
    if (stood)
        positions->GotoBookmark(dbf::Bookmark{stood});
    // The cursor is back on its row by now, so what follows sees the final position and not the
    // moves between.
    positions->EnableControls();
    view.Refresh();
}

void TForm1ListOptions::ShowNPItem1Click()
{
    TForm1Settings(PartOf<MainWindowState>(m_form).IniFileName)
        .WriteSpisokNormativovFlag("ShowNP", m_view.isChecked(QStringLiteral("ShowNPItem1")));
    m_controls.ArrangePanels(1);
}

void TForm1ListOptions::ShowZakrNormaItem1Click()
{
    TForm1Settings(PartOf<MainWindowState>(m_form).IniFileName)
        .WriteSpisokNormativovFlag("ShowZakrNormaItem", m_view.isChecked(QStringLiteral("ShowZakrNormaItem1")));
    // The icons are kept with the grid's rows.
    if (m_grid.Model().IsOpen())
        m_grid.Model().Invalidate();
}
