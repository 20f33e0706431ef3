// The history of a code search box: newest first, at most twenty, per section.

#include "core/FindKodHistory.h"
#include "core/WIniFile.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using testing_support::TempDir;

namespace {

TEST(CodeBoxHistory, NewestFirstTwentyAtMostAndPerBaseKind)
{
    TempDir dir;
    const QString ini = dir.file("kalmora.ini");
    QStringList items;
    // Each call takes the list the one before returned. Codes 1 to 21 go in, 21 ends up first and
    // 1 drops out, which leaves 21 down to 2.
    for (int i = 1; i <= 21; ++i)
        items = FindKodHistory::SaveFindKodHistory(QStringLiteral("Е01-01-001-%1").arg(i), items, ini, "FindNorma_G");
    ASSERT_EQ(items.size(), 20);
    EXPECT_EQ(items.first(), "Е01-01-001-21");
    EXPECT_EQ(items.last(), "Е01-01-001-2") << "the 21st code pushed the oldest out";

    // Code 10 is in the full list already, so the size stays 20 and no other code is pushed out.
    items = FindKodHistory::SaveFindKodHistory("Е01-01-001-10", items, ini, "FindNorma_G");
    EXPECT_EQ(items.size(), 20);
    EXPECT_EQ(items.first(), "Е01-01-001-10");
    EXPECT_EQ(items.count("Е01-01-001-10"), 1) << "moved to the top, not repeated";

    // Saved to a second section from an empty list; the first section must not change.
    FindKodHistory::SaveFindKodHistory("С101-0001", {}, ini, "FindNorma_M");
    // A restart reads the same lists back, each kind its own.
    EXPECT_EQ(FindKodHistory::LoadFindKodHistory(ini, "FindNorma_G"), items);
    EXPECT_EQ(FindKodHistory::LoadFindKodHistory(ini, "FindNorma_M"), QStringList{"С101-0001"});
    QString key20;
    WIniFile().ReadString(ini, "FindNorma_M", "FindKod_20", key20);
    EXPECT_TRUE(key20.isEmpty());
    // Written past the history class, with spaces around the code and an unfilled key before it,
    // to show what loading does with a hand-edited file.
    WIniFile().WriteString(ini, "FindNorma_M", "FindKod_3", "  Х01-0101  ");
    EXPECT_EQ(FindKodHistory::LoadFindKodHistory(ini, "FindNorma_M"), (QStringList{"С101-0001", "Х01-0101"}))
        << "trimmed, gaps skipped";
}

} // namespace
