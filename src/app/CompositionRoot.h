#pragma once
// The composition root: one install call per subsystem, in layer order, each
// handed the ports it uses; it throws MissingPort (ground/PortTable.h) naming
// each port some install requires and none provides.

#include "checks/CheckPorts.h"

class PortTable;
class TForm1Window;

void InstallSubsystems(TForm1Window& window);

// The checks' ports from those the installs before them provided, with the
// window's own file question; throws MissingPort naming every required one
// that is missing.
CheckPorts PortsOfChecks(const PortTable& ports, NrSpFileChoice& nrSpFile);
