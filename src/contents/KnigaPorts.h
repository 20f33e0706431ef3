#pragma once
// The ports the book tabs cannot work without (TForm1KnigaTabs): handed by
// the composition root to the contents install and the commands that go to
// a position through the tree; the views hand their own with the chooser.

class BookViews;
class Navigator;
class SbornikChooser;

struct KnigaPorts {
    BookViews& views;        // the window adapted to the node and collection shown
    Navigator& navigator;    // variant 1's positions, and going to a code in it
    SbornikChooser& chooser; // the collection of variant 1 when none is current
};
