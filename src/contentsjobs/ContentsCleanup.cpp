/*
 * Removes rows from the contents table n_tabl.dbf and, in the same call, empties the DED of the
 * positions in o_poz.dbf that refer to them. Two of the three operations are pairs of SQL
 * statements; the one for the resource collections walks the records, because it must gather the
 * IDs before it can delete by them.
 */
#include "contentsjobs/ContentsCleanup.h"

#include "contentsjobs/TDmBase.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"

#include <QSet>

namespace contents_cleanup {
namespace {

// The letters F are written as \x46 because a plain F right after \x93 would be read as one more
// hex digit of that escape.
const QByteArray kDiscardedU("\x93\x46\x46\x46", 4); // УFFF
const QByteArray kDiscardedO("\xAE\x46\x46\x46", 4); // оFFF

QByteArray contents(const QString& folder)
{
    return sql::quoteTable(folder + QStringLiteral("/n_tabl.dbf"));
}
QByteArray positions(const QString& folder)
{
    return sql::quoteTable(folder + QStringLiteral("/o_poz.dbf"));
}

void exec(const QByteArray& text, const std::initializer_list<std::pair<const char*, QByteArray>>& params = {})
{
    sql::Query q;
    q.SetSQL(text);
    for (const auto& [name, value] : params)
        q.ParamByName(name).SetAsString(value);
    q.ExecSQL();
}

// Strips trailing blanks only, so that padded values compare equal: "A1  " gives "A1", and a blank
// field gives an empty value.
QByteArray trimmed(const QByteArray& v)
{
    qsizetype n = v.size();
    while (n > 0 && v.at(n - 1) == ' ')
        --n;
    return v.first(n);
}

} // namespace

void DeleteBindings(TDmBase& job, const QString& workFolder, bool caption)
{
    if (caption)
        job.Stage(QStringLiteral("Удаление существующих привязок к оглавлениям"));
    job.Progress(2, 0);
    exec("DELETE FROM " + contents(workFolder));
    job.Step();
    exec("UPDATE " + positions(workFolder) + " SET DED = NULL");
    job.Step();
}

void DeleteObsoleteResourceContents(TDmBase& job, const QString& workFolder)
{
    job.Stage(QStringLiteral("Удаление устаревших оглавлений для материалов, машин, трудозатрат"));
    dbf::Table nt, op;
    job.OpenTable(nt, workFolder, QStringLiteral("n_tabl.dbf"));
    job.OpenTable(op, workFolder, QStringLiteral("o_poz.dbf"));
    const QByteArray resourceTypes("\x91\x95\x87"); // С Х З
    QSet<QByteArray> ids;
    // The contents are walked twice and the positions once: 100 rows and 500 positions make 700
    // steps.
    job.Progress(nt.RecordCount() * 2 + op.RecordCount(), 0);
    // The IDs are gathered before any deletion because a node may take several rows, and one
    // matching row condemns all rows with its ID. The size test on TIP also keeps at(0) off an
    // empty value.
    for (nt.First(); !nt.Eof(); nt.Next()) {
        const QByteArray id = trimmed(nt.FieldByName("ID").AsString());
        const QByteArray tip = nt.FieldByName("TIP").AsString();
        if (!id.isEmpty() && tip.size() == 1 && resourceTypes.contains(tip.at(0)) &&
            !trimmed(nt.FieldByName("SBOR").AsString()).isEmpty() &&
            !trimmed(nt.FieldByName("TABL").AsString()).isEmpty())
            ids.insert(id);
        job.Step();
    }
    for (nt.First(); !nt.Eof();) {
        if (ids.contains(trimmed(nt.FieldByName("ID").AsString())))
            TDmBase::DeleteRecordKeepPosition(nt);
        else
            nt.Next();
        job.Step();
    }
    for (op.First(); !op.Eof(); op.Next()) {
        const QByteArray ded = trimmed(op.FieldByName("DED").AsString());
        if (!ded.isEmpty() && ids.contains(ded)) {
            op.Edit();
            op.FieldByName("DED").SetAsString({});
            op.Post();
        }
        job.Step();
    }
}

void DeleteDiscardedRootNodes(const QString& workFolder)
{
    const std::initializer_list<std::pair<const char*, QByteArray>> roots = {{"u", kDiscardedU + "%"},
                                                                             {"o", kDiscardedO + "%"}};
    // The parameters are bound by name, so their order in the list does not matter. The trailing %
    // matches the root's own ID as well as the longer ones that begin with it.
    exec("DELETE FROM " + contents(workFolder) + " WHERE ID LIKE :o OR ID LIKE :u", roots);
    exec("UPDATE " + positions(workFolder) + " SET DED = NULL WHERE DED LIKE :o OR DED LIKE :u", roots);
}

} // namespace contents_cleanup
