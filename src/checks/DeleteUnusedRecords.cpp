/*
 * Runs a deletion job over the files of the open base, which must be closed meanwhile. The ticked
 * lines become option bits, and the files are noted for the change step while the base is still
 * open. Inside the command the table holders let go, the base closes and the job runs; afterwards
 * the base is opened again whether or not the job succeeded. Only then do the holders take their
 * tables back and the views get the notice.
 */
#include "checks/DeleteUnusedRecords.h"

#include "checks/MaintenanceJobs.h"
#include "collections/Protocols.h"
#include "contents/TableHolders.h"
#include "core/TaskModalBox.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <memory>

namespace unused_records {

namespace {

// One line of the dialog with the job options it stands for; a line may set more than one bit.
struct Line {
    const char16_t* text;
    std::uint32_t bits;
};

// The position here is the line number the dialog gives back and the one DisabledLines uses, so
// moving or inserting a row means changing those numbers too. The bits are what the job receives.
const std::array<Line, kLines> kTable = {{
    {u"Удаление сборников из n_knig", 0x0001},
    {u"Удаление оглавлений из n_tabl", 0x0002},
    {u"Удаление из n_tabl оглавлений для которых ID не установлены ([ID] = NULL)", 0x0004},
    {u"Удаление записей \"Техническая часть\" из n_tabl", 0x0008},
    {u"Удаление префиксов наименований из n_poz", 0x0010},
    {u"Удаление состава работ из sostav", 0x0020},
    {u"Удаление единиц измерения таблиц из ei_1, ei_2", 0x0040},
    {u"Удаление ресурсной части расценок из из r_poz_c", 0x0080},
    {u"Удаление неиспользуемых и дублирующих записей в ценовых файлах: z_poz_c, ..., z_poz_z", 0x0100 | 0x8000},
    {u"Удаление из n_tabl таблиц для которых [TIP] = \"С\", \"Х\" или \"З\"", 0x0200},
    {u"Удаление неиспользуемых записей в r_zamena", 0x0400},
    {u"Удаление записей из resursy0 в НБ типа МТСН", 0x0800},
    {u"Удаление из номенклатуры неиспользуемых записей (без ROST='А')", 0x1000},
    {u"Удаление абстрактных ресурсов из resursy", 0x2000},
    {u"Удаление укрупненных показателей из таблиц папки Ukrup", 0x4000},
}};

// The files of a folder, hidden ones (the engine's journals) left out.
void addFiles(const QString& folder, QStringList& into)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        into << file.absoluteFilePath();
}

} // namespace

QStringList Lines()
{
    QStringList lines;
    for (const Line& line : kTable)
        lines << QString::fromUtf16(line.text);
    return lines;
}

std::uint32_t Options(const QList<int>& ticked)
{
    std::uint32_t bits = 0;
    for (int line : ticked)
        if (line >= 0 && line < kLines)
            bits |= kTable[size_t(line)].bits;
    return bits;
}

// Numbers count from 0: an MTSN base disables the units of measurement (6) and the abstract
// resources (13), other bases the line meant for MTSN bases alone (11).
QList<int> DisabledLines(const QString& baseType)
{
    return WNormBaseInfo::IsMtsn(baseType) ? QList<int>{6, 13} : QList<int>{11};
}

