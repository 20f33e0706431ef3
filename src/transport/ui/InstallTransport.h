#pragma once
// Installs the transport calculations into the main window: the dialogs, the
// headless half and the item "Транспортные калькуляции..." (Alt+K).

#include "transport/TransportPorts.h"

class TForm1Window;

void InstallTransportWindow(TForm1Window& window, const TransportPorts& ports);
