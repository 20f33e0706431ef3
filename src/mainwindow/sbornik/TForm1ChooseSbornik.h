#pragma once
// Choosing the current collection from the main window: "Открыть сборник"
// and the choice other commands start. The book of collections is the only
// book with a chooser so far, so both run the collection chooser.

class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1ChooseSbornik {
public:
    TForm1ChooseSbornik(TForm1& form, TForm1View& view, TForm1Controls& controls)
        : m_form(form), m_view(view), m_controls(controls)
    {
    }

    // The collection chooser; a chosen collection (or table) is listed in the
    // positions view. 1 chosen, 0 back or closed, -1 cancelled.
    int ChooseSbornik();
    // "Открыть сборник": ChooseSbornik, then the card of the position the
    // list stands on and the panels laid out again.
    void OpenSbornik1Click();

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
};
