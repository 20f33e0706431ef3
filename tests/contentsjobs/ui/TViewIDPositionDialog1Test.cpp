// The window of a contents node's positions on demo base G: the node's
// positions listed with the texts of the plan, the box of the subtree kept in
// the settings for the next window, Ctrl+Del unbinding the selected rows
// (DED of every row cleared) and Del deleting after its question; the
// modified flag set even when the question is answered No.

#include "contentsjobs/ui/TViewIDPositionDialog1.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

#include <map>

namespace {

using testing_support::BaseSnapshot;

// Drives the positions window over demo base G and checks it against the generation plan. The
// tests open it either for one contents node, through window(), or for a whole collection, where
// rows can only be chosen. What a command did to the disk is judged by comparing snapshots of the
// base folder taken before and after it, while questions are answered by replies queued in
// ui.messages before the action is triggered.
class PositionsWindow : public testing_support::DemoBaseFixture {
protected:
    // Chooses the node with the most positions, so that the tests have rows to remove; positions
    // with a negative node are left out. The map runs in ascending order and the comparison is
    // strict, so a tie goes to the lowest node: with counts 2:4, 5:7, 9:7 the choice goes from 2
    // to 5 and stays there.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        std::map<int, int> counts;
        for (const basegen::Position& p : plan.positions)
            if (p.node >= 0)
                ++counts[p.node];
        for (const auto& [n, c] : counts)
            if (node < 0 || c > counts[node])
                node = n;
        folder = root + QStringLiteral("/NB/DEMO_G");
    }
    // Each call builds a new window that lists the base as it is by then. The node is set before
    // Activate, and the caller owns the result.
    std::unique_ptr<TViewIDPositionDialog1> window()
    {
        auto d = std::make_unique<TViewIDPositionDialog1>(*form, view, *controls, protocols, *navigator, nullptr);
        d->SetNode(plan.nodes[size_t(node)].id, plan.nodes[size_t(node)].name);
        d->Activate();
        return d;
    }
    // Counts in the plan, not in the base, so the number stays the same after rows are removed and
    // the tests subtract those themselves.
    int plannedCount() const
    {
        int n = 0;
        for (const basegen::Position& p : plan.positions)
            n += p.node == node;
        return n;
    }
    int node = -1;
    QString folder;
    testing_support::RecordingProtocols protocols;
};

TEST_F(PositionsWindow, ListsTheNodesPositionsAndKeepsTheBoxForTheNextWindow)
{
    auto d = window();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Просмотр нормативов позиции оглавления"));
    EXPECT_EQ(d->OglavlPanel1->text(), plan.nodes[size_t(node)].name);
    ASSERT_EQ(d->DBGrid1->model()->rowCount(), plannedCount());
    // The panel reads current row, colon, row count, with rows counted from 1.
    EXPECT_EQ(d->CountPanel1->text(), QStringLiteral("1:%1").arg(plannedCount()));
    EXPECT_FALSE(d->OkButton1->isVisible() && d->OkButton1->isVisibleTo(d.get()));
    EXPECT_FALSE(d->ShowAllPositionCheckBox1->isChecked());

    // click() acts as the user does and emits clicked, which setChecked() would not.
    d->ShowAllPositionCheckBox1->click();
    // Starts false, so the true expected below can only come from the settings file.
    bool kept = false;
    WIniFile().ReadBool(part<MainWindowState>().IniFileName, TViewIDPositionDialog1::kSection,
                        TViewIDPositionDialog1::kKey, kept);
    EXPECT_TRUE(kept);
    d.reset();
    EXPECT_TRUE(window()->ShowAllPositionCheckBox1->isChecked()) << "the next window shows the box ticked";
}

