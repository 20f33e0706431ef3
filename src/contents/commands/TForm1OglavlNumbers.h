#pragma once
// "Внести номера по порядку согласно фактическому расположению в оглавлении":
// the ordinal numbers (NP0) of the positions of the selected contents node
// and of every node below it, in contents order, from a typed start value.

#include <QString>

class TForm1;
class TForm1View;
class ViewDialogPort;

class TForm1OglavlNumbers {
public:
    TForm1OglavlNumbers(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The number of positions numbered; -1 when nothing was written (no
    // node, cancelled, a start value out of range, a table that cannot be
    // opened or has no contents link, a failed write put back).
    int InputNNPoryadokItem1Click(ViewDialogPort& dialogs);

private:
    TForm1& m_form;
    TForm1View& m_view;
};
