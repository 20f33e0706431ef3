// The slots of a resource-part row follow the consumption field the layout
// reads, whichever consumption fields the table has; a slot's slice is
// blank-padded past the field's end, written in place as made.

#include "basefiles/ResursPartLayout.h"

#include "core/DeclaredTable.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

namespace {

TEST(ResursPartLayout, SlotCountFollowsTheConsumptionField)
{
    const struct {
        QList<QByteArray> fields;
        QByteArray rashField;
        int slotCount;
    } cases[] = {
        {{"RASH_1"}, "RASH_1", 1},
        {{"RASH_6"}, "RASH_6", 6},
        {{"RASH_6", "RASH_1"}, "RASH_6", 6}, // both: six slots, as the field read
        {{"RASH"}, "RASH", 6},
    };
    testing_support::TempDir dir;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rashField.toStdString() + " of " + std::to_string(c.fields.size()));
        auto field = [](const QByteArray& name, int width) {
            schema::Field f;
            f.name = name;
            f.width = width;
            return f;
        };
        QList<schema::Field> fields = {field("TIP", 1), field("KOD", 60)};
        for (const QByteArray& f : c.fields)
            fields.append(field(f, 36));
        const QString path = dir.file(QStringLiteral("r%1.dbf").arg(n++));
        core_test::makeTableOfFields(path, fields, {});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        EXPECT_EQ(GetRashFieldName(t), c.rashField);
        EXPECT_EQ(GetRashCount(t), c.slotCount);
        const ResursPartLayout l = ResursPartLayout::Of(t, QStringLiteral("G"));
        EXPECT_EQ(l.N, c.slotCount);
        EXPECT_EQ(l.w, 36 / c.slotCount);
    }
}

// Any table, also one copied for issuing collections: neither RASH_6 nor
// RASH_1 names "RASH", whether or not the table has it.
TEST(ResursPartLayout, ATableWithoutANumberedConsumptionFieldNamesRash)
{
    testing_support::TempDir dir;
    schema::Field tip;
    tip.name = "TIP";
    tip.width = 1;
    const QString path = dir.file(QStringLiteral("bare.dbf"));
    core_test::makeTableOfFields(path, {tip}, {});
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    EXPECT_EQ(GetRashFieldName(t), QByteArray("RASH"));
}

TEST(ResursPartLayout, ASliceInPlaceIsTheSliceMade)
{
    const struct {
        QByteArray field;
        int l, width;
    } cases[] = {
        {
            "aabbcc",
            1,
            2,
        },               // whole
        {"aabbc", 2, 2}, // cut by the end
        {"aabb", 3, 2},  // past the end
        {"", 0, 3},      // no field
        {"abc", 0, 0},   // no width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.toStdString() + " " + std::to_string(c.l));
        QByteArray out(c.width + 1, '#');
        ResursPartLayout::SliceTo(c.field, c.l, c.width, out.data());
        EXPECT_EQ(out.left(c.width), ResursPartLayout::Slice(c.field, c.l, c.width));
        EXPECT_EQ(out.back(), '#'); // nothing past the width
    }
}

} // namespace
