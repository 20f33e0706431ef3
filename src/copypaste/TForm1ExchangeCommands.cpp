/*
 * Runs an export or import of collections against a closed base and opens the base again. Both
 * commands go through Transfer, which gathers the parameters, closes the base, makes and runs the
 * transfer from a factory and reopens the base. The import also refuses a read-only base, holds a
 * command span around the whole transfer and marks the dictionary as changed.
 */
#include "copypaste/TForm1ExchangeCommands.h"

#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"

#include "collections/Protocols.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QFileInfo>

#include <exception>

void TForm1ExchangeCommands::Transfer(const TransferFactory& make, const QString& errorsText, const QString& caption)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    // Filled before CloseNormBase, so the run gets the folder, kind and collection of the base the
    // user had open. An empty TipNB becomes a null QChar.
    TransferParams params;
    params.BaseFolder = state.Base.BaseFolder().withSlash();
    params.TipNB = state.Install.TipNB.isEmpty() ? QChar() : state.Install.TipNB.at(0);
    params.ProgramFolder = state.ProgramFolder;
    params.InstallFolder = state.SmrDir;
    params.Sbornik = sbornik.CurSbornik;
    params.Dll = state.CommonDll.get();
    TForm1CloseBase(m_form, m_view, m_controls).CloseNormBase();
    try {
        // An empty factory or a null run is no error: the base is then only closed and opened
        // again.
        std::unique_ptr<CollectionTransfer> run = make ? make(params) : nullptr;
        if (run) {
            run->Run();
            // The import passes an empty errorsText, so its report is never offered here.
            const QString file = run->HasErrors() && !errorsText.isEmpty() ? run->GetReportFile() : QString();
            // A report that could not be written is not offered.
            if (!file.isEmpty() && QFileInfo::exists(file)) {
                if (ui::messageBox(errorsText + QStringLiteral("\nПолный список содержится в файле ") + file +
                                       QStringLiteral("\nПросмотреть файл?"),
                                   caption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Warning, 1,
                                   true) == ui::MsgResult::Yes)
                    m_ports.protocols.ViewProtocolFile(file);
            }
        }
    } catch (const std::exception& e) {
        // The base is opened again below, whatever the run did.
        ui::messageBox(QString::fromUtf8(e.what()), ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                       true);
    }
    // Stands after the handler, so a run that threw a std::exception reaches it too.
    TForm1OpenBase(m_form, m_view, m_controls, m_ports.opening).OpenNormBase(0);
}

void TForm1ExchangeCommands::ExportSbornik1Click(CollectionExports& exports)
{
    Transfer([&exports](const TransferParams& params) { return exports.MakeExport(params); },
             QStringLiteral("Во время выгрузки были обнаружены ошибки"), QStringLiteral("Выгрузка сборников"));
}

void TForm1ExchangeCommands::ImportSbornik1Click(const TransferFactory& makeImport)
{
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(m_form);
    // Must come before Transfer, which closes the base.
    if (RefusedReadOnly(m_form, QStringLiteral("Загрузка сборника")))
        return;
    m_view.refresh();
    {
        const CommandSpan span(m_form, QStringLiteral("Загрузка сборника"));
        // The collection chooser builds its book again for the changed base.
        sbornik.CurSbornik.KodCopy.clear();
        // Each press of the load dialog ends with its own box, which names the report.
        Transfer(makeImport, QString(), QStringLiteral("Загрузка сборников"));
    }
    // Set whatever the run did, since Transfer handles a std::exception itself and returns no
    // result.
    copyPaste.DictionaryChanged = true;
}
