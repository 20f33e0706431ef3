#pragma once
// The system's own exception classes that carry one message text.
//
// EBaseLocExcept: thrown by the dBASE writer and restructurer, key generators,
//   the number check, maintenance jobs and import/export; the command that
//   catches it shows its text.
// EAbortLocExcept: a cancel by the user during a job.
// EAbort: the silent abort; the application's exception hook shows nothing for it.

#include <QByteArray>
#include <QString>

#include <exception>

class ELocException : public std::exception {
public:
    explicit ELocException(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    const QString& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

class EBaseLocExcept : public ELocException {
public:
    using ELocException::ELocException;
};

class EAbortLocExcept : public EBaseLocExcept {
public:
    using EBaseLocExcept::EBaseLocExcept;
};

class EAbort : public ELocException {
public:
    using ELocException::ELocException;
    EAbort() : ELocException(QString()) {}
};
