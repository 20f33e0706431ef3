// "РТМ" and "Метрополитен" on demo base G: one document a enlarged norm
// through the bridge's list run, each tree in the order the documents
// want (the norm, the cost rows, a totals element a region, resources,
// indicators and constructive elements, the closing rows), the filters
// leaving no norm element behind, one box for a missing indicator dictionary.

#include "../VypuskFixture.h"

#include "platform/base/StoredPath.h"

#include <gtest/gtest.h>

using namespace testing_support;
using reporttree::VypuskEdNormaParams;

namespace {

class UkrupVypusk : public VypuskFixture {
protected:
    void SetUp() override
    {
        VypuskFixture::SetUp();
        action.SetDocument(QDir(root).filePath(QStringLiteral("~rtm.xml")));
        const std::vector<QByteArray> c = collectionsOf(QStringLiteral("У"));
        ASSERT_FALSE(c.empty());
        subtree(c[0], nodes);
        norms = positionsUnder(nodes);
        ASSERT_GT(norms, 1);
        // A current-price region and its base-price region in front.
        for (const RegionState::sRayon& r : part<RegionState>().RayonList)
            if (!r.RAYON_BASE.trimmed().isEmpty()) {
                chosen = {r};
                break;
            }
        ASSERT_EQ(chosen.size(), 1u);
        QString message;
        ASSERT_EQ(CheckVypuskRayons(4, true, chosen, part<RegionState>().RayonList, message), RayonCheck::Go);
        ASSERT_EQ(chosen.size(), 2u);
    }

    bool run(const VypuskEdNormaParams& p, int kind)
    {
        RecordingHost host(action);
        return TForm1VypuskEdNorma(*form, view, host).RunVypuskEdNorma(chosen, nodes, p, kind, nodes.front().ID);
    }

    // The Type of each child of a tree's root, one letter a kind.
    static QString shape(const QString& tree)
    {
        QString s;
        for (const QString& line : tree.split(u'\n'))
            if (line.startsWith(QStringLiteral("1 [] "))) {
                const qsizetype at = line.indexOf(QStringLiteral("Type="));
                const QString type = at < 0 ? QString() : line.mid(at + 5).section(u';', 0, 0);
                s += type == QStringLiteral("Shapka")       ? u'S'
                     : type == QStringLiteral("Prc")        ? u'P'
                     : type == QStringLiteral("Res")        ? u'R'
                     : type == QStringLiteral("Pokazateli") ? u'I'
                     : type == QStringLiteral("TX")         ? u'T'
                     : type == QStringLiteral("Footer")     ? u'F'
                                                            : u'?';
            }
        return s;
    }

    RecordingAction action;
    std::vector<WKnigaIDSelection::RV> nodes;
    std::vector<RegionState::sRayon> chosen;
    int norms = 0;
};

} // namespace

TEST_F(UkrupVypusk, RtmGivesADocumentANormInTheOrderOfItsParts)
{
    VypuskEdNormaParams p;
    ASSERT_TRUE(run(p, 4));
    EXPECT_EQ(action.templates, QStringList{QStringLiteral("NBRTM.xml")});
    ASSERT_EQ(action.trees.size(), norms);
    const QRegularExpression order(QStringLiteral("^S{32}PPR*(I*T*)F{10}$"));
    for (const QString& tree : action.trees) {
        const QString head = tree.section(u'\n', 0, 0);
        EXPECT_TRUE(head.startsWith(QStringLiteral("0 [] CodeAlt="))) << head.toStdString();
        EXPECT_TRUE(head.contains(QStringLiteral("Type=Norm"))) << head.toStdString();
        const QString code = head.section(QStringLiteral("CodeKLM="), 1).section(u';', 0, 0);
        EXPECT_TRUE(head.contains(QStringLiteral("ReportFileName=") + code + u';')) << head.toStdString();
        EXPECT_TRUE(order.match(shape(tree)).hasMatch()) << shape(tree).toStdString();
        // Only the second totals element has the indices.
        EXPECT_EQ(tree.count(QStringLiteral("IndexMachine=")), 1);
        EXPECT_EQ(tree.count(QStringLiteral("ItogoProchieOborud=;")), 2);
    }
}

TEST_F(UkrupVypusk, MetroAddsItsRowsAndAMissingDictionaryIsToldOnce)
{
    const QString dict = reporttree::PokazateliDictPath(StoredPath::resolve(part<MainWindowState>().Install.PathDop));
    ASSERT_TRUE(QFile::exists(dict)) << dict.toStdString();
    ASSERT_TRUE(QFile::remove(dict));
    ui.messages.expect(QStringLiteral("не найден!"));
    VypuskEdNormaParams p;
    ASSERT_TRUE(run(p, 5));
    EXPECT_EQ(ui.messages.shown().size(), 1);
    ASSERT_EQ(action.trees.size(), norms);
    for (const QString& tree : action.trees)
        EXPECT_GE(shape(tree).count(u'S'), 32) << shape(tree).toStdString();
}

TEST_F(UkrupVypusk, AFilteredNormLeavesNoElement)
{
    VypuskEdNormaParams p;
    p.outZeroC1 = p.outNoZeroC1 = true;
    ASSERT_TRUE(run(p, 4));
    // No norm element: the document itself goes out once, without norms.
    ASSERT_EQ(action.trees.size(), 1);
    EXPECT_FALSE(action.trees[0].contains(QStringLiteral("Type=Norm")));
}

TEST_F(UkrupVypusk, TheTreesOfTheFirstEnlargedNormEqualTheirDumps)
{
    VypuskEdNormaParams p;
    ASSERT_TRUE(run(p, 4));
    ASSERT_TRUE(run(p, 5));
    ASSERT_EQ(action.trees.size(), 2 * norms);
    expectGoldenTree(action.trees[0], QStringLiteral("kind4_first_norm.txt"));
    expectGoldenTree(action.trees[norms], QStringLiteral("kind5_first_norm.txt"));
}
