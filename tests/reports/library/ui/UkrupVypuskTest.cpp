// "РТМ" and "Метрополитен" on demo base G with the generator's variants of
// the enlarged norms (the first with a limit of every code and no ResDeltK
// row, the others with ResDeltK rows, the second without "0011"): one
// document an enlarged norm through the bridge's list run, each tree in the
// order the documents want, the cost rows of the first worked from the plan's
// prices and its limits, the corrections of the second, a norm left out by a
// filter leaving no document (and no norm at all none), one box for a
// missing indicator dictionary.

#include "../VypuskFixture.h"

#include "basefiles/WResursDeltaK.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileOps.h"
#include "reports/library/ReportBridge.h"
#include "tools/ReleaseFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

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

    void prepareBase(const QString& folder) override { basegen::writeUkrupVariants(folder, plan); }

    // The plan's enlarged norms in the order the generator's variants take them.
    std::vector<const basegen::Position*> enlargedNorms() const
    {
        std::vector<const basegen::Position*> list;
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'u' && p.role == basegen::Role::Norm)
                list.push_back(&p);
        return list;
    }
    // The tree of the norm of that code.
    QString treeOf(const QString& code) const
    {
        for (const QString& tree : action.trees)
            if (tree.section(u'\n', 0, 0).contains(QStringLiteral("CodeKLM=") + code + u';'))
                return tree;
        return QString();
    }
    basegen::Region planRegion(const QString& rayon) const
    {
        for (const basegen::Region& r : plan.regions)
            if (r.rayon == rayon)
                return r;
        return basegen::Region{};
    }

    // A run that hands out `documents` documents (-1: one a norm of the
    // collection) ends with the box that counts them.
    bool run(const VypuskEdNormaParams& p, int kind, int documents = -1)
    {
        if (documents != 0)
            ui.messages.expect(QStringLiteral("Выпущено документов: %1.").arg(documents < 0 ? norms : documents));
        RecordingHost host(action);
        return TForm1VypuskEdNorma(*form, view, host, installedPricing())
            .RunVypuskEdNorma(chosen, nodes, p, kind, nodes.front().ID);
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
    // The box names the count and the folder the documents went to.
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].text, vypusk_messages::documentsWritten(
                                               norms, QDir::toNativeSeparators(TForm1PrintIndexses::OutFolder(*form))));
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("РТМ"));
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
        // The dictionary holds every code: its numbers, no NN_PTM.
        EXPECT_GT(tree.count(QStringLiteral("Type=Pokazateli")), 0);
        EXPECT_EQ(tree.count(QStringLiteral("NN_PTM=;")), tree.count(QStringLiteral("Type=Pokazateli")));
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
    EXPECT_EQ(ui.messages.shown().size(), 2);
    EXPECT_EQ(ui.messages.shown()[1].caption, QStringLiteral("Метрополитен"));
    ASSERT_EQ(action.trees.size(), norms);
    for (const QString& tree : action.trees) {
        EXPECT_GE(shape(tree).count(u'S'), 32) << shape(tree).toStdString();
        // Every indicator keeps its own NN_PTM.
        EXPECT_GT(tree.count(QStringLiteral("Type=Pokazateli")), 0);
        EXPECT_EQ(tree.count(QStringLiteral("NN_PTM=;")), 0);
    }
}

