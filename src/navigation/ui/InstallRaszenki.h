#pragma once
// The norms grid beside the contents tree: its model, heading and painting,
// selection, keys, mouse and context menu, the column settings, and the
// hook the contents tree refills it through.

class TForm1Window;

void InstallRaszenki(TForm1Window& window);
