// The analysis of contents nodes without positions, as tables of links and
// bound nodes with the nodes expected unused, worked out on paper.

#include "contentsjobs/TNormContents.h"

#include <QList>

#include <gtest/gtest.h>

namespace norm_contents_test {

struct Link {
    const char* child;
    const char* parent;
};

struct Case {
    const char* name;
    QList<Link> links;
    QList<const char*> used;
    QList<const char*> unused; // every other node named answers false
};

QList<QByteArray> namesOf(const Case& c)
{
    QList<QByteArray> names;
    for (const Link& l : c.links)
        names << QByteArray(l.child) << QByteArray(l.parent);
    for (const char* u : c.used)
        names << QByteArray(u);
    names << QByteArray("Z"); // in no link
    return names;
}

TEST(NormContents, AnswersTheNodesWhoseSubtreeHoldsNoBoundNode)
{
    const Case cases[] = {
        {"no facts", {}, {}, {}},
        // R: A (A1 bound, A2), B (B1)
        {"a bound leaf keeps its ancestors; unbound siblings and branches go",
         {{"A", "R"}, {"B", "R"}, {"A1", "A"}, {"A2", "A"}, {"B1", "B"}},
         {"A1"},
         {"A2", "B", "B1"}},
        {"a bound node keeps itself, its unbound children go", {{"B1", "B"}, {"B2", "B"}}, {"B"}, {"B1", "B2"}},
        {"a parent without a row of its own goes with its subtree", {{"C", "P"}, {"D", "C"}}, {}, {"P", "C", "D"}},
        {"a bound node in no link changes nothing", {{"C", "P"}}, {"Q"}, {"P", "C"}},
        // X and Y each the other's parent, Z below Y; R above X.
        {"a cycle stays, what hangs below it goes", {{"Y", "X"}, {"X", "Y"}, {"W", "Y"}}, {}, {"W"}},
        {"a cycle under a root stops the walk and keeps the root", {{"X", "R"}, {"Y", "X"}, {"X", "Y"}}, {}, {}},
        {"a node its own parent stays", {{"S", "S"}, {"T", "S"}}, {}, {"T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNormContents contents;
        for (const Link& l : c.links)
            contents.AddChild(l.child, l.parent);
        for (const char* u : c.used)
            contents.AddUsedNode(u);
        for (const QByteArray& name : namesOf(c))
            EXPECT_EQ(contents.IsUnused(name), c.unused.contains(name)) << name.constData();
        EXPECT_FALSE(contents.IsUnused(QByteArray()));
    }
}

TEST(NormContents, IgnoresEmptyLinksAndForgetsOnClear)
{
    TNormContents contents;
    contents.AddChild("C", "P");
    EXPECT_TRUE(contents.IsUnused("P"));
    contents.AddChild("", "P");
    contents.AddChild("C", "");
    contents.AddUsedNode("");
    EXPECT_TRUE(contents.IsUnused("C")) << "empty facts leave the answer";
    contents.Clear();
    EXPECT_FALSE(contents.IsUnused("P"));
    contents.AddChild("C", "P");
    contents.AddUsedNode("C");
    EXPECT_FALSE(contents.IsUnused("P"));
    EXPECT_FALSE(contents.IsUnused("C"));
}

// A deep chain is decided in one walk; a long cycle ends.
TEST(NormContents, ADeepChainAndALongCycleEnd)
{
    TNormContents contents;
    for (int i = 0; i < 5000; ++i)
        contents.AddChild(QByteArray::number(i + 1), QByteArray::number(i));
    contents.AddChild("0", "5000");
    EXPECT_FALSE(contents.IsUnused("0"));
    EXPECT_FALSE(contents.IsUnused("2500"));
}

} // namespace norm_contents_test
