#pragma once
// What the position editor decides without its widgets: the command of a key,
// the navigation of Cancel, the change stamp and the status list.

#include <QString>

class TAddResursForm {
public:
    // What the opener does after the dialog closed.
    enum Navigate { Stop = 0, Next = 1, Previous = -1, RegionChanged = 2 };

    enum class Command {
        None,
        Close,        // Esc: stop (asking first when something was changed)
        NextPos,      // Ctrl/Alt+PgDn: next position (likewise)
        PrevPos,      // Ctrl/Alt+PgUp: previous position (likewise)
        Help,         // F1
        FocusVersion, // F5
        FocusSostav,  // F6
        EdIzmBook,    // F7
        FocusEdIzm,   // Ctrl+F7
        Trud4,        // F8
        Emkosti,      // F9
        Oglavlenie,   // F10
        Accept,       // Enter
        DropPrefix,   // Ctrl+~
        ChoosePrefix, // Alt+1
        FocusName,    // Alt+2
        FocusCena,    // Ctrl+1 .. Ctrl+6 (index 0 .. 5)
    };
    struct KeyCommand {
        Command command = Command::None;
        int index = 0;
    };
    // key: a Qt::Key; leftOfOne: the physical key left of 1 whatever the
    // layout; completing: the word-completion list is showing.
    static KeyCommand CommandOfKey(int key, bool ctrl, bool alt, bool leftOfOne, bool completing);

    // Cancel pressed: the next position when Alt or Ctrl is held.
    static int CancelNavigate(bool altOrCtrl) { return altOrCtrl ? Next : Stop; }
    // OK pressed: saves, then the next position when Alt is held.
    static int AcceptNavigate(bool alt) { return alt ? Next : Stop; }

    // The date panel of a change stamp "YYYYMMDDhhmmss" + bias in minutes
    // (4 characters, UTC = local + bias): " Дата: DD-MM-YYYY hh:mm:ss +hh:mm";
    // an empty stamp: " Дата: " and two blanks.
    static QString DateTimeCaption(const QString& stamp);
    static QString UserCaption(const QString& user) { return QStringLiteral(" Редактор: ") + user; }

    // The status list: "", "Заявочный", "Корзиночный".
    static QStringList StatusItems();
    // The item of a stored letter: empty 0, З 1, К 2, any other -1.
    static int StatusIndex(const QString& letter);
    // The letter to save: З, К, empty; with no item selected the stored
    // letter is kept.
    static QString StatusLetter(int index, const QString& stored);
    // The colours of the status box (0xRRGGBB); window: the window colours.
    struct Colours {
        bool window = true;
        unsigned background = 0, text = 0;
    };
    static Colours StatusColours(int index);
};
