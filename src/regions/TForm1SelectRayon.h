#pragma once
// Switching the current region (and, in a base with zones, the zone) of the
// open base without reopening it: menu item SelectRayonItem1 "Выбрать
// &район..." and tool button SelectRayonButton1.
//
// Cancel in either chooser leaves the state as it was before the command, so
// that the caption and the open tables stay true to it, unless the current
// region is no longer listed (it was deleted): the first region then becomes
// current. A chosen zone's price file is opened again for the new region.

#include "contents/KnigaPorts.h"

#include <QString>

class PricesDialogPort;
class TForm1;
class TForm1View;

class TForm1SelectRayon {
public:
    // kniga: the book tabs' ports, through which the views go back to the
    // place of the switch.
    TForm1SelectRayon(TForm1& form, TForm1View& view, const KnigaPorts& kniga)
        : m_form(form), m_view(view), m_kniga(kniga)
    {
    }

    void SelectRayonItem1Click(PricesDialogPort& dialogs);

    // The caption of the main window with a base open:
    // <title>: "<base name>".  Район: <region name>
    static QString BaseCaption(const TForm1& form);

    // Page indices of the page controls the switch looks at.
    static constexpr int kCenaForAllRayonsPage = 2; // PageControl1
    static constexpr int kKnigaPage = 0;            // KnigaPageControl1: book variant 1

private:
    // The choosers; false when the user cancelled or went back from the
    // region chooser.
    bool choose(PricesDialogPort& dialogs);
    void refresh();

    TForm1& m_form;
    TForm1View& m_view;
    KnigaPorts m_kniga;
};
