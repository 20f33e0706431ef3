// "РТМ" and "Метрополитен" on demo base G: one document a enlarged norm
// through the bridge's list run, each tree in the order the documents
// want (the norm, the cost rows, a totals element a region, resources,
// indicators and constructive elements, the closing rows), the filters
// leaving no norm element behind, one box for a missing indicator dictionary.

#include "../VypuskFixture.h"

#include "basefiles/WResursDeltaK.h"
#include "platform/base/StoredPath.h"

#include <gtest/gtest.h>

#include <cmath>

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

// The rows of a tree's resource of a code: its line and its two price lines.
static QStringList resourceLines(const QString& tree, const QString& code)
{
    const QStringList lines = tree.split(u'\n');
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("CodeKLM=") + code + u';') &&
            lines[i].contains(QStringLiteral("Type=Res")))
            return lines.mid(i, 3);
    return {};
}

static double attribute(const QString& line, const QString& name)
{
    const qsizetype at = line.indexOf(name + u'=');
    return at < 0 ? -1 : line.mid(at + name.size() + 1).section(u';', 0, 0).toDouble();
}

TEST_F(UkrupVypusk, TheCorrectionsOfTheFirstNormsLabourAndMachineInBothRegions)
{
    const PositionKey norm = firstPosition(nodes);
    const basegen::Position* labour = nullptr;
    const basegen::Position* machine = nullptr;
    for (const basegen::Position& p : plan.positions) {
        if (p.code == QStringLiteral("З1-0010"))
            labour = &p;
        if (p.code == QStringLiteral("Х91-0007"))
            machine = &p;
    }
    ASSERT_NE(labour, nullptr);
    ASSERT_NE(machine, nullptr);
    // A row of ResDeltK for each, in the base's open table.
    dbf::Table* deltas = WResursDeltaK(part<MainWindowState>().Base).Table();
    ASSERT_TRUE(deltas && deltas->Active());
    const struct {
        const basegen::Position* resource;
        const char *delta, *k;
    } rows[] = {{labour, "0.5", "1"}, {machine, "2.25", "0.8"}};
    for (const auto& r : rows) {
        deltas->Append();
        deltas->FieldByName("TIP").SetAsString(norm.tip);
        deltas->FieldByName("SBOR").SetAsString(norm.sbor);
        deltas->FieldByName("TABL").SetAsString(norm.tabl);
        deltas->FieldByName("POZ").SetAsString(norm.poz);
        deltas->FieldByName("TIP_R").SetAsString(r.resource->key.mid(0, 1));
        deltas->FieldByName("SBOR_R").SetAsString(r.resource->key.mid(1, 3));
        deltas->FieldByName("TABL_R").SetAsString(r.resource->key.mid(4, 3));
        deltas->FieldByName("POZ_R").SetAsString(r.resource->key.mid(7, 3));
        deltas->FieldByName("DELTA").SetAsString(r.delta);
        deltas->FieldByName("K").SetAsString(r.k);
        deltas->Post();
    }
    VypuskEdNormaParams p;
    ASSERT_TRUE(run(p, 4));
    ASSERT_FALSE(action.trees.isEmpty());
    const QString& tree = action.trees[0];

    // Prices by the generator's plan: region 0 the base-price region, 1 the chosen one.
    const auto rnd2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    const auto planRegion = [&](const QString& code) {
        for (const basegen::Region& r : plan.regions)
            if (r.rayon == code)
                return r;
        return basegen::Region{};
    };
    const basegen::Region base = planRegion(chosen[0].RAYON), current = planRegion(chosen[1].RAYON);

    // Labour: cons·(DELTA·r + P), r = P / P of the base-price region (1 there).
    const QStringList l = resourceLines(tree, labour->code);
    ASSERT_EQ(l.size(), 3) << tree.left(3000).toStdString();
    const double cons = attribute(l[0], QStringLiteral("Rash"));
    const double pb = rnd2(rnd2(plan.rate * base.kLab) * labour->k2),
                 pc = rnd2(rnd2(plan.rate * current.kLab) * labour->k2);
    EXPECT_NEAR(attribute(l[1], QStringLiteral("Price1_ZaEd")), pb, 1e-6);
    EXPECT_NEAR(attribute(l[1], QStringLiteral("Price1_Common")), rnd2(cons * (0.5 * 1 + pb)), 0.0051);
    EXPECT_NEAR(attribute(l[2], QStringLiteral("Price1_Common")), rnd2(cons * (0.5 * (pc / pb) + pc)), 0.0051);

    // Machine: cons·(DELTA·r + W) + cons·K·(P − W), r = W / W of the base-price region.
    const QStringList m = resourceLines(tree, machine->code);
    ASSERT_EQ(m.size(), 3);
    const double mc = attribute(m[0], QStringLiteral("Rash"));
    const double Pb = rnd2(machine->price * base.kMach), Pc = rnd2(machine->price * current.kMach);
    const double Wb = rnd2(machine->wage * base.kLab), Wc = rnd2(machine->wage * current.kLab);
    EXPECT_NEAR(attribute(m[1], QStringLiteral("Price1_ZaEd")), Pb, 1e-6);
    EXPECT_NEAR(attribute(m[1], QStringLiteral("Price1_Common")), rnd2(mc * (2.25 * 1 + Wb) + mc * 0.8 * (Pb - Wb)),
                0.0051);
    EXPECT_NEAR(attribute(m[2], QStringLiteral("Price1_Common")),
                rnd2(mc * (2.25 * (Wc / Wb) + Wc) + mc * 0.8 * (Pc - Wc)), 0.0051);
}
