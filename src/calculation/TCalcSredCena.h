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

#include "ground/TForm1.h"

#include <QString>

class OpenBaseDialogPort;
class PricesDialogPort;

class TCalcSredCena {
public:
    // The dialog's answer on OK.
    struct Answer {
        bool UseIndexForOglavl = true;
        TForm1::sRayon Rayon; // the base-price region of the chosen base
        bool UseExternalNB = false;
        TForm1::stInstall Install; // the external base
    };
    // What the settings file keeps. Of the two records only the texts
    // listed in the file are kept; the rest read empty.
    struct Stored {
        bool UseIndexForOglavl = true;
        bool UseExternalNB = false;
        TForm1::stInstall Install2;
        TForm1::sRayon Rayon2;
    };

    static Stored Read(const QString& iniFile);
    // Every key of the section. The base name is kept in the OEM code page,
    // as the settings files of earlier versions hold it.
    static void Write(const QString& iniFile, const Stored& stored);
    // An external base is usable when its folder and its region are known.
    static bool ExternalChosen(const TForm1::stInstall& install, const TForm1::sRayon& rayon);

    // "Район >>": the region chooser over the open base; true and `rayon`
    // when a region was chosen.
    static bool ChooseRayonBase(TForm1& form, PricesDialogPort& regions, TForm1::sRayon& rayon);
    // "Выбор НБ >>": the base chooser, then the region chooser over the
    // chosen base ("Назад" there goes back to the base chooser); true with
    // both when a region was chosen, else `install` and `rayon` unchanged.
    static bool ChooseExternalNB(TForm1& form, OpenBaseDialogPort& bases, PricesDialogPort& regions,
                                 TForm1::stInstall& install, TForm1::sRayon& rayon);

    // The third and fourth lines of the question.
    static QString ExternalNBText(const TForm1::stInstall& install);
    static QString RayonBaseText(const TForm1::sRayon& rayon);
};
