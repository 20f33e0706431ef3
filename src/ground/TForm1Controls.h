#pragma once
// The three routines many main-window commands end with: the base-dependent
// controls, the panel layout and the status text.

class QString;
class TForm1;
class TForm1View;

class TForm1Controls {
public:
    TForm1Controls(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // Enables the base-dependent commands and shows the base-dependent controls
    // when a base is open; disables and hides them otherwise.
    void SetBaseControls(bool baseOpen);
    // Lays out panels and name columns; flag 0 also splits the book and
    // resource panels evenly and places the price panel (first activation only).
    void ArrangePanels(int flag);
    // Keeps the heights and widths of the book panel and of the price and
    // attribute panel in PanelSizes: the set of resource collections (kinds
    // l, c, p) or that of the other collections.
    void KeepPanelSizes(bool resourceCollections);
    // Shows a text in panel 0 of the status bar.
    void SetStatusText(const QString& text);

private:
    TForm1& m_form;
    TForm1View& m_view;
};
