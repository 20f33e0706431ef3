/*
 * Asks the user for what an export of the open base needs (parameters, a target file or folder, a
 * reference base) and binds the menu items to the export commands. One NbExportDialogs object
 * serves all the items, so the file name it remembers carries over from one export to another.
 * Cancelled choosers answer with an empty string or false, which callers have to test.
 */
#include "export/ui/NbExportDialogs.h"

#include "export/ui/TVygruzkaParameterDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/RayonScope.h"
#include "window/TForm1Window.h"

#include <QFileDialog>

bool ChooseEtalBase(TForm1& form, QWidget* owner, PricesDialogPort& regions, universal::ExportParams& params)
{
    // Lives outside the callback, so going back from the region to the bases uses the same chooser
    // object again.
    OpenBaseDialogs bases(form, owner);
    MainWindowState::stInstall base;
    RegionState::sRayon rayon;
    if (!prices::SelectOtherBaseRayon(
            form, [&bases] { return bases.runSelectNormBase(); }, regions, base, rayon))
        return false;
    // Reached only once both base and region are chosen; a cancel leaves the parameters untouched.
    params.pathForEtalBase = base.PathNB;
    params.etalBaseName = base.NameNB;
    params.etalRayon = rayon.RAYON;
    params.etalRayonX = rayon.RAYON_X;
    params.etalPoyas = rayon.POYAS;
    return true;
}

std::optional<universal::ExportParams> NbExportDialogs::getVygruzkaParams(const QString& settingsFile)
{
    // The parameters dialog gets the reference base chooser as a callback, which keeps it free of
    // the form and the regions' dialogs.
    return universal::GetVygruzkaParams(m_owner, settingsFile, [this](universal::ExportParams& params) {
        return ChooseEtalBase(m_form, m_owner, m_regions, params);
    });
}

QString NbExportDialogs::saveFile(const QString& defaultSuffix)
{
    QFileDialog dialog(m_owner);
    dialog.setObjectName(QStringLiteral("saveDlg"));
    dialog.setWindowTitle(QStringLiteral("Сохранить как"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // m_lastFile is empty until a first file has been accepted, and a cancel keeps the earlier
    // name.
    if (!m_lastFile.isEmpty())
        dialog.selectFile(m_lastFile);
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    m_lastFile = dialog.selectedFiles().front();
    return m_lastFile;
}

QString NbExportDialogs::chooseFolder()
{
    QFileDialog dialog(m_owner, QStringLiteral("Выбор директории"));
    dialog.setObjectName(QStringLiteral("SelectDirectory"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void InstallBaseExportWindow(TForm1Window& w, PricesDialogPort& regions)
{
    // The menu handlers below hold references to this object, so the window has to keep it as long
    // as they can run.
    NbExportDialogs& dialogs = w.keep(std::make_unique<NbExportDialogs>(w.form(), &w, regions));
    TForm1& form = w.form();
    TForm1View& view = w.view();
    using nbexport::NbKind;
    const std::pair<const char*, NbKind> universal[] = {{"EdNormaForUniversalFormatItem1", NbKind::SingleNorm},
                                                        {"GESNNormaForUniversalFormatItem1", NbKind::Gesn},
                                                        {"ResursForUniversalFormatItem1", NbKind::Res},
                                                        {"ResursesPriceForUniversalFormatItem1", NbKind::ResPrice},
                                                        {"MachineForUniversalFormatItem1", NbKind::Machine}};
    // kind is captured by value because the table is a local array that is gone by the time an
    // item is clicked. The command object is built anew for each click, so state that must last
    // belongs in dialogs.
    for (const auto& [item, kind] : universal)
        w.connectItem(QString::fromLatin1(item), [&form, &view, &dialogs, kind] {
            TForm1NbExport(form, view).UniversalFormatItemClick(kind, dialogs);
        });
    w.connectItem(QStringLiteral("ExportToKelvaraItem1"),
                  [&form, &view, &dialogs] { TForm1NbExport(form, view).ExportToKelvaraItem1Click(dialogs); });
    // No export stands behind these two.
    w.connectItem(QStringLiteral("ExportToRuvudoduvBdmlItem1"), [] {});
    w.connectItem(QStringLiteral("ExportToRuvudoduvStartStopItem1"), [] {});
}
