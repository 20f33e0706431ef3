#pragma once
// The dialogs of the exports of the open base, run through the modal runner
// over the main window: "Параметры выгрузки", the save dialog (it keeps the
// file name of its previous use) and the folder chooser "Выбор директории".

#include "export/commands/TForm1NbExport.h"

class QWidget;
class TForm1Window;

class NbExportDialogs final : public NbExportDialogPort {
public:
    explicit NbExportDialogs(QWidget* owner) : m_owner(owner) {}
    std::optional<universal::ExportParams> getVygruzkaParams(const QString& settingsFile) override;
    QString saveFile(const QString& defaultSuffix) override;
    QString chooseFolder() override;

private:
    QWidget* m_owner;
    QString m_lastFile;
};

// The menu "Выгрузка в формат" of "&Действия": the five universal exports,
// "Кельварская область" and the two Ruvudoduv entries, which do nothing.
void InstallBaseExportWindow(TForm1Window& w);
