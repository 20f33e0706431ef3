#pragma once

class Protocols;
class TForm1Window;

// The items of "Работа с НБ Ruvudoduv" built so far: the basket status for
// resources without prices (7.2, its protocol shown through `protocols`) and
// the lists of request and basket positions (8.1, 8.2) in the list window
// ZayavkaDialog1.
void InstallBases(TForm1Window& w, Protocols& protocols);
