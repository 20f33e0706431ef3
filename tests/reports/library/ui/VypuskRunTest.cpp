// The collection release on demo base G: the documents a run hands to the
// report library (one, or one a collection), their norms counted against a
// scan of the positions table, the regions in their order, the technical
// parts of TT_Print, a failing output and the filters that leave everything out.

#include "../VypuskFixture.h"

#include "calculation/InstallCalculation.h"
#include "collections/TForm1Sbornik.h"
#include "ground/TForm1View.h"
#include "platform/base/StoredPath.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/FileOps.h"
#include "reports/library/ReportBridge.h"
#include "schema/Schema.h"
#include "support/NoCalculationDialogs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <map>

using namespace testing_support;
using reporttree::VypuskEdNormaParams;

namespace {

class VypuskRun : public VypuskFixture {
protected:
    void SetUp() override
    {
        VypuskFixture::SetUp();
        action.SetDocument(QDir(root).filePath(QStringLiteral("~release.xml")));
        const std::vector<QByteArray> c = unitRateCollections();
        ASSERT_GE(c.size(), 2u);
        first.clear();
        second.clear();
        subtree(c[0], first);
        subtree(c[1], second);
        both = first;
        both.insert(both.end(), second.begin(), second.end());
        ASSERT_GE(part<RegionState>().RayonList.size(), 3u);
    }

    bool run(const std::vector<RegionState::sRayon>& r, const std::vector<WKnigaIDSelection::RV>& list,
             const VypuskEdNormaParams& p, int kind = 0)
    {
        RecordingHost host(action);
        return TForm1VypuskEdNorma(*form, view, host, installedPricing())
            .RunVypuskEdNorma(r, list, p, kind, list.front().ID);
    }

    void prepareBase(const QString& folder) override
    {
        basegen::writeTechParts(folder, plan);
        zeroInBaseRegions(folder);
    }

    // The last rate of the first collection of rates, its prices in every
    // base-price region written as 0 over the generated ones, so that its C1
    // there is 0.
    void zeroInBaseRegions(const QString& folder)
    {
        for (const basegen::Collection& c : plan.collections) {
            if (CodePage::fromOem(c.tip) != QStringLiteral("Е"))
                continue;
            for (const basegen::Position& p : plan.positions)
                if (p.role == basegen::Role::Norm && p.key.left(4) == c.tip + c.sbor &&
                    (!zeroed || p.key > zeroed->key))
                    zeroed = &p;
            break;
        }
        ASSERT_NE(zeroed, nullptr);
        const schema::Table& file = *schema::priceTable(zeroed->priceKind);
        const QString path = folder + u'/' + StoredPath::toNative(file.place.path);
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        const auto part = [&t](const char* name, int width) {
            return t.FieldByName(name).AsString().leftJustified(width, ' ');
        };
        int written = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            if (part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3) != zeroed->key)
                continue;
            t.Edit();
            for (const basegen::Region& r : plan.regions) {
                if (!r.rayonBase.trimmed().isEmpty())
                    continue;
                const schema::RegionFields rf = schema::regionFields(file, schema::RegionCodes::same(r.rayon));
                for (const schema::Field& f : rf.fields)
                    if (dbf::Field* field = t.FindField(QString::fromLatin1(f.name))) {
                        field->SetAsString(commondll::upacksU(commondll::setDlina("0.00", 2 * f.width)));
                        ++written;
                    }
            }
            t.Post();
            break;
        }
        t.Close();
        ASSERT_GT(written, 0);
    }
    const basegen::Position* zeroed = nullptr;

    static int count(const QString& tree, const QString& what) { return int(tree.count(what)); }

    // The display code of the collection of a node list, as the run names its
    // folder under TT_Print.
    QString kodOf(const std::vector<WKnigaIDSelection::RV>& list) const
    {
        const PositionKey key = firstPosition(list);
        return TForm1Sbornik(*form).MakeKodSbornikaByType(key.tip, key.sbor, QByteArray(),
                                                          part<MainWindowState>().Install.TipNB);
    }
    // The line of a tree's document.
    static QString documentLine(const QString& tree) { return tree.section(QStringLiteral("\n1 []"), 0, 0); }

    RecordingAction action;
    std::vector<WKnigaIDSelection::RV> first, second, both;
};

