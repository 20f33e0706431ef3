/*
 * Runs the modal dialogs of the price and region commands and turns each outcome into a return
 * value and out parameters. The region and zone choosers are globals, created on first use and
 * reused by later runs, while the other dialog objects here live on the stack for one call. The
 * add, clone, check-list and range methods write their results back only after acceptance.
 */
#include "regions/ui/PricesDialogs.h"

#include "collections/ui/TSelectSbornikDialogID.h"
#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "positions/ui/TCheckListBoxDialog1.h"
#include "regions/ui/TAddNewRayonDialog1.h"
#include "regions/ui/TCloneRayonTekCenaDialog1.h"
#include "regions/ui/TFileTekCenaParamDialog1.h"
#include "regions/ui/TSelectDiapasonNBDialog1.h"
#include "regions/ui/TSelectRayonDialog1.h"
#include "regions/ui/TSelectZonaDialog1.h"
#include "regions/ui/TVidSaveInFileDialog1.h"

#include "platform/ui/DialogRunner.h"

#include <QDialog>

int PricesDialogs::runSelectRayonDialog()
{
    // The next statement dereferences the global, so CreateSelectRayonDialog1 has to set it before
    // it returns.
    if (!SelectRayonDialog1)
        CreateSelectRayonDialog1(m_owner);
    return SelectRayonDialog1->Execute();
}

int PricesDialogs::runSelectZonaDialog()
{
    if (!SelectZonaDialog1)
        CreateSelectZonaDialog1(m_owner);
    return SelectZonaDialog1->Execute();
}

bool PricesDialogs::runAddNewRayonDialog(CloneMode mode, QList<TForm1AddRayons::stRayon>& rows)
{
    TAddNewRayonDialog1 dialog(m_form, *this, m_owner);
    dialog.SetParams(mode, rows);
    if (dialog.Execute() != QDialog::Accepted)
        return false;
    dialog.GetRayons(rows);
    return true;
}

std::vector<RegionState::sRayon> PricesDialogs::runSelectRayonsDialog()
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(PartOf<MainWindowState>(m_form).Install.PathNB, false, QString(), true);
    // A cancelled dialog gives an empty vector, which the caller cannot tell from an accepted
    // dialog with nothing chosen.
    return dialog.Execute() ? dialog.Chosen() : std::vector<RegionState::sRayon>();
}

bool PricesDialogs::runCloneRayonTekCenaDialog(int count, QList<TForm1TekRayons::stCloneRayon>& rows)
{
    TCloneRayonTekCenaDialog1 dialog(m_form, *this, m_owner);
    // SetParams must run first: it returns false after showing its own refusal, and the short
    // circuit then keeps the unfilled dialog from opening.
    if (!dialog.SetParams(count) || dialog.Execute() != QDialog::Accepted)
        return false;
    dialog.GetRayons(rows);
    return true;
}

bool PricesDialogs::runCheckListDialog(const QString& caption, const QStringList& items, QList<bool>& ticks)
{
    TCheckListBoxDialog1 dialog(m_owner);
    dialog.setWindowTitle(caption);
    // `ticks` may be shorter than `items`: with three items and ticks {true}, the first starts
    // ticked and the other two unticked.
    for (qsizetype i = 0; i < items.size(); ++i)
        dialog.AddItem(items[i], i < ticks.size() && ticks[i]);
    if (dialog.Execute() != QDialog::Accepted)
        return false;
    // Rebuilt from scratch, so after acceptance `ticks` has exactly one entry per item, in item
    // order, whatever length came in.
    ticks.clear();
    for (qsizetype i = 0; i < items.size(); ++i)
        ticks << dialog.Checked(int(i));
    return true;
}

bool PricesDialogs::runSelectDiapasonDialog(Diapason& params)
{
    TSelectDiapasonNBDialog1 dialog(
        [this](std::vector<QByteArray>& nodes, QString& caption) {
            const SbornikState::tSbornik kept = PartOf<SbornikState>(m_form).CurSbornik;
            TSelectSbornikDialogID chooser(m_form, {m_protocols, {}}, m_owner);
            chooser.SetMode(1, true, false, true);
            chooser.FormActivate();
            ui::execDialog(chooser);
            // The nodes and the caption are overwritten before the chooser's result is tested, so
            // only the returned flag tells whether they are a confirmed choice.
            nodes.clear();
            for (const WKnigaID::RV& node : chooser.SelectedNodes)
                nodes.push_back(node.ID);
            caption = chooser.KnigaID.GetSelectedText();
            if (chooser.WizardResult == -1 || chooser.WizardResult == 0)
                return false;
            PartOf<SbornikState>(m_form).CurSbornik = kept;
            return true;
        },
        m_owner);
    dialog.SetParams(params);
    if (dialog.Execute() != QDialog::Accepted)
        return false;
    params = dialog.GetParams();
    return true;
}

bool PricesDialogs::runSelectTekRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen)
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(baseFolder, true, QString(), true);
    const bool accepted = dialog.Execute();
    // Copied on cancel as well as on acceptance, unlike the overload without parameters' empty
    // result, so the caller must test the returned flag.
    chosen = dialog.Chosen();
    return accepted;
}

bool PricesDialogs::runFileTekCenaParamDialog(bool& saveOnlyNoZeroCena, bool& cxxx9xxxCheck, bool& addTCheck)
{
    return RunFileTekCenaParamDialog(m_owner, saveOnlyNoZeroCena, cxxx9xxxCheck, addTCheck);
}

QString PricesDialogs::saveTekCenaFile()
{
    return SaveTekCenaFile(m_owner);
}

int PricesDialogs::selectVidSaveInFile(const QString& fileName, bool full)
{
    return AskVidSaveInFile(m_owner, fileName, full);
}
