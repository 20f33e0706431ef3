/*
 * Takes an index file chosen by the user through a structure check and then issues it in one of
 * two ways. The level items have CcIndexReport write a document, which is opened afterwards; the
 * custom item hands the file to the report library instead. A cancelled file dialog ends either
 * path without a message. The folders come from the form's MainWindowState and are joined by plain
 * concatenation, so the stored ones must end with a separator.
 */
#include "indices/TForm1PrintIndexses.h"

#include "core/ReportLibrary.h"
#include "core/WDbfFile.h"
#include "core/WDirFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "indices/CcIndexReport.h"
#include "indices/IndexFileFields.h"
#include "indices/IndexLevels.h"
#include "indices/IndexesDialogPort.h"
#include "indices/NBI_File.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

void TForm1PrintIndexses::PrintIndexsesSelectFile(unsigned char& level, IndexesDialogPort& dialogs)
{
    const QString path = dialogs.openIndexFile();
    if (!path.isEmpty())
        PrintIndexsesFile(path, level);
}

void TForm1PrintIndexses::PrintIndexsesCustomItem1Click(IndexesDialogPort& dialogs, ReportLibrary& library)
{
    const QString path = dialogs.openIndexFile();
    // Level 0 has no question of its own, so the check stops after the fields.
    unsigned char level = 0;
    if (!path.isEmpty() && CheckIndexFile(path, level))
        PrintIndexsesFileFromDLL(path, QStringLiteral("NB_ind.xml"), library);
}

bool TForm1PrintIndexses::CheckIndexFile(const QString& path, unsigned char& level)
{
    WDbfFile::TablePtr table;
    if (!WDbfFile().Open(table, path, 0))
        return true;
    for (const QString& name : indices::PrintFields())
        if (!table->FindField(name)) {
            // The table is let go before the box, so it is not held while the user reads.
            table.reset();
            ui::messageBox(QStringLiteral("Выбранный файл не соответствует структуре индексного файла!"),
                           ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
            return false;
        }
    // Also guards the index into PrintLevels() below. The question is taken by position, so the
    // entry of level n has to stand at index n.
    if (level == 0 || level >= indices::PrintLevels().size())
        return true;
    // The first record alone tells the kind of the file; an empty table is judged by an empty
    // name.
    table->First();
    const QString naim = table->Eof() ? QString() : table->FieldByName("NAIM").AsText(dbf::TextCodec::Oem);
    table.reset();
    if (indices::FitsLevel(naim, level))
        return true;
    return ui::messageBox(QString::fromUtf16(indices::PrintLevels()[level].question), ui::applicationTitle(),
                          ui::MsgButtons::YesNo, ui::MsgIcon::Question) == ui::MsgResult::Yes;
}

void TForm1PrintIndexses::PrintIndexsesFile(const QString& path, unsigned char& level)
{
    if (!CheckIndexFile(path, level))
        return;
    QString document;
    bool told = false;
    {
        // The block ends the busy cursor and the report before a document is opened or a box
        // appears, which is why `told` is carried out of it.
        ui::BusyCursor busy;
        CcIndexReport report;
        for (const QString& name : indices::LevelNames())
            report.AddTitle(name);
        try {
            document = report.WriteLevel(level, path, OutFolder(m_form));
        } catch (const std::exception&) {
            // A writer that throws is treated like one that returned no document.
            document.clear();
        }
        told = report.FailureShown();
    }
    if (!document.trimmed().isEmpty()) {
        WDirFile().OpenFile(document);
        return;
    }
    ui::cursor().reset();
    // The report has already shown its own message; a second box would repeat the failure.
    if (told)
        return;
    ui::messageBox(QStringLiteral("Ошибка при выпуске выходной формы!"), ui::applicationTitle(), ui::MsgButtons::Ok,
                   ui::MsgIcon::Warning);
}

void TForm1PrintIndexses::PrintIndexsesFileFromDLL(const QString& path, const QString& templateName,
                                                   ReportLibrary& library)
{
    // `root` is a local, so it lives just for the duration of the library call.
    NBI_File root(path);
    if (!library.CreateReportFromDLL(root, ReportLibraryFile(m_form), ReportTemplatesFolder(m_form), templateName,
                                     GetTabulonIniDir(m_form), OutFolder(m_form)))
        ReportLibraryFailed();
}

const QString TForm1PrintIndexses::kInstruction =
    QStringLiteral("Kalmora/DOC/Инструкция по расчету текущих индексов.html");

void TForm1PrintIndexses::TekIndexDocItem1Click()
{
    WDirFile().OpenFile(PartOf<MainWindowState>(m_form).ProgramFolder + kInstruction);
}

QString TForm1PrintIndexses::OutFolder(const TForm1& form)
{
    // Documents go under SmrDir, unlike the library and its templates, which are found under
    // ProgramFolder.
    return PartOf<MainWindowState>(form).SmrDir + QStringLiteral("RAB/DOC");
}

QString TForm1PrintIndexses::ReportLibraryFile(const TForm1& form)
{
    return PartOf<MainWindowState>(form).ProgramFolder + QStringLiteral("Tabulon/DLL/Reports.dll");
}

QString TForm1PrintIndexses::ReportTemplatesFolder(const TForm1& form)
{
    return PartOf<MainWindowState>(form).ProgramFolder + QStringLiteral("Tabulon/XML");
}

QString TForm1PrintIndexses::GetTabulonIniDir(const TForm1& form)
{
    return PartOf<MainWindowState>(form).ProgramRoot + QStringLiteral("INIFILES/Tabulon");
}

void TForm1PrintIndexses::ReportLibraryFailed()
{
    ui::cursor().reset();
    ui::messageBox(QStringLiteral("Ошибка при выпуске формы"), QStringLiteral("Kalmora"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Error);
}
