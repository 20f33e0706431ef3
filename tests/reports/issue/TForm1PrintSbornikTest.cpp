// The print model of a collection of unit rates filled from demo base G
// (seed 7): a table node of rates and a collection key, in one and in three
// regions. Expected values come from outside the fill: the codes, names and
// node of every position from the base's plan, and C1 to C5 and the
// components 8 and 10 of every rate and region from the golden prices the
// demo base was made with (tests/pricing/golden/golden_G.txt: "first" holds
// the stored C1 to C5, "second" the card's set with labour 8 and 10).
#include "reports/issue/TForm1PrintSbornik.h"

#include "TableMeasures.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "reports/collections/PrintSborModel.h"
#include "support/DemoBaseFixture.h"

#include <QFile>
#include <QHash>
#include <cmath>

using namespace PrintSbor;

namespace {

// golden_G.txt: "<code> <region> <set> k=v ..." lines.
QHash<QString, QHash<QString, long double>> goldenPrices()
{
    QFile f(testing_support::sourceDir() + QStringLiteral("/tests/pricing/golden/golden_G.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QHash<QString, QHash<QString, long double>> out; // "<code> <region>" -> "first:1" ...
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
        if (w.size() < 4 || (w[2] != u"first" && w[2] != u"second"))
            continue;
        auto& values = out[w[0] + u' ' + w[1]];
        for (int i = 3; i < w.size(); ++i)
            values[w[2] + u':' + w[i].section(u'=', 0, 0)] = w[i].section(u'=', 1).toDouble();
    }
    return out;
}

QString normalized(const QString& s)
{
    return s.simplified();
}

class PrintSbornikFill : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
    }
    // The first table node holding `count` or more rates of letter Е.
    int tableNode(int count) const
    {
        QHash<int, int> rates;
        for (const basegen::Position& p : plan.positions)
            if (p.node >= 0 && p.role == basegen::Role::Norm && p.code.startsWith(u'Е'))
                ++rates[p.node];
        for (int i = 0; i < int(plan.nodes.size()); ++i)
            if (plan.nodes[size_t(i)].vid == 'T' && rates.value(i) >= count)
                return i;
        return -1;
    }
    std::vector<const basegen::Position*> positionsOf(int node) const
    {
        std::vector<const basegen::Position*> out;
        for (const basegen::Position& p : plan.positions)
            if (p.node == node)
                out.push_back(&p);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->key < b->key; });
        return out;
    }
    // C<k>_R<region> of a rate's row in ZEN\z_poz_e.dbf, unpacked; 0 when blank.
    double storedPart(const QByteArray& key, int k, const QString& rayon) const
    {
        dbf::Table t;
        t.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        t.SetTableName(QStringLiteral("z_poz_e.dbf"));
        t.Open();
        const QString name = QStringLiteral("C%1_R%2").arg(k).arg(rayon.trimmed().toUpper());
        double value = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            const auto part = [&t](const char* field, int width) {
                return t.FieldByName(field).AsString().leftJustified(width, ' ', true);
            };
            if (part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3) != key)
                continue;
            const dbf::Field& f = t.FieldByName(name.toLatin1().constData());
            value = commondll::upacksR(f.AsString(), 2 * f.Size()).trimmed().toDouble();
            break;
        }
        t.Close();
        return value;
    }
    QString fullName(const basegen::Position& p) const
    {
        return normalized((p.common >= 0 ? plan.commonNames[p.common] + u' ' : QString()) + p.name);
    }
    // The full name of the plan's position of a display code in either
    // letter case; empty when the plan has none.
    QString nameOfCode(const QString& kod) const
    {
        const QString upper = kod.left(1).toUpper() + kod.mid(1);
        for (const basegen::Position& p : plan.positions)
            if (p.code == upper)
                return fullName(p);
        return {};
    }
    // The printed name of every norm of the table: head and tail joined.
    static std::vector<std::pair<QString, const CNorma*>> norms(const CTable& table)
    {
        std::vector<std::pair<QString, const CNorma*>> out;
        QString head;
        for (const CBaseTableElement* e : table.GetElements()) {
            if (e->GetType() == 2)
                head = e->GetName();
            else if (e->GetType() == 3)
                out.push_back({normalized(head.isEmpty() ? e->GetName() : head + u' ' + e->GetName()),
                               static_cast<const CNorma*>(e)});
        }
        return out;
    }
};

