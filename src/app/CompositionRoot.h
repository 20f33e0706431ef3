#pragma once
// The composition root: one install call per subsystem, in layer order; it
// throws MissingPort (ground/PortTable.h) naming each port some install
// requires and none provides.

class TForm1Window;

void InstallSubsystems(TForm1Window& window);
