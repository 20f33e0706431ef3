#pragma once
// A local-SQL query over dBASE tables, the stand-in of the data-access query
// class: a folder (DatabaseName) for table names that are not full paths, the
// statement text, named parameters, and, once opened, the result as a dataset
// with the table API (record count, First/Next/Eof, RecNo, fields by name,
// Locate).
//
// May call: the parser and executor of this folder, the dBASE engine. Never
// draws; every failure is an SqlError.
//
// Statements are bytes: keywords, names and numbers in ASCII, literals and
// parameter values in the stored code page, table paths in the file system's
// encoding (see Quote.h). The grammar is in docs/FORMATS.md (Local SQL).
//
// Rules:
//  1. Open() runs a SELECT; ExecSQL() runs any other statement. A failed call
//     leaves the query closed.
//  2. The result of a SELECT is a private table: it does not change when the
//     tables it came from change; RecNo() counts its rows from 1.
//  3. Parameters keep their values while the text keeps their names.

#include "platform/dbf/Table.h"
#include "platform/sql/SqlError.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace sql {

struct Statement;

// A named parameter: a value in stored bytes, or NULL (the start state).
class Param {
public:
    explicit Param(QByteArray name) : m_name(std::move(name)) {}
    const QByteArray& Name() const { return m_name; }
    void SetAsString(QByteArrayView value)
    {
        m_value = value.toByteArray();
        m_null = false;
        m_assigned = true;
    }
    // NULL: blanks when written, matches nothing when compared.
    void Clear()
    {
        m_null = true;
        m_assigned = true;
        m_value.clear();
    }
    bool IsNull() const { return m_null; }
    // A parameter never given a value refuses the statement.
    bool Assigned() const { return m_assigned; }
    const QByteArray& AsString() const { return m_value; }

private:
    QByteArray m_name;
    QByteArray m_value;
    bool m_null = true;
    bool m_assigned = false;
};

class Query {
public:
    Query();
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // The folder of tables named without a full path.
    void SetDatabaseName(const QString& folder) { m_databaseName = folder; }
    const QString& DatabaseName() const { return m_databaseName; }

    // Requires: !Active() (a change closes nothing: set the text while closed).
    void SetSQL(const QByteArray& text);
    const QByteArray& SQL() const { return m_sql; }
    // The statement's parameters in order of first use.
    int ParamCount() const { return int(m_params.size()); }
    Param& Params(int i) { return m_params[i]; }
    // Throws SqlError when the statement has no parameter of that name.
    Param& ParamByName(QByteArrayView name);

    // Parses the text (done by Open/ExecSQL when needed). Throws SqlError.
    void Prepare();
    // Runs the SELECT and opens its result on the first row. Throws SqlError.
    void Open();
    // Runs a statement without result set. Throws SqlError.
    void ExecSQL();
    // Records changed, deleted or added by the last ExecSQL.
    qint64 RowsAffected() const { return m_rowsAffected; }
    // The tag the last statement's scan went through; empty for record order.
    const QString& UsedIndex() const { return m_usedIndex; }
    // Drops the result. No-op when closed.
    void Close();
    bool Active() const { return m_result.Active(); }

    // ---- the result; each requires Active() ----
    dbf::Table& Dataset() { return m_result; }
    void First() { m_result.First(); }
    void Next() { m_result.Next(); }
    void Prior() { m_result.Prior(); }
    void Last() { m_result.Last(); }
    bool Eof() const { return m_result.Eof(); }
    bool Bof() const { return m_result.Bof(); }
    bool IsEmpty() { return m_result.IsEmpty(); }
    qint64 RecordCount() { return m_result.RecordCount(); }
    quint32 RecNo() const { return m_result.RecNo(); }
    int FieldCount() const { return m_result.FieldCount(); }
    dbf::Field* Fields(int i) { return m_result.Fields(i); }
    dbf::Field* FindField(QAnyStringView name) { return m_result.FindField(name); }
    // Throws dbf::DbfError(NotFound) naming the field.
    dbf::Field& FieldByName(QAnyStringView name) { return m_result.FieldByName(name); }
    bool Locate(const QString& fields, const QList<QByteArray>& values, dbf::LocateOptions options = 0)
    {
        return m_result.Locate(fields, values, options);
    }

private:
    void removeResultFile();

    QString m_databaseName;
    QByteArray m_sql;
    QList<Param> m_params;
    std::shared_ptr<const Statement> m_statement;
    dbf::Table m_result;
    QString m_resultFile;
    qint64 m_rowsAffected = 0;
    QString m_usedIndex;
};

} // namespace sql
