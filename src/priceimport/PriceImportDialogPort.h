#pragma once
// The dialogs the price import runs, implemented in ui/ and scripted in tests.

#include "priceimport/CsPrice.h"

#include "attributes/TGetEmkosti.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What the opening commands set in the price converter before showing it.
struct PriceConverterRequest {
    bool replaceMode = true; // prices of resources of the base; else new resources
    QStringList salaryCodes; // the labour codes of the base
    QString iniFileName;
    QString codeTemplate;         // new resources: the start of proposed codes
    QString dictTemplateFileName; // new resources: the code dictionary's template
    // The unit of a base position by its display code, for the unit check.
    std::function<QString(const QString& code)> unitOf;
};

class PriceImportDialogPort {
public:
    virtual ~PriceImportDialogPort() = default;
    // "Укажите путь к шаблону справочника внесённых шифров ": the chosen
    // file, or empty when cancelled.
    virtual QString runOpenDictTemplateDialog(const QString& fileName) = 0;
    // "Путь к справочнику внесённых шифров": the chosen name, or empty.
    virtual QString runSaveDictDialog(const QString& fileName) = 0;
    // The new .xlsx that takes the codes of a book that is not written
    // (.xls, SpreadsheetML), proposed beside it: the chosen name, or empty.
    virtual QString runSaveXlsxCopyDialog(const QString& fileName) = 0;

    // "Маска для генерируемых кодов" on a code start and a block size (1 to
    // 5): true on OK, with both as the user left them.
    virtual bool runKodMaskDialog(QString& kod, int& blockSize) = 0;
    // "Диапазон емкостей" of the open base after kod, the taken codes counted
    // as used, runs of at least minCount codes of blockSize digits: true
    // when a run was taken, its codes in kods.
    virtual bool runEmkostiDialog(const QString& kod, const std::vector<TGetEmkosti::stTSTP>& taken, int minCount,
                                  int blockSize, std::vector<TGetEmkosti::stTSTP>& kods) = 0;

    // The price converter shown modally: true after "Записать в НБ", its
    // lines in prices.
    virtual bool runPriceConverter(const PriceConverterRequest& request, std::vector<CsPrice>& prices) = 0;
};
