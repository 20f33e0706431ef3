// The price lists of a contents node of demo base G (seed 7): the printed
// tree built from the open base's own tables as the price list by contents
// builds it, then "Forma1" (region 01) of materials, machines and labour,
// "Forma1_Gorizont" (all six regions, names and codes), its workbook and
// "Forma1_Vertical" (three regions) of materials read back row by row. Every expected text
// comes from golden/demo_<kind>.txt, written by golden/demo_sbornik.py from
// the base's tables (python3-dbfread), e.g.
//   /usr/bin/python3 demo_sbornik.py <base> "Материалы для общестроительных работ" > demo_materials.txt
// ("Строительные машины и механизмы" > demo_machines.txt, "Затраты труда рабочих" > demo_labour.txt).

#include "reports/pricelists/CtExcelOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/CtOutFrmVypusk.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayon.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/RtfText.h"
#include "reports/pricelists/WorkbookText.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "core/WDbfFile.h"
#include "core/WEdIzm.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "reportengine/RayonsFromFile.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"
#include "support/TestUi.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using namespace LocalSmetaCalculation;
using pricelist_test::rowWith;
using pricelist_test::RtfCell;
using pricelist_test::tableRows;
using pricelist_test::texts;

namespace demo_sbornik {

using Rows = std::vector<std::vector<RtfCell>>;

// What the script read: nodes in order, each with its resources.
struct Expected {
    struct Price {
        QString region;
        double c1 = 0, c2 = 0;
    };
    struct Resource {
        QString code, nomer, name, unit, mass;
        std::vector<Price> prices;
    };
    struct Node {
        QString name;
        std::vector<Resource> resources;
    };
    std::vector<Node> nodes;

    static Expected Read(const QString& path)
    {
        Expected e;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList p = line.split(u'\t');
            if (p[0] == u"N")
                e.nodes.push_back({p[1], {}});
            else if (p[0] == u"R")
                e.nodes.back().resources.push_back({p[1], p[2], p[3], p[4], p[5], {}});
            else
                e.nodes.back().resources.back().prices.push_back({p[1], p[2].toDouble(), p[3].toDouble()});
        }
        return e;
    }
    int Count() const
    {
        int n = 0;
        for (const Node& node : nodes)
            n += int(node.resources.size());
        return n;
    }
};

// A price as the lists print it, worked here apart from the forms: two
// decimals, digits grouped by three with a blank, `point` between.
QString grouped(double value, QChar point)
{
    QString digits = QString::number(value, 'f', 2);
    const QString fraction = digits.right(2);
    digits.chop(3);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u' ');
    return digits + point + fraction;
}