// The Prc lines of a tree, their region codes in order.
QStringList regionCodes(const QString& tree)
{
    QStringList codes;
    static const QRegularExpression prc(QStringLiteral("Rayon_Code=([^;]*); SP_PRC"));
    for (auto it = prc.globalMatch(tree); it.hasNext();)
        codes << it.next().captured(1);
    return codes;
}

// The lines of a tree up to the end of its first norm element.
QString firstNorm(const QString& tree)
{
    const qsizetype norm = tree.indexOf(QStringLiteral("Type=Norm"));
    if (norm < 0)
        return tree;
    const qsizetype next = tree.indexOf(QStringLiteral("\n1 [] "), norm);
    return next < 0 ? tree : tree.left(next + 1);
}

} // namespace

TEST_F(VypuskRun, OneDocumentHoldsEveryNormOfBothCollectionsInEachRegion)
{
    const std::vector<RegionState::sRayon> r = regions({2, 0});
    VypuskEdNormaParams p;
    ASSERT_TRUE(run(r, both, p));
    ASSERT_EQ(action.trees.size(), 1);
    EXPECT_EQ(action.templates, QStringList{QStringLiteral("NBNorms.xml")});
    const QString& tree = action.trees[0];
    const int norms = positionsUnder(both);
    ASSERT_GT(norms, 0);
    EXPECT_EQ(count(tree, QStringLiteral("Type=Norm")), norms);
    // Two region elements a norm, in the chosen order.
    const QStringList codes = regionCodes(tree);
    ASSERT_EQ(codes.size(), 2 * norms);
    for (int i = 0; i < codes.size(); ++i)
        EXPECT_EQ(codes[i], r[size_t(i % 2)].KOD_RAYON.trimmed()) << i;
    // The root's attributes on the document, its first node's contents
    // attributes, and a heading a node.
    const QString head = documentLine(tree);
    EXPECT_TRUE(head.contains(QStringLiteral("RayonsCount=2;"))) << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral("RayonName_0=") + r[0].Naim + u';')) << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral("RayonName_1=") + r[1].Naim + u';')) << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral("FullName=0;"))) << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral("ID=") + CodePage::fromAnsi(first.front().ID.trimmed()) + u';'))
        << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral("Type=Sbornik"))) << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral("UseC4FromRayonBase="))) << head.toStdString();
    EXPECT_EQ(count(tree, QStringLiteral("\n1 [] ID=")) + count(tree, QStringLiteral("TablePrefix=")) > 0, true);
    // The first rate in region 01 as the generator stored it
    // (tests/pricing/golden/golden_G.txt, its first line): C1 the sum
    // C2 + C3 + C5 = 16351.48 + 466638.22 + 634141.69.
    const qsizetype at = tree.indexOf(QStringLiteral("Kod=Е01-01-001-01;"));
    ASSERT_GE(at, 0);
    const QString block = tree.mid(at).section(QStringLiteral("Type=Norm"), 1, 1);
    EXPECT_TRUE(block.contains(QStringLiteral("C1_Bas=1117131.39; C2_Bas=16351.48; C3_Bas=466638.22; "
                                              "C4_Bas=17212.66; C5_Bas=634141.69; C5pr_Bas=; NR_PRC=; NR_RUB=; "
                                              "Rayon_Code=01;")))
        << block.left(600).toStdString();
    // The technical part of the collection of the first node.
    EXPECT_TRUE(head.contains(QStringLiteral("TT1=") + basegen::techPartText(kodOf(first)) + QStringLiteral("\r\n;")))
        << head.toStdString();
    // No completion box without MoreReports.
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(VypuskRun, MoreReportsGivesADocumentACollectionAndOneCompletionBox)
{
    VypuskEdNormaParams p;
    p.moreReports = true;
    ui.messages.expect(QStringLiteral("Выпуск сборников закончен."));
    ASSERT_TRUE(run(regions({0}), both, p));
    ASSERT_EQ(action.trees.size(), 2);
    EXPECT_EQ(count(action.trees[0], QStringLiteral("Type=Norm")), positionsUnder(first));
    EXPECT_EQ(count(action.trees[1], QStringLiteral("Type=Norm")), positionsUnder(second));
    EXPECT_TRUE(action.trees[1]
                    .section(u'\n', 0, 0)
                    .contains(QStringLiteral("ID=") + CodePage::fromAnsi(second.front().ID.trimmed()) + u';'));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    // Each document its collection's technical part, the second's folder
    // being in lower case on disk.
    for (int d = 0; d < 2; ++d) {
        const QString head = documentLine(action.trees[d]);
        EXPECT_TRUE(head.contains(QStringLiteral("TT1=") + basegen::techPartText(kodOf(d == 0 ? first : second)) +
                                  QStringLiteral("\r\n;")))
            << d << head.toStdString();
        EXPECT_FALSE(head.contains(QStringLiteral("TT2="))) << head.toStdString();
    }
    expectGoldenTree(firstNorm(action.trees[0]) + firstNorm(action.trees[1]),
                     QStringLiteral("kind0_more_reports_first_norms.txt"));
}