TEST_F(PositionsWindow, CtrlDelUnbindsTheSelectedRowsAndDelAsksFirst)
{
    auto d = window();
    // Two rows are unbound and a third is deleted further on.
    ASSERT_GE(d->DBGrid1->model()->rowCount(), 3);
    QItemSelectionModel* selection = d->DBGrid1->selectionModel();
    // Select without Clear adds to the selection, so the second call keeps row 0 selected.
    selection->select(d->DBGrid1->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(d->DBGrid1->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    d->CancelPrivItem1->trigger();
    EXPECT_TRUE(d->Modified());
    EXPECT_EQ(d->DBGrid1->model()->rowCount(), plannedCount() - 2);
    const auto changed = testing_support::CompareSnapshots(before, BaseSnapshot::Take(folder));
    // Unbinding may touch only this one field of one table; any other changed field would lengthen
    // the list and fail here.
    EXPECT_EQ(testing_support::ChangedFields(changed), QStringList{QStringLiteral("zen/o_poz.dbf DED")});
    for (const auto& c : changed)
        EXPECT_EQ(c.after.trimmed(), QByteArray());

    // A second window over the same base starts without the two rows unbound above.
    auto e = window();
    e->DBGrid1->setCurrentIndex(e->DBGrid1->model()->index(0, 0));
    // Read before the deletion because the question names the code. The answer No leaves row 0 in
    // place, so the same text serves for the second question.
    const QString code = e->DBGrid1->model()->index(0, 0).data().toString();
    ui.messages.expect(QStringLiteral("Удалить позицию ") + code + QStringLiteral(" из НБ?"), ui::MsgResult::No);
    const BaseSnapshot kept = BaseSnapshot::Take(folder);
    e->DeletePositionIzNBItem1->trigger();
    EXPECT_TRUE(e->Modified()) << "set after a No too";
    EXPECT_TRUE(testing_support::CompareSnapshots(kept, BaseSnapshot::Take(folder)).empty());
    ui.messages.expect(QStringLiteral("Удалить позицию ") + code + QStringLiteral(" из НБ?"), ui::MsgResult::Yes);
    e->DeletePositionIzNBItem1->trigger();
    // Two rows unbound earlier and one deleted now make three fewer than planned.
    EXPECT_EQ(e->DBGrid1->model()->rowCount(), plannedCount() - 3);
}

// After a deletion the list stands on the row of the same number, or on the
// last row when fewer are left; a double click accepts in node mode too.
TEST_F(PositionsWindow, AfterADeletionTheSameRowNumberIsCurrentAndADoubleClickAccepts)
{
    auto d = window();
    // The row number of the last row at the start, not updated later. With 5 rows it is 4:
    // deleting row 1 leaves 4 rows with row 1 current, then deleting row 3, by now the last,
    // leaves 3 rows with row 2 current, which is last - 2, and the panel shows 3:3.
    const int last = d->DBGrid1->model()->rowCount() - 1;
    // At least three rows, so that one is left for the double click after two deletions.
    ASSERT_GE(last, 2);
    d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(1, 0));
    ui.messages.expect(QStringLiteral("из НБ?"), ui::MsgResult::Yes);
    d->DeletePositionIzNBItem1->trigger();
    EXPECT_EQ(d->DBGrid1->currentIndex().row(), 1);
    d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(last - 1, 0));
    ui.messages.expect(QStringLiteral("из НБ?"), ui::MsgResult::Yes);
    d->DeletePositionIzNBItem1->trigger();
    EXPECT_EQ(d->DBGrid1->currentIndex().row(), last - 2) << "the last row of those left";
    EXPECT_EQ(d->CountPanel1->text(), QStringLiteral("%1:%2").arg(last - 1).arg(last - 1));

    emit d->DBGrid1->doubleClicked(d->DBGrid1->model()->index(0, 0));
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
}

TEST_F(PositionsWindow, CollectionModeHandsBackThePositionAccepted)
{
    // Built by hand because window() would set a node, and this mode needs SetCollection before
    // Activate.
    auto d = std::make_unique<TViewIDPositionDialog1>(*form, view, *controls, protocols, *navigator, nullptr);
    // A collection of several positions.
    const basegen::Collection* several = nullptr;
    // Takes the first collection with more than two positions in the plan. A position belongs to
    // it when the first four characters of its key equal tip followed by sbor.
    for (const basegen::Collection& k : plan.collections) {
        int n = 0;
        for (const basegen::Position& p : plan.positions)
            n += p.key.left(4) == k.tip + k.sbor;
        if (!several && n > 2)
            several = &k;
    }
    ASSERT_NE(several, nullptr);
    const basegen::Collection& c = *several;
    d->SetCollection(c.tip, c.sbor, c.tabl, c.name);
    d->Activate();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Просмотр сборника"));
    ASSERT_GT(d->DBGrid1->model()->rowCount(), 1);
    d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(1, 0));
    // Only a choice: Ctrl+Del, F10 and Del do nothing (no question, no write).
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    for (QAction* a : {d->CancelPrivItem1, d->PrivOtherItem1, d->DeletePositionIzNBItem1}) {
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        a->trigger();
    }
    EXPECT_TRUE(testing_support::CompareSnapshots(before, BaseSnapshot::Take(folder)).empty());
    EXPECT_FALSE(d->Modified());
    d->OkButton1Click();
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    const PositionKey& k = d->GetSelectedPosition();
    // The key handed back is turned into its stored form to find the planned position, whose code
    // must then match the first column of row 1, the row made current above.
    const basegen::Position* p = planned(PositionKey::StoredOf(k.tip, k.sbor, k.tabl, k.poz));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->key.left(4), c.tip + c.sbor);
    EXPECT_EQ(d->DBGrid1->model()->index(1, 0).data().toString(), p->code);
}

} // namespace
