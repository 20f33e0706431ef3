#pragma once
// "Отображать информацию о количестве расценок для  ресурса": the option
// (SpisokNormativov/ShowInfoResursForEdNormaItem) that keeps the where-used
// index of the open base's resource parts, from which the positions grid
// shows how many norms use each resource; RefreshNormRes (also Ctrl+F5)
// builds it again. The index reflects the base at its last build.

class BookViews;
class Navigator;
class TForm1;
class TForm1View;

class TForm1NormResSwitch {
public:
    TForm1NormResSwitch(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // Run after the item's check mark changed: writes it, rebuilds the
    // index and goes back to the position shown before.
    void ShowInfoResursForEdNormaItem1Click(Navigator& navigator, BookViews& views);
    // The index built again (or dropped while the option is off), the card
    // and the positions grid shown again.
    void RefreshNormRes(BookViews& views);

    static constexpr const char* kItem = "ShowInfoResursForEdNormaItem1";

private:
    TForm1& m_form;
    TForm1View& m_view;
};
