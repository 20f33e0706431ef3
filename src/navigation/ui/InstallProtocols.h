#pragma once
// The protocols of the main window: the "Проверка" and "Поиск" pages of the
// protocol panel, the protocol window and the pairs list window (long-lived
// dialogs), and (through the headless half) the port through which other
// subsystems show their protocols.

#include "contents/KnigaPorts.h"

#include <QString>

#include <functional>

class QPoint;
class ReportLibrary;
class TForm1Window;
class WordSearchServices;

// gotoKod goes to a position by its code from a protocol, the user's place
// kept as the bookmark; gotoKodInKniga goes to a search result row's code in
// book variant 1; search draws the "Поиск" page, shows its found text and
// saves its rows; library prints the pairs list; a code of a protocol row
// goes to the contents tree through the book tabs, handed kniga.
void InstallProtocolsWindow(TForm1Window& w, std::function<void(const QString& kod)> gotoKod,
                            std::function<void(const QString& kod)> gotoKodInKniga, WordSearchServices& search,
                            ReportLibrary& library, const KnigaPorts& kniga);

// The "Проверка" page: the check protocol loaded (with "Проверка успешно
// закончена." when `message`), the menu prepared for a right click at a point
// of the editor's viewport, and the jump from the code at the caret.
void ShowProtocolFile(TForm1Window& w, bool message);
void ProtocolPopupMenu2Popup(TForm1Window& w, const QPoint& viewportPos);
