/*
 * Builds each modal dialog as a local object, loads it from the arguments, runs it and copies the
 * answer out before the dialog is destroyed. The dialogs are parented to m_owner; the chooser of
 * correspondence tables also takes the base's paths from the form's MainWindowState. A cancel
 * shows only in the return value: an empty string, nullopt, 0 or false. The methods differ in what
 * they do to output arguments on a cancel, so a caller must test the result first.
 */
#include "priceimport/ui/ImportDialogs.h"

#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/TListBoxDialog1.h"
#include "priceimport/SootFileEditor.h"
#include "priceimport/ui/TCalcZPMDialog1.h"
#include "priceimport/ui/TSelectSootEtalFileDialog1.h"

#include <QFileDialog>

QString ImportDialogs::openTekCenaFile()
{
    QFileDialog dialog(m_owner, QStringLiteral("Открыть"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Файлы с текущими ценами формата КЛМ (*.dbf)"));
    dialog.setDefaultSuffix(QStringLiteral("dbf"));
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

// nullopt keeps a cancel apart from an accepted index, 0 included.
std::optional<int> ImportDialogs::runListBoxDialog(const ListChoice& choice)
{
    TListBoxDialog1 dialog(m_owner);
    dialog.SetCaption(choice.caption);
    dialog.SetItems(choice.items);
    dialog.SetKeys(choice.keys, choice.defaultKey);
    dialog.resize(choice.width, choice.height);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetItemIndex();
}

int ImportDialogs::runSelectSootEtalFileDialog(const QString& listPath, bool& add, QString& path, bool& reverse)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TSelectSootEtalFileDialog1 dialog(m_owner);
    dialog.SetParams(add, state.Base.BaseFolder().str(), listPath, state.Base.BaseFile(u"nb.ini").str());
    TSelectSootEtalFileDialog1::Editing editing;
    // The lambda copies the pointer and does not capture this; its path and reverse are its own
    // parameters and hide the outer output arguments.
    if (SootFileEditor* editor = m_editor)
        editing.edit = [editor](const QString& path, bool reverse) { editor->editSootFile(path, reverse); };
    dialog.SetEditing(editing);
    // A failed read returns 0 before anything is shown, the same as a cancel, but here add, path
    // and reverse stay untouched.
    if (!dialog.ReadFileList())
        return 0;
    const int result = ui::execDialog(dialog) == QDialog::Accepted ? 1 : 0;
    // path and reverse are written after a cancel too; add changes only on an accept.
    path = dialog.GetFileSoot(reverse);
    if (result == 1)
        add = dialog.GetAddFileSoot();
    return result;
}

bool ImportDialogs::runSelectRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen)
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(baseFolder, false, QString(), true);
    const bool accepted = dialog.Execute();
    // Replaces the former contents of chosen even when false is returned.
    chosen = dialog.Chosen();
    return accepted;
}

bool ImportDialogs::runCalcZPMDialog(ZPMParams& p)
{
    TCalcZPMDialog1 dialog(m_owner);
    // p serves both ways: baseFolder and mode only go in, statuses and baseFileName only come out,
    // and a cancel leaves p as it was.
    dialog.SetParams(p.statusFilter, p.calcPrice, p.fileChoice, p.freeFileName, p.baseFolder, p.mode, p.replaceCount);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetParams(p.statuses, p.statusFilter, p.calcPrice, p.fileChoice, p.freeFileName, p.baseFileName,
                     p.replaceCount);
    return true;
}
