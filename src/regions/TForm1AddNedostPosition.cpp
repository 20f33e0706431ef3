/*
 * Asks the user, then runs TAddRecordToZ over the open base as one RunCommand, with the base
 * tables parked meanwhile. The notice goes out after the tables are unparked, and the protocol is
 * saved and shown only after success.
 */
#include "regions/TForm1AddNedostPosition.h"

#include "contents/TableHolders.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/TAddRecordToZ.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

int TForm1AddNedostPosition::AddNedostPositionItem1Click(const std::function<void(const QString&)>& view)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    if (ui::messageBox(QStringLiteral("Добавить недостающие позиции в ценовые файлы {по номенклатуре o_poz}?"),
                       ui::applicationTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                       true) != ui::MsgResult::Yes)
        return -1;
    const QString protocol = state.ProtocolFile();
    // With the old protocol gone first, the exists test at the end does not mistake it for this
    // run's: SaveLog writes no file when no row was added.
    QFile::remove(protocol);
    QDir().mkpath(QFileInfo(protocol).path());

    TAddRecordToZ job(f);
    bool done = false;
    {
        ui::BusyCursor busy;
        // The views hear of the rows once the tables are open again.
        dbf::NoticeScope notice(kCaption);
        std::optional<ParkedBaseTables> parked;
        QString folder = state.Install.PathNB;
        while (folder.endsWith(u'\\') || folder.endsWith(u'/'))
            folder.chop(1);
        done = RunCommand(
            f, kCaption,
            [&] {
                // Parked inside the command but held outside it, so the tables stay parked until
                // RunCommand has returned, whether it succeeded or not.
                parked.emplace(f);
                job.Open(folder, state.Install.TipNB);
                job.SetLogFile(true, protocol);
                job.Run();
            },
            CommandOptions().WithBoxCaption(kBoxCaption));
        // Must come before publish, because the listeners read the tables again.
        parked.reset();
        if (done && job.Added() > 0) {
            ++state.ChangeCount;
            notice.publish();
        }
    }
    if (!done)
        return -1;
    job.SaveLog();
    if (QFileInfo::exists(protocol) && view)
        view(protocol);
    return job.Added();
}
