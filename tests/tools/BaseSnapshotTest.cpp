// The record comparison of two snapshots of a generated base: nothing when
// nothing changed, else each changed field under its table and key, each
// record added or removed, and repeated keys told apart by their order.

#include "support/BaseSnapshot.h"

#include "core/SchemaTags.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"
#include "tools/BaseGenerator.h"

#include <gtest/gtest.h>

#include <QDirIterator>

using namespace testing_support;

namespace {

class Snapshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installSchemaTagProvider(); }
    static void TearDownTestSuite() { dbf::setDefaultTagProvider({}); }

    void SetUp() override
    {
        basegen::Options o;
        o.seed = 5;
        o.kind = 'G';
        o.size = {120, 300, 2};
        o.installRoot = dir.path();
        ui::SilentFeedback feedback;
        base = basegen::generateBase(o, feedback).baseFolder;
    }
    std::unique_ptr<dbf::Table> open(const QString& file, const QString& index = {})
    {
        auto t = std::make_unique<dbf::Table>();
        t->SetDatabaseName(base + QStringLiteral("/ZEN"));
        t->SetTableName(file);
        t->Open();
        if (!index.isEmpty())
            t->SetIndexName(index);
        return t;
    }

    TempDir dir;
    ScopedScriptedUi ui;
    QString base;
};

TEST_F(Snapshots, AnUnchangedBaseHasNoDifferences)
{
    const BaseSnapshot before = BaseSnapshot::Take(base);
    ASSERT_TRUE(before.tables.count(QStringLiteral("zen/o_poz.dbf")));
    EXPECT_FALSE(before.tables.at(QStringLiteral("zen/o_poz.dbf")).records.empty());
    {
        // A post of the same bytes touches the header only.
        auto t = open(QStringLiteral("o_poz.dbf"));
        t->First();
        t->Edit();
        t->FieldByName("NAIM").SetAsString(t->FieldByName("NAIM").AsString());
        t->Post();
    }
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(base)).empty());
}

TEST_F(Snapshots, EachChangedFieldAddedAndRemovedRecordIsNamed)
{
    const BaseSnapshot before = BaseSnapshot::Take(base);
    {
        auto t = open(QStringLiteral("o_poz.dbf"), QStringLiteral("TSTPR_IND"));
        t->First();
        t->Edit();
        t->FieldByName("KEI").SetAsString("~~");
        t->FieldByName("OPR").SetAsString("Z");
        t->Post();
    }
    {
        // The parts of a norm repeat its key: the second record of the first
        // norm is told from the first by its place.
        auto t = open(QStringLiteral("r_poz_c.dbf"), QStringLiteral("TSTP_IND"));
        t->First();
        const QByteArray first = t->FieldByName("TIP").AsString() + t->FieldByName("SBOR").AsString();
        t->Next();
        ASSERT_EQ(t->FieldByName("TIP").AsString() + t->FieldByName("SBOR").AsString(), first)
            << "the first norm has two records";
        t->Edit();
        t->FieldByName("RASH_6").SetAsString(QByteArray(36, '\x12'));
        t->Post();
    }
    {
        auto t = open(QStringLiteral("n_knig.dbf"));
        t->Last();
        t->Delete();
        t->Append();
        t->FieldByName("TIP").SetAsString(CodePage::toOem(u"Я"));
        t->Post();
    }
    const std::vector<RecordDifference> d = CompareSnapshots(before, BaseSnapshot::Take(base));
    EXPECT_EQ(ChangedFields(d), (QStringList{"zen/n_knig.dbf <record>", "zen/o_poz.dbf KEI", "zen/o_poz.dbf OPR",
                                             "zen/r_poz_c.dbf RASH_6"}))
        << Describe(d).toStdString();
    ASSERT_EQ(d.size(), 5u) << Describe(d).toStdString();
    for (const RecordDifference& r : d) {
        if (r.field == "KEI") {
            EXPECT_EQ(r.after, "~~");
        }
        if (r.field == "RASH_6") {
            EXPECT_EQ(r.row, 1) << "the second record of its key";
        }
    }
    EXPECT_EQ(ChangedFields(WithoutFields(d, {"OPR", "RASH_6"})),
              (QStringList{"zen/n_knig.dbf <record>", "zen/o_poz.dbf KEI"}));
    EXPECT_TRUE(Describe(d).contains(QStringLiteral("KEI")));
}

