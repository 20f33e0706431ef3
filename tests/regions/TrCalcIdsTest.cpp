/*
 * Checks how free keys are handed out from the ID column of a dbf table. The lowest positive
 * number not yet in use comes first, and a number once given counts as used until it is freed.
 * Each test builds a real table in a temporary folder, sets the generator on it while it is open,
 * and compares the keys that come back in turn.
 */
#include "regions/TrCalcIds.h"

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::TempDir;

// A table of IDs of the width in a folder of its own, with the given keys
// (one of them deleted when asked).
struct Keys {
    Keys(int width, const QList<QByteArray>& keys, const QByteArray& deleted = {})
    {
        dbf::createTable(dir.file(QStringLiteral("ktr.dbf")), {{QStringLiteral("ID"), 'C', width, 0, 0}});
        table.SetDatabaseName(dir.path());
        table.SetTableName(QStringLiteral("ktr.dbf"));
        table.Open();
        for (const QByteArray& k : keys) {
            table.Append();
            table.FieldByName(u"ID").SetAsString(k);
            table.Post();
            // The row just posted is still the current one, so it is deleted before the next
            // Append moves away from it.
            if (k == deleted)
                table.Delete();
        }
    }
    ~Keys() { table.Close(); }

    TempDir dir;
    dbf::Table table;
};

TEST(TrCalcIds, TheFirstFreeNumberIsGivenAndThenTaken)
{
    struct Case {
        QList<QByteArray> keys;
        QList<QByteArray> given;
    };
    const Case cases[] = {
        {{}, {"1", "2"}},
        {{"1", "2", "4"}, {"3", "5", "6"}},
        {{" 2", "x", "0", "-3"}, {"1", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(',').constData());
        Keys k(10, c.keys);
        TrCalcIds ids(k.table);
        for (const QByteArray& g : c.given)
            EXPECT_EQ(ids.GenerateID(), g);
    }
}

TEST(TrCalcIds, ADeletedRowsKeyAndAFreedKeyAreGivenAgain)
{
    // Key 2 is free from the start because its row is deleted, then 3 is still taken and 4
    // follows. Once 1 is freed it is the lowest again, and with 1 to 4 taken the next is 5.
    Keys k(10, {"1", "2", "3"}, "2");
    TrCalcIds ids(k.table);
    EXPECT_EQ(ids.GenerateID(), "2");
    EXPECT_EQ(ids.GenerateID(), "4");
    ids.Free("1");
    EXPECT_EQ(ids.GenerateID(), "1");
    EXPECT_EQ(ids.GenerateID(), "5");
}

TEST(TrCalcIds, TheWidthBoundsTheKeysAndAFullTableHasNone)
{
    // One character leaves room for 1 to 9 only, so after 9 GenerateID gives an empty key, where
    // TakeID throws.
    Keys k(1, {"1", "2", "3", "4", "5", "6", "7", "8"});
    TrCalcIds ids(k.table);
    EXPECT_EQ(ids.GenerateID(), "9");
    EXPECT_EQ(ids.GenerateID(), "");
    try {
        ids.TakeID();
        ADD_FAILURE() << "no key to take";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Ошибка при генерации ID!"));
    }
}

} // namespace
