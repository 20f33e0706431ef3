#pragma once
// Going to positions and showing a collection's positions: what the opening,
// the contents book, the undo and the commands ask of the views above them.
// Declared here, beside its lowest caller (the opening); navigation
// implements it and its install provides it (Installation::provide).

#include <QString>

class Navigator {
public:
    virtual ~Navigator() = default;

    // The collection positions view: lists the current collection (the first
    // of the base when none is chosen) and goes to `kod` when it is given; 1.
    virtual int ShowSbornikPositions(const QString& kod) = 0;
    // Going to a position by its code in the book shown; report 1: a code
    // without a position is named in a box.
    virtual void GotoKod(const QString& kod, int report) = 0;
    // Going to a typed position code in the book shown (the contents tree of
    // variant 2 while it is loaded, else variant 1).
    virtual void GotoKodInKniga(const QString& kod) = 0;
    // Going to a typed position code in book variant 1, making its
    // collection current (the page turns to variant 1).
    virtual void GotoKodInKniga1(const QString& kod) = 0;
    // A bookmark of the position shown, for the way back.
    virtual void MakeBookmark() = 0;
};
