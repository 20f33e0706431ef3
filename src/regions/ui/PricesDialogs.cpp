#include "regions/ui/PricesDialogs.h"

#include "editor/ui/TSelectRayonsDialog1.h"
#include "regions/ui/TAddNewRayonDialog1.h"
#include "regions/ui/TCloneRayonTekCenaDialog1.h"
#include "regions/ui/TFileTekCenaParamDialog1.h"
#include "regions/ui/TSelectRayonDialog1.h"
#include "regions/ui/TSelectZonaDialog1.h"
#include "regions/ui/TVidSaveInFileDialog1.h"

#include <QDialog>

int PricesDialogs::runSelectRayonDialog()
{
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

std::vector<TForm1::sRayon> PricesDialogs::runSelectRayonsDialog()
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(m_form.Install.PathNB, false, QString(), true);
    return dialog.Execute() ? dialog.Chosen() : std::vector<TForm1::sRayon>();
}

bool PricesDialogs::runCloneRayonTekCenaDialog(int count, QList<TForm1TekRayons::stCloneRayon>& rows)
{
    TCloneRayonTekCenaDialog1 dialog(m_form, *this, m_owner);
    if (!dialog.SetParams(count) || dialog.Execute() != QDialog::Accepted)
        return false;
    dialog.GetRayons(rows);
    return true;
}

bool PricesDialogs::runSelectTekRayonsDialog(const QString& baseFolder, std::vector<TForm1::sRayon>& chosen)
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(baseFolder, true, QString(), true);
    const bool accepted = dialog.Execute();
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
    return SelectVidSaveInFile(m_owner, fileName, full);
}
