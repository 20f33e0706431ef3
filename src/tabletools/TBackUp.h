#pragma once
// A working copy of one file, so that a client edits the copy and decides
// later whether it replaces the file (save) or the file replaces it (undo);
// the file stays untouched in between. Copies are made in a private folder
// of the run (created for the user alone), named by the prefix "klm" and the
// extension ".tmp"; the destructor removes the copies this object made and
// nothing else. Only the file named is copied, never its companions.
//
// Every copy is written whole beside its target and renamed over it, so a
// failed copy leaves the target as it was. A failure throws TExc_BackUp with
// the system's text for the error (ErrorAPI::GetErrorText).

#include <QString>
#include <QStringList>

#include <stdexcept>

class ErrorAPI {
public:
    virtual ~ErrorAPI() = default;
    // The system's text (strerror) of the last error of the calling thread.
    virtual QString GetErrorText() const;
};

class TExc_BackUp : public std::runtime_error {
public:
    explicit TExc_BackUp(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

class TBackUp : public ErrorAPI {
public:
    explicit TBackUp(const QString& path) : m_current(path) {}
    ~TBackUp() override { DeleteAllTemp(); }
    TBackUp(const TBackUp&) = delete;
    TBackUp& operator=(const TBackUp&) = delete;

    QString GetErrorText() const override;

    // A new copy of the current file, which becomes current; the other path
    // is the file it was made from.
    void MakeCopy();
    // The current file over the other one, then Swap; on failure the paths
    // stay.
    void CopyAndSwap();
    // The other file over the current one; the paths stay.
    void Restore();
    void Swap() { std::swap(m_current, m_other); }
    const QString& GetFileName() const { return m_current; }
    // Removes the copy made last; a failure is only said, in a plain box.
    void DeleteTemp();
    // Removes every copy this object made; results are ignored.
    void DeleteAllTemp();

    // The private folder of the run.
    static QString Folder();
    static constexpr char kPrefix[] = "klm";

private:
    // Copies whole or throws; the target is replaced only when the copy is.
    void Copy(const QString& from, const QString& to) const;

    QString m_current;
    QString m_other;
    QString m_temp;
    QStringList m_made;
    mutable int m_errno = 0;
};
