#pragma once
// The dialogs of the export: what to unload ("Что выгружать") and the
// exchange folder ("Выбор папки"). Implemented in export/ui, scripted in tests.

#include "collections/CcSbornikiView.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

namespace ImpEx {

struct TIP_NAIM;

struct ExportChoice {
    enum Outcome { Current = 1, Cancel = 2, List = 3, Category = 4, Base = 5 };
    int outcome = Cancel;
    char category = 0;                    // the OEM type letter of a category run
    std::vector<NCommon::CcSbornik> list; // the collections of a list run, in order
    bool clearFields = false;             // "Очищать поля оглавлений"
};

class ExportDialogPort {
public:
    virtual ~ExportDialogPort() = default;
    // showCode: the display code of the current collection (may be empty).
    virtual ExportChoice ChooseWhat(const QString& showCode, const NCommon::CcBaza& baza,
                                    const NCommon::CcCommon& common, const QList<TIP_NAIM>& tipNaim) = 0;
    // The folder from `folder` on; true on OK with the chosen one (ending in '/') in it.
    virtual bool SelectFolder(const QString& prompt, QString& folder) = 0;
};

} // namespace ImpEx
