#pragma once
// Choosing the current collection from the main window: "Открыть сборник"
// and the choice other commands start. The book of collections is the only
// book with a chooser so far, so both run the collection chooser.

#include "openbase/OpeningPorts.h"

class SbornikDialogPort;
class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1ChooseSbornik {
public:
    TForm1ChooseSbornik(TForm1& form, TForm1View& view, TForm1Controls& controls)
        : m_form(form), m_view(view), m_controls(controls)
    {
    }

    // The collection chooser of the opening's ports; a chosen collection (or
    // table) is listed by their navigator. 1 chosen, 0 back or closed, -1
    // cancelled.
    int ChooseSbornik(const OpeningPorts& opening);
    // "Открыть сборник": ChooseSbornik, then the card of the position the
    // list stands on and the panels laid out again.
    void OpenSbornik1Click(const OpeningPorts& opening);
    // The same; with the contents book shown, the contents chooser opens at
    // the node of the tree's selection (a position's own node) and the tree
    // goes to the node accepted there. CurSbornik is as before either way.
    void OpenSbornik1Click(SbornikDialogPort& dialogs, const OpeningPorts& opening);

    // The chooser the collection step runs: the contents chooser in wizard
    // mode with "Расширенный режим показа сборников" ticked in a base of kind
    // "G", else the collection chooser. 1 chosen, 0 back, -1 cancelled;
    // CurSbornik is as before unless a collection or table was chosen.
    int RunSbornikChooser(SbornikDialogPort& dialogs);
    bool ExtendedMode() const;
    // Keeps the mode as the menu item was left (a ticked item turns itself
    // over) in section "SelectTable".
    void ExtendedModeForSbornikItem1Click();
    // "Обновить в оглавлении номера в группе...": the branch of each node
    // selected in the window's contents tree (the current one when none is)
    // numbered again with its positions.
    void RefreshPoryadokItem1Click();

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
};
