// The parent walk of the contents over ZEN\n_tabl.dbf of demo base G with
// the planted nodes: "Е...997" whose parent "Е...996" has no record, and
// "Е...994" and "Е...995" each the other's parent.
#include "checks/ContentsParents.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"

#include <functional>

namespace {

class Parents : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // Set before make(), since it is one of the options the base is made with; without it the
        // nodes 994 to 997 that the tests walk from would not be there.
        options.plantFaults = true;
        make('G');
        contents.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        contents.SetTableName(QStringLiteral("n_tabl.dbf"));
    }
    void TearDown() override
    {
        // The table is closed before the fixture takes down the base it belongs to.
        contents.Close();
        DemoBaseFixture::TearDown();
    }
    // Changes DED of the node's first row before the table opens for the walk.
    void setParent(const QByteArray& id, const QByteArray& ded)
    {
        // Both this and walk() leave the opening to themselves: the closing at the end makes the
        // next walk() open the table again and read the changed row. Rows of the same ID with
        // another ROST keep their DED, as the walk is asked for the first row only.
        contents.Open();
        for (contents.First(); !contents.Eof(); contents.Next())
            if (contents.FieldByName("ID").AsString().trimmed() == id &&
                contents.FieldByName("ROST").AsString() == first) {
                contents.Edit();
                contents.FieldByName("DED").SetAsString(ded);
                contents.Post();
            }
        contents.Close();
    }
    ParentChain walk(const QByteArray& id)
    {
        if (!contents.Active())
            contents.Open();
        return WalkParents(contents, id, first);
    }
    // The number follows the OEM letter and three bytes 0x11, so node("997") is what the comments
    // here write as "Е...997".
    static QByteArray node(const char* number) { return CodePage::toOem(u"Е") + QByteArray(3, '\x11') + number; }

    const QByteArray first = CodePage::toOem(u"А");
    dbf::Table contents;
};

TEST_F(Parents, EndsAtTheTopAtABrokenLinkAndAtACycle)
{
    // An empty name goes with Broken and with Top alike, so the result has to be read for itself.
    // The cycle is listed as 994, 995 whichever of the two the walk starts from, and an id padded
    // with blanks gives the same chain as the bare one.
    const struct {
        QByteArray from;
        ParentChain::Result result;
        QString name;
        std::vector<QByteArray> cycle;
    } cases[] = {
        {node("997"), ParentChain::Broken, QStringLiteral("Узел без родителя"), {}},
        {node("996"), ParentChain::Broken, QString(), {}},
        {QByteArray(), ParentChain::Broken, QString(), {}},
        {node("999"), ParentChain::Top, QStringLiteral("Земляные работы, выполняемые механизированным способом"), {}},
        {CodePage::toOem(u"Е") + QByteArray(3, '\x11'), ParentChain::Top, QString(), {}},
        {"1234", ParentChain::Top, QString(), {}},
        {node("994"), ParentChain::Cycle, QStringLiteral("Узел цикла 2"), {node("994"), node("995")}},
        {node("995"), ParentChain::Cycle, QStringLiteral("Узел цикла 1"), {node("994"), node("995")}},
        {node("995") + "   ", ParentChain::Cycle, QStringLiteral("Узел цикла 1"), {node("994"), node("995")}},
    };
    for (const auto& c : cases) {
        const ParentChain chain = walk(c.from);
        // The ids hold control bytes, so a failure prints them in hex.
        EXPECT_EQ(chain.result, c.result) << c.from.toHex().toStdString();
        EXPECT_EQ(chain.name, c.name) << c.from.toHex().toStdString();
        EXPECT_EQ(chain.cycle, c.cycle) << c.from.toHex().toStdString();
    }
}

TEST_F(Parents, ANodeBelowACycleFindsTheSameCycle)
{
    // The path is now 997, 995, 994 and 995 again: the start leads into the cycle but is no part
    // of it, so the list must not hold 997.
    setParent(node("997"), node("995"));
    const ParentChain chain = walk(node("997"));
    EXPECT_EQ(chain.result, ParentChain::Cycle);
    EXPECT_EQ(chain.cycle, (std::vector<QByteArray>{node("994"), node("995")}));
}

TEST_F(Parents, ANodeThatIsItsOwnParent)
{
    // A node naming itself has a result of its own, Self, and leaves the cycle list empty instead
    // of listing one node.
    setParent(node("997"), node("997"));
    const ParentChain chain = walk(node("997"));
    EXPECT_EQ(chain.result, ParentChain::Self);
    EXPECT_EQ(chain.name, QStringLiteral("Узел без родителя"));
    EXPECT_TRUE(chain.cycle.empty());
}

} // namespace
