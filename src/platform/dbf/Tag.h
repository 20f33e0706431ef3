#pragma once
// Index tags held in memory: a key expression over fields and the sorted list
// of (key, record number) of every live record.
//
// May call: DbfFormat only. The tag does not read the file; its owner feeds it
// keys and keeps it in step with every write.
//
// Invariants:
//  1. Entries are ordered by (key bytes, record number), strictly increasing:
//     equal keys stay in physical order.
//  2. A record is in the tag exactly when it exists and is not deleted, and its
//     entry's key is keyOf(recno), the key of its stored bytes.
//  3. Blocks are never empty; generation() changes with every insert or remove,
//     so a cursor may keep a position (Pos) only while the generation holds.

#include "platform/dbf/DbfFormat.h"

#include <QList>
#include <QString>

#include <cstring>
#include <vector>

namespace dbf {

// "TIP+SBOR+TABL": character, date and logical fields concatenated as stored;
// a single numeric field orders by value.
class KeyExpr {
public:
    struct Part {
        int field = 0;
        int offset = 0; // in the record
        int width = 0;  // bytes in the key
    };

    // Throws DbfError (Syntax, NotFound) naming the expression.
    static KeyExpr parse(const QString& expression, const Header& header);

    const QList<Part>& parts() const { return m_parts; }
    int keyLength() const { return m_keyLength; }
    bool isNumeric() const { return m_numeric; }
    // The part of a field, or -1.
    int partOfField(int field) const;
    // Key bytes of the first n parts.
    int prefixLength(int parts) const;
    // Writes keyLength() bytes for the record.
    void compute(const char* record, char* out) const;

private:
    QList<Part> m_parts;
    int m_keyLength = 0;
    bool m_numeric = false;
    int m_numericWidth = 0; // stored width of the numeric field
};

// Order-preserving 8 bytes of a number.
void encodeNumberKey(double value, char* out);

// The sign of memcmp(a, b, len), eight bytes at a time without the call.
inline int compareKeyBytes(const char* a, const char* b, int len)
{
    for (; len >= 8; a += 8, b += 8, len -= 8) {
        quint64 x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
    }
    for (; len > 0; ++a, ++b, --len)
        if (*a != *b)
            return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
    return 0;
}

// Memory of a tag build kept for the next build of the thread: touching fresh
// pages costs more than reading the keys and sorting them. Holds the largest
// build's buffers (about 40 bytes a record) until the thread ends.
struct BuildBuffers {
    std::vector<quint32> live; // the live records, filled by the owner
    std::vector<char> read;    // the owner's read buffer
};
BuildBuffers& buildBuffers();

class Tag {
public:
    struct Pos {
        int block = 0;
        int idx = 0;
        bool operator==(const Pos&) const = default;
    };

    Tag(QString name, QString expression, KeyExpr key);
    ~Tag();
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag&) = delete;

    const QString& name() const { return m_name; }
    const QString& expression() const { return m_expression; }
    const KeyExpr& key() const { return m_key; }
    int keyLength() const { return m_key.keyLength(); }
    quint64 generation() const { return m_generation; }
    qint64 size() const { return m_size; }

    // Building: the owner computes the key of every record into keySlot(), then
    // calls build() with the live record numbers in ascending order.
    void resize(quint32 recordCount);
    char* keySlot(quint32 recno) { return m_keys.data() + size_t(recno - 1) * size_t(keyLength()); }
    const char* keyOf(quint32 recno) const { return m_keys.data() + size_t(recno - 1) * size_t(keyLength()); }
    void build(const std::vector<quint32>& live);

    // Requires: keySlot(recno) holds the record's key; recno not in the tag.
    void insert(quint32 recno);
    // Requires: recno in the tag with its key in keySlot(recno).
    void remove(quint32 recno);

    Pos begin() const { return Pos{0, 0}; }
    Pos end() const { return Pos{int(m_blocks.size()), 0}; }
    bool isEnd(Pos p) const { return p.block >= int(m_blocks.size()); }
    // Requires: !isEnd(p).
    quint32 recAt(Pos p) const { return m_blocks[size_t(p.block)][size_t(p.idx)]; }
    Pos next(Pos p) const;
    // end() when p is the first entry.
    Pos prior(Pos p) const;
    Pos last() const;

    // First entry whose key prefix of len bytes is >= key (> key for upper).
    Pos lowerBound(const char* key, int len) const;
    Pos upperBound(const char* key, int len) const;
    // First entry after (key, recno) / last entry before it, over the whole key.
    Pos after(const char* key, quint32 recno) const;
    Pos before(const char* key, quint32 recno) const;
    // Position of (key, recno) when present, else end().
    Pos find(const char* key, quint32 recno) const;

    // Number of entries before p.
    qint64 ordinal(Pos p) const;

    // Problems found checking invariants 1-2 against the keys given (empty: sound).
    QStringList check(const std::vector<quint32>& live) const;

private:
    template <class Before> Pos partition(Before before) const;
    int compareEntry(quint32 recno, const char* key, int len) const { return compareKeyBytes(keyOf(recno), key, len); }
    void splitIfLarge(int block);

    QString m_name;
    QString m_expression;
    KeyExpr m_key;
    std::vector<char> m_keys;
    std::vector<std::vector<quint32>> m_blocks;
    qint64 m_size = 0;
    quint64 m_generation = 0;
};

} // namespace dbf
