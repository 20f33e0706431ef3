#pragma once
// Small planted dBASE files of the file tools' tests: the position key, a
// column of codes and one of names. Key bytes are those of the table of
// printable codes in docs/FORMATS.md.

#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <QList>

namespace planted {

using testing_support::u8;

// The stored key of a code of kind G: the letter in OEM, then SBOR, TABL, POZ.
inline QByteArray key(const char* letter, const char* hex)
{
    return CodePage::toOem(u8(letter)) + QByteArray::fromHex(hex);
}
inline const QByteArray kZ1000 = key("З", "116555"
                                          "111120"
                                          "555620"); // З1000-0001
inline const QByteArray kE01 = key("Е", "111156"
                                        "565531"
                                        "115620"); // Е01-01-001-01
inline const QByteArray kBlankKey = QByteArray(10, ' ');

struct PlantedRow {
    QByteArray key;  // 10 bytes
    QByteArray kod;  // KOD as stored
    QByteArray name; // NAME as stored
};

// A table with the position key, a column of codes and one of names.
inline void plant(const QString& path, const QList<PlantedRow>& rows, bool withKey = true)
{
    QList<dbf::FieldDef> fields;
    if (withKey)
        fields << dbf::FieldDef{QStringLiteral("TIP"), 'C', 1} << dbf::FieldDef{QStringLiteral("SBOR"), 'C', 3}
               << dbf::FieldDef{QStringLiteral("TABL"), 'C', 3} << dbf::FieldDef{QStringLiteral("POZ"), 'C', 3};
    fields << dbf::FieldDef{QStringLiteral("KOD"), 'C', 20} << dbf::FieldDef{QStringLiteral("NAME"), 'C', 20};
    dbf::createTable(path, fields);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const PlantedRow& r : rows) {
        t.Append();
        if (withKey) {
            t.FieldByName("TIP").SetAsString(r.key.mid(0, 1));
            t.FieldByName("SBOR").SetAsString(r.key.mid(1, 3));
            t.FieldByName("TABL").SetAsString(r.key.mid(4, 3));
            t.FieldByName("POZ").SetAsString(r.key.mid(7, 3));
        }
        t.FieldByName("KOD").SetAsString(r.kod);
        t.FieldByName("NAME").SetAsString(r.name);
        t.Post();
    }
    t.Close();
}

inline QList<QByteArray> keysOf(const QString& path)
{
    QList<QByteArray> keys;
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        keys << t.FieldByName("TIP").AsString().leftJustified(1, ' ') +
                    t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                    t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                    t.FieldByName("POZ").AsString().leftJustified(3, ' ');
    t.Close();
    return keys;
}

} // namespace planted
