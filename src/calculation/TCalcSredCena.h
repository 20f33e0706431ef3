#pragma once
// What the average-price commands ask before they run: the base whose prices
// serve (the open one with one of its base-price regions, or an external
// base with a region of its own) and whether a group without prices may use
// the index of the higher contents positions. The answers persist in section
// CalcSredCena of the settings file; TCalcSredCenaDialog1 asks them.
//
// The choosers run here work on the main window's records (the base chooser
// fills TForm1::Install, the region chooser sets CurRayon); both records are
// put back on every path, an exception included.

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"

#include <QString>

class TForm1;

class OpenBaseDialogPort;
class PricesDialogPort;

class TCalcSredCena {
public:
    // The dialog's answer on OK.
    struct Answer {
        bool UseIndexForOglavl = true;
        RegionState::sRayon Rayon; // the base-price region of the chosen base
        bool UseExternalNB = false;
        MainWindowState::stInstall Install; // the external base
    };
    // What the settings file keeps. Of the two records only the texts
    // listed in the file are kept; the rest read empty.
    struct Stored {
        bool UseIndexForOglavl = true;
        bool UseExternalNB = false;
        MainWindowState::stInstall Install2;
        RegionState::sRayon Rayon2;
    };

    static Stored Read(const QString& iniFile);
    // Every key of the section. The base name is kept in the OEM code page,
    // as the settings files of earlier versions hold it.
    static void Write(const QString& iniFile, const Stored& stored);
    // An external base is usable when its folder and its region are known.
    static bool ExternalChosen(const MainWindowState::stInstall& install, const RegionState::sRayon& rayon);

    // "Район >>": the region chooser over the open base; true and `rayon`
    // when a region was chosen.
    static bool ChooseRayonBase(TForm1& form, PricesDialogPort& regions, RegionState::sRayon& rayon);
    // "Выбор НБ >>": the base chooser, then the region chooser over the
    // chosen base ("Назад" there goes back to the base chooser); true with
    // both when a region was chosen, else `install` and `rayon` unchanged.
    static bool ChooseExternalNB(TForm1& form, OpenBaseDialogPort& bases, PricesDialogPort& regions,
                                 MainWindowState::stInstall& install, RegionState::sRayon& rayon);

    // The third and fourth lines of the question.
    static QString ExternalNBText(const MainWindowState::stInstall& install);
    static QString RayonBaseText(const RegionState::sRayon& rayon);
};
