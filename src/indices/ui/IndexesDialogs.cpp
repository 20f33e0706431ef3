/*
 * Each request of the port is answered by a modal dialog: it is loaded from the arguments, run,
 * and its result is copied back. For the comparison and the calculation settings the caller's
 * structure changes after an accepted dialog and stays as it was after a cancel. The region
 * lookups go through the form's RegionState, which the region chooser changes while it runs.
 */
#include "indices/ui/IndexesDialogs.h"

#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "indices/ui/IndexFileDialog.h"
#include "indices/ui/TCompareFileIndexsesDialog1.h"
#include "indices/ui/TIndexCalcParamDialog1.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "pricing/ui/TVariantRabotDialog1.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"
#include "regions/ui/TSelectRayonDialog1.h"
#include "regions/ui/TVidSaveInFileDialog1.h"

QString IndexesDialogs::openIndexFile()
{
    return ChooseIndexFile(m_owner, QString());
}

bool IndexesDialogs::runCompareFileIndexsesDialog(CompareFileIndexsesParams& params)
{
    TCompareFileIndexsesDialog1 dialog(m_owner);
    dialog.SetParams(params);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    params = dialog.GetParams();
    return true;
}

bool IndexesDialogs::runSelectRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen)
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(baseFolder, true, QString(), true);
    const bool accepted = dialog.Execute();
    // Filled after a cancel as well, so the return value, not the list, tells whether the user
    // accepted.
    chosen = dialog.Chosen();
    return accepted;
}

QString IndexesDialogs::saveIndexFile()
{
    return SaveIndexFile(m_owner);
}

int IndexesDialogs::selectVidSaveInFile(const QString& fileName, bool full)
{
    return AskVidSaveInFile(m_owner, fileName, full);
}

bool IndexesDialogs::runIndexCalcParamDialog(CalcTekIndexSettings& params, const QString& baseType)
{
    TIndexCalcParamDialog1 dialog(m_owner);
    dialog.SetParams(params, baseType);
    // The callback holds `dialog` by reference, which is sound because it is called while the
    // dialog runs inside this method. The dialog is also the chooser's parent, so the chooser
    // opens above it.
    dialog.SetRayonChooser([this, &dialog](QString& rayon, QString& rayonX, QString& poyas, QString& name) {
        RegionState& regions = PartOf<RegionState>(m_form);
        // The chooser makes its region current; the window's stays.
        prices::CurRayonScope keep(m_form, regions.CurRayon);
        TSelectRayonDialog1 chooser(m_form, &dialog);
        // Any result but 1 leaves the four output texts as they were.
        if (chooser.Execute() != 1)
            return false;
        // Copied out while `keep` is alive; when it goes out of scope CurRayon is the window's
        // region again, and the choice could no longer be read from there.
        rayon = regions.CurRayon.RAYON;
        rayonX = regions.CurRayon.RAYON_X;
        poyas = regions.CurRayon.POYAS;
        name = regions.CurRayon.KOD_RAYON.trimmed() + u' ' + regions.CurRayon.Naim.trimmed();
        return true;
    });
    dialog.SetRayonNamer([this](const QString& rayon, const QString& rayonX, const QString& poyas) {
        const RegionState::sRayon r = TForm1Rayon(m_form).FindRayon(rayon, rayonX, poyas);
        // A blank RAYON means that no region was found, and the caption is then empty. Otherwise
        // it has the same form as the chooser's: code, blank, name.
        return r.RAYON.trimmed().isEmpty() ? QString() : r.KOD_RAYON.trimmed() + u' ' + r.Naim.trimmed();
    });
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    params = dialog.GetParams();
    return true;
}

bool IndexesDialogs::inputNrspFile(QString& name)
{
    return ui::inputBox(QStringLiteral("Варианты накладных расходов и сметной прибыли"),
                        QStringLiteral("Имя файла НР и СП:"), name);
}

int IndexesDialogs::runVariantRabotDialog(QString& variant, const QString& baseFolder, const QString& baseType,
                                          const std::function<bool(const std::function<void()>&)>& run)
{
    return VariantRabotDialogs().runVariantRabotDialog(variant, baseFolder, baseType, run);
}
