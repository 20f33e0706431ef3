#pragma once
// The rows of each collection in the base tables a run loads into, kept from
// one load to the next, so that a load reads its own collection's rows and
// not the whole table. Qt Core only.
//
// 1. A table's first lookup reads it whole once: the record numbers of each
//    TIP+SBOR (blanks trimmed on the right, as CcRegenerate::IsCurrentSbornik
//    compares them).
// 2. A later lookup reads only the records past the count it knew, and every
//    row it returns is read again: live and still of the collection.
// 3. What is known of a table holds while its file stays as the run left it
//    after a load it committed on its own (size, times, inode), and through
//    the load running (no other program writes the base then); a table
//    changed otherwise is read whole again. Rows moved into a collection by
//    an edit of TIP or SBOR in place are only seen that way.

#include "platform/dbf/Table.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace ImpEx {

class SbornikRows {
public:
    // The live rows of the collection in the open table, in record order; none
    // when the table has no TIP or SBOR field. Moves the cursor.
    std::vector<dbf::Bookmark> Find(dbf::Table& table, const QByteArray& tip, const QByteArray& sbor);
    // A load starts.
    void Begin();
    // It committed outside any other guard: the tables it looked up are
    // known as their files now are.
    void Committed();
    // A failed load, or one whose writes an outer guard may still take back.
    void Forget();

private:
    struct FileStamp {
        qint64 device = -1, inode = -1, size = -1, modified = -1, changed = -1;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const QString& path);
    using Key = std::pair<QByteArray, QByteArray>;
    struct Known {
        std::map<Key, std::vector<quint32>> rows;
        quint32 counted = 0; // records read
        FileStamp stamp;     // the file when the last load committed
    };
    std::map<QString, Known> m_tables;
    std::set<QString> m_looked; // by the load running
    bool m_loading = false;
};

} // namespace ImpEx
