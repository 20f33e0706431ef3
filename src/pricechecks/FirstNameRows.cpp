/*
 * Makes one pass over o_poz.dbf and hands the visitor each row whose growth letter is the first,
 * with the table itself. Walk and visitor share one cursor: the loop's Next starts from wherever
 * the visitor left the table, so a visitor that moves it must put it back. Cancel and failure both
 * return false, and the cancelled flag tells them apart.
 */
#include "pricechecks/FirstNameRows.h"

#include "core/ContinuedName.h"
#include "core/WDbfFile.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PercentSteps.h"
#include "schema/Schema.h"

bool FirstNameRows::Walk(TForm1& form, const QString& index, const QString& caption, bool& cancelled,
                         const std::function<void(const PositionKey& key, dbf::Table& positions)>& visit)
{
    // Reset before the open, so a table that fails to open is not taken for a cancel.
    cancelled = false;
    MainWindowState& state = PartOf<MainWindowState>(form);
    WDbfFile files;
    WDbfFile::TablePtr positions;
    if (!files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 1))
        return false;
    const QByteArray first = growth::Letter(0);
    try {
        positions->SetIndexName(index);
        dbf::Field& tip = positions->FieldByName("TIP");
        dbf::Field& sbor = positions->FieldByName("SBOR");
        dbf::Field& tabl = positions->FieldByName("TABL");
        dbf::Field& poz = positions->FieldByName("POZ");
        dbf::Field& rost = positions->FieldByName("ROST");
        const qint64 count = positions->RecordCount();
        const std::unique_ptr<ui::Feedback> feedback = ui::progress().begin(caption);
        feedback->setRange(count);
        ui::PercentSteps steps(*feedback, count);
        qint64 done = 0;
        // The count advances on skipped continuation rows too, because the range is the full
        // record count.
        for (positions->First(); !positions->Eof(); positions->Next(), ++done) {
            if (!steps.at(done)) {
                cancelled = true;
                return false;
            }
            if (rost.Bytes() != first)
                continue;
            visit(PositionKey(tip.Bytes(), KeyPart3(sbor.Bytes()), KeyPart3(tabl.Bytes()), KeyPart3(poz.Bytes())),
                  *positions);
        }
    } catch (const dbf::DbfError& error) {
        // A DbfError thrown inside the visitor lands here too and ends the walk.
        ui::messageBox(WDbfFile::FailureText(error), state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return false;
    }
    return true;
}
