#pragma once
// What the book tabs of the contents ask of the views above them when the
// book's page or node changes (not when data changes: the views hear of that
// from the notices of the open base). Navigation implements it.

#include <QString>

class BookViews {
public:
    virtual ~BookViews() = default;

    // The window adapted to a collection's price kind (retitle: the grid's
    // column titles; variant2: the contents book is shown).
    virtual void SetViewForSbornik(const QString& kind, bool retitle, bool variant2) = 0;
    // The collection commands switched on or off.
    virtual void EnableSbornikCommands(bool on) = 0;
    // The resource grids emptied, enabled only for a position node of a loaded tree.
    virtual void ClearResursGrids() = 0;
    // The position display emptied.
    virtual void ClearPositionView() = 0;
    // The positions of the selected contents node listed in the norms grid
    // (a position node lists its parent's).
    virtual void RefillRaszenkiGrid() = 0;
};

// The book views of a world without views (a program without a window, a
// test): every call does nothing.
class NoBookViews final : public BookViews {
public:
    void SetViewForSbornik(const QString&, bool, bool) override {}
    void EnableSbornikCommands(bool) override {}
    void ClearResursGrids() override {}
    void ClearPositionView() override {}
    void RefillRaszenkiGrid() override {}
};