TEST_F(PrintSbornikFill, ATableNodeInOneAndThreeRegions)
{
    const int node = tableNode(2);
    ASSERT_GE(node, 0);
    const basegen::Node& n = plan.nodes[size_t(node)];
    const std::vector<const basegen::Position*> expected = positionsOf(node);
    const QHash<QString, QHash<QString, long double>> golden = goldenPrices();
    RegionState& rs = part<RegionState>();
    ASSERT_GE(rs.RayonList.size(), 3u);
    const RegionState::sRayon current = rs.CurRayon;
    const PositionRecords::stNormativ record = part<PositionState>().Normativ;

    for (const size_t count : {size_t(1), size_t(3)}) {
        SCOPED_TRACE(count);
        // The golden prices are of regions 01 and 51; a third region between
        // them against what the rate stores for it. The chosen order, not the base's, numbers them.
        std::vector<RegionState::sRayon> regions{listedRegion(QStringLiteral("01"))};
        if (count == 3) {
            regions.insert(regions.begin(), listedRegion(QStringLiteral("51")));
            for (const RegionState::sRayon& r : rs.RayonList)
                if (regions.size() < 3 && r.RAYON.trimmed() != u"01" && r.RAYON.trimmed() != u"51")
                    regions.insert(regions.begin() + 1, r);
        }
        ASSERT_EQ(regions.size(), count);
        std::vector<TForm1PrintSbornik::RV> entries{{1, n.id, n.ded, 0}};
        CSbornik model;
        ASSERT_TRUE(TForm1PrintSbornik(*form).FillPrintSbornik(entries, regions, {}, model));
        ASSERT_EQ(model.GetRayons().size(), count);
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(model.GetRayons().at(int(i)).Kod, regions[i].KOD_RAYON.trimmed());
        ASSERT_EQ(model.GetElements().size(), 1u);
        const auto* table = dynamic_cast<const CTable*>(model.GetElements()[0]);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetName().trimmed(), n.name.trimmed());
        EXPECT_TRUE(expected.front()->code.startsWith(table->GetKod() + u'-')) << table->GetKod().toStdString();
        // The measure of the node's KEI_0, KEI_1 and KEI_2 in ei_1.dbf and ei_2.dbf.
        EXPECT_EQ(QString(table->GetIzmeritel()), QStringLiteral("1000 м3 грунта"));
        const auto printed = norms(*table);
        ASSERT_EQ(printed.size(), expected.size());
        size_t lines = 0;
        for (const auto& [name, norm] : printed)
            lines += norm->GetResources().size();
        EXPECT_GT(lines, 0u) << "open materials are planned in about one line of seven";
        for (size_t k = 0; k < expected.size(); ++k) {
            const basegen::Position& p = *expected[k];
            SCOPED_TRACE(p.code.toStdString());
            const CNorma& norm = *printed[k].second;
            EXPECT_EQ(norm.GetKod(), p.code);
            EXPECT_EQ(printed[k].first, fullName(p));
            ASSERT_EQ(norm.GetPrices().size(), count);
            // Resource lines: the open resources alone (a lower-case first
            // letter), each of the kind of its letter.
            for (const CResource& line : norm.GetResources()) {
                const QChar first = line.GetKod().isEmpty() ? QChar() : line.GetKod().at(0);
                EXPECT_TRUE(first.isLower()) << line.GetKod().toStdString();
                const int kind = first == u'з' ? 3 : first == u'х' ? 1 : first == u'с' ? 2 : 0;
                EXPECT_EQ(line.GetResKind(), kind) << line.GetKod().toStdString();
                // The name the base gives the resource.
                const QString name = nameOfCode(line.GetKod());
                EXPECT_FALSE(name.isEmpty()) << line.GetKod().toStdString();
                EXPECT_EQ(normalized(line.GetName()), name) << line.GetKod().toStdString();
            }
            for (size_t i = 0; i < count; ++i) {
                const CPrice prices = norm.GetRegionPricesCopy(int(i));
                ASSERT_EQ(prices.size(), 7u);
                if (count == 3 && i == 1) {
                    // The region between them: the parts the rate stores for
                    // it in ZEN\z_poz_e.dbf (C2_R<region> ... C5_R<region>).
                    const auto c = [&](int k) { return storedPart(p.key, k, regions[i].RAYON); };
                    EXPECT_NEAR(double(prices.at(EPriceType::PrPZ)), c(2) + c(3) + c(5), 0.015);
                    EXPECT_NEAR(double(prices.at(EPriceType::PrZPR)), c(2), 0.005);
                    EXPECT_NEAR(double(prices.at(EPriceType::PrEMVsego)), c(3), 0.005);
                    EXPECT_NEAR(double(prices.at(EPriceType::PrEMVTCHZPM)), c(4), 0.005);
                    EXPECT_NEAR(double(prices.at(EPriceType::PrNeuchtMat)), c(5), 0.005);
                    EXPECT_GT(c(2) + c(3) + c(5), 0);
                    continue;
                }
                const auto g = golden.value(p.code + u' ' + regions[i].RAYON.trimmed());
                ASSERT_FALSE(g.isEmpty()) << regions[i].RAYON.toStdString();
                const auto at = [&prices](EPriceType t) { return double(prices.at(t)); };
                // Worked from the stored parts: direct costs C2 + C3 + C5
                // (the demo base stores no overheads, profit or other costs).
                EXPECT_NEAR(at(EPriceType::PrPZ), double(g["first:2"] + g["first:3"] + g["first:5"]), 0.005);
                EXPECT_NEAR(at(EPriceType::PrZPR), double(g["first:2"]), 0.005);
                EXPECT_NEAR(at(EPriceType::PrEMVsego), double(g["first:3"]), 0.005);
                EXPECT_NEAR(at(EPriceType::PrEMVTCHZPM), double(g["first:4"]), 0.005);
                EXPECT_NEAR(at(EPriceType::PrNeuchtMat), double(g["first:5"]), 0.005);
                EXPECT_NEAR(at(EPriceType::PrZtr), double(g["second:8"]), 0.00005);
                // No "З1000-0001" line in these rates (the machinists are
                // З1000-00NN): the machinists' labour is component 10.
                EXPECT_NEAR(at(EPriceType::PrZtm), double(g["second:10"]), 0.00005);
            }
        }
        EXPECT_EQ(rs.CurRayon.RAYON, current.RAYON);
        EXPECT_EQ(part<PositionState>().Normativ.TIP, record.TIP);
    }
}

