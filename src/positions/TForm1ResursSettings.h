#pragma once
// The resource grid's settings command: filter, order of the resource kinds,
// unaccounted resources first, icons and the small font, edited in
// TSortResursDialog1 and kept in section SortResurs of the settings file.

#include <functional>

class PositionDialogPort;
class TForm1;
class TForm1View;

class TForm1ResursSettings {
public:
    TForm1ResursSettings(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // On "Принять": the values become the window's, the thirteen keys are
    // written, the grid gets its font (applyFont), the panels are laid out and
    // the card shown again; true. Otherwise nothing changes; false.
    bool SortResursSettings1Click(PositionDialogPort& dialogs, const std::function<void()>& applyFont = {});

private:
    TForm1& m_form;
    TForm1View& m_view;
};
