// The version chooser: its entries listed with their checks, the checks the
// user changes read back as the joined codes.

#include "contents/ui/TSelectVersionDialog1.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

TEST(SelectVersionDialog, TheChecksOfTheListAreTheChosenVersions)
{
    TSelectVersionDialog1 d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Выбор версий"));
    d.SetEntries({{"0001", "0001  01-01-2023  Первая", false},
                  {"0003", "0003  05-03-2025  Третья", true},
                  {"12  ", "12    02-02-2024", true}});
    ASSERT_EQ(d.CheckListBox1->count(), 3);
    EXPECT_EQ(d.CheckListBox1->item(0)->text(), QStringLiteral("0001  01-01-2023  Первая"));
    EXPECT_EQ(d.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.CheckListBox1->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(d.GetCheckedVersions(), QStringLiteral("0003 12"));

    d.CheckListBox1->item(0)->setCheckState(Qt::Checked);
    d.CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(d.GetCheckedVersions(), QStringLiteral("0001 12"));
    d.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    d.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(d.GetCheckedVersions(), QString()) << "none checked";

    d.SetEntries({});
    EXPECT_EQ(d.CheckListBox1->count(), 0) << "a new list replaces the old";
}

} // namespace