// Every table of the collection prints the measure its node gives it, with
// the tables that have no rate kept (the enlarged documents' fill).
TEST_F(PrintSbornikFill, EveryTablePrintsTheMeasureOfItsNode)
{
    const QHash<QByteArray, QString> measures = testing_support::tableMeasures(root + QStringLiteral("/NB/DEMO_G"));
    ASSERT_FALSE(measures.isEmpty()) << "golden/table_measures.py did not run";
    std::vector<TForm1PrintSbornik::RV> entries;
    for (const basegen::Node& n : plan.nodes)
        if (n.vid == 'T')
            entries.push_back({1, n.id, n.ded, 1});
    ASSERT_GT(entries.size(), 3u);
    for (const bool empty : {false, true}) {
        TForm1PrintSbornik::Options options;
        options.emptyTables = empty;
        CSbornik model;
        ASSERT_TRUE(
            TForm1PrintSbornik(*form).FillPrintSbornik(entries, {part<RegionState>().CurRayon}, options, model));
        size_t tables = 0, measured = 0;
        for (CBaseElement* e : model.GetElements())
            if (const auto* t = dynamic_cast<const CTable*>(e)) {
                const auto node = std::find_if(plan.nodes.begin(), plan.nodes.end(), [t](const basegen::Node& n) {
                    return n.vid == 'T' && n.name.trimmed() == QString(t->GetName()).trimmed();
                });
                ASSERT_NE(node, plan.nodes.end()) << QString(t->GetName()).toStdString();
                ASSERT_TRUE(measures.contains(testing_support::nodeId(node->id))) << node->name.toStdString();
                EXPECT_EQ(QString(t->GetIzmeritel()), measures.value(testing_support::nodeId(node->id)))
                    << node->name.toStdString();
                ++tables;
                measured += !measures.value(testing_support::nodeId(node->id)).isEmpty();
            }
        EXPECT_GT(tables, 3u);
        EXPECT_GT(measured, 3u);
        if (empty) {
            EXPECT_EQ(tables, entries.size());
        }
    }
}