TEST_F(VypuskRun, AFailingOutputStopsTheRunWithTheBridgesBoxAndNoCompletionBox)
{
    VypuskEdNormaParams p;
    p.moreReports = true;
    action.failAt = 1;
    ui.messages.expect(report_messages::kOutputFailed);
    EXPECT_FALSE(run(regions({0}), both, p));
    EXPECT_TRUE(action.trees.isEmpty());
    ASSERT_EQ(ui.messages.shown().size(), 1);
}

TEST_F(VypuskRun, BothC1FiltersLeaveNoNormAndATechnicalPartComesFromTheCollectionsFolder)
{
    VypuskEdNormaParams p;
    p.outZeroC1 = p.outNoZeroC1 = true;
    ASSERT_TRUE(run(regions({0}), first, p));
    ASSERT_EQ(action.trees.size(), 1);
    EXPECT_EQ(count(action.trees[0], QStringLiteral("Type=Norm")), 0);
    // The document's own line (the text's line ends are kept in it): the
    // generator's text of the collection, its file named in another letter
    // case; the row naming "..\..\x" left out, though the file is there.
    const QString head = documentLine(action.trees[0]);
    EXPECT_TRUE(head.contains(QStringLiteral("TT1=") + basegen::techPartText(kodOf(first)) + QStringLiteral("\r\n;")))
        << head.toStdString();
    EXPECT_FALSE(head.contains(QStringLiteral("TT2="))) << head.toStdString();
    ASSERT_TRUE(
        QFileInfo::exists(StoredPath::resolve(part<MainWindowState>().Install.PathNB) + QStringLiteral("/x.rtf")));
}

TEST_F(VypuskRun, EachC1FilterLeavesOutTheRatesOfTheOtherKind)
{
    ASSERT_NE(zeroed, nullptr);
    const auto codesOf = [](const QString& tree) {
        QStringList codes;
        static const QRegularExpression kod(QStringLiteral("; Kod=([^;]*);.*Type=Norm"));
        for (const QString& line : tree.split(u'\n'))
            if (const QRegularExpressionMatch m = kod.match(line); m.hasMatch())
                codes << m.captured(1);
        return codes;
    };
    // The base-price region and a current one: only the first is looked at.
    std::vector<RegionState::sRayon> r;
    for (bool current : {false, true})
        for (const RegionState::sRayon& rayon : part<RegionState>().RayonList)
            if (rayon.RAYON_BASE.trimmed().isEmpty() != current) {
                r.push_back(rayon);
                break;
            }
    VypuskEdNormaParams p;
    p.outZeroC1 = true;
    ASSERT_TRUE(run(r, first, p));
    EXPECT_EQ(codesOf(action.trees.value(0)), QStringList{zeroed->code});
    p.outZeroC1 = false;
    p.outNoZeroC1 = true;
    action.trees.clear();
    ASSERT_TRUE(run(r, first, p));
    const QStringList kept = codesOf(action.trees.value(0));
    EXPECT_EQ(int(kept.size()), positionsUnder(first) - 1);
    EXPECT_FALSE(kept.contains(zeroed->code));
}

