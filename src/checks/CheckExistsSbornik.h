#pragma once
// "Проверить наличие сборников": the collections (ZEN\n_knig.dbf) and the
// tables (ZEN\n_tabl.dbf) that positions of ZEN\o_poz.dbf name but the book
// or the contents lacks, each once, into Kalmora/protocol.txt with one
// running number in TSTPR_IND order. Positions of labour, materials,
// machines and "п" collections are sought in the book alone. Reads handles
// of its own; the window stays as it was.

#include "checks/CheckEngine.h"

class Protocols;
class TForm1;

// Failed: a table or the protocol could not be opened (said in a box);
// Cancelled: stopped in the progress window, nothing shown; else Success or
// Text as shown.
CheckEngine::Outcome CheckExistsSbornik(TForm1& form, Protocols* protocols);
