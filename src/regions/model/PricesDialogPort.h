#pragma once
// The dialogs the region and price commands run. The Qt dialogs implement it
// in ui/; tests script it.

#include "ground/RegionState.h"

#include <QString>

#include <vector>

class PricesDialogPort {
public:
    virtual ~PricesDialogPort() = default;

    // The region chooser SelectRayonDialog1 over the base in TForm1::Install:
    // 1 chosen (CurRayon set), 0 Back, -1 Cancel (CurRayon unchanged).
    virtual int runSelectRayonDialog() = 0;
    // The zone chooser SelectZonaDialog1 of that base (CurRayon already set):
    // 1 chosen (ZonaState set, or emptied when the base has no zones listed),
    // 0 Back, -1 Cancel.
    virtual int runSelectZonaDialog() = 0;

    // The current-price file's dialogs; a world without them answers Cancel.
    // TSelectRayonsDialog1 over the current-price regions of the base folder:
    // true when accepted, with the regions chosen in list order (a single
    // listed region is chosen by itself).
    virtual bool runSelectTekRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen)
    {
        (void)baseFolder;
        chosen.clear();
        return false;
    }
    // TFileTekCenaParamDialog1 over the three boxes; true on "Принять" with
    // them read back.
    virtual bool runFileTekCenaParamDialog(bool& saveOnlyNoZeroCena, bool& cxxx9xxxCheck, bool& addTCheck)
    {
        (void)saveOnlyNoZeroCena;
        (void)cxxx9xxxCheck;
        (void)addTCheck;
        return false;
    }
    // The save dialog of a current-price file (extension "dbf", filter
    // "Файлы с текущими ценами (*.dbf)|*.dbf", no overwrite prompt); empty
    // when cancelled.
    virtual QString saveTekCenaFile() { return {}; }
    // The write mode of an existing file (TVidSaveInFileDialog1): 1 replace,
    // 2 add new, 3 add and update (full form only), 0 cancelled.
    virtual int selectVidSaveInFile(const QString& fileName, bool full)
    {
        (void)fileName;
        (void)full;
        return 0;
    }
};
