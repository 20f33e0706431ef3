#pragma once
// The composition root: one install call per subsystem, in layer order.

class TForm1Window;

void InstallSubsystems(TForm1Window& window);
