// The norm the work-duration command prices and hands its dialog: the current
// row of the positions list as its display code, or the selected norm of the
// book by identifiers; the crew folder and labour go with it.

#include "attributes/ui/NormAttributeItems.h"

#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "ground/KnigaState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"
#include "support/KnigaPortsOf.h"

namespace {

using namespace testing_support;

class JobTimeTargetOnDemoBase : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        part<KnigaState>().BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        knigaPorts.Set(KnigaPortsOf(*form));
        InstallKniga(*world, knigaPorts);
        view.checked[QStringLiteral("ShowVariantKnigaItem1")] = true;
        open('G');
    }
    void TearDown() override
    {
        part<KnigaState>().KnigaID.reset();
        DemoBaseFixture::TearDown();
    }
    // Two rates of the opened collection that the book holds.
    std::vector<const basegen::Position*> rates() const
    {
        std::vector<const basegen::Position*> list;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && p.priceKind == 'e' && p.node >= 0 && list.size() < 2)
                list.push_back(&p);
        return list;
    }

    kniga::HeadlessTreeView tree;
    HandedLater<KnigaPorts> knigaPorts;
};

TEST_F(JobTimeTargetOnDemoBase, ThePositionsListGivesItsCurrentRowAndTheBookItsSelectedNorm)
{
    const auto list = rates();
    ASSERT_EQ(list.size(), 2u);
    const basegen::Position& inList = *list[0];
    const basegen::Position& inBook = *list[1];
    const KnigaState& kniga = part<KnigaState>();

    goToPosition(inList.key);
    const JobTimeTarget fromList = JobTimeNorma(*form, false);
    EXPECT_EQ(fromList.key.Stored(), inList.key);
    EXPECT_EQ(fromList.kod.trimmed(), inList.code);

    view.pages[QStringLiteral("KnigaPageControl1")] = 1;
    TForm1KnigaTabs tabs(*form, view, *knigaPorts);
    tabs.KnigaIDTabSheet1Show();
    ASSERT_TRUE(kniga.KnigaID);
    tabs.GotoPositionInKnigaID(inBook.code);
    ASSERT_TRUE(kniga.KnigaID->IsSelectedNorma());
    // The list's cursor elsewhere: the book's page gives the book's norm.
    goToPosition(inList.key);
    const JobTimeTarget fromBook = JobTimeNorma(*form, true);
    EXPECT_EQ(fromBook.key.Stored(), inBook.key);
    EXPECT_EQ(fromBook.kod.trimmed(), inBook.code);
    EXPECT_TRUE(JobTimeItemEnabled(*form, true));
}

} // namespace
