/*
 * Finds the records of a collection through an index kept for each table path, reading a table
 * whole only when its index cannot be used. Find builds, extends and rechecks the index; the other
 * methods mark a load's course. Begin belongs before a load's lookups, and Committed or Forget
 * after its end, because the looked-up paths let Find use an index while the load itself is
 * changing the file.
 */
#include "import/SbornikRows.h"

#include "core/Commutils.h"
#include "import/JournalInBase.h"

#include <QFile>

#include <sys/stat.h>

namespace ImpEx {

SbornikRows::FileStamp SbornikRows::StampOf(const QString& path)
{
    struct stat st {};
    // A failed stat leaves all fields at -1. Times are joined into nanoseconds: 2 s and 5 ns give
    // 2000000005.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

std::vector<dbf::Bookmark> SbornikRows::Find(dbf::Table& table, const QByteArray& tip, const QByteArray& sbor)
{
    dbf::Field* tipField = table.FindField("TIP");
    dbf::Field* sborField = table.FindField("SBOR");
    if (!tipField || !sborField)
        return {};
    auto keyHere = [&] { return Key{TrimRightBlanks(tipField->AsString()), TrimRightBlanks(sborField->AsString())}; };
    const QString path = importfields::canonical(table.TableName());
    const quint32 count = table.TableHeader().recordCount;
    // What an earlier step of the load running wrote is in the records past
    // the count or read again below.
    auto known = m_tables.find(path);
    if (known != m_tables.end()) {
        const FileStamp& was = known->second.stamp;
        // The inode test keeps two failed stats from passing as the same file.
        const bool same = (m_loading && m_looked.count(path)) || (was.inode != -1 && was == StampOf(path));
        // A known count above the present one means records have gone, so the stored numbers may
        // point at other rows.
        if (!same || known->second.counted > count)
            known->second = Known{};
    }
    if (known == m_tables.end())
        known = m_tables.emplace(path, Known{}).first;
    Known& k = known->second;
    // Rows of a collection mostly follow one another: the list of the row before serves.
    std::vector<quint32>* list = nullptr;
    QByteArray listTip, listSbor;
    auto note = [&](quint32 r) {
        if (!list || tipField->Bytes() != listTip || sborField->Bytes() != listSbor) {
            listTip = tipField->AsString();
            listSbor = sborField->AsString();
            // The pointer stays valid while further keys are added, as std::map does not move its
            // elements.
            list = &k.rows[keyHere()];
        }
        list->push_back(r);
    };
    if (k.counted == 0) {
        for (table.First(); !table.Eof(); table.Next())
            note(table.RecNo());
    } else {
        // With 100 records known and 103 present, only 101 to 103 are read.
        for (quint32 r = k.counted + 1; r <= count; ++r)
            if (table.GotoBookmark({r}))
                note(r);
    }
    k.counted = count;
    m_looked.insert(path);

    const Key key{TrimRightBlanks(tip), TrimRightBlanks(sbor)};
    const auto at = k.rows.find(key);
    if (at == k.rows.end())
        return {};
    std::vector<quint32> live;
    std::vector<dbf::Bookmark> found;
    for (const quint32 r : at->second)
        if (table.GotoBookmark({r}) && keyHere() == key) {
            live.push_back(r);
            found.push_back({r});
        }
    // Rows now deleted or moved to another collection leave the list, so later lookups do not try
    // them again.
    at->second = std::move(live);
    return found;
}

void SbornikRows::Begin()
{
    m_looked.clear();
    m_loading = true;
}

void SbornikRows::Committed()
{
    // Stamped only after the commit, when the load's own writes are in the files. Tables not
    // looked up keep their older stamp.
    for (const QString& path : m_looked)
        m_tables[path].stamp = StampOf(path);
    m_looked.clear();
    m_loading = false;
}

void SbornikRows::Forget()
{
    // Drops every table's index, not just those of this load, so the next lookup of each reads it
    // whole.
    m_tables.clear();
    m_looked.clear();
    m_loading = false;
}

} // namespace ImpEx
