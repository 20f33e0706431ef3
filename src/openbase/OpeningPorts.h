#pragma once
// The ports the opening of a chosen base cannot work without, handed to
// TForm1OpenBase by its makers.

class Navigator;
class SbornikChooser;

struct OpeningPorts {
    Navigator& navigator; // the opened base's collection listed
    SbornikChooser&
        sborniki; // the collection chosen, or the first one made current, at an opening that offers the choice
};
