// The plan of a base larger than the contents numbers of one category allow
// with a table a family round: its tables grow instead.

#include "tools/BaseGenerator.h"
#include "tools/BasePlan.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

namespace {

basegen::Plan planOf(int positions, qint64 resourceRows)
{
    basegen::Options o;
    o.size = {positions, resourceRows, 80};
    return basegen::makePlan(o);
}

// Contents nodes by their category: the four bytes before the number.
QHash<QByteArray, int> nodesByCategory(const basegen::Plan& plan)
{
    QHash<QByteArray, int> n;
    for (const basegen::Node& node : plan.nodes)
        if (node.id.mid(1, 3) == "\x11\x11\x11")
            ++n[node.id.left(4)];
    return n;
}

// The large base as written before its tables could grow, read back with
// python3-dbfread: 100,128 positions (keys of ZEN\o_poz.dbf), 13,642 contents
// nodes (identifiers of ZEN\n_tabl.dbf), 6,761 of them of the construction
// norms' category ("Е").
TEST(BasePlanSize, TheLargeBaseKeepsATableAFamilyRound)
{
    const basegen::Plan plan = planOf(100000, 2000000);
    EXPECT_EQ(plan.positions.size(), 100128u);
    EXPECT_EQ(plan.nodes.size(), 13642u);
    EXPECT_EQ(nodesByCategory(plan).value(QByteArray("\x85\x11\x11\x11")), 6761);
}

TEST(BasePlanSize, TwiceTheLargeBaseKeepsEveryCategoryWithinItsNumbersAndEveryCodeAndNameApart)
{
    const basegen::Plan plan = planOf(200000, 4000000);
    EXPECT_GE(plan.positions.size(), 200000u);
    QSet<QByteArray> ids;
    for (const basegen::Node& node : plan.nodes) {
        EXPECT_LE(node.id.size(), 8) << node.id.toHex().constData();
        EXPECT_TRUE(!ids.contains(node.id)) << node.id.toHex().constData();
        ids.insert(node.id);
        if (node.id.mid(1, 3) == "\x11\x11\x11") {
            bool number = false;
            EXPECT_LE(node.id.mid(4).toInt(&number), 9998) << node.id.toHex().constData();
            EXPECT_TRUE(number) << node.id.toHex().constData();
        }
    }
    QSet<QByteArray> keys;
    QSet<QString> codes;
    QHash<int, QSet<QString>> namesOfTable;
    for (const basegen::Position& p : plan.positions) {
        EXPECT_TRUE(!keys.contains(p.key)) << p.code.toStdString();
        EXPECT_TRUE(!codes.contains(p.code)) << p.code.toStdString();
        keys.insert(p.key);
        codes.insert(p.code);
        if (p.role != basegen::Role::Norm)
            continue;
        QSet<QString>& names = namesOfTable[p.node];
        EXPECT_TRUE(!names.contains(p.name)) << p.code.toStdString();
        names.insert(p.name);
    }
}

} // namespace