TEST_F(UkrupVypusk, NoNormPassingTheFiltersWritesNoDocumentAndSaysSoOnce)
{
    VypuskEdNormaParams p;
    p.outZeroC1 = p.outNoZeroC1 = true;
    ui.messages.expect(report_messages::kNoData);
    EXPECT_FALSE(run(p, 4, 0));
    EXPECT_TRUE(action.trees.isEmpty());
    EXPECT_TRUE(action.templates.isEmpty());
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

TEST_F(UkrupVypusk, AFilterFileOfOneNormGivesItsDocumentAlone)
{
    const std::vector<const basegen::Position*> planned = enlargedNorms();
    ASSERT_GE(planned.size(), 2u);
    const QString kept = planned[1]->code;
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
        t.Append();
        t.FieldByName("KOD").SetAsString(CodePage::toOem(kept));
        t.Post();
        t.Close();
    }
    VypuskEdNormaParams p;
    p.useFileFilter = true;
    p.fileFilterName = filter;
    ASSERT_TRUE(run(p, 5, 1));
    ASSERT_EQ(action.trees.size(), 1);
    EXPECT_TRUE(action.trees[0].startsWith(QStringLiteral("0 [] ")));
    EXPECT_TRUE(action.trees[0].section(u'\n', 0, 0).contains(QStringLiteral("CodeKLM=") + kept + u';'));
    EXPECT_EQ(action.trees[0].count(QStringLiteral("Type=Norm")), 1);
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

// The rows of a tree's resource of a code, of the resource part or of the
// other resources: its line and its two price lines.
static QStringList resourceLines(const QString& tree, const QString& code, bool prochie = false)
{
    const QStringList lines = tree.split(u'\n');
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("CodeKLM=") + code + u';') &&
            lines[i].contains(QStringLiteral("Type=Res")) && lines[i].contains(QStringLiteral("Prochie=1")) == prochie)
            return lines.mid(i, 3);
    return {};
}

static double attribute(const QString& line, const QString& name)
{
    const qsizetype at = line.indexOf(name + u'=');
    return at < 0 ? -1 : line.mid(at + name.size() + 1).section(u';', 0, 0).toDouble();
}

TEST_F(UkrupVypusk, TheLabourAndMachinesOfTheSecondNormTakeTheirCorrectionsAndTheFirstNone)
{
    const std::vector<const basegen::Position*> norms = enlargedNorms();
    ASSERT_GE(norms.size(), 2u);
    VypuskEdNormaParams p;
    ASSERT_TRUE(run(p, 4));
    const QString first = treeOf(norms[0]->code), second = treeOf(norms[1]->code);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());

    // Prices by the generator's plan: region 0 the base-price region, 1 the chosen one.
    const auto rnd2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    const basegen::Region base = planRegion(chosen[0].RAYON), current = planRegion(chosen[1].RAYON);
    int labours = 0, machines = 0;
    for (const basegen::Position& r : plan.positions) {
        const bool labour = r.priceKind == 'l' && r.code != QStringLiteral("З1000-0001");
        if (!labour && r.priceKind != 'x')
            continue;
        SCOPED_TRACE(r.code.toStdString());
        const QStringList uncorrected = resourceLines(first, r.code), corrected = resourceLines(second, r.code);
        if (labour) {
            // Labour: P the tariff times the region's coefficient and the grade's;
            // corrected cons·(DELTA·r + P), r = P / P of the base-price region.
            const double pb = rnd2(rnd2(plan.rate * base.kLab) * r.k2),
                         pc = rnd2(rnd2(plan.rate * current.kLab) * r.k2);
            const double delta = basegen::ukrupDelta(u'З');
            if (uncorrected.size() == 3) {
                const double cons = attribute(uncorrected[0], QStringLiteral("Rash"));
                EXPECT_NEAR(attribute(uncorrected[1], QStringLiteral("Price1_Common")), rnd2(cons * pb), 0.0051);
                EXPECT_NEAR(attribute(uncorrected[2], QStringLiteral("Price1_Common")), rnd2(cons * pc), 0.0051);
            }
            if (corrected.size() == 3) {
                ++labours;
                const double cons = attribute(corrected[0], QStringLiteral("Rash"));
                EXPECT_NEAR(attribute(corrected[1], QStringLiteral("Price1_ZaEd")), pb, 1e-6);
                EXPECT_NEAR(attribute(corrected[1], QStringLiteral("Price1_Common")), rnd2(cons * (delta * 1 + pb)),
                            0.0051);
                EXPECT_NEAR(attribute(corrected[2], QStringLiteral("Price1_Common")),
                            rnd2(cons * (delta * (pc / pb) + pc)), 0.0051);
            }
            continue;
        }
        // Machine: P its price and W its machinists' wage in the region;
        // corrected cons·(DELTA·r + W) + cons·K·(P − W), r = W / W of the base-price region.
        const double Pb = rnd2(r.price * base.kMach), Pc = rnd2(r.price * current.kMach);
        // W: the crew's grades priced in the region.
        const auto wage = [&](const basegen::Region& region) {
            double w = 0;
            for (const basegen::CrewLine& line : r.crew)
                w += rnd2(line.count * rnd2(rnd2(plan.rate * region.kLab) * plan.grade(line).k2));
            return rnd2(w);
        };
        const double Wb = wage(base), Wc = wage(current);
        const double delta = basegen::ukrupDelta(u'Х'), k = basegen::ukrupK(u'Х');
        if (uncorrected.size() == 3) {
            const double cons = attribute(uncorrected[0], QStringLiteral("Rash"));
            EXPECT_NEAR(attribute(uncorrected[1], QStringLiteral("Price1_Common")), rnd2(cons * Pb), 0.0051);
            EXPECT_NEAR(attribute(uncorrected[2], QStringLiteral("Price1_Common")), rnd2(cons * Pc), 0.0051);
        }
        if (corrected.size() == 3) {
            ++machines;
            const double cons = attribute(corrected[0], QStringLiteral("Rash"));
            EXPECT_NEAR(attribute(corrected[1], QStringLiteral("Price1_ZaEd")), Pb, 1e-6);
            EXPECT_NEAR(attribute(corrected[1], QStringLiteral("Price1_Common")),
                        rnd2(cons * (delta * 1 + Wb) + cons * k * (Pb - Wb)), 0.0051);
            EXPECT_NEAR(attribute(corrected[2], QStringLiteral("Price1_Common")),
                        rnd2(cons * (delta * (Wc / Wb) + Wc) + cons * k * (Pc - Wc)), 0.0051);
        }
    }
    EXPECT_GT(labours, 0);
    EXPECT_GT(machines, 0);

    // The other resources of the first norm are read in each region as the
    // resource part is: a machine at its price there, one also in the
    // resource part at the same unit prices.
    int others = 0, shared = 0;
    for (const basegen::Position& r : plan.positions) {
        const QStringList other = resourceLines(first, r.code, true);
        if (other.size() != 3)
            continue;
        SCOPED_TRACE(r.code.toStdString());
        ++others;
        if (r.priceKind == 'x') {
            EXPECT_NEAR(attribute(other[1], QStringLiteral("Price1_ZaEd")), rnd2(r.price * base.kMach), 1e-6);
            EXPECT_NEAR(attribute(other[2], QStringLiteral("Price1_ZaEd")), rnd2(r.price * current.kMach), 1e-6);
        }
        const QStringList row = resourceLines(first, r.code);
        if (row.size() == 3) {
            ++shared;
            EXPECT_EQ(other[1].section(QStringLiteral("Price1_ZaEd="), 1),
                      row[1].section(QStringLiteral("Price1_ZaEd="), 1));
            EXPECT_EQ(other[2].section(QStringLiteral("Price1_ZaEd="), 1),
                      row[2].section(QStringLiteral("Price1_ZaEd="), 1));
        }
    }
    EXPECT_GE(others, 3);
    EXPECT_GT(shared, 0);
}

