/*
 * Finds contents entries that no position refers to, the reverse of a search from the positions.
 * After the question about transport it makes two passes over handles of its own: the collections
 * of n_knig.dbf, then the tables of n_tabl.dbf, each sought in o_poz.dbf by key. Both passes share
 * the positions handle, whose index is switched between them, and one protocol and progress
 * window. A stop in either pass closes the protocol and returns without showing it; otherwise
 * CheckEngine::Show presents the result.
 */
#include "checks/CheckLostPositions.h"

#include "checks/CheckProtocol.h"
#include "collections/Protocols.h"
#include "collections/TForm1Sbornik.h"
#include "core/WDbfFile.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1TableNames.h"
#include "schema/Schema.h"

#include <QSet>

#include <memory>

namespace {

// A walk's progress run from 0, polled at each new whole percentage.
ui::PercentPoll steps(ui::Feedback& progress, qint64 count)
{
    // The range and value are set anew for each pass, so the second one starts from 0 with its own
    // record count instead of carrying on from the first.
    progress.setRange(count);
    progress.setValue(0);
    return ui::PercentPoll(progress, count);
}

} // namespace

CheckEngine::Outcome CheckLostPositions(TForm1& form, Protocols* protocols)
{
    using Outcome = CheckEngine::Outcome;
    MainWindowState& state = PartOf<MainWindowState>(form);
    const ui::MsgResult answer = ui::messageBox(QStringLiteral("Учитывать перевозки (Т)?"), state.ProgramTitle,
                                                ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 2, true);
    // Closing the box counts as Cancel. The answer is taken before a table is opened or the
    // protocol file is made, so the previous protocol stays as it was.
    if (answer == ui::MsgResult::Cancel || answer == ui::MsgResult::None)
        return Outcome::NotStarted;
    bool transport = answer == ui::MsgResult::Yes;

    // This only stores the path; the file itself is made by OpenBare, after the tables have
    // opened.
    CheckProtocol protocol(state.ProtocolFile());
    {
        ui::BusyCursor busy;
        WDbfFile files;
        WDbfFile::TablePtr positions, books, tables, names;
        if (!files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 1) ||
            !files.Open(books, state.Base.File(schema::TableId::NKnig).str(), 1) ||
            !files.Open(tables, state.Base.File(schema::TableId::NTabl).str(), 1) ||
            !files.Open(names, state.Base.File(schema::TableId::NTabl).str(), 1))
            return Outcome::Failed;
        // Without an ID field transport tables cannot be told from the rest, so all are examined
        // whatever the answer was.
        if (!tables->FindField("ID"))
            transport = true;
        // A second handle on n_tabl.dbf serves the name lookup, apart from the handle being
        // walked. Sharing one would put the walk's position, and the RecNo written in the finding,
        // at the mercy of that lookup.
        names->SetIndexName(QStringLiteral("TSTR_IND"));

        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QStringLiteral("Проверка"), true);
        if (!protocol.OpenBare(
                QStringLiteral("Протокол проверки наличия позиций в файле o_poz.dbf для сборников и таблиц"))) {
            progress.reset();
            protocol.ShowCannotCreate(state.ProgramTitle);
            return Outcome::Failed;
        }
        const QByteArray first = state.RowLetterFirst;

        // Collections without a position.
        {
            // TSR_IND has to be current for this pass: the seek below passes type, collection and
            // row letter, with no table part.
            positions->SetIndexName(QStringLiteral("TSR_IND"));
            const qint64 count = books->RecordCount();
            ui::PercentPoll poll = steps(*progress, count);
            const TForm1Sbornik sborniki(form);
            QSet<QString> reported;
            dbf::Field& tip = books->FieldByName("TIP");
            dbf::Field& sbor = books->FieldByName("SBOR");
            dbf::Field& tabl = books->FieldByName("TABL");
            dbf::Field& rost = books->FieldByName("ROST");
            books->First();
            for (qint64 i = 0; i < count && !books->Eof(); ++i, books->Next()) {
                if (!poll.Continue(i)) {
                    protocol.Cancelled(QStringLiteral("при проверке сборников"), i, count);
                    protocol.Close();
                    return Outcome::Cancelled;
                }
                if (rost.Bytes() != QByteArrayView(first))
                    continue;
                // One matching first row is enough to clear the collection. There is no type or
                // transport test in this pass, so the transport answer affects the tables alone.
                if (positions->FindKeyBytes({tip.Bytes(), sbor.Bytes(), first}))
                    continue;
                const QString kod =
                    sborniki.MakeKodSbornikaByType(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), state.Install.TipNB);
                if (reported.contains(kod))
                    continue;
                reported.insert(kod);
                protocol.Line(QStringLiteral("Сборник %1 не содержит позиций в o_poz.dbf").arg(kod));
            }
        }

        // Tables without a position, numbered from 1 again.
        {
            // The same handle now needs the order that includes TABL, because the seeks of this
            // pass pass four key parts. The pass over the collections is finished, so nothing
            // relies on the former index any more.
            positions->SetIndexName(QStringLiteral("TSTR_IND"));
            const qint64 count = tables->RecordCount();
            ui::PercentPoll poll = steps(*progress, count);
            const TForm1TableNames tableNames(form);
            QSet<QString> reported;
            // A local counter, since the protocol's own number runs on from the collections. With
            // two collections and three tables lost, the lines read 1, 2, 1, 2, 3.
            int number = 0;
            dbf::Field& tip = tables->FieldByName("TIP");
            dbf::Field& sbor = tables->FieldByName("SBOR");
            dbf::Field& tabl = tables->FieldByName("TABL");
            dbf::Field& rost = tables->FieldByName("ROST");
            dbf::Field& vid = tables->FieldByName("VID");
            dbf::Field* id = tables->FindField("ID");
            tables->First();
            for (qint64 i = 0; i < count && !tables->Eof(); ++i, tables->Next()) {
                if (!poll.Continue(i)) {
                    protocol.Cancelled(QStringLiteral("при проверке таблиц"), i, count);
                    protocol.Close();
                    return Outcome::Cancelled;
                }
                // Two conditions pick the rows: the first-row letter compared as stored, and VID
                // compared after its padding is trimmed.
                if (rost.Bytes() != QByteArrayView(first) || vid.AsText().trimmed() != QStringLiteral("T"))
                    continue;
                const QString type = CodePage::fromOem(tip.Bytes());
                if (WResurs::IsTrud(type) || WResurs::IsMaterial(type) || WResurs::IsMashina(type))
                    continue;
                // Reached with transport off only when the ID field exists; an ID whose first
                // letter is Т then drops the table before the seek.
                if (!transport && id && CodePage::fromOem(id->Bytes()).startsWith(u'Т'))
                    continue;
                if (positions->FindKeyBytes({tip.Bytes(), sbor.Bytes(), tabl.Bytes(), first}))
                    continue;
                const QByteArray t = tip.AsString(), s = sbor.AsString(), b = tabl.AsString();
                const QString kod = tableNames.MakeKodTablicy(t, s, b);
                if (reported.contains(kod))
                    continue;
                reported.insert(kod);
                QString name;
                const QString full = tableNames.MakeFullNameTablicy(*names, t, s, b, name);
                // Written through Unnumbered because the number is already part of the text; a
                // call to Line would put a second one in front. The findings flag is cleared
                // either way, so Show still sees that something was found.
                protocol.Unnumbered(
                    QStringLiteral("%1: Таблица %2 \"%3\" не содержит позиций в o_poz.dbf (№ в n_tabl %4)")
                        .arg(++number)
                        .arg(kod, full)
                        .arg(tables->RecNo()));
            }
        }
        protocol.Close();
    }
    return CheckEngine::Show(protocol, protocols);
}
