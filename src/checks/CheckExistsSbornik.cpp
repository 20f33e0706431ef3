/*
 * Walks the positions of o_poz.dbf once and, for the rows that carry the first-row letter, looks
 * up the collection in n_knig.dbf and then the table in n_tabl.dbf. Missing codes become numbered
 * lines of one CheckProtocol, and a set for each kind holds back repeats. The table handles, the
 * progress window and the busy cursor live in an inner block that ends before CheckEngine::Show
 * turns the closed protocol into the result.
 */
#include "checks/CheckExistsSbornik.h"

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

CheckEngine::Outcome CheckExistsSbornik(TForm1& form, Protocols* protocols)
{
    using Outcome = CheckEngine::Outcome;
    MainWindowState& state = PartOf<MainWindowState>(form);
    CheckProtocol protocol(state.ProtocolFile());
    {
        ui::BusyCursor busy;
        WDbfFile files;
        WDbfFile::TablePtr positions, books, tables;
        if (!files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 1))
            return Outcome::Failed;
        positions->SetIndexName(QStringLiteral("TSTPR_IND"));
        if (!files.OpenEx(books, state.Base.File(schema::TableId::NKnig).str(), 1, true,
                          {{QStringLiteral("TS_IND"), QStringLiteral("TIP+SBOR"), QStringLiteral("TIP")},
                           {QStringLiteral("TSR_IND"), QStringLiteral("TIP+SBOR+ROST"), QStringLiteral("TIP")}},
                          QStringLiteral("TS_IND")) ||
            !files.OpenEx(tables, state.Base.File(schema::TableId::NTabl).str(), 1, true,
                          {{QStringLiteral("TSTR_IND"), QStringLiteral("TIP+SBOR+TABL+ROST"), QStringLiteral("TIP")}},
                          QStringLiteral("TSTR_IND")))
            return Outcome::Failed;

        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QStringLiteral("Проверка"), true);
        if (!protocol.OpenBare(QStringLiteral("Протокол проверки наличия сборников и таблиц"))) {
            // The progress window is dropped before the message box opens, so that the two do not
            // stand on screen together.
            progress.reset();
            protocol.ShowCannotCreate(state.ProgramTitle);
            return Outcome::Failed;
        }
        const qint64 count = positions->RecordCount();
        progress->setRange(count);
        progress->setValue(0);
        ui::PercentPoll poll(*progress, count);
        const QByteArray first = state.RowLetterFirst;
        const TForm1Sbornik sborniki(form);
        const TForm1TableNames tableNames(form);
        QSet<QString> collections, reportedTables;
        dbf::Field& rost = positions->FieldByName("ROST");
        dbf::Field& tip = positions->FieldByName("TIP");
        dbf::Field& sbor = positions->FieldByName("SBOR");
        dbf::Field& tabl = positions->FieldByName("TABL");
        positions->First();
        // Two bounds end the walk: count, on which the progress range is built, and Eof, for an
        // index that yields fewer records than the table holds.
        for (qint64 i = 0; i < count && !positions->Eof(); ++i, positions->Next()) {
            // Polled before record i is examined, so i equals the number already looked at: a stop
            // at i = 250 of 1000 is written as 250 из 1000. This return bypasses Show, hence the
            // Close of its own.
            if (!poll.Continue(i)) {
                protocol.Cancelled(QStringLiteral("при просмотре позиций"), i, count);
                protocol.Close();
                return Outcome::Cancelled;
            }
            if (rost.Bytes() != QByteArrayView(first))
                continue;
            // The key parts follow the TS_IND expression TIP+SBOR and are passed as stored bytes.
            // A miss does not end the step, the table is still sought: three work positions naming
            // two unknown tables of one unknown collection give one collection line and two table
            // lines.
            if (!books->FindKeyBytes({tip.Bytes(), sbor.Bytes()})) {
                const QString kod =
                    sborniki.MakeKodSbornikaByType(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), state.Install.TipNB);
                if (!collections.contains(kod)) {
                    collections.insert(kod);
                    protocol.Line(QStringLiteral("Сборник %1 не найден").arg(kod));
                }
            }
            const QString type = CodePage::fromOem(tip.Bytes());
            if (WResurs::IsTrud(type) || WResurs::IsMaterial(type) || WResurs::IsMashina(type) || WResurs::IsKodP(type))
                continue;
            // The first-row letter closes the key because TSTR_IND ends in ROST; without it the
            // seek would not name the table's first row.
            if (tables->FindKeyBytes({tip.Bytes(), sbor.Bytes(), tabl.Bytes(), first}))
                continue;
            const QString kod = tableNames.MakeKodTablicy(tip.AsString(), sbor.AsString(), tabl.AsString());
            if (!reportedTables.contains(kod)) {
                reportedTables.insert(kod);
                protocol.Line(QStringLiteral("Таблица %1 не найдена").arg(kod));
            }
        }
        protocol.Close();
    }
    return CheckEngine::Show(protocol, protocols);
}
