// The options of the positions list: the ordinal-number order (the grid in
// the order O_POZ_Table steps through, also after an opening), the column and
// the closed-rate icon, each kept in SpisokNormativov as 1/0.

#include "positions/ViewFixture.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1ListOptions.h"

using namespace testing_support;

// Runs the list commands as the menu does: a test sets the item's tick in the view, calls the
// command, then reads the result from the table, the grid and the ini file. The order in which the
// table steps is the measure for the grid, and both are taken as lists of record numbers. Walking
// the table moves its cursor, so a position has to be checked before tableOrder() is called.
class ListOptions : public ViewFixture {
protected:
    TForm1ListOptions options() { return TForm1ListOptions(*form, view, *controls, grid()); }

    // The records O_POZ_Table steps through from its first row.
    std::vector<quint32> tableOrder()
    {
        std::vector<quint32> order;
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
        // Keeps the controls from following the walk; the matching EnableControls below must be
        // reached on the way out.
        t.DisableControls();
        for (t.First(); !t.Eof(); t.Next())
            order.push_back(t.RecNo());
        t.EnableControls();
        return order;
    }

    std::vector<quint32> gridOrder()
    {
        std::vector<quint32> order;
        for (int row = 0; row < grid().Model().rowCount(); ++row)
            order.push_back(grid().Model().RecNo(row));
        return order;
    }

    bool iniFlag(const char* key)
    {
        bool on = false;
        // The read itself must succeed, so a missing key is a failure and does not pass for "off".
        EXPECT_TRUE(WIniFile().ReadBool(part<MainWindowState>().IniFileName, "SpisokNormativov", key, on));
        return on;
    }
};

TEST_F(ListOptions, ordinalOrderFollowsTheTableAndKeepsThePosition)
{
    MainWindowState& state = part<MainWindowState>();
    for (char kind : {'G', '4'}) {
        SCOPED_TRACE(kind);
        open(kind, 1);
        const std::vector<quint32> keyOrder = tableOrder();
        ASSERT_GT(keyOrder.size(), 3u);
        // The third row is marked, so that staying on it differs from a jump to the first.
        state.O_POZ_Table->GotoBookmark(dbf::Bookmark{keyOrder[2]});

        view.checked["SortForNPItem1"] = true;
        options().SortForNPItem1Click();
        EXPECT_EQ(state.O_POZ_Table->IndexName(), "NPTSTP_IND");
        EXPECT_TRUE(iniFlag("SortForNPItem"));
        // Checked ahead of tableOrder(), which leaves the cursor at the end of the table.
        EXPECT_EQ(state.O_POZ_Table->RecNo(), keyOrder[2]);
        const std::vector<quint32> ordinal = tableOrder();
        EXPECT_EQ(gridOrder(), ordinal);
        std::vector<quint32> a = ordinal, b = keyOrder;
        // Sorting both copies removes the order, leaving a check that no row was lost, added or
        // repeated.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b); // the same rows

        view.checked["SortForNPItem1"] = false;
        options().SortForNPItem1Click();
        EXPECT_EQ(state.O_POZ_Table->IndexName(), "TSTPR_IND");
        EXPECT_FALSE(iniFlag("SortForNPItem"));
        EXPECT_EQ(gridOrder(), keyOrder);
    }
}

TEST_F(ListOptions, ordinalOrderAppliesWhenABaseOpens)
{
    // Ticked before the opening, with no command run, so the opening alone has to apply the order.
    view.checked["SortForNPItem1"] = true;
    open('G', 0);
    EXPECT_EQ(part<MainWindowState>().O_POZ_Table->IndexName(), "NPTSTP_IND");
    EXPECT_TRUE(grid().Model().ShowsRecNoList());
    EXPECT_EQ(gridOrder(), tableOrder());
}

TEST_F(ListOptions, optionsAreKeptAsOneOrZero)
{
    MainWindowState& state = part<MainWindowState>();
    open('G', 0);
    struct Case {
        const char* item;
        const char* key;
        void (TForm1ListOptions::*command)();
    };
    const Case cases[] = {
        {"ShowNPItem1", "ShowNP", &TForm1ListOptions::ShowNPItem1Click},
        {"ShowZakrNormaItem1", "ShowZakrNormaItem", &TForm1ListOptions::ShowZakrNormaItem1Click},
    };
    for (const Case& c : cases)
        for (bool on : {true, false}) {
            // On comes first and off last; the settings read at the end of the test rely on off
            // being what remains stored.
            view.checked[QString::fromLatin1(c.item)] = on;
            TForm1ListOptions o = options();
            (o.*c.command)();
            // Read as text, because a read as a flag would not show how the value is spelled in
            // the file.
            QString text;
            WIniFile().ReadString(state.IniFileName, "SpisokNormativov", c.key, text);
            EXPECT_EQ(text, on ? "1" : "0") << c.key;
        }
    const TForm1Settings::SpisokNormativov read = TForm1Settings(state.IniFileName).ReadSpisokNormativov();
    EXPECT_FALSE(read.ShowNP);
    EXPECT_FALSE(read.ShowZakrNormaItem);
}