// An other resource written with a small type letter (an open resource) is
// priced in each region as its position in capitals is.
TEST_F(UkrupVypusk, AnOtherResourceOfASmallLetterTakesThePricesOfItsPosition)
{
    const std::vector<const basegen::Position*> norms = enlargedNorms();
    ASSERT_FALSE(norms.empty());
    const QString path = storedBaseTable(part<MainWindowState>().Install.PathNB, schema::TableId::Prochie);
    QStringList lowered;
    {
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QString kod = CodePage::fromOem(t.FieldByName("KOD_R").AsString()).trimmed();
            if (kod.isEmpty() || kod.startsWith(u'З'))
                continue;
            const QString small = kod.left(1).toLower() + kod.mid(1);
            t.Edit();
            t.FieldByName("KOD_R").SetAsString(CodePage::toOem(small));
            t.Post();
            lowered << small;
        }
        t.Close();
    }
    ASSERT_FALSE(lowered.isEmpty());
    VypuskEdNormaParams p;
    ASSERT_TRUE(run(p, 4));
    const QString first = treeOf(norms[0]->code);
    const auto rnd2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    const basegen::Region base = planRegion(chosen[0].RAYON), current = planRegion(chosen[1].RAYON);
    int checked = 0;
    for (const basegen::Position& r : plan.positions) {
        if (r.priceKind != 'x')
            continue;
        const QString small = r.code.left(1).toLower() + r.code.mid(1);
        const QStringList other = resourceLines(first, small, true);
        if (other.size() != 3)
            continue;
        SCOPED_TRACE(small.toStdString());
        ++checked;
        EXPECT_NEAR(attribute(other[1], QStringLiteral("Price1_ZaEd")), rnd2(r.price * base.kMach), 1e-6);
        EXPECT_NEAR(attribute(other[2], QStringLiteral("Price1_ZaEd")), rnd2(r.price * current.kMach), 1e-6);
    }
    EXPECT_GT(checked, 0);
}

