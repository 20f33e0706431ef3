/*
 * Sets or clears the contents node (DED) of one position, in all its rows at once. Binding walks a
 * key range in a table the caller has opened; unbinding runs one SQL update on the position file
 * of the base folder and needs no open table.
 */
#include "contents/TViewIDPositionOps.h"

#include "contents/ContentsKeys.h"
#include "core/ContinuedName.h"
#include "core/WSQL.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"

void TViewIDPositionOps::SetPositionRange(dbf::Table& positions, const PositionKey& key, const QByteArray& id)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    const QList<QByteArray> range{kniga::fieldKey(positions, "TIP", tip), kniga::fieldKey(positions, "SBOR", sbor),
                                  kniga::fieldKey(positions, "TABL", tabl), kniga::fieldKey(positions, "POZ", poz)};
    // The range runs from the first to the last ROST letter, so the key's own ROST does not narrow
    // it. The active tag must therefore begin with TIP, SBOR, TABL, POZ, ROST.
    positions.SetRange(range + QList<QByteArray>{growth::Letter(0)},
                       range + QList<QByteArray>{growth::Letter(growth::kLetterCount - 1)});
    try {
        for (positions.First(); !positions.Eof(); positions.Next()) {
            positions.Edit();
            positions.FieldByName("DED").SetAsString(id);
            positions.Post();
        }
    } catch (...) {
        positions.Cancel(); // a failed post leaves the edit open; nothing may post it later
        positions.CancelRange();
        throw;
    }
    positions.CancelRange();
}

qint64 TViewIDPositionOps::UnbindPosition(const QString& baseFolder, const PositionKey& key)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    const QString file = NativePath::fromStored(baseFolder).file(u"ZEN\\o_poz.dbf").str();
    // ROST is left out of the condition so that every row of the position is cleared.
    const QByteArray statement = "UPDATE " + sql::quoteTable(file) +
                                 "\nSET DED = ''\nWHERE TIP = " + sql::quoteLiteral(tip) +
                                 " AND SBOR = " + sql::quoteLiteral(sbor) + " AND TABL = " + sql::quoteLiteral(tabl) +
                                 " AND POZ = " + sql::quoteLiteral(poz);
    sql::Query query;
    // 0 means no row matched, -1 that the statement failed.
    return WSQL().ExecSQL(query, statement) ? query.RowsAffected() : -1;
}