// A collection key makes a heading "S" with the collection's name; an
// identifier that is neither a node nor a collection, and an empty one,
// add nothing; skip-first leaves a first heading out but not a first table.
TEST_F(PrintSbornikFill, ACollectionKeyAndEntriesLeftOut)
{
    const basegen::Collection& c = plan.collections.at(0);
    const int node = tableNode(1);
    ASSERT_GE(node, 0);
    std::vector<TForm1PrintSbornik::RV> entries{
        {1, c.tip + c.sbor, {}, 0}, {1, QByteArray("ZZZZ"), {}, 0}, {1, QByteArray(), {}, 0}};
    CSbornik model;
    ASSERT_TRUE(TForm1PrintSbornik(*form).FillPrintSbornik(entries, {part<RegionState>().CurRayon}, {}, model));
    ASSERT_EQ(model.GetElements().size(), 1u);
    const auto* heading = dynamic_cast<const COglav*>(model.GetElements()[0]);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetTypeOglav(), 'S');
    EXPECT_EQ(heading->GetName(), c.name.trimmed());

    entries.push_back({1, plan.nodes[size_t(node)].id, plan.nodes[size_t(node)].ded, 0});
    TForm1PrintSbornik::Options skip;
    skip.skipFirst = true;
    CSbornik second;
    ASSERT_TRUE(TForm1PrintSbornik(*form).FillPrintSbornik(entries, {}, skip, second));
    ASSERT_EQ(second.GetElements().size(), 1u);
    const auto* table = dynamic_cast<const CTable*>(second.GetElements()[0]);
    ASSERT_NE(table, nullptr);
    // A table first in the list is printed with skip-first all the same: its
    // heading is its title (one table alone chosen would print nothing).
    std::vector<TForm1PrintSbornik::RV> alone{entries.back()};
    CSbornik third;
    ASSERT_TRUE(TForm1PrintSbornik(*form).FillPrintSbornik(alone, {}, skip, third));
    ASSERT_EQ(third.GetElements().size(), 1u);
    EXPECT_NE(dynamic_cast<const CTable*>(third.GetElements()[0]), nullptr);
    // No region: norms without prices or resource lines.
    for (const auto& [name, norm] : norms(*table)) {
        EXPECT_TRUE(norm->GetPrices().empty()) << name.toStdString();
        EXPECT_TRUE(norm->GetResources().empty()) << name.toStdString();
    }
}

