#pragma once
// WSQL runs one local-SQL statement on a query and, when it fails, shows the
// statement and the error through the SQL error dialog (TSQLErrorDialog1,
// installed by the application; see core/ui/TSQLErrorDialog1.h). It also adds a
// character or numeric field to a table.
//
// Statements are bytes (see platform/sql/Query.h). Values from users or tables
// go in as parameters or through sql::quoteLiteral; table paths through
// sql::quoteTable.

#include "platform/dbf/Table.h"
#include "platform/sql/Query.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class WSQL {
public:
    QString Description = QStringLiteral("WSQL: Класс для работы с SQL запросами");

    // True when the statement ran (with open: the query is open on its result).
    // On failure the error dialog is shown, the query is closed, and false returned.
    bool Exec(sql::Query& query, const QByteArray& statement, bool open);
    bool OpenSQL(sql::Query& query, const QByteArray& statement) { return Exec(query, statement, true); }
    bool ExecSQL(sql::Query& query, const QByteArray& statement) { return Exec(query, statement, false); }

    // Kind 1: CHAR(width); kind 3: NUMERIC(width,1); another kind: false, no box.
    // True at once when the table has the field; the table's open state is kept.
    bool AddField(dbf::Table& table, const QString& name, const QString& width, int kind);

    // Shows a failed statement: its text, and the error message when the failure
    // carried one. Without a presenter the failure goes to the log.
    using ErrorPresenter = std::function<void(const QString& statement, const std::optional<QString>& message)>;
    static void SetErrorPresenter(ErrorPresenter presenter);
    static void ShowError(const QString& statement, const std::optional<QString>& message);
};
