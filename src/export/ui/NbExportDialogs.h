#pragma once
// The dialogs of the exports of the open base, run through the modal runner
// over the main window: "Параметры выгрузки", the save dialog (it keeps the
// file name of its previous use) and the folder chooser "Выбор директории".

#include "export/commands/TForm1NbExport.h"

class PricesDialogPort;
class QWidget;
class TForm1;
class TForm1Window;

// "..." of "Параметры выгрузки": the base chooser, then the region chooser of
// that base ("Назад" back to the bases, "Отменить" ends): true with the
// chosen base's folder and name and the region's codes put into the
// parameters. The window's base and region are put back in every case.
bool ChooseEtalBase(TForm1& form, QWidget* owner, PricesDialogPort& regions, universal::ExportParams& params);

class NbExportDialogs final : public NbExportDialogPort {
public:
    NbExportDialogs(TForm1& form, QWidget* owner, PricesDialogPort& regions)
        : m_form(form), m_owner(owner), m_regions(regions)
    {
    }
    std::optional<universal::ExportParams> getVygruzkaParams(const QString& settingsFile) override;
    QString saveFile(const QString& defaultSuffix) override;
    QString chooseFolder() override;

private:
    TForm1& m_form;
    QWidget* m_owner;
    PricesDialogPort& m_regions;
    QString m_lastFile;
};

// The menu "Выгрузка в формат" of "&Действия": the five universal exports,
// "Кельварская область" and the two Ruvudoduv entries, which do nothing;
// the reference base's region through the regions' dialogs.
void InstallBaseExportWindow(TForm1Window& w, PricesDialogPort& regions);
