/*
 * Lets a test run the import without a user. The test sets the answers and callbacks beforehand;
 * each override first adds a line to the shared log and then answers, so the log shows which
 * dialogs were asked for and in what order.
 */
#pragma once
// The dialogs of the price import answered from a script: the file dialogs
// by their answers (empty: cancelled), the code dialogs and the converter by
// callbacks (none: cancelled); each dialog asked for is noted.

#include "priceimport/PriceImportDialogPort.h"

#include <QStringList>

#include <functional>

namespace priceimport_test {

struct ScriptedPriceImportPort : PriceImportDialogPort {
    using stTSTP = TGetEmkosti::stTSTP;

    QString runOpenDictTemplateDialog(const QString& fileName) override
    {
        asked.append(QStringLiteral("open ") + fileName);
        return templateAnswer;
    }
    QString runSaveDictDialog(const QString& fileName) override
    {
        asked.append(QStringLiteral("save ") + fileName);
        return saveAnswer;
    }
    QString runSaveXlsxCopyDialog(const QString& fileName) override
    {
        asked.append(QStringLiteral("copy ") + fileName);
        return copyAnswer;
    }
    // The log line is made before the callback runs, so it shows the values passed in, even if the
    // callback changes both through the references.
    bool runKodMaskDialog(QString& kod, int& blockSize) override
    {
        asked.append(QStringLiteral("mask %1 %2").arg(kod).arg(blockSize));
        return mask ? mask(kod, blockSize) : false;
    }
    // Only the number of taken entries is logged. Without a callback kods is left as the caller
    // passed it.
    bool runEmkostiDialog(const QString& kod, const std::vector<stTSTP>& taken, int minCount, int blockSize,
                          std::vector<stTSTP>& kods) override
    {
        asked.append(QStringLiteral("emkosti %1 %2 %3 %4").arg(kod).arg(taken.size()).arg(minCount).arg(blockSize));
        return emkosti ? emkosti(kod, taken, minCount, blockSize, kods) : false;
    }

    bool runPriceConverter(const PriceConverterRequest& request, std::vector<CsPrice>& prices) override
    {
        asked.append(QStringLiteral("converter %1").arg(request.replaceMode ? "prices" : "new"));
        return converter ? converter(request, prices) : false;
    }

    // An answer is not used up: it is given again each time its dialog is asked for.
    QString templateAnswer;
    QString saveAnswer;
    QString copyAnswer;
    // Calling an empty std::function throws, which is why the overrides test it first.
    std::function<bool(QString&, int&)> mask;
    std::function<bool(const QString&, const std::vector<stTSTP>&, int, int, std::vector<stTSTP>&)> emkosti;
    std::function<bool(const PriceConverterRequest&, std::vector<CsPrice>&)> converter;
    QStringList asked;
};

} // namespace priceimport_test
