#pragma once
// The one failure of the local-SQL layer: the statement, the byte position in it
// where the problem was found (-1 when it concerns the whole statement or the
// engine) and a message.

#include <QByteArray>
#include <QString>

#include <exception>

namespace sql {

class SqlError : public std::exception {
public:
    SqlError(QByteArray statement, int position, QString message)
        : m_statement(std::move(statement)), m_position(position), m_message(std::move(message)),
          m_what(Text().toUtf8())
    {
    }
    const QByteArray& Statement() const noexcept { return m_statement; }
    int Position() const noexcept { return m_position; }
    const QString& Message() const noexcept { return m_message; }
    // The message with the position (1-based line and column) when there is one.
    QString Text() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QByteArray m_statement;
    int m_position;
    QString m_message;
    QByteArray m_what;
};

} // namespace sql