TEST_F(VypuskRun, ACancelBetweenNodesReleasesNothingAndSaysNothing)
{
    VypuskEdNormaParams p;
    ui.progress.cancelNextAt(2);
    EXPECT_FALSE(run(regions({0}), both, p));
    EXPECT_TRUE(action.trees.isEmpty());
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    ASSERT_EQ(ui.progress.runs().size(), 1);
    EXPECT_EQ(ui.progress.runs()[0].caption, QStringLiteral("Выпуск сборников единичных расценок"));
    EXPECT_EQ(ui.progress.runs()[0].total, qint64(both.size()));
}

TEST_F(VypuskRun, KindThreeAddsTheEnginesTotalsInEachRegion)
{
    NoCalculationDialogs calculation;
    InstallCalculation(*world, calculation);
    const std::vector<RegionState::sRayon> r = regions({2, 0});
    VypuskEdNormaParams p;
    ASSERT_TRUE(run(r, first, p, 3));
    ASSERT_EQ(action.trees.size(), 1);
    EXPECT_EQ(action.templates, QStringList{QStringLiteral("NBDornelPrcNorms.xml")});
    const QString& tree = action.trees[0];
    const qsizetype at = tree.indexOf(QStringLiteral("Kod=Е01-01-001-01;"));
    ASSERT_GE(at, 0);
    const QString block = tree.mid(at).section(QStringLiteral("Type=Norm"), 1, 1);
    // Region 01: the engine's first price set of the rate as the pricing
    // suite keeps it (tests/pricing/golden/golden_G.txt, line 1, values 1-5).
    EXPECT_TRUE(block.contains(QStringLiteral("C1_Bas=1117131.39; C1_Total=1117131.39; C2_Bas=16351.48; "
                                              "C2_Total=16351.48; C3_Bas=466638.22; C3_Total=466638.22; "
                                              "C4_Bas=17212.66; C4_Total=17212.66; C5_Bas=634141.69; "
                                              "C5_Total=634141.69;")))
        << block.left(1500).toStdString();
    // Every region element of the document has its totals.
    EXPECT_EQ(count(tree, QStringLiteral("Type=Prc")), count(tree, QStringLiteral("C1_Total=")));
    EXPECT_EQ(count(tree, QStringLiteral("C1_Total=;")), 0);
    // Its own row of TT_Print (the template named in lower case, the file
    // as "Vvod.RTF"): the text, and not the rows of another template.
    const QString head = documentLine(tree);
    EXPECT_TRUE(head.contains(QStringLiteral("TT1=") + basegen::techPartText(kodOf(first)) + QStringLiteral("\r\n;")))
        << head.toStdString();
    EXPECT_FALSE(head.contains(QStringLiteral("TT2="))) << head.toStdString();
}

