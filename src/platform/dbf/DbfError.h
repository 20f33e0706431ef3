#pragma once
// The engine's one exception type: a kind callers can branch on and a message
// that names the file (and field or tag) concerned.

#include <QByteArray>
#include <QString>

#include <exception>

namespace dbf {

enum class ErrorKind {
    NotFound,     // file, field or tag missing
    Corrupt,      // the file's bytes disagree with the format
    Io,           // the system refused a read or write
    Locked,       // another program holds the file or record
    Syntax,       // a filter or key expression that does not parse
    InvalidState, // a call its preconditions forbid (not open, not in edit mode ...)
    ValueTooLong, // a number that does not fit its field
};

class DbfError : public std::exception {
public:
    DbfError(ErrorKind kind, QString message) : m_kind(kind), m_message(std::move(message)), m_what(m_message.toUtf8())
    {
    }
    // A failure of a table file: the file and the system's error number
    // (0 when none applies), so that callers can say why in their words.
    DbfError(ErrorKind kind, QString message, QString file, int osError) : DbfError(kind, std::move(message))
    {
        m_file = std::move(file);
        m_osError = osError;
    }
    ErrorKind kind() const noexcept { return m_kind; }
    const QString& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }
    const QString& file() const noexcept { return m_file; }
    int osError() const noexcept { return m_osError; }

private:
    ErrorKind m_kind;
    QString m_message;
    QByteArray m_what;
    QString m_file;
    int m_osError = 0;
};

} // namespace dbf
