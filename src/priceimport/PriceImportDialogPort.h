#pragma once
// The dialogs the price import runs, implemented in ui/ and scripted in tests.

#include <QString>

class PriceImportDialogPort {
public:
    virtual ~PriceImportDialogPort() = default;
    // "Укажите путь к шаблону справочника внесённых шифров ": the chosen
    // file, or empty when cancelled.
    virtual QString runOpenDictTemplateDialog(const QString& fileName) = 0;
    // "Путь к справочнику внесённых шифров": the chosen name, or empty.
    virtual QString runSaveDictDialog(const QString& fileName) = 0;
};
