#pragma once
// The release commands of the report library in the window: the long-lived
// TVypuskEdNormaDialog1 and TVypuskTekCenaResDialog1 (their contents choices
// cleared at every opening of a base) and the items "Выпуск сборников единичных расценок...", "Выпуск ЭСН и
// ЕР (расширенная форма)...", "НЦКР", "КСЦ", "РТМ", "Метрополитен", "Выпуск текущих цен ресурсов...",
// "Выпуск сборников ресурсов..." and "Выпуск сборников ресурсов (специальная форма Лорвик)...".

class Protocols;
class RayonsPricingPort;
class TForm1Window;
class TVypuskEdNormaDialog1;
class TVypuskTekCenaResDialog1;

// The long-lived instances, null until the window made them.
extern TVypuskEdNormaDialog1* VypuskEdNormaDialog1;
extern TVypuskTekCenaResDialog1* VypuskTekCenaResDialog1;

// pricing gives the КСЦ its totals in each region; protocols serve the
// contents chooser of the release dialogs.
void InstallReportLibraryWindow(TForm1Window& w, RayonsPricingPort& pricing, Protocols& protocols);
