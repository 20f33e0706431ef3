#pragma once
// "Проверить наличие потерянных позиций": the collections of ZEN\n_knig.dbf
// and the table nodes of ZEN\n_tabl.dbf that no position of ZEN\o_poz.dbf
// belongs to, each reported once, into Kalmora/protocol.txt (the collections
// numbered from 1, then the tables from 1 again). Reads handles of its own;
// the window's tables, record and collection stay as they are.

#include "checks/CheckEngine.h"

class Protocols;
class TForm1;

// NotStarted: Cancel at "Учитывать перевозки (Т)?"; Failed: a table or the
// protocol could not be opened (said in a box); Cancelled: stopped in the
// progress window, nothing shown; else Success or Text as shown.
CheckEngine::Outcome CheckLostPositions(TForm1& form, Protocols* protocols);