// Marks by edition over a section and its tables: with an edition that one
// table's rows carry and another's do not, the section and the first are
// marked, the second not; the filtered model prints only the rows of that
// edition (RED "1", "2", "3" as the base stores them, edition + 1 of the plan).
TEST_F(PrintSbornikFill, MarksAndRowsByEdition)
{
    const auto editionsOf = [this](int n) {
        QSet<QString> out;
        for (const basegen::Position& p : plan.positions)
            if (p.node == n)
                out << QString::number(p.edition + 1);
        return out;
    };
    for (size_t s = 0; s < plan.nodes.size(); ++s) {
        std::vector<int> tables;
        for (size_t t = 0; t < plan.nodes.size(); ++t)
            if (plan.nodes[t].vid == 'T' && plan.nodes[t].ded == plan.nodes[s].id && !editionsOf(int(t)).isEmpty())
                tables.push_back(int(t));
        for (int a : tables)
            for (int b : tables)
                for (const QString& edition : editionsOf(a)) {
                    if (editionsOf(b).contains(edition))
                        continue;
                    std::vector<TForm1PrintSbornik::RV> entries{{1, plan.nodes[s].id, plan.nodes[s].ded, 0},
                                                                {1, plan.nodes[size_t(a)].id, plan.nodes[s].id, 1},
                                                                {1, plan.nodes[size_t(b)].id, plan.nodes[s].id, 1}};
                    TForm1PrintSbornik(*form).MarkNodesByVersions(entries, edition);
                    EXPECT_EQ(entries[0].Flag, 1) << "a child is marked";
                    EXPECT_EQ(entries[1].Flag, 1);
                    EXPECT_EQ(entries[2].Flag, 0);
                    TForm1PrintSbornik::Options filter;
                    filter.versionFilter = true;
                    filter.versions = edition;
                    CSbornik model;
                    ASSERT_TRUE(TForm1PrintSbornik(*form).FillPrintSbornik(entries, {}, filter, model));
                    std::vector<const CTable*> printed;
                    for (CBaseElement* e : model.GetElements())
                        if (auto* t = dynamic_cast<const CTable*>(e))
                            printed.push_back(t);
                    ASSERT_EQ(printed.size(), 1u) << "only the table of the edition";
                    QStringList want;
                    for (const basegen::Position& p : plan.positions)
                        if (p.node == a && QString::number(p.edition + 1) == edition)
                            want << p.code;
                    want.sort();
                    QStringList got;
                    for (const auto& [name, norm] : norms(*printed[0]))
                        got << norm->GetKod();
                    got.sort();
                    EXPECT_EQ(got, want);
                    return;
                }
    }
    ADD_FAILURE() << "no section with tables of different editions";
}

// The edition filter: "1" keeps the positions of edition 1 alone (and,
// as a substring, those of 10 and 11); a node none of whose rows is of a
// chosen edition adds no table.
TEST(PrintSbornikEditions, ASubstringOfTheChosenNumbers)
{
    const struct {
        const char* versions;
        const char* edition;
        bool held;
    } cases[] = {{"1", "1", true},      {"10", "1", true},   {"1", "10", false}, {"1", "11", false},
                 {"10 11", "11", true}, {"2 3", "1", false}, {"1", "", false},   {"", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TForm1PrintSbornik::ContainsEdition(QString::fromLatin1(c.versions), QString::fromLatin1(c.edition)),
                  c.held)
            << c.versions << " / " << c.edition;
}

// The first three rates of a table stored with the editions 1, 10 and 11
// (RED of ZEN\o_poz.dbf, before the base opens); the rest keep the plan's.
class PrintSbornikPlantedEditions : public PrintSbornikFill {
protected:
    void SetUp() override
    {
        testing_support::DemoBaseFixture::SetUp();
        make('G');
        node = tableNode(3);
        ASSERT_GE(node, 0);
        rates = positionsOf(node);
        const QByteArray planted[] = {"1", "10", "11"};
        dbf::Table t;
        t.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        t.SetTableName(QStringLiteral("o_poz.dbf"));
        t.Open();
        int edited = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            const auto part = [&t](const char* name, int width) {
                return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
            };
            const QByteArray key = part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
            for (size_t k = 0; k < 3; ++k)
                if (rates[k]->key == key) {
                    t.Edit();
                    dbf::Field& red = t.FieldByName("RED");
                    red.SetAsString(commondll::upacksU(commondll::setDlina(planted[k], 2 * red.Size())));
                    t.Post();
                    ++edited;
                }
        }
        t.Close();
        ASSERT_GE(edited, 3);
        openCollection(0);
        for (size_t k = 0; k < rates.size(); ++k)
            editions << (k < 3 ? QString::fromLatin1(planted[k]) : QString::number(rates[k]->edition + 1));
    }
    int node = -1;
    std::vector<const basegen::Position*> rates;
    QStringList editions; // of each rate, in key order
};

