#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/FileOps.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using testing_support::TempDir;

namespace {

// Values of the named fields over the result, "a|b" per row, trimmed bytes.
QList<QByteArray> rows(sql::Query& q, const QList<const char*>& fields)
{
    QList<QByteArray> out;
    for (q.First(); !q.Eof(); q.Next()) {
        QByteArray row;
        for (const char* f : fields) {
            if (!row.isEmpty() || f != fields.front())
                row += '|';
            row += q.FieldByName(f).AsString();
        }
        out << row;
    }
    return out;
}

const QStringList kPositions = {"TIP:C:1", "SBOR:C:3", "TABL:C:3", "POZ:C:3", "ROST:C:1", "DED:C:8",
                                "PORYADOK:C:6", "STATUS:C:1", "GROUP:C:2", "NUM:N:8:2"};

// Raw bytes: 0x80 is the OEM letter A, 0x81 B, 0x91 S, 0x95 Kh, 0xAE small o, 0x8E capital O.
QString positions(const TempDir& dir, const QString& name = "o_poz.dbf")
{
    const QString path = dir.file(name);
    dbf_test::makeTable(path, kPositions,
                        {
                            {"\x91", "01'", "\x11\x11", "1", "\x80", "A\x11\x11\x11" "1", "000002", "", "g1", "1.5"},
                            {"\x91", "01'", "\x11\x11", "2", "\x80", "A\x11\x11\x11" "1", "000001", "\x87", "g2", ""},
                            {"\x91", "01'", "\x11\x11", "2", "\x81", "", "", "", "g1", "3"},
                            {"*\x95", "09", "1", "1", "\x80", "A\x11\x11\x11" "1", "000004", "", "", ""},
                            {"\x95", "02", "1", "1", "\x80", "", "000003", "", "g3", "10"},
                            {"a", "02", "", "1", "\x80", "\xAE" "FFF", "000002", "", "", "-2"},
                            {"A", "02", "1 2", "3", "\x80", "\x8E" "FFF", "000002", "", "g1", ""},
                        });
    return path;
}

}  // namespace

TEST(Query, SelectsInRecordOrderAndSkipsDeletedRecords)
{
    TempDir dir;
    positions(dir);
    sql::Query q;
    q.SetDatabaseName(dir.path());
    q.SetSQL("select POZ, ROST from o_poz\nwhere DED = 'A\x11\x11\x11" "1';");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(rows(q, {"POZ", "ROST"}), QList<QByteArray>({"1|\x80", "2|\x80"}));
}
