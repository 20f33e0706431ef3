#pragma once
// The position card: what follows the row O_POZ_Table stands on. The status
// bar panels 1 to 7, the name memo Memo1, the resource grid, the price panels
// and the side tabs (their subsystems fill them through the card hooks).
// O_POZ_TableAfterScroll is the table's AfterScroll and BeforeRefresh handler
// and every command that changes the current position calls it afterwards;
// after it the current-position record holds the position under the cursor.

class TForm1;
class TForm1View;

namespace dbf {
class Table;
}

class TForm1Card {
public:
    TForm1Card(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    void O_POZ_TableAfterScroll(dbf::Table& positions);
    // The full name of the position under the cursor into Memo1.
    void ShowNormativName(dbf::Table& positions);

private:
    bool bookVariant2() const;
    // No position: the card shows nothing.
    void clear();

    TForm1& m_form;
    TForm1View& m_view;
};
