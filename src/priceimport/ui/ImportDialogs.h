#pragma once
// The Qt dialogs of the current-price import, the machine-hour prices and the
// machinists' wages.

#include "ground/RegionState.h"
#include "priceimport/ImportDialogPort.h"

class QWidget;
class TForm1;

class ImportDialogs : public ImportDialogPort {
public:
    ImportDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    QString openTekCenaFile() override;
    std::optional<int> runListBoxDialog(const ListChoice& choice) override;
    int runSelectSootEtalFileDialog(const QString& listPath, bool& add, QString& path, bool& reverse) override;
    bool runSelectRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen) override;
    bool runCalcZPMDialog(ZPMParams& params) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