class DemoSbornik : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        expected = Expected::Read(testing_support::sourceDir() +
                                  QStringLiteral("/tests/reports/pricelists/golden/demo_materials.txt"));
        ASSERT_EQ(expected.nodes.size(), 4u);
        all = part<RegionState>().RayonList;
        ASSERT_EQ(all.size(), 6u);
    }

    static Expected golden(const char* kind)
    {
        return Expected::Read(testing_support::sourceDir() +
                              QStringLiteral("/tests/reports/pricelists/golden/demo_%1.txt").arg(QLatin1String(kind)));
    }

    // The tree of the node named `name` and its children, each a group
    // heading of the tree's letter (level 1, its children 2) followed by the first rows bound to
    // it in the order PORYADOK, TIP, SBOR, TABL, POZ: code, number, name,
    // unit, mass and the two prices of each region, under the region's index.
    void build(const QString& name, const std::vector<RegionState::sRayon>& regions, CcSbornik& tree,
               unsigned char letter = kLetterMaterials)
    {
        const MainWindowState& state = part<MainWindowState>();
        WDbfFile files;
        WDbfFile::TablePtr contents, positions;
        ASSERT_TRUE(files.Open(contents, state.Base.File(schema::TableId::NTabl).str(), 0));
        ASSERT_TRUE(files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 0));
        const QByteArray first = state.RowLetterFirst;
        QByteArray id;
        struct Child {
            QByteArray poryadok, id;
            QString name;
        };
        std::vector<Child> nodes;
        for (contents->First(); !contents->Eof(); contents->Next())
            if (contents->FieldByName("ROST").Bytes() == QByteArrayView(first) &&
                contents->FieldByName("NAIM_W").AsText(dbf::TextCodec::Ansi).trimmed() == name)
                id = contents->FieldByName("ID").AsString();
        ASSERT_FALSE(id.isEmpty());
        nodes.push_back({{}, id, name});
        std::vector<Child> children;
        for (contents->First(); !contents->Eof(); contents->Next())
            if (contents->FieldByName("ROST").Bytes() == QByteArrayView(first) &&
                contents->FieldByName("DED").Bytes() == QByteArrayView(id))
                children.push_back({contents->FieldByName("PORYADOK").AsString(),
                                    contents->FieldByName("ID").AsString(),
                                    contents->FieldByName("NAIM_W").AsText(dbf::TextCodec::Ansi).trimmed()});
        std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
            return std::tie(a.poryadok, a.id) < std::tie(b.poryadok, b.id);
        });
        nodes.insert(nodes.end(), children.begin(), children.end());

        tree.SetRayonCount(int(regions.size()));
        tree.SetLetter(letter);
        TForm1KodNormativa codes(*form);
        TForm1Lookups lookups(*form);
        PositionRecords::stNormativRead read;
        TForm1Normativ reader(*form, read);
        for (size_t n = 0; n < nodes.size(); ++n) {
            CcSbornikGroup heading(&tree);
            heading.SetNaim(nodes[n].name);
            heading.SetLevel(n == 0 ? 1 : 2);
            heading.SetLetter(letter);
            tree.AddElement(&heading);
            struct Row {
                QByteArray order;
                PositionKey key;
                QString nomer;
            };
            std::vector<Row> rows;
            for (positions->First(); !positions->Eof(); positions->Next())
                if (positions->FieldByName("ROST").Bytes() == QByteArrayView(first) &&
                    positions->FieldByName("DED").Bytes() == QByteArrayView(nodes[n].id)) {
                    const PositionKey key(positions->FieldByName("TIP").Bytes(), positions->FieldByName("SBOR").Bytes(),
                                          positions->FieldByName("TABL").Bytes(),
                                          positions->FieldByName("POZ").Bytes());
                    rows.push_back({positions->FieldByName("PORYADOK").AsString() + key.Stored(), key,
                                    codes.GetNomerPP(*positions)});
                }
            std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
            for (const Row& row : rows) {
                CcSbornikResource res(&tree);
                res.SetKod(codes.MakeKodNormativa(row.key));
                res.SetNomerPP(row.nomer);
                QByteArray kei;
                bool found = false;
                res.SetNaim(lookups.GetPositionNaim(row.key, kei, found));
                res.SetEdIzm(WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei));
                reader.ReadNormativRayons(row.key, TForm1Normativ::Depth::Plain, regions, [&](size_t i, int) {
                    CcRayon rayon;
                    rayon.SetKod(regions[i].RAYON.trimmed());
                    rayon.GetPrices().SetValue(1, read.Values[6]);
                    rayon.GetPrices().SetValue(2, read.Values[7]);
                    res.GetRayons().Set(int(i), rayon);
                    res.SetMassa(QString(read.MassBrutto).trimmed().replace(u',', u'.'));
                });
                tree.AddElement(&res);
            }
        }
        files.Close(contents);
        files.Close(positions);
    }

    template <class Form> Rows print(const CcSbornik& tree, bool names = true)
    {
        RayonsFromFile rayons;
        rayons.Load(root + QStringLiteral("/NB/DEMO_G/rayon.dbf"));
        Form out(feedback, doc, tree, names ? &rayons : nullptr);
        EXPECT_TRUE(out.Run());
        return tableRows(pricelist_test::documentText(doc));
    }

    Expected expected;
    std::vector<RegionState::sRayon> all;
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi scripted;
    ui::Feedback feedback;
    QString doc = dir.file("forma.rtf");
};

