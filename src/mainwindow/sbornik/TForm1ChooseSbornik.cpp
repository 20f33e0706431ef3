/*
 * Runs the collection chooser and refreshes the main window after it.
 */
#include "mainwindow/sbornik/TForm1ChooseSbornik.h"

#include "ground/TForm1.h"
#include "ground/TForm1Controls.h"
#include "mainwindow/openbase/TForm1OpenBase.h"

int TForm1ChooseSbornik::ChooseSbornik()
{
    return TForm1OpenBase(m_form, m_view, m_controls).SelectSbornik();
}

void TForm1ChooseSbornik::OpenSbornik1Click()
{
    // The result is ignored: card and panels are refreshed after a cancel too.
    ChooseSbornik();
    if (m_form.O_POZ_Table && m_form.Hooks.O_POZ_TableAfterScroll)
        m_form.Hooks.O_POZ_TableAfterScroll(*m_form.O_POZ_Table);
    m_controls.ArrangePanels(1);
}
