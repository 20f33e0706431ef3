#pragma once
// The price-list dialogs of a benchmark: the converter hands back the lines
// set here; every other dialog is cancelled.

#include "priceimport/PriceImportDialogPort.h"

namespace bench_support {

class ConverterLines final : public PriceImportDialogPort {
public:
    QString runOpenDictTemplateDialog(const QString&) override { return {}; }
    QString runSaveDictDialog(const QString&) override { return {}; }
    QString runSaveXlsxCopyDialog(const QString&) override { return {}; }
    bool runKodMaskDialog(QString&, int&) override { return false; }
    bool runEmkostiDialog(const QString&, const std::vector<TGetEmkosti::stTSTP>&, int, int,
                          std::vector<TGetEmkosti::stTSTP>&) override
    {
        return false;
    }
    bool runPriceConverter(const PriceConverterRequest&, std::vector<CsPrice>& prices) override
    {
        prices = lines;
        return !lines.empty();
    }

    std::vector<CsPrice> lines;
};

} // namespace bench_support