// Each collection's rows as "Forma1" prints them at its defaults: materials
// with number, unit, mass and the release price (key 2) before the estimate
// price (key 1); machines with the machine-hour (key 1) and the machinists'
// pay (key 2); labour with the labour-hour alone.
TEST_F(DemoSbornik, FormaOneOfRegionOneForEachKind)
{
    const struct {
        const char* golden;
        const char16_t* node;
        unsigned char letter;
    } cases[] = {
        {"materials", u"Материалы для общестроительных работ", kLetterMaterials},
        {"machines", u"Строительные машины и механизмы", kLetterMachines},
        {"labour", u"Затраты труда рабочих", kLetterLabour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const Expected want = golden(c.golden);
        ASSERT_GT(want.Count(), 0);
        CcSbornik tree;
        build(QString::fromUtf16(c.node), {all[0]}, tree, c.letter);
        ASSERT_EQ(tree.GetElements().Count(), int(want.nodes.size()) + want.Count());
        const QString ini = dir.file("kalmora.ini");
        QFile(ini).open(QIODevice::WriteOnly);
        CtOutFrmVypusk form(feedback, doc, tree, ini);
        ASSERT_TRUE(form.Run());
        const Rows rows = tableRows(pricelist_test::documentText(doc));
        const auto price = [](double v) { return v == 0 ? QStringLiteral("-") : grouped(v, u','); };
        int last = -1;
        for (const Expected::Node& node : want.nodes) {
            const int heading = rowWith(rows, node.name);
            ASSERT_GT(heading, last) << node.name.toStdString() << ": the headings in the contents order";
            last = heading;
            for (const Expected::Resource& r : node.resources) {
                const int at = rowWith(rows, r.name);
                ASSERT_GT(at, last) << r.code.toStdString();
                last = at;
                const Expected::Price& p = r.prices.at(0);
                ASSERT_EQ(p.region, QStringLiteral("01"));
                QStringList row;
                if (c.letter == kLetterMaterials)
                    row = {r.nomer, r.code, r.name, r.unit, r.mass, price(p.c2), price(p.c1)};
                else if (c.letter == kLetterMachines)
                    row = {r.code, r.name, price(p.c1), price(p.c2)};
                else
                    row = {r.code, r.name, price(p.c1)};
                EXPECT_EQ(texts(rows[size_t(at)]), row);
            }
        }
    }
    EXPECT_TRUE(scripted.messages.shown().isEmpty());
}

TEST_F(DemoSbornik, FormaGorizontOfAllSixRegions)
{
    CcSbornik tree;
    build(QStringLiteral("Материалы для общестроительных работ"), all, tree);
    // Without the region list the headings show the codes.
    EXPECT_EQ(texts(print<CtOutFrmVypuskWithRayonHoriz>(tree, false).at(1)).mid(5),
              QStringList({"01", "02", "03", "51", "52", "53"}));
    const Rows rows = print<CtOutFrmVypuskWithRayonHoriz>(tree);
    // The region names are the second codes of rayon.dbf.
    EXPECT_EQ(texts(rows.at(1)).mid(5), QStringList({"01", "02", "03", "01-Т", "02-Т", "03-Т"}));
    int counter = 0, last = -1;
    for (const Expected::Node& node : expected.nodes)
        for (const Expected::Resource& r : node.resources) {
            const int at = rowWith(rows, r.name);
            ASSERT_GT(at, last) << r.code.toStdString();
            last = at;
            QStringList estimate{QString::number(++counter), r.code, r.name, r.unit, r.mass}, release;
            for (const Expected::Price& p : r.prices) {
                estimate << (p.c1 == 0 ? QString() : grouped(p.c1, u','));
                release << (p.c2 == 0 ? QString() : grouped(p.c2, u','));
            }
            // Estimate price above the release price.
            EXPECT_EQ(texts(rows[size_t(at)]), estimate);
            EXPECT_EQ(texts(rows.at(size_t(at) + 1)).mid(5), release);
        }
    EXPECT_TRUE(scripted.messages.shown().isEmpty());
}

TEST_F(DemoSbornik, FormaVerticalOfThreeRegions)
{
    CcSbornik tree;
    build(QStringLiteral("Материалы для общестроительных работ"), {all[0], all[3], all[5]}, tree);
    const Rows rows = print<CtOutFrmVypuskWithRayon>(tree);
    int last = -1;
    for (const Expected::Node& node : expected.nodes)
        for (const Expected::Resource& r : node.resources) {
            const int at = rowWith(rows, r.name);
            ASSERT_GT(at, last) << r.code.toStdString();
            last = at;
            const QString names[] = {"01", "01-Т", "03-Т"};
            const size_t of[] = {0, 3, 5};
            for (size_t k = 0; k < 3; ++k) {
                const Expected::Price& p = r.prices.at(of[k]);
                QStringList resource{"", "", "", "", ""};
                if (k == 0)
                    resource = QStringList{r.nomer, r.code, r.name, r.unit, r.mass};
                // Release price before the estimate price, with a point.
                const QStringList region{names[k], p.c2 == 0 ? QString() : grouped(p.c2, u'.'),
                                         p.c1 == 0 ? QString() : grouped(p.c1, u'.')};
                EXPECT_EQ(texts(rows.at(size_t(at) + k)), resource + region) << r.code.toStdString() << " " << k;
            }
        }
    EXPECT_TRUE(scripted.messages.shown().isEmpty());
}

// The workbook of the six regions: one sheet of materials, the region names
// across, a resource in two rows (estimate prices above release prices),
// "-" for zero, a mass given a number.
TEST_F(DemoSbornik, TheWorkbookOfAllSixRegions)
{
    CcSbornik tree;
    build(QStringLiteral("Материалы для общестроительных работ"), all, tree);
    RayonsFromFile rayons;
    rayons.Load(root + QStringLiteral("/NB/DEMO_G/rayon.dbf"));
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    CtExcelOutFrmVypuskWithRayonHoriz form(feedback, dir.file("forma.xml"), tree, &rayons, false);
    const bool written = form.Run();
    ui::installDesktop(nullptr);
    ASSERT_TRUE(written);
    const pricelist_test::XBook book = pricelist_test::readBook(form.WrittenFile);
    ASSERT_EQ(book.sheets.size(), 1);
    const pricelist_test::XSheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.name, QStringLiteral("Материалы"));
    ASSERT_GT(sheet.rows.size(), 5);
    EXPECT_EQ(pricelist_test::cellTexts(sheet.rows[1]), QStringList({"01", "02", "03", "01-Т", "02-Т", "03-Т"}));
    const auto price = [](double v) { return v == 0 ? QStringLiteral("-") : grouped(v, u','); };
    int at = 5;
    for (const Expected::Node& node : expected.nodes) {
        // Of two group headings in a row only the second is written: the
        // collection's node stands right before its first group.
        if (node.resources.empty())
            continue;
        ASSERT_LT(at, sheet.rows.size());
        EXPECT_EQ(pricelist_test::cellTexts(sheet.rows[at]), QStringList({"", node.name}));
        ++at;
        for (const Expected::Resource& r : node.resources) {
            ASSERT_LT(at + 1, sheet.rows.size());
            QStringList estimate{r.nomer, r.code, r.name, r.unit, r.mass}, release;
            for (const Expected::Price& p : r.prices) {
                estimate << price(p.c1);
                release << price(p.c2);
            }
            EXPECT_EQ(pricelist_test::cellTexts(sheet.rows[at]), estimate);
            // An empty mass is no number.
            EXPECT_EQ(sheet.rows[at][4].type, r.mass.isEmpty() ? QStringLiteral("String") : QStringLiteral("Number"))
                << r.code.toStdString();
            EXPECT_EQ(pricelist_test::cellTexts(sheet.rows[at + 1]), release);
            at += 2;
        }
    }
    EXPECT_EQ(at, sheet.rows.size()) << "nothing after the last resource";
}

} // namespace demo_sbornik
