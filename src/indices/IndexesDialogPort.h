#pragma once
// The dialogs the index commands run. The Qt dialogs implement it in ui/;
// tests script it.

#include "ground/RegionState.h"
#include "indices/CalcTekIndexSettings.h"

#include <QString>

#include <functional>
#include <vector>

// The values of the comparison dialog, kept in the settings section
// "CompareFileIndexses".
struct CompareFileIndexsesParams {
    QString SourceFile; // the file under check
    QString EtalonFile; // the reference file
    QString Procent;    // the tolerance in percent, a decimal text with a point
    bool PrintForma = true;
};

class IndexesDialogPort {
public:
    virtual ~IndexesDialogPort() = default;

    // The file-open dialog for an index file (filter "Файлы с текущими
    // индексами (*.dbf)"); the chosen path, empty when cancelled.
    virtual QString openIndexFile() = 0;
    // TCompareFileIndexsesDialog1 over the values; true with the values
    // taken back on OK, false (values unchanged) otherwise.
    virtual bool runCompareFileIndexsesDialog(CompareFileIndexsesParams& params) = 0;

    // The index calculation's dialogs; a world without them answers Cancel.
    // TSelectRayonsDialog1 over the current-price regions of the base
    // folder: true when accepted, with the regions chosen in list order.
    virtual bool runSelectRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen)
    {
        (void)baseFolder;
        chosen.clear();
        return false;
    }
    // The save dialog of an index file (extension "dbf", filter "Файлы с
    // текущими индексами (*.dbf)|*.dbf", no overwrite prompt); empty when
    // cancelled.
    virtual QString saveIndexFile() { return {}; }
    // The write mode of an existing file (TVidSaveInFileDialog1): 1 replace,
    // 2 append (3 only in the full form), 0 cancelled.
    virtual int selectVidSaveInFile(const QString& fileName, bool full)
    {
        (void)fileName;
        (void)full;
        return 0;
    }
    // TIndexCalcParamDialog1 over the values; true on "Принять" with them read back.
    virtual bool runIndexCalcParamDialog(CalcTekIndexSettings& params, const QString& baseType)
    {
        (void)params;
        (void)baseType;
        return false;
    }
    // The overheads-and-profit file of the base: the input box with
    // "nrsp_00a"; empty when cancelled.
    virtual bool inputNrspFile(QString& name)
    {
        (void)name;
        return false;
    }
    // TVariantRabotDialog1 from the empty variant: 1 "Далее" with the
    // variant, 0 "Назад", -1 "Отменить"; the ticks stored through run.
    virtual int runVariantRabotDialog(QString& variant, const QString& baseFolder, const QString& baseType,
                                      const std::function<bool(const std::function<void()>&)>& run)
    {
        (void)variant;
        (void)baseFolder;
        (void)baseType;
        (void)run;
        return -1;
    }
};