// Records changed in place, the last record of the file before the first,
// come out in key order, each with its place among the records of its key.
TEST_F(Snapshots, ChangesInPlaceComeInKeyOrder)
{
    const BaseSnapshot before = BaseSnapshot::Take(base);
    {
        auto t = open(QStringLiteral("r_poz_c.dbf"));
        t->Last();
        t->Edit();
        t->FieldByName("RASH_6").SetAsString(QByteArray(36, '\x21'));
        t->Post();
        t->First();
        t->Next();
        t->Edit();
        t->FieldByName("RASH_6").SetAsString(QByteArray(36, '\x12'));
        t->Post();
    }
    const std::vector<RecordDifference> d = CompareSnapshots(before, BaseSnapshot::Take(base));
    ASSERT_EQ(d.size(), 2u) << Describe(d).toStdString();
    EXPECT_LT(d[0].key, d[1].key);
    EXPECT_EQ(d[0].row, 1) << Describe(d).toStdString();
    EXPECT_EQ(d[0].after, QByteArray(36, '\x12'));
    EXPECT_EQ(d[1].after, QByteArray(36, '\x21'));
}

// Snapshots taken one after another reuse the records that kept their
// bytes: a record moved to the end of the file and one changed in place
// between them give the differences a first reading of the files gives.
TEST_F(Snapshots, SnapshotsInARowGiveTheDifferencesOfAFirstReading)
{
    const QString copy = dir.path() + QStringLiteral("/before");
    QDirIterator files(base, {QStringLiteral("*.dbf")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString to = copy + u'/' + QDir(base).relativeFilePath(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
        ASSERT_TRUE(QFile::copy(path, to));
    }
    const BaseSnapshot before = BaseSnapshot::Take(base);
    QByteArray moved;
    {
        // The first record deleted and appended again, its EI changed.
        auto t = open(QStringLiteral("o_poz.dbf"));
        t->First();
        std::vector<std::pair<QByteArray, QByteArray>> values;
        for (const QByteArray& f : before.table(QStringLiteral("o_poz.dbf")).fields)
            values.push_back({f, t->FieldByName(f).AsString()});
        moved = t->FieldByName("KEI").AsString();
        t->Delete();
        t->Append();
        for (const auto& [f, v] : values)
            t->FieldByName(f).SetAsString(f == "KEI" ? QByteArray("~~") : v);
        t->Post();
    }
    const BaseSnapshot middle = BaseSnapshot::Take(base);
    {
        auto t = open(QStringLiteral("r_poz_c.dbf"));
        t->Last();
        t->Edit();
        t->FieldByName("RASH_6").SetAsString(QByteArray(36, '\x21'));
        t->Post();
    }
    const BaseSnapshot after = BaseSnapshot::Take(base);
    const std::vector<RecordDifference> d = CompareSnapshots(before, after);
    EXPECT_EQ(ChangedFields(d), (QStringList{"zen/o_poz.dbf KEI", "zen/r_poz_c.dbf RASH_6"}))
        << Describe(d).toStdString();
    ASSERT_EQ(d.size(), 2u) << Describe(d).toStdString();
    EXPECT_EQ(d[0].before, moved);
    EXPECT_EQ(d[0].after, "~~");
    EXPECT_EQ(ChangedFields(CompareSnapshots(middle, after)), QStringList{"zen/r_poz_c.dbf RASH_6"});

    // The same files read first: the copy of the base as it was, then the base.
    const BaseSnapshot first = BaseSnapshot::Take(copy);
    const BaseSnapshot last = BaseSnapshot::Take(base);
    EXPECT_EQ(Describe(CompareSnapshots(first, last)), Describe(d));
    EXPECT_EQ(last.table(QStringLiteral("o_poz.dbf")).records, after.table(QStringLiteral("o_poz.dbf")).records);
    EXPECT_EQ(last.table(QStringLiteral("o_poz.dbf")).key, before.table(QStringLiteral("o_poz.dbf")).key);
}

} // namespace
