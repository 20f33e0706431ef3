#include "regions/TForm1SelectRayon.h"

#include "ground/TForm1.h"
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
        if (!zones) {
            m_form.ZonaState.Naim.clear();
            return true;
        }
        const int zona = dialogs.runSelectZonaDialog();
        if (zona == 1)
            return true;
        if (zona != 0)
            return false;
    }
}

void TForm1SelectRayon::SelectRayonItem1Click(PricesDialogPort& dialogs)
{
    const TForm1::sRayon rayon = m_form.CurRayon;
    const TForm1::stZonaState zona = m_form.ZonaState;
    if (!choose(dialogs)) {
        m_form.CurRayon = rayon;
        m_form.ZonaState = zona;
        const std::vector<TForm1::sRayon>& list = m_form.RayonList;
        if (list.empty() ||
            std::any_of(list.begin(), list.end(), [&rayon](const TForm1::sRayon& r) { return r.RAYON == rayon.RAYON; }))
            return;
        // The current region is gone (deleted): the first one takes its place.
        m_form.CurRayon = list.front();
        m_form.ZonaState = {};
    }
    TForm1Rayon(m_form).LoadRayonList();
    TForm1Zona(m_form).OpenZonaTable();
    m_form.RegionChanged();
    refresh();
}

void TForm1SelectRayon::refresh()
{
    // The user's bookmarks are the same afterwards: the place is marked, the
    // views return to it silently, and the marks are put back.
    const TForm1::stBookmark bookmark = m_form.Bookmark.Mark;
    const TForm1::stZakladkaID zakladka = m_form.ZakladkaID;
    const int page = m_view.activePage(QStringLiteral("PageControl1"));
    TForm1Controls controls(m_form, m_view);
    TForm1Navigation navigation(m_form, m_view, controls);
    navigation.MakeBookmarkItem1Click();

    controls.ArrangePanels(1);
    navigation.GotoBookmark1(0);
    if (page == kCenaForAllRayonsPage && m_view.activePage(QStringLiteral("KnigaPageControl1")) != kKnigaPage)
        m_view.setActivePage(QStringLiteral("PageControl1"), kCenaForAllRayonsPage);
    m_form.Bookmark.Mark = bookmark;
    m_form.ZakladkaID = zakladka;
    m_view.setCaption(BaseCaption(m_form));
}
