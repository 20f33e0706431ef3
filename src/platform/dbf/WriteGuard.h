#pragma once
// Guarded spans of writes. While a span is open the engine keeps, for every
// table written, the before-image of each record at its first write (all its
// bytes, deletion flag included), the header's date of last update, and the
// record count and the bytes past the records before the first append. A
// failed command rolls the span back: the counts are set back (the appended
// records cut off) and the images written back newest first through the
// ordinary write path, so the tags follow. Commit drops the journal.
//
// A span covers failures (an exception, a write the system refused). A crash
// is covered by what each write does on its own: whole records, and record
// bytes before the count that makes them visible.
//
// May call: Store (images are written back through it), FileIo.
//
// Invariants:
//  1. At most one span is open in the process. A WriteGuard made while one is
//     open joins it; only the outermost guard commits or rolls back, and a
//     joined guard that ends without commit() makes the outermost commit()
//     roll back instead.
//  2. An image or a count is kept before the write it covers reaches the file.
//  3. A table the span wrote to is not rewritten whole (pack, restructure,
//     replace, delete, empty) while the span is open: that is refused with
//     InvalidState, since it could not be put back record by record.
//  4. The writes of a rollback are not journaled.
//  5. Records another program appended after ours are never cut off: ours are
//     then marked deleted instead.

#include <QString>
#include <QStringList>

namespace dbf {

class WriteGuard {
public:
    // Opens a span, or joins the open one.
    WriteGuard();
    // Without commit() or rollback(): rolls back (outermost guard; the tables
    // it could not put back are lost, so call rollback() to learn them) or
    // marks the span failed (joined guard).
    ~WriteGuard();
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

    bool joined() const { return m_joined; }

    // Keeps every write of the span (outermost guard); a joined guard only
    // notes that its part is done. When a joined part ended without commit,
    // the outermost commit rolls back and throws DbfError (InvalidState);
    // failedTables() then names what could not be put back.
    void commit();
    // Puts back every write of the span (outermost guard) and returns the
    // tables that could not be put back, empty when all were. A joined guard
    // marks the span failed and returns nothing: the outermost rolls back.
    QStringList rollback();
    // What the last rollback of this guard could not put back.
    const QStringList& failedTables() const { return m_failed; }

    // True while a span is open.
    static bool active();

private:
    bool m_joined = false;
    bool m_done = false;
    QStringList m_failed;
};

}  // namespace dbf
