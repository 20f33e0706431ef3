/*
 * Rewrites tables into a new field list and checks what carries over and what is refused. Each
 * RestructField pairs a new field with the index of the old field it takes its values from, or -1
 * for a new blank one. The first test follows values, deleted records and record numbers into the
 * new layout. The second demands that a refused change leaves the file's bytes as they were.
 */
#include "platform/dbf/Restructure.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/FileOps.h"

#include <gtest/gtest.h>

using testing_support::readFile;
using testing_support::TempDir;

TEST(Restructure, CopiesValuesByteForByteIntoTheNewLayout)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, {"A:C:4", "N:N:8:2", "D:D:8", "L:L:1"},
                        {{"ab\x11'", "12.5", "20240131", "T"}, {"*gone", "1", "", "F"}, {"x", "", "", ""}});
    // The indexes refer to the old order, so fields can be reordered and resized in one go: N
    // comes first but reads old field 1. Its 12.5 is rewritten with three decimals as 12.500,
    // while blank values stay blank.
    dbf::restructureTable(path, {{dbf_test::field("N:N:10:3"), 1},
                                 {dbf_test::field("A:C:2"), 0},
                                 {dbf_test::field("NEW:C:3"), -1},
                                 {dbf_test::field("D:D:8"), 2},
                                 {dbf_test::field("L:L:1"), 3}});
    EXPECT_EQ(dbf::checkTableFile(path), QStringList());
    auto t = dbf_test::open(path);
    EXPECT_EQ(dbf_test::column(*t, "A"), QList<QByteArray>({"ab", "x"})); // cut to the new width
    EXPECT_EQ(dbf_test::column(*t, "N"), QList<QByteArray>({"12.500", ""}));
    EXPECT_EQ(dbf_test::column(*t, "NEW"), QList<QByteArray>({"", ""}));
    EXPECT_EQ(dbf_test::column(*t, "D"), QList<QByteArray>({"20240131", ""}));
    EXPECT_EQ(dbf_test::recnos(*t), QList<quint32>({1, 3})); // deleted record kept in its place
    // The header count includes the deleted record, which was copied and not packed away.
    EXPECT_EQ(t->TableHeader().recordCount, 3u);
}

TEST(Restructure, RefusalsLeaveTheTableAlone)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, {"A:C:4", "N:N:8:2"}, {{"abcd", "12345.5"}});
    const QByteArray before = readFile(path);
    struct Case {
        const char* name;
        QList<dbf::RestructField> fields;
        dbf::ErrorKind kind;
    };
    // N:5:2 holds at most 99.99, so 12345.5 cannot be kept and the whole change is refused. "A"
    // and "a" count as the same field, as names ignore letter case.
    const QList<Case> cases = {
        {"type change", {{dbf_test::field("A:N:4"), 0}}, dbf::ErrorKind::InvalidState},
        {"number no longer fits", {{dbf_test::field("N:N:5:2"), 1}}, dbf::ErrorKind::ValueTooLong},
        {"field twice", {{dbf_test::field("A:C:4"), 0}, {dbf_test::field("a:C:4"), 0}}, dbf::ErrorKind::InvalidState},
        {"bad name", {{dbf_test::field("1A:C:4"), 0}}, dbf::ErrorKind::InvalidState},
        {"no fields", {}, dbf::ErrorKind::InvalidState},
        {"bad width", {{dbf_test::field("A:C:0"), 0}}, dbf::ErrorKind::InvalidState},
    };
    for (const Case& c : cases) {
        try {
            dbf::restructureTable(path, c.fields);
            ADD_FAILURE() << c.name;
        } catch (const dbf::DbfError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name << ": " << e.Message().toStdString();
        }
        EXPECT_EQ(readFile(path), before) << c.name;
        // One file in the folder means that no temporary copy stayed behind; hidden files are
        // listed because those names start with a dot.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.name;
    }
    // An open handle stands in the way even when it belongs to this process.
    auto held = dbf_test::open(path);
    EXPECT_THROW(dbf::restructureTable(path, {{dbf_test::field("A:C:9"), 0}}), dbf::DbfError);
    held->Close();
    EXPECT_THROW(dbf::restructureTable(dir.file("none.dbf"), {{dbf_test::field("A:C:9"), 0}}), dbf::DbfError);
    QList<dbf::RestructField> tooMany;
    // The loop runs up to and including the limit, which gives one field too many.
    for (int i = 0; i <= dbf::kMaxFieldCount; ++i)
        tooMany << dbf::RestructField{dbf_test::field(QStringLiteral("F%1:C:1").arg(i)), -1};
    EXPECT_THROW(dbf::restructureTable(path, tooMany), dbf::DbfError);
    EXPECT_EQ(readFile(path), before);
}
