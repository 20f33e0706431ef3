/*
 * Deletes the repeated rows of the position table in one pass over its index order, where equal
 * keys are neighbours and comparing each row with the one before is enough. The protocol file is
 * created before the table is opened, so nothing is deleted unless there is a file to record it.
 * The deletions run inside one RunCommand; the table and the file are closed before the result is
 * shown.
 */
#include "secondbase/TForm1DeleteDoubleRecord.h"

#include "basefiles/TForm1Lookups.h"
#include "collections/Protocols.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/ProtocolFile.h"
#include "undo/RunCommand.h"

#include <QFile>

const QString TForm1DeleteDoubleRecord::kCaption = QStringLiteral("Удалить дублирование записей в номенклатуре...");
const QString TForm1DeleteDoubleRecord::kQuestion =
    QStringLiteral("Начать процедуру проверки и удаления дублирующих записей в номенклатуре?");
const QString TForm1DeleteDoubleRecord::kHeading =
    QStringLiteral("Протокол проверки и удаления дублирующих записей в номенклатуре.");

TForm1DeleteDoubleRecord::Outcome TForm1DeleteDoubleRecord::DeleteDoubleRecordItem1Click(Protocols& protocols)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    Outcome out;
    if (ui::messageBox(kQuestion, state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return out;
    const QString path = state.ProtocolFile();
    QFile protocol(path);
    if (!NewProtocolFile(protocol, kHeading, true)) {
        ui::messageBox(QStringLiteral("Не удалось создать файл протокола: %1").arg(path), state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        return out;
    }
    OpenBase::Options options;
    // The pass depends on this order: without it equal keys could lie apart and would be missed.
    options.index = QStringLiteral("TSTPR_IND");
    WDbfFile::TablePtr positions;
    if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), options))
        return out;
    out.run = true;

    bool written = true;
    {
        ui::BusyCursor busy;
        const TForm1KodNormativa codes(f);
        const TForm1Lookups names(f);
        out.done = RunCommand(f, kCaption, [&] {
            dbf::Table& t = *positions;
            out.groups = out.deleted = 0;
            // Empty at first, so the first row counts as new and is kept.
            QByteArray previous;
            bool inGroup = false;
            // The loop has no step of its own: a kept row moves on by Next, a deleted one by
            // Delete. A Next after Delete would skip a row.
            for (t.First(); !t.Eof();) {
                const PositionKey key(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                      t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString(),
                                      t.FieldByName("ROST").AsString().left(1));
                const QByteArray stored = key.Stored();
                if (stored != previous) {
                    previous = stored;
                    inGroup = false;
                    t.Next();
                    continue;
                }
                // Counts a group at its first repeat only. Keys A A A B C C give 2 groups and 3
                // deleted rows.
                if (!inGroup)
                    ++out.groups;
                inGroup = true;
                QByteArray kei;
                bool found = false;
                const PositionKey position = key.Position();
                // The line is built while the row still exists; ROST is left out, as the code and
                // name belong to the position.
                const QString line =
                    QStringLiteral("%1: %2 \"%3\"\r\n")
                        .arg(++out.deleted)
                        .arg(codes.MakeKodNormativa(position), names.GetPositionNaim(position, kei, found).trimmed());
                // After one failed write the later lines are not tried, and the failure is kept
                // for the message below.
                written = written && protocol.write(CodePage::toAnsi(line)) >= 0;
                t.Delete(); // on to the next row
            }
            if (out.deleted > 0)
                TWriteGuard::CountChange(state.ChangeCount);
        });
    }
    positions.reset();
    // The flush stands first so that it runs even after a failed write; its own failure counts as
    // well.
    written = protocol.flush() && written;
    protocol.close();
    if (!written) {
        ui::messageBox(QStringLiteral("Ошибка записи в файл протокола: %1").arg(path), state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        out.done = false;
    }
    if (out.done) {
        if (out.groups > 0)
            protocols.ViewProtocolFile(path);
        else
            protocols.ShowProtocolFile();
    }
    return out;
}