// The edition text "1" keeps the rate of edition 1 and leaves out those of
// 10 and 11; "10" keeps 1 and 10, "11" 1 and 11 (an edition held as a
// substring of the text).
TEST_F(PrintSbornikPlantedEditions, EditionOneAgainstTenAndEleven)
{
    const basegen::Node& n = plan.nodes[size_t(node)];
    for (const char* text : {"1", "10", "11"}) {
        SCOPED_TRACE(text);
        const QString versions = QString::fromLatin1(text);
        std::vector<TForm1PrintSbornik::RV> entries{{0, n.id, n.ded, 0}};
        TForm1PrintSbornik(*form).MarkNodesByVersions(entries, versions);
        EXPECT_EQ(entries[0].Flag, 1);
        TForm1PrintSbornik::Options filter;
        filter.versionFilter = true;
        filter.versions = versions;
        CSbornik model;
        ASSERT_TRUE(TForm1PrintSbornik(*form).FillPrintSbornik(entries, {}, filter, model));
        QStringList want;
        for (size_t k = 0; k < rates.size(); ++k)
            if (versions.contains(editions[int(k)]))
                want << rates[k]->code;
        for (const QString& planted : {QStringLiteral("10"), QStringLiteral("11")})
            EXPECT_EQ(want.contains(rates[planted == u"10" ? 1 : 2]->code), versions == planted);
        QStringList got;
        for (CBaseElement* e : model.GetElements())
            if (auto* t = dynamic_cast<const CTable*>(e))
                for (const auto& [name, norm] : norms(*t))
                    got << norm->GetKod();
        EXPECT_EQ(got, want);
    }
}

// Two top nodes of the contents renamed "Монтаж оборудования" and
// "Пусконаладочные работы" in ZEN\n_tabl.dbf before the base opens (the
// first row of the long name holds it all, the rows after it none).
class PrintSbornikKinds : public PrintSbornikFill {
protected:
    void SetUp() override
    {
        testing_support::DemoBaseFixture::SetUp();
        make('G');
        // A table node under each of the first three top nodes holding one.
        for (size_t i = 0; i < plan.nodes.size() && tables.size() < 3; ++i) {
            if (plan.nodes[i].vid != 'T')
                continue;
            const QByteArray top = topOf(plan.nodes[i].id);
            if (!top.isEmpty() && std::find(tops.begin(), tops.end(), top) == tops.end()) {
                tops.push_back(top);
                tables.push_back(int(i));
            }
        }
        ASSERT_EQ(tables.size(), 3u);
        dbf::Table t;
        t.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        const bool ansi = t.FindField(QLatin1String("NAIM_W")) != nullptr;
        const QString names[] = {QStringLiteral("Монтаж оборудования"), QStringLiteral("Пусконаладочные работы")};
        int rows[2] = {0, 0};
        for (t.First(); !t.Eof(); t.Next())
            for (int k = 0; k < 2; ++k)
                if (t.FieldByName("ID").AsString() == tops[size_t(k)]) {
                    const QString text = rows[k]++ == 0 ? names[k] : QString();
                    t.Edit();
                    for (const char* field : {"NAIM", "NAIM_W"})
                        if (t.FindField(QLatin1String(field)))
                            t.FieldByName(field).SetAsString(QByteArray(field) == "NAIM_W" ? CodePage::toAnsi(text)
                                                                                           : CodePage::toOem(text));
                    t.Post();
                }
        t.Close();
        ASSERT_TRUE(rows[0] > 0 && rows[1] > 0) << ansi;
        openCollection(0);
    }
    // The ancestor of a node that has no parent.
    QByteArray topOf(const QByteArray& id) const
    {
        QByteArray at = id;
        for (int depth = 0; depth < 64; ++depth) {
            const auto it = std::find_if(plan.nodes.begin(), plan.nodes.end(),
                                         [&at](const basegen::Node& n) { return n.id == at; });
            if (it == plan.nodes.end())
                return {};
            if (std::none_of(plan.nodes.begin(), plan.nodes.end(),
                             [&it](const basegen::Node& n) { return n.id == it->ded && n.id != it->id; }))
                return at;
            at = it->ded;
        }
        return {};
    }
    std::vector<QByteArray> tops;
    std::vector<int> tables;
};