// НЦКР and КСЦ of a node that holds no position for them (a section chosen
// without its tables, or every rate left out by the filters): no document of
// headings alone, one box that says there is nothing to release.
TEST_F(VypuskRun, KindsTwoAndThreeOfANodeWithoutPositionsWriteNothingAndSaySo)
{
    NoCalculationDialogs calculation;
    InstallCalculation(*world, calculation);
    ASSERT_GE(first.size(), 2u);
    const std::vector<WKnigaIDSelection::RV> section{first[1]};
    ASSERT_EQ(positionsUnder(section), 0);
    VypuskEdNormaParams filtered;
    filtered.outZeroC1 = filtered.outNoZeroC1 = true;
    for (const int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        ui.messages.expect(report_messages::kNoData);
        EXPECT_FALSE(run(regions({0}), section, VypuskEdNormaParams(), kind));
        ui.messages.expect(report_messages::kNoData);
        EXPECT_FALSE(run(regions({0}), first, filtered, kind));
        EXPECT_TRUE(action.trees.isEmpty());
    }
    // With a document a collection, the same.
    filtered.moreReports = true;
    ui.messages.expect(report_messages::kNoData);
    EXPECT_FALSE(run(regions({0}), both, filtered, 3));
    EXPECT_TRUE(action.trees.isEmpty());
}

TEST_F(VypuskRun, TheTreesOfTheFirstTableEqualTheirDumps)
{
    // The collection, its first section and its first table, kind 0 and kind
    // 1: the document's lines up to its first norm and that norm's lines.
    const std::vector<WKnigaIDSelection::RV> table(first.begin(), first.begin() + 3);
    VypuskEdNormaParams p;
    ASSERT_TRUE(run(regions({0, 2}), table, p, 0));
    // Kind 1 takes the chooser's list as the command hands it on: base-price
    // regions first.
    std::vector<RegionState::sRayon> swapped;
    for (bool current : {true, false})
        for (const RegionState::sRayon& r : part<RegionState>().RayonList)
            if (r.RAYON_BASE.trimmed().isEmpty() != current) {
                swapped.push_back(r);
                break;
            }
    ASSERT_EQ(swapped.size(), 2u);
    const QString baseName = swapped[1].Naim;
    QString message;
    ASSERT_EQ(CheckVypuskRayons(1, true, swapped, part<RegionState>().RayonList, message), RayonCheck::Go);
    ASSERT_TRUE(run(swapped, table, p, 1));
    EXPECT_TRUE(action.trees.back().section(u'\n', 0, 0).contains(QStringLiteral("RayonName_0=") + baseName + u';'));
    ASSERT_EQ(action.trees.size(), 2);
    expectGoldenTree(firstNorm(action.trees[0]), QStringLiteral("kind0_first_norm.txt"));
    expectGoldenTree(firstNorm(action.trees[1]), QStringLiteral("kind1_first_norm.txt"));
}

TEST_F(VypuskRun, TheEditionAndTheFilterFileOfTheBaseChooseAndMarkItsRates)
{
    // The rates of the first collection by the generator's plan, with their
    // editions (the plan's 0, 1, 2 stored as "1", "2", "3").
    QSet<QByteArray> ids;
    for (const WKnigaIDSelection::RV& n : first)
        ids.insert(n.ID);
    std::map<int, QStringList> byEdition;
    for (const basegen::Position& pos : plan.positions)
        if (pos.node >= 0 && ids.contains(plan.nodes[size_t(pos.node)].id) && pos.role == basegen::Role::Norm)
            byEdition[pos.edition + 1] << pos.code;
    int planned = 0;
    for (const auto& [edition, codes] : byEdition)
        planned += int(codes.size());
    ASSERT_EQ(planned, positionsUnder(first));
    ASSERT_GE(byEdition.size(), 2u);

    const auto codesOf = [](const QString& tree) {
        QStringList codes;
        static const QRegularExpression kod(QStringLiteral("; Kod=([^;]*);.*Type=Norm"));
        for (const QString& line : tree.split(u'\n'))
            if (const QRegularExpressionMatch m = kod.match(line); m.hasMatch())
                codes << m.captured(1);
        return codes;
    };
    for (const auto& [edition, codes] : byEdition) {
        SCOPED_TRACE(edition);
        VypuskEdNormaParams p;
        p.checkVersion = true;
        p.strVersion = QString::number(edition);
        action.trees.clear();
        ASSERT_TRUE(run(regions({0}), first, p));
        QStringList got = codesOf(action.trees.value(0)), want = codes;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want);
        // Marked by the edition instead: every rate, the code of those of the edition marked.
        p.checkVersion = false;
        p.marker = p.versionMarker = true;
        p.strVersionMarker = QString::number(edition);
        p.kodMarker = QStringLiteral("*");
        action.trees.clear();
        ASSERT_TRUE(run(regions({0}), first, p));
        const QStringList all = codesOf(action.trees.value(0));
        EXPECT_EQ(int(all.size()), planned);
        EXPECT_EQ(int(all.filter(QRegularExpression(QStringLiteral("\\*$"))).size()), int(codes.size()));
    }

    // A filter file of two of the rates.
    const QStringList chosen{byEdition.begin()->second.first(), byEdition.rbegin()->second.last()};
    const QString filter = QDir(root).filePath(QStringLiteral("norms.dbf"));
    dbf::FieldDef kod;
    kod.name = QStringLiteral("KOD");
    kod.width = 20;
    dbf::createTable(filter, {kod});
    {
        dbf::Table t;
        t.SetDatabaseName(root);
        t.SetTableName(QStringLiteral("norms.dbf"));
        t.Open();
        for (const QString& c : chosen) {
            t.Append();
            t.FieldByName("KOD").SetAsString(CodePage::toOem(c));
            t.Post();
        }
        t.Close();
    }
    VypuskEdNormaParams p;
    p.useFileFilter = true;
    p.fileFilterName = filter;
    action.trees.clear();
    ASSERT_TRUE(run(regions({0}), first, p));
    QStringList got = codesOf(action.trees.value(0)), want = chosen;
    got.sort();
    want.sort();
    EXPECT_EQ(got, want);
}

