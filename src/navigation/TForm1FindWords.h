#pragma once
// The word search of the main window ("F3 - Поиск", "Поиск по ключевым
// словам..."): the word-search dialog given the collection to preselect, the
// chosen code gone to in the book shown; and the main window's key-up keys.

#include <QString>

class Navigator;
class PositionDialogPort;
class TForm1;
class TForm1View;

class TForm1FindWords {
public:
    TForm1FindWords(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The search command; altHeld: a left or right Alt key is down now; the
    // chosen code goes to the book shown through `navigator`.
    void FindButton1Click(PositionDialogPort& dialogs, bool altHeld, Navigator& navigator);
    // The display code of the collection the search preselects: the current
    // row's collection in book variant 1, the selected node's in variant 2
    // while its tree is loaded; empty otherwise.
    QString SbornikToPreselect() const;

    enum class KeyAction { None, Find, FocusFindKod, RefreshNormRes };
    // What a key released in the main window does (at most one action):
    // Alt+F3 the search, F2 the code box, Ctrl+F5 the rebuild of the resource
    // usage information while its menu item is ticked.
    static KeyAction FormKeyUp(int key, bool alt, bool ctrl, bool usageInfoOn);

private:
    TForm1& m_form;
    TForm1View& m_view;
};
