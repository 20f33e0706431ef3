// Deleting a contents node with its subtree: the positions of the deepest
// nodes go first and the node's own last, every row of every node of the
// subtree goes, nodes and positions outside stay.

#include "contents/OglavlSubtree.h"

#include "contents/ContentsKeys.h"
#include "core/DeclaredTable.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using core_test::Row;

namespace {

// Builds one row of the contents table: ID names the node and DED its parent. The letter is an
// offset from U+0410, so 0 gives А and 1 gives Б in ROST; two rows with one ID and different
// letters are two rows of the same node.
Row contentsRow(const QByteArray& id, const QByteArray& ded, int letter = 0)
{
    Row r;
    r["ID"] = id;
    r["DED"] = ded;
    r["ROST"] = CodePage::toOem(QString(QChar(0x0410 + letter)));
    r["VID"] = "G";
    return r;
}

// The type, collection and table fields are the same in each row, so POZ alone tells the positions
// apart, and DED ties a position to its contents node.
Row positionRow(const QByteArray& poz, const QByteArray& ded, int letter = 0)
{
    Row r;
    r["TIP"] = CodePage::toOem(u"Е");
    r["SBOR"] = "1";
    r["TABL"] = "1";
    r["POZ"] = poz;
    r["ROST"] = CodePage::toOem(QString(QChar(0x0410 + letter)));
    r["DED"] = ded;
    return r;
}

// Ownership moves from the handle OpenBase filled to the returned pointer, so the caller's pointer
// closes the table's lifetime.
std::unique_ptr<dbf::Table> open(const QString& path)
{
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    EXPECT_TRUE(OpenBase::OpenFile(t, path, o));
    return std::unique_ptr<dbf::Table>(t.release());
}

TEST(OglavlSubtree, DeepestPositionsFirstEveryRowOfTheSubtreeGoesTheRestStays)
{
    testing_support::TempDir dir;
    // N holds C1, which has two rows, and C2; C11 lies below C1. X is a sibling of N and must
    // survive.
    core_test::makeDeclaredTable(dir.file("n_tabl.dbf"), schema::TableId::NTabl,
                                 {contentsRow("N", "TOP"), contentsRow("C1", "N"), contentsRow("C1", "N", 1),
                                  contentsRow("C11", "C1"), contentsRow("C2", "N"), contentsRow("X", "TOP")});
    core_test::makeDeclaredTable(dir.file("o_poz.dbf"), schema::TableId::OPoz,
                                 {positionRow("1", "C11"), positionRow("1", "C11", 1), positionRow("2", "C1"),
                                  positionRow("3", "N"), positionRow("4", "C2"), positionRow("5", "X")});
    auto contents = open(dir.file("n_tabl.dbf"));
    auto positions = open(dir.file("o_poz.dbf"));
    QList<QByteArray> deleted;
    // The deleter only notes the position number and removes nothing. Position 1 has two rows in
    // C11 but is expected once, then 2 from C1, 4 from C2 and last 3 from N itself.
    const auto deleter = [&](const PositionKey& key) { deleted << kniga::chopBlanks(key.poz); };
    EXPECT_TRUE(OglavlSubtree::DeleteOglavlSubtree(*positions, *contents, "N", deleter));
    EXPECT_EQ(deleted, (QList<QByteArray>{"1", "2", "4", "3"}));
    EXPECT_EQ(contents->IndexName(), QStringLiteral("ID_IND"));

    QList<QByteArray> left;
    // Without an index the walk goes through the rows in file order, so the check of what is left
    // does not lean on the tag used while deleting.
    contents->SetIndexName(QString());
    for (contents->First(); !contents->Eof(); contents->Next())
        left << kniga::chopBlanks(contents->FieldByName("ID").AsString());
    EXPECT_EQ(left, QList<QByteArray>{"X"});
}

} // namespace
