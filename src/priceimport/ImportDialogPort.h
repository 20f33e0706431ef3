#pragma once
// The dialogs the imports of current prices, the machine-hour prices and the
// machinists' wages run, implemented in ui/ and scripted in tests.

#include "ground/RegionState.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class ImportDialogPort {
public:
    virtual ~ImportDialogPort() = default;

    // The open-file dialog of a current-price file (default extension "dbf",
    // filter "Файлы с текущими ценами формата КЛМ (*.dbf)|*.dbf"); the chosen
    // path, empty when cancelled.
    virtual QString openTekCenaFile() = 0;

    // TListBoxDialog1 of the given size with the caption and the items; keys
    // parallel to the items, the item of defaultKey selected first (the first
    // item when none has it). The chosen index, -1 when none is chosen;
    // nullopt when cancelled.
    struct ListChoice {
        QString caption;
        QStringList items;
        QStringList keys;
        QString defaultKey;
        int width = 800, height = 500;
    };
    virtual std::optional<int> runListBoxDialog(const ListChoice& choice) = 0;

    // TSelectSootEtalFileDialog1, read-only, over the correspondence list at
    // listPath.
    // 1 for "Принять" (path and reverse set when a table was selected, add
    // the switch as shown), anything else for a cancel.
    virtual int runSelectSootEtalFileDialog(const QString& listPath, bool& add, QString& path, bool& reverse) = 0;

    // TSelectRayonsDialog1 over every region of the base folder: true when
    // accepted or when the one region was taken by itself, with the regions
    // chosen in list order.
    virtual bool runSelectRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen) = 0;

    // TCalcZPMDialog1, the parameters of the machinists' wages: filled from
    // the settings (SetParams) and read back on OK (GetParams).
    struct ZPMParams {
        int statusFilter = 0; // 1: only rows of the chosen statuses
        bool calcPrice = false;
        int fileChoice = 0; // 1: the freely chosen file
        QString freeFileName;
        QString baseFolder; // in; its "meh_rzrd.dbf" is the base's file
        int mode = 1;       // in; 1 calculate, else check
        bool replaceCount = false;
        QStringList statuses; // out: the ticked statuses (OEM read as ANSI), in list order
        QString baseFileName; // out
    };
    // True on OK with the values read back; a world without it answers Cancel.
    virtual bool runCalcZPMDialog(ZPMParams& params)
    {
        (void)params;
        return false;
    }
};
