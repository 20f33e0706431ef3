/*
 * Answers the requests of IndexesDialogPort with Qt dialogs, so that the index commands can ask
 * for files and settings through the port alone.
 */
#pragma once
// The Qt dialogs behind the index commands' port.

#include "indices/IndexesDialogPort.h"

class QWidget;
class TForm1;

class IndexesDialogs : public IndexesDialogPort {
public:
    // Neither the form nor the owner window belongs to this object; both must outlive it.
    IndexesDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    QString openIndexFile() override;
    bool runCompareFileIndexsesDialog(CompareFileIndexsesParams& params) override;
    bool runSelectRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen) override;
    QString saveIndexFile() override;
    int selectVidSaveInFile(const QString& fileName, bool full) override;
    bool runIndexCalcParamDialog(CalcTekIndexSettings& params, const QString& baseType) override;
    bool inputNrspFile(QString& name) override;
    int runVariantRabotDialog(QString& variant, const QString& baseFolder, const QString& baseType,
                              const std::function<bool(const std::function<void()>&)>& run) override;

private:
    TForm1& m_form;
    // Parent of the dialogs, which ties them to the window they open over.
    QWidget* m_owner;
};
