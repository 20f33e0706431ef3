/*
 * Changes the region, and the zone where the base has zones, then brings the lists and the window
 * in line with the choice. The command keeps a copy of both records, runs the dialogs through
 * choose, and either restores the copy or reloads and refreshes.
 */
#include "mainwindow/TForm1SelectRayon.h"

#include "mainwindow/TForm1.h"
#include "mainwindow/TForm1Controls.h"
#include "mainwindow/TForm1View.h"
#include "prices/TForm1Rayon.h"
#include "prices/TForm1Zona.h"

QString TForm1SelectRayon::BaseCaption(const TForm1& form)
{
    return form.ProgramTitle + QStringLiteral(": \"") + form.Install.NameNB + QStringLiteral("\".  Район: ") +
           form.CurRayon.Naim;
}

bool TForm1SelectRayon::choose()
{
    const bool zones = TForm1Zona(m_form).HasZones();
    for (;;) {
        if (m_view.runSelectRayonDialog() != 1)
            return false;
        if (!zones) {
            m_form.ZonaState.Naim.clear();
            return true;
        }
        const int zona = m_view.runSelectZonaDialog();
        if (zona == 1)
            return true;
        // Back (0) loops round to the region dialog; Cancel (-1) gives up the whole choice.
        if (zona != 0)
            return false;
    }
}

void TForm1SelectRayon::SelectRayonItem1Click()
{
    const TForm1::sRayon rayon = m_form.CurRayon;
    const TForm1::stZonaState zona = m_form.ZonaState;
    // The region dialog may have set CurRayon before the zone dialog was cancelled, so both
    // records are put back together.
    if (!choose()) {
        m_form.CurRayon = rayon;
        m_form.ZonaState = zona;
        return;
    }
    TForm1Rayon(m_form).LoadRayonList();
    TForm1Zona(m_form).OpenZonaTable();
    refresh();
}

void TForm1SelectRayon::refresh()
{
    // Noted before ArrangePanels so that the all-regions price page can be selected again
    // afterwards.
    const int page = m_view.activePage(QStringLiteral("PageControl1"));

    TForm1Controls(m_form, m_view).ArrangePanels(1);
    if (page == kCenaForAllRayonsPage && m_view.activePage(QStringLiteral("KnigaPageControl1")) != kKnigaPage)
        m_view.setActivePage(QStringLiteral("PageControl1"), kCenaForAllRayonsPage);
    m_view.setCaption(BaseCaption(m_form));
}
