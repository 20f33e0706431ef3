#pragma once
// "Закрыть перевозки": every position of the transport price file (z_poz_t)
// becomes a closed one for the current region. The sum of its positive C2,
// C3, C5, overheads and profit goes to C5 when its display code begins with
// "Т02-", else to C3; the other costs, the labour, unit and energy texts are
// written empty and overheads and profit 0.
//
//  - Only Yes goes on.
//  - Each position is read into a record of its own; the window's current
//    record and region stay. Every write is under one guard and one undo
//    step named by the menu text: a failure puts every row back.
//  - The change count rises once, only when a row was written.

#include <QString>

class TForm1;
class TForm1View;

class TForm1CloseTransport {
public:
    static const QString kCaption;  // the menu text: the undo step
    static const QString kQuestion; // "Закрыть перевозки?"
    static const QString kDone;     // "Закрытие перевозок закончено."

    enum class Outcome {
        NotRun, // the question not answered Yes, or no transport price file
        Failed, // a write failed: nothing changed
        Done,
    };

    TForm1CloseTransport(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    Outcome CloseTransportItem1Click();

private:
    TForm1& m_form;
    TForm1View& m_view;
};
