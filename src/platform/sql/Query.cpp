/*
 * Runs local SQL by handing the parsed statement to the executor, which writes the rows of a
 * SELECT to a temporary dBASE file that m_result then opens as a table. Open and ExecSQL both
 * close the old result first and reuse the parsed statement until SetSQL changes the text.
 */
#include "platform/sql/Query.h"

#include "platform/dbf/DbfError.h"
#include "platform/sql/Executor.h"
#include "platform/sql/Statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace sql {

namespace {

QString newResultPath()
{
    // The process id keeps programs sharing the temp folder apart, the random number the results
    // of one process; 255 becomes 00000000000000ff.
    return QDir::tempPath() + QStringLiteral("/kalmora-sql-%1-%2.dbf")
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

} // namespace

Query::Query() = default;

Query::~Query()
{
    Close();
}

void Query::SetSQL(const QByteArray& text)
{
    if (text == m_sql && m_statement)
        return;
    m_sql = text;
    // Dropped before parsing, so after a syntax error Open or ExecSQL parses again and throws to
    // the caller.
    m_statement.reset();
    try {
        Prepare();
    } catch (const SqlError&) {
        // Reported again by Open / ExecSQL.
    }
}

void Query::Prepare()
{
    if (m_statement)
        return;
    auto st = parseStatement(m_sql);
    QList<Param> params;
    for (const QByteArray& name : st->params) {
        Param p(name);
        // The whole old parameter is taken, its spelling included: after :id, a text with :ID
        // still lists the name id.
        for (const Param& old : m_params)
            if (old.Name().compare(name, Qt::CaseInsensitive) == 0)
                p = old;
        params << p;
    }
    // Replaced only once parsing has succeeded, so a faulty text in between loses no values.
    m_params = params;
    m_statement = std::move(st);
}

Param& Query::ParamByName(QByteArrayView name)
{
    for (Param& p : m_params)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw SqlError(m_sql, -1, QStringLiteral("Parameter %1 not found").arg(QString::fromLatin1(name)));
}

void Query::Open()
{
    Close();
    Prepare();
    if (m_statement->kind != Statement::Kind::Select)
        throw SqlError(m_sql, 0, QStringLiteral("The statement gives no result set"));
    // Set before the run so that Close in the handlers can remove a partly written file.
    m_resultFile = newResultPath();
    try {
        runSelect(*m_statement, m_databaseName, m_params, m_resultFile, &m_usedIndex);
        const QFileInfo fi(m_resultFile);
        m_result.SetDatabaseName(fi.absolutePath());
        m_result.SetTableName(fi.fileName());
        m_result.Open();
    } catch (const dbf::DbfError& e) {
        Close();
        throw SqlError(m_sql, -1, e.Message());
    } catch (...) {
        Close();
        throw;
    }
}

void Query::ExecSQL()
{
    Close();
    Prepare();
    m_rowsAffected = 0;
    // The rows are written out just to be counted; no result stays open.
    if (m_statement->kind == Statement::Kind::Select) {
        Open();
        m_rowsAffected = RecordCount();
        Close();
        return;
    }
    try {
        m_rowsAffected = runCommand(*m_statement, m_databaseName, m_params, &m_usedIndex);
    } catch (const dbf::DbfError& e) {
        throw SqlError(m_sql, -1, e.Message());
    }
}

void Query::Close()
{
    // The table goes first, since Windows may refuse to delete an open file.
    m_result.Close();
    removeResultFile();
}

void Query::removeResultFile()
{
    if (m_resultFile.isEmpty())
        return;
    QFile::remove(m_resultFile);
    m_resultFile.clear();
}

} // namespace sql
