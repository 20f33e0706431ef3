// The price lists of a contents node of demo base G (seed 7): the printed
// tree built from the open base's own tables as the price list by contents
// builds it, then "Forma1" (region 01) of materials, machines and labour and
// its colour marking, "Forma1_Gorizont" (all six regions, names and codes,
// each letter, one price switched off), both region forms of one, five and
// six regions for each letter, the workbook and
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
#include <functional>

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
        QString code, nomer, name, unit, mass, edition;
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
                e.nodes.back().resources.push_back({p[1], p[2], p[3], p[4], p[5], p.value(6), {}});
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
        make('G');
        plant();
        openCollection(0);
        expected = Expected::Read(testing_support::sourceDir() +
                                  QStringLiteral("/tests/reports/pricelists/golden/demo_materials.txt"));
        ASSERT_EQ(expected.nodes.size(), 4u);
        all = part<RegionState>().RayonList;
        ASSERT_EQ(all.size(), 6u);
    }

    // Changes the generated base's tables before it is opened.
    virtual void plant() {}

    static Expected golden(const char* kind)
    {
        return Expected::Read(testing_support::sourceDir() +
                              QStringLiteral("/tests/reports/pricelists/golden/demo_%1.txt").arg(QLatin1String(kind)));
    }

    // The tree of the node named `name` and its children, each a group
    // heading of the tree's letter (level 1, its children 2, theirs 3) followed by the first rows bound to
    // it in the order PORYADOK, TIP, SBOR, TABL, POZ: code, number, name,
    // unit, mass and the two prices of each region, under the region's index.
    // With `versions`, a resource whose edition occurs in them is marked.
    void build(const QString& name, const std::vector<RegionState::sRayon>& regions, CcSbornik& tree,
               unsigned char letter = kLetterMaterials, const QByteArray& versions = {})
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
            int level;
        };
        for (contents->First(); !contents->Eof(); contents->Next())
            if (contents->FieldByName("ROST").Bytes() == QByteArrayView(first) &&
                contents->FieldByName("NAIM_W").AsText(dbf::TextCodec::Ansi).trimmed() == name)
                id = contents->FieldByName("ID").AsString();
        ASSERT_FALSE(id.isEmpty());
        // The node, then each child (PORYADOK, ID) followed by its own children.
        std::vector<Child> nodes;
        const std::function<void(const Child&)> walk = [&](const Child& node) {
            nodes.push_back(node);
            std::vector<Child> children;
            for (contents->First(); !contents->Eof(); contents->Next())
                if (contents->FieldByName("ROST").Bytes() == QByteArrayView(first) &&
                    contents->FieldByName("DED").Bytes() == QByteArrayView(node.id) &&
                    contents->FieldByName("ID").Bytes() != QByteArrayView(node.id))
                    children.push_back(
                        {contents->FieldByName("PORYADOK").AsString(), contents->FieldByName("ID").AsString(),
                         contents->FieldByName("NAIM_W").AsText(dbf::TextCodec::Ansi).trimmed(), node.level + 1});
            std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
                return std::tie(a.poryadok, a.id) < std::tie(b.poryadok, b.id);
            });
            for (const Child& child : children)
                walk(child);
        };
        walk({{}, id, name, 1});

        tree.SetRayonCount(int(regions.size()));
        tree.SetLetter(letter);
        TForm1KodNormativa codes(*form);
        TForm1Lookups lookups(*form);
        PositionRecords::stNormativRead read;
        TForm1Normativ reader(*form, read);
        for (size_t n = 0; n < nodes.size(); ++n) {
            CcSbornikGroup heading(&tree);
            heading.SetNaim(nodes[n].name);
            heading.SetLevel(nodes[n].level);
            heading.SetLetter(letter);
            tree.AddElement(&heading);
            struct Row {
                QByteArray order;
                PositionKey key;
                QString nomer;
                bool marked;
            };
            std::vector<Row> rows;
            for (positions->First(); !positions->Eof(); positions->Next())
                if (positions->FieldByName("ROST").Bytes() == QByteArrayView(first) &&
                    positions->FieldByName("DED").Bytes() == QByteArrayView(nodes[n].id)) {
                    const PositionKey key(positions->FieldByName("TIP").Bytes(), positions->FieldByName("SBOR").Bytes(),
                                          positions->FieldByName("TABL").Bytes(),
                                          positions->FieldByName("POZ").Bytes());
                    const QByteArray edition = codes.GetRedNormativa(*positions);
                    rows.push_back({positions->FieldByName("PORYADOK").AsString() + key.Stored(), key,
                                    codes.GetNomerPP(*positions),
                                    !versions.isEmpty() && !edition.isEmpty() && versions.contains(edition)});
                }
            std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
            for (const Row& row : rows) {
                CcSbornikResource res(&tree);
                res.SetKod(codes.MakeKodNormativa(row.key));
                res.SetNomerPP(row.nomer);
                if (row.marked)
                    res.SetMarked();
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
        const auto price = [](double v) { return v == 0 ? QString() : grouped(v, u','); };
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

// Marked by the edition "2": with [PrintSbornik] ColorMarker=1 every cell of
// a marked resource's row is shaded and no other row; without it, or with 0,
// none.
TEST_F(DemoSbornik, FormaOneShadesTheMarkedResourcesOnlyWithColorMarker)
{
    int marked = 0;
    for (const Expected::Node& node : expected.nodes)
        for (const Expected::Resource& r : node.resources)
            marked += r.edition == u"2";
    ASSERT_GT(marked, 0);
    ASSERT_LT(marked, expected.Count());
    const struct {
        const char* settings;
        bool shading;
    } cases[] = {
        {"[PrintSbornik]\r\nColorMarker=1\r\n", true},
        {"[PrintSbornik]\r\nColorMarker=0\r\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        CcSbornik tree;
        build(QStringLiteral("Материалы для общестроительных работ"), {all[0]}, tree, kLetterMaterials, "2");
        const QString ini = dir.file("kalmora.ini");
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.settings);
        file.close();
        CtOutFrmVypusk form(feedback, doc, tree, ini);
        ASSERT_TRUE(form.Run());
        const Rows rows = tableRows(pricelist_test::documentText(doc));
        int shadedRows = 0;
        for (const auto& row : rows)
            shadedRows += std::any_of(row.begin(), row.end(), [](const RtfCell& cell) { return cell.shaded; });
        EXPECT_EQ(shadedRows, c.shading ? marked : 0) << "only resource rows are shaded";
        for (const Expected::Node& node : expected.nodes)
            for (const Expected::Resource& r : node.resources) {
                const int at = rowWith(rows, r.name);
                ASSERT_GE(at, 0) << r.code.toStdString();
                const bool shade = c.shading && r.edition == u"2";
                for (const RtfCell& cell : rows[size_t(at)])
                    EXPECT_EQ(cell.shaded, shade) << r.code.toStdString() << " " << cell.text.toStdString();
            }
    }
}

// Regions across for each letter of demo G over all six regions: materials
// with one price switched off (a two-row header, one row a resource),
// machines with both prices (four header rows; the machine-hour above the
// machinists' pay), labour with its labour-hour alone (two header rows).
TEST_F(DemoSbornik, FormaGorizontOfEachLetterAndPriceSwitch)
{
    const struct {
        const char* golden;
        const char16_t* node;
        unsigned char letter;
        const char* off; // a price switched off in every page format
        const char16_t* title;
        int headerRows; // before the column numbers
        bool second;    // the second price in a row of its own
        bool key2;      // the one row shows price 2
    } cases[] = {
        {"materials", u"Материалы для общестроительных работ", kLetterMaterials, "05_PrcOtpusknaya",
         u"Сметная цена по районам (руб.)", 2, false, false},
        {"materials", u"Материалы для общестроительных работ", kLetterMaterials, "06_PrcSmetnaya",
         u"Отпускная цена по районам (руб.)", 2, false, true},
        {"machines", u"Строительные машины и механизмы", kLetterMachines, nullptr, u"Цена (руб.) по районам", 4, true,
         false},
        {"labour", u"Затраты труда рабочих", kLetterLabour, nullptr, u"Цена (руб.) по районам", 2, false, false},
    };
    RayonsFromFile rayons;
    rayons.Load(root + QStringLiteral("/NB/DEMO_G/rayon.dbf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.golden) + " " + (c.off ? c.off : ""));
        const Expected want = golden(c.golden);
        CcSbornik tree;
        build(QString::fromUtf16(c.node), all, tree, c.letter);
        struct Off final : CtOutFrmVypuskWithRayonHoriz {
            using CtOutFrmVypuskWithRayonHoriz::CtOutFrmVypuskWithRayonHoriz;
            bool EditParams() override
            {
                for (const char* f : {"A4PT", "A4LS", "A3PT", "A3LS"})
                    if (off)
                        Params.Shows().Get(QString::fromLatin1(off) + QString::fromLatin1(f)).SetShown(false);
                return true;
            }
            const char* off = nullptr;
        } form(feedback, doc, tree, &rayons);
        form.off = c.off;
        ASSERT_TRUE(form.Run());
        const Rows rows = tableRows(pricelist_test::documentText(doc));
        ASSERT_GT(rows.size(), size_t(c.headerRows));
        EXPECT_EQ(rows[0].back().text, QString::fromUtf16(c.title));
        // The resource cells before the regions: number, code, name, unit and
        // mass for materials, code and name for the others.
        const int lead = c.letter == kLetterMaterials ? 5 : 2;
        EXPECT_EQ(texts(rows[1]).mid(lead), QStringList({"01", "02", "03", "01-Т", "02-Т", "03-Т"}));
        if (c.headerRows == 4) {
            EXPECT_EQ(rows[2].back().text, QStringLiteral("Сметная стоимость маш.-ч"));
            EXPECT_EQ(rows[3].back().text, QStringLiteral("в т.ч. оплата труда машинистов"));
        }
        int counter = 0, last = c.headerRows;
        for (const Expected::Node& node : want.nodes)
            for (const Expected::Resource& r : node.resources) {
                const int at = rowWith(rows, r.name);
                ASSERT_GT(at, last) << r.code.toStdString();
                last = at;
                QStringList first = c.letter == kLetterMaterials
                                        ? QStringList{QString::number(++counter), r.code, r.name, r.unit, r.mass}
                                        : QStringList{r.code, r.name},
                            second;
                for (const Expected::Price& p : r.prices) {
                    const double one = c.key2 ? p.c2 : p.c1;
                    first << (one == 0 ? QString() : grouped(one, u','));
                    second << (p.c2 == 0 ? QString() : grouped(p.c2, u','));
                }
                EXPECT_EQ(texts(rows[size_t(at)]), first) << r.code.toStdString();
                if (c.second) {
                    EXPECT_EQ(texts(rows.at(size_t(at) + 1)).mid(lead), second) << r.code.toStdString();
                }
            }
        EXPECT_EQ(counter, c.letter == kLetterMaterials ? want.Count() : 0);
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

// Both RTF forms over one, five and six regions of demo G for each letter:
// the region names of rayon.dbf in the header (across) or on each region
// row (down), the resource's cells then its prices per region. Across:
// materials and machines in two rows (price 1 above price 2), labour in one;
// down: materials release before estimate, machines price 1 and 2, labour
// price 1, with the point.
TEST_F(DemoSbornik, BothFormsOfOneFiveAndSixRegionsForEachLetter)
{
    const struct {
        const char* golden;
        const char16_t* node;
        unsigned char letter;
    } kinds[] = {
        {"materials", u"Материалы для общестроительных работ", kLetterMaterials},
        {"machines", u"Строительные машины и механизмы", kLetterMachines},
        {"labour", u"Затраты труда рабочих", kLetterLabour},
    };
    // KOD_RAYON of the regions 01 02 03 51 52 53.
    const QStringList names{"01", "02", "03", "01-Т", "02-Т", "03-Т"};
    const auto blank = [](double v, QChar point) { return v == 0 ? QString() : grouped(v, point); };
    for (const auto& kind : kinds)
        for (const size_t count : {1u, 5u, 6u}) {
            SCOPED_TRACE(std::string(kind.golden) + " " + std::to_string(count));
            const Expected want = golden(kind.golden);
            const std::vector<RegionState::sRayon> chosen(all.begin(), all.begin() + std::ptrdiff_t(count));
            CcSbornik tree;
            build(QString::fromUtf16(kind.node), chosen, tree, kind.letter);
            const bool mat = kind.letter == kLetterMaterials, labour = kind.letter == kLetterLabour;
            const int lead = mat ? 5 : 2;

            const Rows across = print<CtOutFrmVypuskWithRayonHoriz>(tree);
            ASSERT_GT(across.size(), 2u);
            EXPECT_EQ(texts(across[1]).mid(lead), names.mid(0, qsizetype(count)));
            int counter = 0, last = -1;
            for (const Expected::Node& node : want.nodes)
                for (const Expected::Resource& r : node.resources) {
                    const int at = rowWith(across, r.name);
                    ASSERT_GT(at, last) << r.code.toStdString();
                    last = at;
                    QStringList first = mat ? QStringList{QString::number(++counter), r.code, r.name, r.unit, r.mass}
                                            : QStringList{r.code, r.name},
                                second;
                    for (size_t k = 0; k < count; ++k) {
                        first << blank(r.prices.at(k).c1, u',');
                        second << blank(r.prices.at(k).c2, u',');
                    }
                    EXPECT_EQ(texts(across[size_t(at)]), first) << r.code.toStdString();
                    if (!labour) {
                        EXPECT_EQ(texts(across.at(size_t(at) + 1)).mid(lead), second) << r.code.toStdString();
                    }
                }

            const Rows down = print<CtOutFrmVypuskWithRayon>(tree);
            last = -1;
            for (const Expected::Node& node : want.nodes)
                for (const Expected::Resource& r : node.resources) {
                    const int at = rowWith(down, r.name);
                    ASSERT_GT(at, last) << r.code.toStdString();
                    last = int(size_t(at) + count - 1);
                    for (size_t k = 0; k < count; ++k) {
                        const Expected::Price& p = r.prices.at(k);
                        QStringList row =
                            mat ? QStringList{r.nomer, r.code, r.name, r.unit, r.mass} : QStringList{r.code, r.name};
                        if (k > 0)
                            row = QStringList(row.size(), QString());
                        row << names[qsizetype(k)];
                        if (mat)
                            row << blank(p.c2, u'.') << blank(p.c1, u'.');
                        else if (labour)
                            row << blank(p.c1, u'.');
                        else
                            row << blank(p.c1, u'.') << blank(p.c2, u'.');
                        EXPECT_EQ(texts(down.at(size_t(at) + k)), row) << r.code.toStdString() << " " << k;
                    }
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

// Demo base G with a third level planted: "Группа 1. Бетоны" of the general
// materials gets a child node (PORYADOK after none, ID its own) that the
// concretes of classes В10 and В15 are bound to (DED), the rest untouched.
class DemoSbornikThreeLevels : public DemoSbornik {
protected:
    static constexpr const char16_t* kSubgroup = u"Подгруппа 1.1. Бетоны классов В10 и В15";

    void plant() override
    {
        const QString zen = root + QStringLiteral("/NB/DEMO_G/ZEN/");
        WDbfFile files;
        WDbfFile::TablePtr contents, positions;
        ASSERT_TRUE(files.Open(contents, zen + QStringLiteral("n_tabl.dbf"), 0));
        QByteArray group;
        std::vector<QByteArray> record;
        for (contents->First(); !contents->Eof(); contents->Next())
            if (contents->FieldByName("NAIM_W").AsText(dbf::TextCodec::Ansi).trimmed() == u"Группа 1. Бетоны" &&
                contents->FieldByName("ROST").AsText() == u"А") {
                group = contents->FieldByName("ID").AsString();
                for (int i = 0; i < contents->FieldCount(); ++i)
                    record.push_back(contents->Fields(i)->AsString());
            }
        ASSERT_FALSE(group.isEmpty());
        contents->Append();
        for (int i = 0; i < contents->FieldCount(); ++i)
            contents->Fields(i)->SetAsString(record[size_t(i)]);
        subgroup = group.left(4) + "901";
        contents->FieldByName("ID").SetAsString(subgroup);
        contents->FieldByName("DED").SetAsString(group);
        contents->FieldByName("NAIM_W").SetAsText(QStringView(kSubgroup), dbf::TextCodec::Ansi);
        contents->FieldByName("NAIM").SetAsText(QStringView(kSubgroup), dbf::TextCodec::Oem);
        contents->Post();
        files.Close(contents);

        ASSERT_TRUE(files.Open(positions, zen + QStringLiteral("o_poz.dbf"), 0));
        for (positions->First(); !positions->Eof(); positions->Next()) {
            const QString naim = positions->FieldByName("NAIM_W").AsText(dbf::TextCodec::Ansi);
            if (positions->FieldByName("DED").Bytes() == QByteArrayView(group) &&
                (naim.contains(u"класс В10") || naim.contains(u"класс В15"))) {
                positions->Edit();
                positions->FieldByName("DED").SetAsString(subgroup);
                positions->Post();
                ++moved;
            }
        }
        files.Close(positions);
    }

    QByteArray subgroup;
    int moved = 0;
};

// "Forma1" of the planted tree: the subgroup's heading after the group's own
// concretes and before the moved ones, every resource row as before. The
// expected rows are the script's for the unplanted base with the concretes
// of В10 and В15 (101-0004 ... 101-0008) moved under the new heading.
TEST_F(DemoSbornikThreeLevels, FormaOneWritesTheThirdLevelBeforeItsResources)
{
    ASSERT_EQ(moved, 5);
    CcSbornik tree;
    build(QStringLiteral("Материалы для общестроительных работ"), {all[0]}, tree);
    ASSERT_EQ(tree.GetElements().Count(), int(expected.nodes.size()) + 1 + expected.Count());
    std::vector<int> levels;
    for (unsigned i = 0; i < tree.GetElements().Count(); ++i)
        if (!dynamic_cast<const CcSbornikResource*>(tree.GetElements().At(i)))
            levels.push_back(tree.GetElements().At(i)->GetLevel());
    EXPECT_EQ(levels, std::vector<int>({1, 2, 3, 2, 2}));
    const QString ini = dir.file("kalmora.ini");
    QFile(ini).open(QIODevice::WriteOnly);
    CtOutFrmVypusk form(feedback, doc, tree, ini);
    ASSERT_TRUE(form.Run());
    const Rows rows = tableRows(pricelist_test::documentText(doc));
    // In the order of the planted tree: the headings' names, each resource by its name.
    QStringList order;
    for (const Expected::Node& node : expected.nodes) {
        order << node.name;
        for (const Expected::Resource& r : node.resources) {
            if (r.code == u"101-0004")
                order << QString::fromUtf16(kSubgroup);
            order << r.name;
        }
    }
    int last = -1;
    for (const QString& text : order) {
        const int at = rowWith(rows, text);
        ASSERT_GT(at, last) << text.toStdString();
        last = at;
    }
    const int heading = rowWith(rows, QString::fromUtf16(kSubgroup));
    EXPECT_EQ(texts(rows[size_t(heading)]), QStringList({QString::fromUtf16(kSubgroup)})) << "one cell across";
    const auto price = [](double v) { return v == 0 ? QString() : grouped(v, u','); };
    for (const Expected::Node& node : expected.nodes)
        for (const Expected::Resource& r : node.resources) {
            const Expected::Price& p = r.prices.at(0);
            EXPECT_EQ(texts(rows[size_t(rowWith(rows, r.name))]),
                      QStringList({r.nomer, r.code, r.name, r.unit, r.mass, price(p.c2), price(p.c1)}));
        }
    EXPECT_TRUE(scripted.messages.shown().isEmpty());
}

} // namespace demo_sbornik