// The kind by the first entry's top node: 1 under "Монтаж оборудования", 2
// under "Пусконаладочные работы", else 0; with no entry, 1 for a current
// collection "Ц" or "Б" and 0 for others.
TEST_F(PrintSbornikKinds, TheKindByTheTopNodeOrTheCollectionLetter)
{
    TForm1PrintSbornik fill(*form);
    fill.SetTopNode([this](const QByteArray& id) { return topOf(id); });
    const unsigned char kinds[] = {1, 2, 0};
    for (size_t k = 0; k < 3; ++k) {
        const basegen::Node& n = plan.nodes[size_t(tables[k])];
        // The second entry is of another kind: only the first decides.
        const basegen::Node& other = plan.nodes[size_t(tables[(k + 1) % 3])];
        CSbornik model;
        fill.SetTypePrintSbornik(model, {{1, n.id, n.ded, 0}, {1, other.id, other.ded, 0}});
        EXPECT_EQ(model.GetTypeSbornik(), kinds[k]) << n.name.toStdString();
    }
    // The window's contents give the category node itself, "м" or "п" and
    // three 0x11, which no table row names.
    const struct {
        QByteArray top;
        unsigned char kind;
    } categories[] = {{CodePage::toOem(QStringLiteral("м")) + QByteArray(3, '\x11'), 1},
                      {CodePage::toOem(QStringLiteral("п")) + QByteArray(3, '\x11'), 2},
                      {CodePage::toOem(QStringLiteral("Е")) + QByteArray(3, '\x11'), 0}};
    for (const auto& c : categories) {
        fill.SetTopNode([&c](const QByteArray&) { return c.top; });
        const basegen::Node& n = plan.nodes[size_t(tables[2])];
        CSbornik model;
        fill.SetTypePrintSbornik(model, {{1, n.id, n.ded, 0}});
        EXPECT_EQ(model.GetTypeSbornik(), c.kind) << c.top.toHex().toStdString();
    }
    const QByteArray letter = part<SbornikState>().CurSbornik.TIP;
    const struct {
        const char16_t* letter;
        unsigned char kind;
    } letters[] = {{u"Ц", 1}, {u"Б", 1}, {u"Е", 0}, {u"С", 0}};
    for (const auto& c : letters) {
        part<SbornikState>().CurSbornik.TIP = CodePage::toOem(QString::fromUtf16(c.letter));
        CSbornik model;
        fill.SetTypePrintSbornik(model, {});
        EXPECT_EQ(model.GetTypeSbornik(), c.kind) << QString::fromUtf16(c.letter).toStdString();
    }
    part<SbornikState>().CurSbornik.TIP = letter;
}

} // namespace
