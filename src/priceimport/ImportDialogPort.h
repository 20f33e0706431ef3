#pragma once
// The dialogs the imports of current prices and the machine-hour prices run,
// implemented in ui/ and scripted in tests.

#include "ground/TForm1.h"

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
    virtual bool runSelectRayonsDialog(const QString& baseFolder, std::vector<TForm1::sRayon>& chosen) = 0;
};
