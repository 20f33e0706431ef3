// Deleting positions in the contents tree (book variant 2) also removes the
// work compositions no position uses any more, in the same undo step. On demo
// base G the table (Е, SBOR 11 11 57, TABL "WU2") has two positions and two
// work-composition rows of the whole table, no row bound by NORM (counted
// with dbfread); deleting both positions leaves those rows without a table.

#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "contentsjobs/InstallContentsJobs.h"
#include "copypaste/TForm1DeletePositions.h"
#include "copypaste/UnusedRecordsJob.h"
#include "ground/CopyPasteState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/ChangeJournal.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/KnigaPortsOf.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>
#include <QFile>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include <map>

namespace delete_in_tree_test {

using testing_support::BaseSnapshot;

std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return files;
}

// Live records of a table whose TIP, SBOR and TABL are the table's.
int rowsOfTable(const BaseSnapshot& snapshot, const QString& table, const QByteArray& key)
{
    const testing_support::TableSnapshot& t = snapshot.table(table);
    return int(t.recordsWith({"TIP", "SBOR", "TABL"}, key).size());
}

class FailingJob final : public UnusedRecordsJob {
public:
    void DeleteUnusedRecords(const QString&, const QString&, std::uint32_t options) override
    {
        this->options = options;
        throw EBaseLocExcept(QStringLiteral("Нет доступа к файлу sostav.dbf"));
    }
    std::uint32_t options = 0;
};

class DeleteInTree : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        KnigaState& knigaState = PartOf<KnigaState>(*form);
        knigaState.BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        knigaPorts.Set(testing_support::KnigaPortsOf(*form));
        InstallKniga(*world, knigaPorts);
        InstallContentsJobs(*world);
        view.checked[QStringLiteral("ShowVariantKnigaItem1")] = true;
        open('G');
        part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {*navigator});
        view.pages[QStringLiteral("KnigaPageControl1")] = 1;
        TForm1KnigaTabs(*form, view, *knigaPorts).KnigaIDTabSheet1Show();
        ASSERT_NE(TForm1KnigaTabs::ActiveTree(*form), nullptr);
        base = root + QStringLiteral("/NB/DEMO_G");
    }
    void TearDown() override
    {
        dbf::stopChangeLog();
        part<CopyPasteState>().UndoState.Logs.clear();
        part<CopyPasteState>().UndoState.WalkLog.reset();
        PartOf<KnigaState>(*form).KnigaID.reset();
        DemoBaseFixture::TearDown();
    }
    // Selects the two positions of the table in the tree.
    void selectBoth()
    {
        std::vector<const basegen::Position*> both;
        for (const basegen::Position& p : plan.positions)
            if (p.key.left(7) == kTable)
                both.push_back(&p);
        ASSERT_EQ(both.size(), 2u);
        WKnigaID& kniga = *TForm1KnigaTabs::ActiveTree(*form);
        ASSERT_TRUE(kniga.GotoNodeID(plan.nodes[size_t(both[0]->node)].id));
        kniga.ExpandSelected(false);
        ASSERT_TRUE(kniga.SelectChildByKod(both[0]->code));
        const WKnigaID::Node* first = kniga.Selected();
        ASSERT_NE(first, nullptr);
        const WKnigaID::Node* second = nullptr;
        for (const auto& child : first->Parent->Children)
            if (child->Rec.POZ == both[1]->key.mid(7, 3))
                second = child.get();
        ASSERT_NE(second, nullptr);
        kniga.SelectionModel()->select(kniga.TreeModel().IndexOf(second), QItemSelectionModel::Select);
        ASSERT_EQ(kniga.SelectedNodes().size(), 2u);
        ui.messages.expect(QStringLiteral("Удалить позиции?"), ui::MsgResult::Yes);
        ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить выделенные позиции?"), ui::MsgResult::Yes);
    }

    const QByteArray kTable = QByteArray("\x85\x11\x11WWU2", 7);
    kniga::HeadlessTreeView tree;
    HandedLater<KnigaPorts> knigaPorts;
    TForm1UndoSnapshots* undo = nullptr;
    QString base;
};

TEST_F(DeleteInTree, TheWorkCompositionsLeftWithoutAPositionGoInTheSameStep)
{
    const auto files = filesUnder(base);
    const BaseSnapshot before = BaseSnapshot::Take(base);
    ASSERT_EQ(rowsOfTable(before, "zen/sostav.dbf", kTable), 2);
    const int otherRows = int(before.table("zen/sostav.dbf").records.size()) - 2;
    selectBoth();

    // The jobs the world installed, handed over as the composition root does.
    UnusedRecordsJob& jobs = part<PortTable>().Get<UnusedRecordsJob>();
    ASSERT_TRUE(TForm1DeletePositions(*form, view, *controls).DeleteResursFromNB1Click(&jobs, *navigator));
    const BaseSnapshot after = BaseSnapshot::Take(base);
    EXPECT_EQ(rowsOfTable(after, "zen/o_poz.dbf", kTable), 0);
    EXPECT_EQ(rowsOfTable(after, "zen/sostav.dbf", kTable), 0);
    EXPECT_EQ(int(after.table("zen/sostav.dbf").records.size()), otherRows) << "no other composition goes";
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Удалить позиции"));

    // The tree lets its tables go first (it keeps o_poz.dbf open, which the
    // undo of the pack that follows a deletion must replace).
    TForm1KnigaTabs::ClearKnigaID(*form);
    undo->UndoItem1Click();
    EXPECT_EQ(filesUnder(base), files);
}

// A failing clean-up takes the deletion back with it: one box under its caption.
TEST_F(DeleteInTree, AFailingCleanUpLeavesTheBaseAsItWas)
{
    FailingJob failing;
    const auto files = filesUnder(base);
    selectBoth();
    ui.messages.expect(QStringLiteral("Нет доступа к файлу sostav.dbf"));

    EXPECT_FALSE(TForm1DeletePositions(*form, view, *controls).DeleteResursFromNB1Click(&failing, *navigator));
    EXPECT_EQ(failing.options, 0x0020u);
    EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Удаление записей, не связанных с номенклатурой НБ"));
    EXPECT_EQ(filesUnder(base), files);
}

} // namespace delete_in_tree_test
