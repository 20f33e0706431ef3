#pragma once
// The command that opens the adjustments editor on the open base, from the
// popup of the card's tab "Базовые поправки": "Список всех поправок" on the
// first row, "Редактировать поправку" on the row of the tab's selected code.
// While the editor is open the main window's adjustments tables are closed;
// afterwards they are opened again (tables the editor made are read) and the
// card shows the current position anew.

#include <QString>

class AdjustEditorPort;
class TForm1;
class TForm1View;

class TForm1BasAdjust {
public:
    TForm1BasAdjust(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // `code`: the adjustment whose row is current at the start; empty: the first.
    void BasePopravkiItem1Click(AdjustEditorPort& port, const QString& code = {});

private:
    TForm1& m_form;
    TForm1View& m_view;
};
