#pragma once
// The viewer windows of further bases (№1 and №2) as the main window's tool
// bar and menus reach them. Declared here, beside the menus that show their
// items by it; the viewer's install provides it.

#include <QString>

class ViewerWindows {
public:
    virtual ~ViewerWindows() = default;

    // Shows window n (1 or 2) or hides it when it is showing.
    virtual void Toggle(int n) = 0;
    virtual bool IsVisible(int n) const = 0;
    // A base is open in window n.
    virtual bool IsNBOpen(int n) const = 0;
    // Selects a printable code in window n, the node current before kept as its bookmark.
    virtual void GotoPoz(int n, const QString& kod) = 0;
    // The positions of window n's base named `name` (exactly or normalised)
    // listed in its search protocol; the number of hits, 0 without a base.
    virtual int FindSameName(int n, const QString& name) = 0;
    // The word search over window n's base ("F3 - Поиск"), its words read
    // from the settings section "FindWordsDialog2_1"; nothing without a base.
    virtual void FindButton1Click(int n) = 0;
};
