#pragma once
// Damaged versions of a sound table's bytes, each with a part of the reason the
// engine gives for refusing it. Header-only, for the tests of every layer that
// opens tables.

#include <QByteArray>
#include <QRandomGenerator>

#include <vector>

namespace dbf_test {

struct Damage {
    const char* name;
    QByteArray (*make)(const QByteArray& sound);
    const char* reason; // nullptr: the reason the header parser gives
};

inline const std::vector<Damage>& damagedTables()
{
    static const std::vector<Damage> cases = {
        {"empty", [](const QByteArray&) { return QByteArray(); }, "too short"},
        {"short", [](const QByteArray& t) { return t.left(20); }, "too short"},
        {"truncated",
         [](const QByteArray& t) {
             const int recordLength = quint8(t[10]) | (quint8(t[11]) << 8);
             return t.left(t.size() - 1 - recordLength / 2);
         },
         "past the end of the file"},
        {"random",
         [](const QByteArray& t) {
             QRandomGenerator rng(13);
             QByteArray b(300, '\0');
             for (char& c : b)
                 c = char(rng.bounded(256));
             b[28] = t[28]; // a foreign file that seems to claim an index
             return b;
         },
         nullptr},
        {"bad header length",
         [](const QByteArray& t) {
             QByteArray b = t;
             b[8] = 40;
             b[9] = 0;
             return b;
         },
         "header length 40 too small"},
        {"header a byte long",
         [](const QByteArray& t) {
             QByteArray b = t;
             const int length = (quint8(t[8]) | (quint8(t[9]) << 8)) + 1;
             b[8] = char(length & 0xFF);
             b[9] = char(length >> 8);
             return b + QByteArray(1, 0x1A); // the records still fit: the first flag is a field's byte
         },
         "deletion flag"},
        {"flag byte",
         [](const QByteArray& t) {
             QByteArray b = t;
             b[quint8(t[8]) | (quint8(t[9]) << 8)] = 'X';
             return b;
         },
         "deletion flag 0x58"},
        {"zero-width field",
         [](const QByteArray& t) {
             QByteArray b = t;
             b[32 + 16] = 0;
             return b;
         },
         "bad width 0"},
    };
    return cases;
}

} // namespace dbf_test
