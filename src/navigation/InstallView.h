#pragma once
// The headless half of the views and navigation. It provides the going to
// positions and collections (Navigator) and what the book tabs ask of the
// views (BookViews); the position card follows the positions table (its
// scroll handler); and the views subscribe to the notices of the open base:
// after a commit the card shows the position again once (the positions table
// with its controls disabled shows it when they are enabled), the positions
// grid reads its rows again, the norms grid beside the contents tree is
// filled again (or marked stale while it is hidden, and filled when shown),
// and the contents tree's selected position gets its caption again. The
// where-used index is built before the lists of an opened base show, and
// the grids let go of the base when it closes. It is handed the collection
// chooser, which with the views themselves makes the book tabs' ports.

#include "contents/KnigaPorts.h"

class BookViews;
class Installation;
class Navigator;
class PositionsGrid;
class SbornikChooser;
class TForm1RaszenkiGrid;

struct ViewParts {
    PositionsGrid& grid;          // the model of DBGrid1
    TForm1RaszenkiGrid& raszenki; // the norms grid beside the contents tree
    Navigator& navigator;         // the views provided as the going to positions
    BookViews& views;             // and as what the book tabs ask of them
    const KnigaPorts& kniga;      // the book tabs' ports: these views and the chooser
};

ViewParts InstallView(Installation& in, SbornikChooser& chooser);