QStringList JobFiles(const QString& baseFolder)
{
    QStringList files;
    addFiles(baseFolder, files);
    // Of the subfolders only these two are taken, in any letter case, and nothing deeper inside
    // them.
    for (const QFileInfo& sub : QDir(baseFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (sub.fileName().compare(u"ZEN", Qt::CaseInsensitive) == 0 ||
            sub.fileName().compare(u"Ukrup", Qt::CaseInsensitive) == 0)
            addFiles(sub.absoluteFilePath(), files);
    // Makes the order independent of how the folders were listed.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace unused_records

const QString TForm1DeleteUnusedRecords::kCaption = QStringLiteral("Удалить неиспользуемые записи...");
const QString TForm1DeleteUnusedRecords::kDialog = QStringLiteral("Удаление неиспользуемых записей");
const QString TForm1DeleteUnusedRecords::kQuestion = QStringLiteral("Удалить неиспользуемые записи?");
const QString TForm1DeleteUnusedRecords::kBoxCaption =
    QStringLiteral("Удаление записей, не связанных с номенклатурой НБ");

// Zero or less gives the text that nothing was found.
QString TForm1DeleteUnusedRecords::DoneText(int deleted)
{
    return deleted > 0
               ? QStringLiteral("Удаление неиспользуемых записей закончено. Удалено записей: %1.").arg(deleted)
               : QStringLiteral("Удаление неиспользуемых записей закончено. Неиспользуемых записей не найдено.");
}

TForm1DeleteUnusedRecords::Outcome
TForm1DeleteUnusedRecords::DeleteNoUsedRecordsItem1Click(DeleteUnusedRecordsDialogPort& dialog)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    MaintenanceJobs* jobs = m_jobs;
    // Without the jobs there is nothing to run, so the user is not asked at all.
    if (!jobs)
        return Outcome::NotRun;

    QList<int> ticked;
    if (!dialog.runDeleteUnusedRecords(kDialog, unused_records::Lines(),
                                       unused_records::DisabledLines(state.Install.TipNB), ticked))
        return Outcome::NotRun;
    if (ui::messageBox(kQuestion, state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return Outcome::NotRun;
    const std::uint32_t options = unused_records::Options(ticked);

    const QString protocol = state.ProtocolFile();
    // Removed before the run so that a protocol found at the end is not one left from an earlier
    // run.
    QFile::remove(protocol);
    QDir().mkpath(QFileInfo(protocol).path());
    const QString storedFolder = StoredPath::withoutSlash(state.Install.PathNB);
    // The resolved path is for the files and the job; the path as stored is kept for the message.
    const QString baseFolder = StoredPath::withoutSlash(StoredPath::resolve(state.Install.PathNB));
    const QString baseType = state.Install.TipNB;
    const QStringList files = unused_records::JobFiles(baseFolder);

    std::vector<TableHolders*> holders = PartOf<PortTable>(f).All<TableHolders>();
    bool done = false;
    // Tells a command that ended before closing the base from one that failed later: only the
    // latter needs the base opened again.
    bool closed = false;
    int deleted = 0;
    {
        ui::BusyCursor busy;
        // The views hear of the new tables once the base is open again.
        dbf::NoticeScope notice(kCaption);
        done = RunCommand(
            f, kCaption,
            [&] {
                // Whole files, kept while the base is still open and its step armed.
                for (const QString& file : files)
                    dbf::noteFileChange(file);
                // The holders must let go before the base closes, as the job works on the files
                // themselves.
                for (TableHolders* holder : holders)
                    holder->LetGo();
                // Set before the call, so that a close that breaks off halfway still leads to the
                // reopening below.
                closed = true;
                TForm1CloseBase(f, m_view, m_controls).CloseNormBase();
                m_view.refresh();
                std::unique_ptr<TDelUnusedRecord> job = jobs->NewDelUnusedRecord();
                job->Open(baseFolder, baseType);
                job->SetOptions(options);
                job->SetLogFile(true, protocol);
                job->Run();
                deleted = job->DeletedRecords();
            },
            CommandOptions().WithBoxCaption(kBoxCaption));
        // The base was not closed, so there is nothing to open again.
        if (!closed)
            return Outcome::Failed;

        PartOf<SbornikState>(f).CurSbornik.KodCopy.clear();
        // Also reached when the job failed, so the user is not left without a base.
        TForm1OpenBase(f, m_view, m_controls, m_opening).OpenNormBase(1);
        if (!state.O_POZ_Table || !state.O_POZ_Table->Active()) {
            // The box comes up inside the busy scope, so the normal cursor is restored by hand.
            ui::cursor().reset();
            showTaskModalBox(QStringLiteral("Не удалось открыть нормативную базу %1 после удаления записей.\n"
                                            "Откройте базу заново.")
                                 .arg(QDir::toNativeSeparators(storedFolder)),
                             kBoxCaption, ui::MsgIcon::Warning);
            // The holders get nothing back here, as there are no open tables to take.
            return Outcome::NotReopened;
        }
        for (TableHolders* holder : holders)
            holder->TakeBack();
        // A change is counted and published only for a finished job, and after the holders have
        // their tables, so listeners find the base open.
        if (done) {
            ++state.ChangeCount;
            notice.publish();
        }
    }
    if (done)
        ui::messageBox(DoneText(deleted), kDialog, ui::MsgButtons::Ok, ui::MsgIcon::Information);
    // Shown after a failure as well, if the job got far enough to write it.
    if (QFileInfo::exists(protocol))
        m_protocols.ViewProtocolFile(protocol);
    return done ? Outcome::Done : Outcome::Failed;
}
