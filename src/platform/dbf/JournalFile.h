#pragma once
// A file of change-journal records: the hot journal of a guarded span (in the
// base folder, rolled back by the next opening when its program died) and the
// spill of an undo step. Every byte goes through the file interface (FileIo).
//
// Layout (docs/FORMATS.md, "Change journal"), little-endian:
//   header  0  8  "KLMJRNL1"
//           8  8  process id
//          16  8  creation time, ms since the epoch
//          24  4  caption length C
//          28  C  caption, UTF-8
//        28+C  4  CRC-32C of the bytes before
//   record  0  1  kind (1 header, 2 record image, 3 growth, 4 cut, 5 whole
//                  file, 6 record images)
//           1  1  flags (1 the store had written before, 2 the file existed)
//           2  2  path length P
//           4  4  record number (image), record count before (growth, cut)
//                  or number of records (images)
//           8  8  file size before (growth) or record length L (images)
//          16  8  payload length N
//          24  P  path, UTF-8
//        24+P  N  payload
//      24+P+N  4  CRC-32C of the record's bytes before
//
// May call: FileIo, Checksum.
//
// Invariants:
//  1. Bytes are appended only; a record's payload offset never changes.
//  2. synced() bytes are on the disk; written() bytes are in the system (a
//     killed process leaves them); the rest is still in this object's buffer.
//  3. A hot journal holds the exclusive lock on the file's lock byte while its
//     span is open: another program that gets the lock knows its writer died.

#include "platform/dbf/FileIo.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace dbf::detail {

struct JournalRecord {
    quint8 kind = 0;
    quint8 flags = 0;
    quint32 recno = 0;
    qint64 size = 0;
    QString path;
    qint64 payloadAt = 0; // where the payload starts in the file
    qint64 payloadLength = 0;
};

class JournalFile {
public:
    // Makes the file (it must not exist) and buffers its header. hot: takes the
    // liveness lock. Throws DbfError(Io).
    static std::unique_ptr<JournalFile> create(const QString& path, const QString& caption, bool hot);
    // The records of a journal another program left, up to the first one that
    // does not read whole; the file stays open for reading their payloads.
    struct Contents {
        bool header = false; // the header read whole
        QString caption;
        qint64 pid = 0;
        std::vector<JournalRecord> records;
    };
    static std::unique_ptr<JournalFile> openLeft(const QString& path, std::unique_ptr<File> file, Contents* contents);
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    const QString& path() const { return m_path; }
    qint64 size() const { return m_written + m_buffer.size(); }
    qint64 written() const { return m_written; }
    qint64 synced() const { return m_synced; }

    // Appends a record to the buffer; returns where its payload starts.
    // Throws Io (a path too long).
    qint64 append(const JournalRecord& head, const QByteArray& payload);
    // Hands the buffer to the system once it holds a large run. Throws Io.
    void writeOutWhenFull();
    // The same with the whole of source as payload, copied in chunks.
    qint64 appendCopy(const JournalRecord& head, File& source, qint64 length);
    // Reads payload bytes. Throws Io.
    void read(qint64 offset, char* out, qint64 n);
    // Hands the buffered bytes to the system. Throws Io.
    void writeOut();
    // writeOut, then the file to the disk, and its folder the first time.
    void sync();
    // Moves the file (same file system); false when it cannot be moved.
    bool moveTo(const QString& newPath);
    // Deletes the file; the lock goes with it.
    void remove();
    // Gives up the liveness lock (the span ended).
    void unlock();

private:
    JournalFile(QString path, std::unique_ptr<File> file) : m_path(std::move(path)), m_file(std::move(file)) {}
    void appendRaw(const char* data, qint64 n);
    [[noreturn]] void ioError(const QString& what) const;

    QString m_path;
    std::unique_ptr<File> m_file;
    QByteArray m_buffer;
    qint64 m_written = 0;
    qint64 m_synced = 0;
    bool m_folderSynced = false;
    bool m_locked = false;
};

// The name prefix of hot journals in a folder.
inline constexpr char kHotJournalPrefix[] = ".kalmora-journal-";

} // namespace dbf::detail
