// A collection's rows of a base table in the order of a tag: rows of other
// collections, deleted rows and rows stored out of order in the file.

#include "export/CollectionRows.h"

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <stdexcept>

using ImpEx::CollectionRows;

namespace {

// Record: TIP SBOR TABL POZ.
const QList<QByteArray> Rows = {
    "E001002001", // 1
    "E002001001", // 2: another collection
    "E001001002", // 3
    "E001001001", // 4: deleted
    "C001001001", // 5: another type
    "E001001002", // 6: the key of 3
    "E001001001", // 7
};

QString makeTable(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("r.dbf");
    dbf::createTable(path, {{"TIP", 'C', 1}, {"SBOR", 'C', 3}, {"TABL", 'C', 3}, {"POZ", 'C', 3}});
    dbf::Table t;
    t.SetTableName(path);
    t.SetExclusive(true);
    t.Open();
    for (const QByteArray& r : Rows) {
        t.Append();
        t.FieldByName("TIP").SetAsString(r.mid(0, 1));
        t.FieldByName("SBOR").SetAsString(r.mid(1, 3));
        t.FieldByName("TABL").SetAsString(r.mid(4, 3));
        t.FieldByName("POZ").SetAsString(r.mid(7, 3));
        t.Post();
    }
    t.GotoBookmark(dbf::Bookmark{4});
    t.Delete();
    return path;
}

} // namespace

TEST(CollectionRowsTest, ACollectionComesInTheOrderOfTheTag)
{
    QTemporaryDir dir;
    const QString path = makeTable(dir);
    struct Case {
        const char* tip;
        const char* sbor;
        const char* expression;
        std::vector<quint32> expected;
    };
    // Worked out from Rows: equal keys keep the file's order, 4 is deleted.
    const Case cases[] = {
        {"E", "001", "TIP+SBOR+TABL+POZ", {7, 3, 6, 1}},
        {"E", "001", "TIP+SBOR+POZ", {1, 7, 3, 6}},
        {"E", "1", "TIP+SBOR+TABL+POZ", {}},
        {"E", "002", "TIP+SBOR+TABL+POZ", {2}},
        {"C", "001", "TIP+SBOR+TABL+POZ", {5}},
        {"E", "003", "TIP+SBOR+TABL+POZ", {}},
    };
    // One part, and parts that cut the collection's rows apart.
    for (int parts : {1, 3, 7}) {
        CollectionRows rows;
        rows.Load(path, parts);
        for (const Case& c : cases)
            EXPECT_EQ(rows.Ordered(c.tip, c.sbor, c.expression), c.expected)
                << c.tip << c.sbor << " " << c.expression << " in " << parts << " parts";
    }
}

TEST(CollectionRowsTest, ATableWithoutTheKeyFieldsIsRefused)
{
    QTemporaryDir dir;
    const QString noSbor = dir.filePath("n.dbf");
    dbf::createTable(noSbor, {{"TIP", 'C', 1}, {"TABL", 'C', 3}});
    EXPECT_THROW(CollectionRows().Load(noSbor), std::runtime_error);
    CollectionRows rows;
    rows.Load(makeTable(dir));
    EXPECT_THROW(rows.Ordered("E", "001", "TIP+SBOR+NORM"), std::runtime_error);
}
