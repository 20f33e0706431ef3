#pragma once
// Plugs the contents commands of book variant 2 into the window: the items
// of the contents tree's menu and of the main menu, F10 in the tree, a click
// on the name panel in variant 2, Enter in the name memo, the kinds of the
// add submenu, and the contents clipboard the cut and paste share.

#include "contents/KnigaPorts.h"

class Protocols;
class TForm1Window;
class TransportServices;

// transport serves the filter's transport calculation, protocols the
// contents upgrade's protocol, kniga the going to a position in the tree.
void InstallOglavlCommandsWindow(TForm1Window& window, TransportServices& transport, Protocols& protocols,
                                 const KnigaPorts& kniga);