namespace {

// The texts of the cost rows, written apart from the code under test: at most
// seven decimals and 0 as the empty text; a share rounded to two decimals,
// empty against a base of 1e-7 or less; a total rounded halves away from zero.
QString fmt(long double v)
{
    QString s = QString::number(double(v), 'f', 7);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == QStringLiteral("0") || s == QStringLiteral("-0") ? QString() : s;
}
QString pct(long double x, long double base)
{
    return std::fabs(double(base)) > 1e-7 ? fmt(std::round(double(x) * 10000.0 / double(base)) / 100.0) : QString();
}
long double round0(long double v)
{
    return std::round(double(v));
}

// The rows of a tree of a Type (Shapka, Footer) and their region children.
QString rowLines(const QString& tree, const QString& type = QStringLiteral("Shapka"))
{
    QString text;
    bool in = false;
    for (const QString& line : tree.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("1 ")))
            in = line.contains(QStringLiteral("Type=") + type);
        if (in)
            text += line + u'\n';
    }
    return text;
}

} // namespace

// The first enlarged norm in the base-price region (0) and the chosen one (1),
// worked from what its row of the price file stores for each region (C1 to
// C5, НР and СП at 95 % and 50 %, no equipment, no parts of C3 and C5); its limits
// those of basegen::ukrupFirstNormLimits(), the amounts of region 0 LIMIT_CALC
// and of region 1 LIMCAL_TEK ("800,5" is 800.5, "2 100" reads 2 up to its
// blank, the second "0011" is not used). Every row weight is the share of the
// row's region-1 value in C1 of region 1.
TEST_F(UkrupVypusk, TheCostRowsOfTheFirstNormAreWorkedFromItsPricesAndLimits)
{
    const basegen::Position& norm = *enlargedNorms().at(0);
    struct Values {
        long double c1, c2, c3, c4, c5, nr, sp, direct, smr;
    } v[2];
    for (int i = 0; i < 2; ++i) {
        std::map<QByteArray, double> stored = storedValues(norm, chosen[size_t(i)].RAYON);
        ASSERT_GT(stored["C2_R"], 0) << chosen[size_t(i)].RAYON.toStdString();
        ASSERT_EQ(stored["NR_PRC_R"], 95);
        ASSERT_EQ(stored["SP_PRC_R"], 50);
        Values& x = v[i];
        x.c1 = stored["C1_R"];
        x.c2 = stored["C2_R"];
        x.c3 = stored["C3_R"];
        x.c4 = stored["C4_R"];
        x.c5 = stored["C5_R"];
        x.nr = stored["NR_R"];
        x.sp = stored["SP_R"];
        x.direct = x.c2 + x.c3 + x.c5;  // ИТОГО
        x.smr = x.direct + x.nr + x.sp; // ВСЕГО СМР, no equipment
    }
    const long double C1 = v[1].c1;

    for (const int kind : {4, 5}) {
        SCOPED_TRACE(kind);
        action.trees.clear();
        VypuskEdNormaParams p;
        ASSERT_TRUE(run(p, kind));
        const QString tree = treeOf(norm.code);
        ASSERT_FALSE(tree.isEmpty());

        QString want;
        int rows = 0;
        const auto row = [&](const QString& name, const std::optional<QString>& weight, bool comment = false) {
            ++rows;
            want += QStringLiteral("1 [] ") + (comment ? QStringLiteral("IsComment=1; ") : QString()) +
                    QStringLiteral("Name=") + name + QStringLiteral("; Type=Shapka") +
                    (weight ? QStringLiteral("; Weight=") + *weight : QString()) + u'\n';
        };
        const auto child = [&](const std::optional<QString>& price, const std::optional<QString>& weight = {}) {
            want += QStringLiteral("2 []") + (price ? QStringLiteral(" Price=") + *price : QString()) +
                    (weight ? QStringLiteral("; Weight=") + *weight : QString()) + u'\n';
        };
        // A value row: the value, its share of ВСЕГО СМР of the region.
        const auto valueRow = [&](const QString& name, long double Values::*f) {
            row(name, pct(v[1].*f, C1));
            for (const Values& x : v)
                child(fmt(x.*f), pct(x.*f, x.smr));
        };
        const auto zeroRow = [&](const QString& name, bool weights = true) {
            row(name, QString());
            for (int i = 0; i < 2; ++i)
                child(QString(), weights ? std::optional<QString>(QString()) : std::nullopt);
        };
        valueRow(QStringLiteral("Оплата труда рабочих"), &Values::c2);
        zeroRow(QStringLiteral("Материалы ценообразующие"));
        zeroRow(QStringLiteral("Материалы по прайслистам"));
        zeroRow(QStringLiteral("Материалы прочие"));
        valueRow(QStringLiteral("МАТЕРИАЛЫ ВСЕГО:"), &Values::c5);
        zeroRow(QStringLiteral("Экспл. машин ценообразующих"));
        zeroRow(QStringLiteral("Экспл. машин прочих"));
        valueRow(QStringLiteral("ЭКСПЛ. МАШИН ВСЕГО:"), &Values::c3);
        valueRow(QStringLiteral("в т.ч. зарплата машинистов"), &Values::c4);
        row(QStringLiteral("ИТОГО"), pct(v[1].direct, C1));
        for (const Values& x : v)
            child(fmt(round0(x.direct)), pct(x.direct, x.smr));
        valueRow(QStringLiteral("СП"), &Values::sp);
        row(QStringLiteral("СП, %"), std::nullopt);
        child(QStringLiteral("50"));
        child(QStringLiteral("50"));
        valueRow(QStringLiteral("НР"), &Values::nr);
        row(QStringLiteral("НР, %"), std::nullopt);
        child(QStringLiteral("95"));
        child(QStringLiteral("95"));
        row(QStringLiteral("ВСЕГО СМР с НР и СП"), pct(v[1].smr, C1));
        for (const Values& x : v)
            child(fmt(round0(x.smr)), QStringLiteral("100"));
        zeroRow(QStringLiteral("Стоим.  оборуд. инженерного"), false);
        zeroRow(QStringLiteral("Стоим. оборуд.технологического"), false);
        zeroRow(QStringLiteral("ВСЕГО стоимость оборудования"), false);
        // СМР + equipment (none).
        row(QStringLiteral("ИТОГО (СМР+ОБОРУДОВАНИЕ)"), pct(v[1].smr, C1));
        for (const Values& x : v)
            child(fmt(round0(x.smr)));

        // The limits: a row the texts as stored, its weight of region 1's amount.
        const auto limitRow = [&](const QString& name, const char* calc, const char* calcTek, long double tek,
                                  bool weight = true) {
            row(name, weight ? std::optional<QString>(pct(tek, C1)) : std::nullopt);
            child(QString::fromUtf8(calc));
            child(QString::fromUtf8(calcTek));
        };
        const auto totalRow = [&](const QString& name, const long double(&t)[2]) {
            row(name, pct(t[1], C1));
            child(fmt(round0(t[0])));
            child(fmt(round0(t[1])));
        };
        long double chapter8[2], chapter9[2], chapter10[2], chapter12[2];
        for (int i = 0; i < 2; ++i)
            chapter8[i] = v[i].smr;
        if (kind == 5) {
            limitRow(QStringLiteral("Стоимость АТДП (200руб., 300)"), "200", "300", 300);
            limitRow(QStringLiteral("в том числе СМР (150руб., 250)"), "150", "250", 250);
            const long double withAtdp[2] = {v[0].smr + 200, v[1].smr + 300};
            totalRow(QStringLiteral("ИТОГО (СМР+ОБОРУДОВАНИЕ+АТДП)"), withAtdp);
            chapter8[0] = withAtdp[0];
            chapter8[1] = withAtdp[1];
        }
        row(QStringLiteral("ПРОЧ.ЗАТР.УЧТЁННЫЕ НЦС, в т.ч."), std::nullopt, true);
        limitRow(QStringLiteral("Временные зд. и сооруж. - гл.8(1.5%, 1.6)"), "1500", "6300", 6300);
        chapter8[0] += 1500;
        chapter8[1] += 6300;
        totalRow(QStringLiteral("ИТОГО по гл. 2-8"), chapter8);
        limitRow(QStringLiteral("Зимнее удорожание - гл. 9(0.8%, 0.9)"), "800,5", "3360", 3360);
        limitRow(QStringLiteral("Пусконаладочные работы - гл.9"), "450", "2 100", 2);
        chapter9[0] = chapter8[0] + 800.5L + 450;
        chapter9[1] = chapter8[1] + 3360 + 2;
        totalRow(QStringLiteral("ИТОГО по гл. 2-9"), chapter9);
        limitRow(QStringLiteral("Строительный контроль(1.2%, 1.2)"), "1160", "4872", 4872);
        chapter10[0] = chapter9[0] + 1160;
        chapter10[1] = chapter9[1] + 4872;
        totalRow(QStringLiteral("ИТОГО по гл. 2-10"), chapter10);
        limitRow(QStringLiteral("ПИР  (в т. ч. экспертиза)"), "1933.36", "8120.11", 8120.11L);
        chapter12[0] = chapter10[0] + 1933.36L;
        chapter12[1] = chapter10[1] + 8120.11L;
        if (kind == 5) {
            limitRow(QStringLiteral("Экспертиза"), "290", "1218", 1218);
            limitRow(QStringLiteral("Проверка достоверности (0.1%, 0.1)"), "96", "403", 403, false);
        }
        totalRow(QStringLiteral("ИТОГО по гл. 2-12"), chapter12);
        limitRow(QStringLiteral("Непредвиденные расходы(2.5%, 2.5)"), "2416.7", "10150.14", 10150.14L);
        row(QStringLiteral("ВСЕГО:"), QStringLiteral("100"));
        child(fmt(v[0].c1));
        child(fmt(v[1].c1));
        row(QStringLiteral("ИТОГО ПОКАЗ НЦС НА 1 СООРУЖ."), std::nullopt);
        child(fmt(v[0].c1));
        child(fmt(v[1].c1));

        EXPECT_EQ(rows, kind == 5 ? 37 : 32);
        EXPECT_EQ(rowLines(tree), want);

        // The closing rows: the same in both kinds, each price as it is.
        QString footer;
        const auto footerRow = [&](const QString& name, long double Values::*f) {
            footer += QStringLiteral("1 [] Name=") + name + QStringLiteral("; Type=Footer\n");
            for (const Values& x : v)
                footer += QStringLiteral("2 [] Price=") + (f ? fmt(x.*f) : QString()) + u'\n';
        };
        footerRow(QStringLiteral("ИТОГО ПО РТМ"), &Values::direct);
        footerRow(QStringLiteral("НАКЛАДНЫЕ РАСХОДЫ"), &Values::nr);
        footerRow(QStringLiteral("СМЕТНАЯ ПРИБЫЛЬ"), &Values::sp);
        footerRow(QStringLiteral("Всего СМР (c НР и СП)"), &Values::smr);
        footerRow(QStringLiteral("ВСЕГО оборудования ИНЖЕНЕРНОГО в т.ч."), nullptr);
        footerRow(QStringLiteral("ВСЕГО оборудования ТЕХНОЛОГИЧЕСКОГО в т.ч."), nullptr);
        footerRow(QStringLiteral("ОБОРУД. ВСЕГО (ИНЖ + ТЕХНОЛ):"), nullptr);
        footerRow(QStringLiteral("ИТОГО СМР+ОБОРУДОВАНИЕ"), &Values::smr);
        footerRow(QStringLiteral("ВСЕГО"), &Values::c1);
        footerRow(QStringLiteral("ИТОГО ПОКАЗ. НЦС НА 1 СООРУЖ."), &Values::c1);
        EXPECT_EQ(rowLines(tree, QStringLiteral("Footer")), footer);
    }
}
