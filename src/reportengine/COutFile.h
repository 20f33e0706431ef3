#pragma once
// COutFile: the base of the document writers. It owns the one file of its
// document, from Open to Close, and calls the writer's own operations for
// the start, the pages and the end. MakeUniqueOutFileName makes the new,
// empty file a report run writes.
//
// 1. Every write is checked. The first failed or short write makes the
//    writer failed: later writes do nothing, Close still closes the file,
//    and ErrorString() gives the system's reason.
// 2. A derived writer's destructor calls Close, so a writer destroyed in
//    the middle of a run still ends its document.
// 3. The bytes go out as they are: no code page, no line-end translation.
// Qt Core only; one thread.

#include "reportengine/CtPage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>

class COutFile {
public:
    COutFile() = default;
    COutFile(const COutFile&) = delete;
    COutFile& operator=(const COutFile&) = delete;
    // Closes the file without writing the end; a derived writer closes first.
    virtual ~COutFile();

    // Creates (or empties) the file and writes the document start; false when
    // the file cannot be created or the start cannot be written.
    bool Open(const CtPage& page, const QString& path, bool titlePage, bool pageNumberOnTop);
    // Appends the bytes; false when nothing is open or the write failed.
    bool Write(QByteArrayView bytes);
    // Writes the document end and closes the file, when one is open; false
    // when this document failed at any point. A second call does nothing.
    bool Close();

    bool IsOpen() const { return m_fd >= 0; }
    bool Failed() const { return m_failed; }
    QString ErrorString() const { return m_error; }
    QString FileName() const { return m_path; }
    bool PageNumberOnTop() const { return m_pageNumberOnTop; }

    virtual bool WriteBegin(const CtPage& page, bool titlePage) = 0;
    virtual bool WritePage(const CtPage& page) = 0;
    virtual bool WriteEnd() = 0;

protected:
    // Writes all the bytes to the open file; false with the reason on failure.
    // Tests override it to fail.
    virtual bool WriteBytes(int fd, const char* data, std::int64_t size, QString& reason);

private:
    void fail(const QString& reason);

    int m_fd = -1;
    bool m_pageNumberOnTop = false;
    bool m_failed = false;
    QString m_path;
    QString m_error;
};

// The house box of a document that could not be written.
void ShowOutFileFailure(const QString& path, const QString& reason);
// ShowOutFileFailure with the writer's file and reason.
void ShowOutFileFailure(const COutFile& file);

// The system time in 100-ns units, or a test's.
using ReportClock = std::function<std::uint64_t()>;

// A new, empty file <folder>/<name>_<stamp><extension> that no file had
// before, created exclusively; the stamp is the lower-case hexadecimal text
// of the clock's low 32 bits, counted up while the name is taken (1000 tries).
// The folder is trimmed of blanks, tabs and line ends, and a trailing "\" or
// "/" is dropped; an empty folder gives a name in the working folder. Empty
// when no file could be made.
QString MakeUniqueOutFileName(const QString& folder, const QString& name, const QString& extension,
                              const ReportClock& clock = ReportClockNow);
