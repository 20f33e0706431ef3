#pragma once
// The open/closed switch of the resource selected in the resource grid: the
// case of its letter swapped under an undo snapshot, the price panels shown
// again, and the same resource selected afterwards.

class TForm1;
class TForm1View;

class TForm1ResursOtkrZakr {
public:
    TForm1ResursOtkrZakr(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // "Сделать ресурс открытым/закрытым" (F5 in the resource grid).
    void MakeResursOtkrZakr1Click();

private:
    TForm1& m_form;
    TForm1View& m_view;
};
