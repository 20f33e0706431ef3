#pragma once
// The Qt dialogs behind the prices' dialog ports: the long-lived region and
// zone choosers, the dialog of new regions and the chooser of the regions to
// delete.

#include "ground/RegionState.h"
#include "regions/PriceCommandsDialogPort.h"
#include "regions/RegionsDialogPort.h"
#include "regions/model/PricesDialogPort.h"

class Protocols;
class QWidget;
class TForm1;

class PricesDialogs : public PricesDialogPort, public RegionsDialogPort, public PriceCommandsDialogPort {
public:
    // protocols serve the contents chooser of the range dialog.
    PricesDialogs(TForm1& form, QWidget* owner, Protocols& protocols)
        : m_form(form), m_owner(owner), m_protocols(protocols)
    {
    }

    int runSelectRayonDialog() override;
    int runSelectZonaDialog() override;

    bool runAddNewRayonDialog(CloneMode mode, QList<TForm1AddRayons::stRayon>& rows) override;
    std::vector<RegionState::sRayon> runSelectRayonsDialog() override;
    bool runCloneRayonTekCenaDialog(int count, QList<TForm1TekRayons::stCloneRayon>& rows) override;
    bool runSelectTekRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen) override;
    bool runFileTekCenaParamDialog(bool& saveOnlyNoZeroCena, bool& cxxx9xxxCheck, bool& addTCheck) override;
    QString saveTekCenaFile() override;
    int selectVidSaveInFile(const QString& fileName, bool full) override;

    bool runCheckListDialog(const QString& caption, const QStringList& items, QList<bool>& ticks) override;
    bool runSelectDiapasonDialog(Diapason& params) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
    Protocols& m_protocols;
};
