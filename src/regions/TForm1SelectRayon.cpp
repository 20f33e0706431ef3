/*
 * Lets the user pick another region, and a zone where the base has zones, then reloads what
 * depends on them and brings the views back to the same place. SelectRayonItem1Click copies the
 * region and zone state first, because the choosers may change it, and puts the copies back on
 * cancel. After a choice it loads the region list, opens the zone table and announces the change,
 * and only then lets refresh redraw the views from the new state.
 */
#include "regions/TForm1SelectRayon.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1View.h"
#include "navigation/TForm1Navigation.h"
#include "openbase/TForm1OpenBase.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/TForm1Rayon.h"
#include "regions/model/TForm1Zona.h"

#include <algorithm>

QString TForm1SelectRayon::BaseCaption(const TForm1& form)
{
    return TForm1OpenBase::BaseRayonCaption(form);
}

bool TForm1SelectRayon::choose(PricesDialogPort& dialogs)
{
    const bool zones = TForm1Zona(m_form).HasZones();
    for (;;) {
        if (dialogs.runSelectRayonDialog() != 1)
            return false;
        // Without zones the zone's name is cleared, so that none is left from before.
        if (!zones) {
            PartOf<RegionState>(m_form).ZonaState.Naim.clear();
            return true;
        }
        // 1 accepts region and zone, 0 goes back to the region chooser, and any other answer
        // cancels both.
        const int zona = dialogs.runSelectZonaDialog();
        if (zona == 1)
            return true;
        if (zona != 0)
            return false;
    }
}

void TForm1SelectRayon::SelectRayonItem1Click(PricesDialogPort& dialogs)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    const RegionState::sRayon rayon = regions.CurRayon;
    const RegionState::stZonaState zona = regions.ZonaState;
    if (!choose(dialogs)) {
        regions.CurRayon = rayon;
        regions.ZonaState = zona;
        const std::vector<RegionState::sRayon>& list = regions.RayonList;
        // Regions are matched by RAYON. An empty list offers no replacement, so the restored
        // region stays then too.
        if (list.empty() || std::any_of(list.begin(), list.end(),
                                        [&rayon](const RegionState::sRayon& r) { return r.RAYON == rayon.RAYON; }))
            return;
        // The current region is gone (deleted): the first one takes its place.
        regions.CurRayon = list.front();
        // The old zone goes with the deleted region. From here the code runs on into the same
        // reload as after a choice.
        regions.ZonaState = {};
    }
    TForm1Rayon(m_form).LoadRayonList();
    TForm1Zona(m_form).OpenZonaTable();
    RegionChanged(m_form);
    refresh();
}

void TForm1SelectRayon::refresh()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The user's bookmarks are the same afterwards: the place is marked, the
    // views return to it silently, and the marks are put back.
    const MainWindowState::stBookmark bookmark = state.Bookmark.Mark;
    const MainWindowState::stZakladkaID zakladka = state.ZakladkaID;
    const int page = m_view.activePage(QStringLiteral("PageControl1"));
    TForm1Controls controls(m_form, m_view);
    TForm1Navigation navigation(m_form, m_view, controls, m_kniga);
    navigation.MakeBookmarkItem1Click();

    controls.ArrangePanels(1);
    navigation.GotoBookmark1(0);
    // The return to the bookmark may leave another page in front; the all-regions price page is
    // shown again unless the book page is the active one.
    if (page == kCenaForAllRayonsPage && m_view.activePage(QStringLiteral("KnigaPageControl1")) != kKnigaPage)
        m_view.setActivePage(QStringLiteral("PageControl1"), kCenaForAllRayonsPage);
    state.Bookmark.Mark = bookmark;
    state.ZakladkaID = zakladka;
    m_view.setCaption(BaseCaption(m_form));
}
