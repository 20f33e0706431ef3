#include "core/WSQL.h"

#include "platform/dbf/DbfError.h"
#include "platform/sql/Quote.h"
#include "platform/sql/SqlError.h"
#include "platform/ui/Feedback.h"

#include <QDebug>

namespace {

WSQL::ErrorPresenter& presenter()
{
    static WSQL::ErrorPresenter p;
    return p;
}

} // namespace

void WSQL::SetErrorPresenter(ErrorPresenter p)
{
    presenter() = std::move(p);
}

void WSQL::ShowError(const QString& statement, const std::optional<QString>& message)
{
    if (presenter()) {
        presenter()(statement, message);
        return;
    }
    qWarning().noquote() << "SQL error:" << statement << "--" << message.value_or(QString());
}

bool WSQL::Exec(sql::Query& query, const QByteArray& statement, bool open)
{
    std::optional<QString> message;
    try {
        query.Close();
        query.SetSQL(statement);
        if (open)
            query.Open();
        else
            query.ExecSQL();
        return true;
    } catch (const sql::SqlError& e) {
        message = e.Text();
    } catch (const dbf::DbfError& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    ui::cursor().reset();
    query.Close();
    ShowError(sql::displayText(statement), message);
    return false;
}

bool WSQL::AddField(dbf::Table& table, const QString& name, const QString& width, int kind)
{
    const bool wasOpen = table.Active();
    auto restore = [&] {
        try {
            if (wasOpen && !table.Active())
                table.Open();
            else if (!wasOpen && table.Active())
                table.Close();
        } catch (const dbf::DbfError&) {
        }
    };
    try {
        if (!wasOpen)
            table.Open();
    } catch (const dbf::DbfError& e) {
        ShowError(table.FilePath(), e.Message());
        return false;
    }
    if (table.FindField(name)) {
        restore();
        return true;
    }
    const QString path = table.FilePath();
    table.Close();
    QByteArray type;
    if (kind == 1)
        type = "CHAR(" + width.toLatin1() + ")";
    else if (kind == 3)
        type = "NUMERIC(" + width.toLatin1() + ",1)";
    else {
        restore();
        return false;
    }
    // The name and width become part of the text only once they are known to be
    // a plain field name and a number, so nothing else can enter the statement.
    bool numeric = false;
    width.toInt(&numeric);
    const QByteArray statement = "ALTER TABLE " + sql::quoteTable(path) + " ADD " + name.toLatin1() + ' ' + type;
    if (!dbf::isValidFieldName(name) || !numeric) {
        ShowError(sql::displayText(statement), !numeric ? QStringLiteral("Invalid field width %1").arg(width)
                                                        : QStringLiteral("Invalid field name %1").arg(name));
        restore();
        return false;
    }
    bool ok = false;
    {
        sql::Query query;
        ok = ExecSQL(query, statement);
    }
    restore();
    return ok;
}
