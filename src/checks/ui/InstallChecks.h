#pragma once
// Connects the menu items of the numbered checks of the registry, and
// "Элементов оглавления", which does nothing, over the ports handed over by
// the composition root; provides NumberedChecks.

#include "checks/CheckPorts.h"

class NrSpVariantChooser;
struct OpeningPorts;
class TForm1Window;

// `opening` opens the base again after the removal of unused records.
void InstallChecksWindow(TForm1Window& w, const CheckPorts& ports, const OpeningPorts& opening);

// Check 19's file question of the window, kept for the run; the file's
// variant is chosen through `variants`.
NrSpFileChoice& KeepNrSpFileQuestion(TForm1Window& w, NrSpVariantChooser& variants);
