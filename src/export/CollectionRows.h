#pragma once
// The rows of a base table grouped by collection, read once for a whole run.
//
// 1. Load reads the file once, in large blocks, and keeps the live record
//    numbers of each collection (the raw TIP and SBOR bytes) in file order.
// 2. Ordered gives a collection's records in the order of a tag over the
//    fields ("TIP+SBOR+TABL+POZ"): raw bytes compared, equal keys in file
//    order, as the engine's tags order them. Only its records are read again.
// 3. The file is only read; deleted records and bytes past the record count
//    are passed over. Errors throw std::runtime_error naming the file.

#include "platform/dbf/DbfFormat.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace ImpEx {

class CollectionRows {
public:
    // parts: how many parts of the file are read side by side (0: by its size).
    void Load(const QString& path, int parts = 0);
    // The collection's records (numbers from 1) in the order of the expression.
    std::vector<quint32> Ordered(QByteArrayView tip, QByteArrayView sbor, const QString& expression) const;
    const dbf::Header& Header() const { return m_header; }

private:
    QString m_path;
    dbf::Header m_header;
    int m_tip = -1, m_sbor = -1;
    std::map<QByteArray, std::vector<quint32>> m_rows; // TIP+SBOR bytes -> records in file order
};

} // namespace ImpEx
