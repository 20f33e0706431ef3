#pragma once
// The exports of the open base to outside formats, under "&Действия" →
// "Выгрузка в формат": the five universal tagged kinds ("Универсальный
// формат") and the regional XML ("Кельварская область"). Each asks
// "Параметры выгрузки", then the file (for the regional XML of a range other
// than a collection or a contents branch the folder, "Выбор директории"),
// and runs the export with progress and Cancel. A cancel ends with
// "Экспорт прерван."; a failure with its text in a box with an empty
// caption. The base is only read.
//
// May call: RunNbExport and the exporters, NbExportRecordFiller,
// NormBaseList (the reference base by its folder), the message and progress
// services.

#include "export/nbexport/NbExportRun.h"
#include "export/universal/ExportParams.h"

#include <QString>

#include <optional>

class TForm1;
class TForm1View;

// The dialogs of the commands.
class NbExportDialogPort {
public:
    virtual ~NbExportDialogPort() = default;
    // "Параметры выгрузки" over the section of the settings file; none when
    // it is not accepted (nothing written then).
    virtual std::optional<universal::ExportParams> getVygruzkaParams(const QString& settingsFile) = 0;
    // The main window's save dialog with its default suffix; empty on cancel.
    virtual QString saveFile(const QString& defaultSuffix) = 0;
    // The folder chooser "Выбор директории"; empty on cancel.
    virtual QString chooseFolder() = 0;
};

class TForm1NbExport {
public:
    enum class Outcome { Stopped, Done, Canceled, Failed };

    TForm1NbExport(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The universal command of a kind: "Единичные расценки", "ГЭСН нормы",
    // "Ресурсы", "Ценники ресурсов", "Машины".
    Outcome UniversalFormatItemClick(nbexport::NbKind kind, NbExportDialogPort& dialogs);
    // "Кельварская область".
    Outcome ExportToKelvaraItem1Click(NbExportDialogPort& dialogs);

    // The run of an exporter over the open base with the parameters, its
    // texts shown; `caption` the progress window's.
    Outcome RunNbExport(nbexport::TBaseNbExport& exporter, nbexport::NbKind kind, const QString& target,
                        const universal::ExportParams& params, bool singleFile, const QString& caption);

    static const QString kCanceled; // "Экспорт прерван."

private:
    TForm1& m_form;
    TForm1View& m_view;
};
