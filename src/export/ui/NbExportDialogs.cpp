#include "export/ui/NbExportDialogs.h"

#include "export/ui/TVygruzkaParameterDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/ui/TSelectNormBase1.h"
#include "regions/ui/TSelectRayonDialog1.h"
#include "platform/ui/DialogRunner.h"
#include "window/TForm1Window.h"

#include <QFileDialog>

bool ChooseEtalBase(TForm1& form, QWidget* owner, universal::ExportParams& params)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    RegionState& regions = PartOf<RegionState>(form);
    struct Restore {
        MainWindowState& state;
        RegionState& regions;
        const MainWindowState::stInstall install;
        const RegionState::sRayon rayon;
        ~Restore()
        {
            state.Install = install;
            regions.CurRayon = rayon;
        }
    } restore{state, regions, state.Install, regions.CurRayon};
    for (;;) {
        TSelectNormBase1 bases(form, owner);
        bases.FormActivate();
        ui::execDialog(bases);
        bases.FormClose();
        if (bases.ChoiceResult != 1)
            return false;
        const MainWindowState::stInstall chosen = state.Install;
        TSelectRayonDialog1 rayons(form, owner);
        const int result = rayons.Execute();
        if (result < 0)
            return false;
        if (result == 0)
            continue; // "Назад"
        params.pathForEtalBase = chosen.PathNB;
        params.etalBaseName = chosen.NameNB;
        params.etalRayon = regions.CurRayon.RAYON;
        params.etalRayonX = regions.CurRayon.RAYON_X;
        params.etalPoyas = regions.CurRayon.POYAS;
        return true;
    }
}

std::optional<universal::ExportParams> NbExportDialogs::getVygruzkaParams(const QString& settingsFile)
{
    return universal::GetVygruzkaParams(m_owner, settingsFile, [this](universal::ExportParams& params) {
        return ChooseEtalBase(m_form, m_owner, params);
    });
}

QString NbExportDialogs::saveFile(const QString& defaultSuffix)
{
    QFileDialog dialog(m_owner);
    dialog.setObjectName(QStringLiteral("saveDlg"));
    dialog.setWindowTitle(QStringLiteral("Сохранить как"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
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

void InstallBaseExportWindow(TForm1Window& w)
{
    NbExportDialogs& dialogs = w.keep(std::make_unique<NbExportDialogs>(w.form(), &w));
    TForm1& form = w.form();
    TForm1View& view = w.view();
    using nbexport::NbKind;
    const std::pair<const char*, NbKind> universal[] = {{"EdNormaForUniversalFormatItem1", NbKind::SingleNorm},
                                                        {"GESNNormaForUniversalFormatItem1", NbKind::Gesn},
                                                        {"ResursForUniversalFormatItem1", NbKind::Res},
                                                        {"ResursesPriceForUniversalFormatItem1", NbKind::ResPrice},
                                                        {"MachineForUniversalFormatItem1", NbKind::Machine}};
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