TEST_F(VypuskRun, TheStatusOfARateInTheBaseMarksIt)
{
    const PositionKey key = firstPosition(first);
    dbf::Table* positions = part<MainWindowState>().O_POZ_Table2.get();
    ASSERT_TRUE(positions && positions->Active());
    ASSERT_TRUE(
        positions->FindKeyBytes({key.tip, key.sbor, key.tabl, key.poz, part<MainWindowState>().RowLetterFirst}));
    positions->Edit();
    positions->FieldByName("STATUS").SetAsString(CodePage::toOem(QStringLiteral("К")));
    positions->Post();

    VypuskEdNormaParams p;
    p.marker = p.statusMarker = true;
    p.statusIndex = 1;
    p.kodMarker = QStringLiteral("#");
    ASSERT_TRUE(run(regions({0}), first, p));
    const QString& tree = action.trees.value(0);
    static const QRegularExpression marked(QStringLiteral("; Kod=([^;]*)#;"));
    QStringList codes;
    for (auto it = marked.globalMatch(tree); it.hasNext();)
        codes << it.next().captured(1);
    ASSERT_EQ(codes.size(), 1) << codes.join(u' ').toStdString();
    // The first rate of the first table: the first rate of the collection.
    EXPECT_EQ(codes[0], QStringLiteral("Е01-01-001-01"));
    // In colour: Paint on that rate alone, its code unmarked.
    p.colorMarker = true;
    action.trees.clear();
    ASSERT_TRUE(run(regions({0}), first, p));
    const QString painted = action.trees.value(0);
    EXPECT_FALSE(painted.contains(u'#'));
    EXPECT_EQ(painted.count(QStringLiteral("Paint=1;")), 1);
    const qsizetype paint = painted.indexOf(QStringLiteral("Paint=1;"));
    ASSERT_GE(paint, 0);
    const qsizetype lineStart = painted.lastIndexOf(u'\n', paint) + 1;
    EXPECT_TRUE(painted.mid(lineStart, painted.indexOf(u'\n', paint) - lineStart)
                    .contains(QStringLiteral("; Kod=Е01-01-001-01;")));
    // Status "З" (index 0) marks none.
    p.colorMarker = false;
    p.statusIndex = 0;
    action.trees.clear();
    ASSERT_TRUE(run(regions({0}), first, p));
    EXPECT_FALSE(action.trees.value(0).contains(u'#'));
}
