// The contents chooser's "Просмотр позиции оглавления..." (F3) opens the
// window of the selected node's positions when that window is provided, and
// stays off without it.

#include "collections/ContentsNodePositions.h"
#include "collections/ui/TSelectSbornikDialogID.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

// Runs the contents chooser twice over the demo base, first with no ContentsNodePositions in the
// world and then with a recording fake provided. The fixture picks the node, the test moves the
// chooser to it and opens the popup menu, and the view item's state is read after that. Triggering
// the item must reach the fake, which keeps the id and header it was given.
class RecordingWindow final : public ContentsNodePositions {
public:
    bool ViewNodePositions(const QByteArray& id, const QString& header, QWidget*) override
    {
        ids << id;
        headers << header;
        // True stands for a window that changed something; the last check expects it back in
        // ContentsChanged.
        return true;
    }
    QList<QByteArray> ids;
    QStringList headers;
};

class ChooserNodeView : public testing_support::DemoBaseFixture {
protected:
    // Keeps the id of the first 'T' node, since the isEmpty test stops later ones from replacing
    // it. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        for (const basegen::Node& n : plan.nodes)
            if (n.vid == 'T' && table.isEmpty())
                table = n.id;
        ASSERT_FALSE(table.isEmpty());
    }
    QByteArray table;
    testing_support::RecordingProtocols protocols;
};

TEST_F(ChooserNodeView, F3OpensTheWindowOfTheSelectedNodeOnlyWhenProvided)
{
    {
        TSelectSbornikDialogID dialog(*form, {protocols, {}});
        dialog.FormActivate();
        ASSERT_TRUE(dialog.KnigaID.GotoNodeID(table));
        dialog.PopupMenu1Popup();
        EXPECT_FALSE(dialog.ViewItem1->isEnabled()) << "no window provided";
    }
    RecordingWindow window;
    world->provide<ContentsNodePositions>(window);
    TSelectSbornikDialogID dialog(*form, {protocols, {}});
    dialog.FormActivate();
    ASSERT_TRUE(dialog.KnigaID.GotoNodeID(table));
    dialog.PopupMenu1Popup();
    ASSERT_TRUE(dialog.ViewItem1->isEnabled());
    EXPECT_EQ(dialog.ViewItem1->shortcut(), QKeySequence(Qt::Key_F3));
    dialog.ViewItem1->trigger();
    ASSERT_EQ(window.ids.size(), 1);
    // Trimmed, so padding around the id does not count as a difference.
    EXPECT_EQ(window.ids[0].trimmed(), table);
    EXPECT_TRUE(dialog.ContentsChanged) << "the window changed something";
}

} // namespace
