// The resource price list's tree over a hand-made base: filters, marking,
// node elements, the prices of one and of several regions, and the C1 tests.
#include "reports/library/tree/PriceList.h"

#include "core/CcReportElement.h"
#include "reports/library/ReportTemplate.h"

#include "platform/base/CodePage.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>

using namespace reporttree;

namespace {

// Takes the kind from the first letter of the code in upper case, "с101-0001" giving "С", while
// the code shown keeps its own case. The default number "1" keeps a position from being dropped by
// the filter on empty numbers.
PriceListPosition PlPos(const QString& code, const QString& nn = QStringLiteral("1"))
{
    PriceListPosition p;
    p.tip = code.left(1).toUpper();
    p.displayCode = code;
    p.nn = nn;
    p.name = QStringLiteral("Name ") + code;
    return p;
}

// The number c1 serves the index and the zero tests, while the texts are what gets written. They
// are set separately, so a case can pair a zero price with an empty text.
PriceListPrices PlPrice(long double c1, const QString& t1, const QString& t2 = QStringLiteral("0.5"))
{
    PriceListPrices r;
    r.c1 = c1;
    r.c1Text = t1;
    r.c2Text = t2;
    return r;
}

// Answers the price list's questions from maps a test fills by hand. An unknown node or region
// gives a default-constructed record, which is how a test describes a position without a price. It
// also notes the letters asked for and counts the price reads.
class PriceListFake : public PriceListSource {
public:
    QMap<QString, PriceListNode> nodes;
    QMap<QString, std::vector<PriceListPosition>> nodePositions;
    std::vector<PriceListPosition> all;
    // code of a position -> region -> read
    QMap<QString, QMap<QString, PriceListPrices>> prices;
    QStringList filter;
    QStringList askedLetters;
    int priceReads = 0;

    PriceListNode Node(const QString& id) override { return nodes.value(id); }
    std::vector<PriceListPosition> NodePositions(const QString& id) override { return nodePositions.value(id); }
    // Kinds are matched exactly with the position's tip, so the case of the letter matters, and
    // the order of "all" is kept.
    std::vector<PriceListPosition> KindPositions(const QStringList& letters) override
    {
        askedLetters = letters;
        std::vector<PriceListPosition> out;
        for (const PriceListPosition& p : all)
            if (letters.contains(p.tip))
                out.push_back(p);
        return out;
    }
    std::vector<PriceListPrices> Prices(const PriceListPosition& p, const QStringList& rayons) override
    {
        // Counts calls, not regions: one call brings the prices of the whole region list. The
        // results stand in the order of the regions asked for, with a default record where a price
        // is missing, so the two lists keep the same length.
        ++priceReads;
        std::vector<PriceListPrices> out;
        for (const QString& r : rayons)
            out.push_back(prices.value(p.displayCode).value(r));
        return out;
    }
    bool InFileFilter(const QString& code) override { return filter.contains(code); }
    QString BaseType() override { return QStringLiteral("G"); }
};

// The region code is its key for prices; the text shown for it is different, "01" becoming "K01".
// The base names the region whose price serves as the base price. The two periods stay empty until
// a test sets them.
PriceListRayon PlRayon(const QString& code, const QString& base)
{
    return {code, QStringLiteral("Район ") + code, QStringLiteral("K") + code, base, QString(), QString()};
}

// Chooses all four kinds and switches the no-status choice off, so a case starts from the full
// list and turns on only the filter it is about.
VypuskTekCenaResParams PlKinds()
{
    VypuskTekCenaResParams p;
    p.vidPrint = 2;
    p.resursC = p.resursX = p.resursZ = p.resursT = true;
    p.checkNoStatus = false;
    return p;
}

// Collects the codes of the resources among the direct children and passes over headings, keeping
// the document's order.
QStringList PlKods(const CcReportElement& root)
{
    QStringList out;
    for (int i = 0; i < root.ChildCount(); ++i)
        if (root.Child(i).Attribute(QStringLiteral("Type")) == QStringLiteral("Resurs"))
            out << root.Child(i).Attribute(QStringLiteral("Kod"));
    return out;
}

// The attribute names, read from the 1251 bytes, sorted (the element keeps
// them in byte order).
QStringList PlNames(CcReportElement& e)
{
    QStringList out;
    std::string n, v;
    // The position of the walk is held in the element, hence the reset before reading and a
    // parameter that is not const.
    e.ResetAttributes();
    while (e.NextAttribute(n, v))
        out << CodePage::fromAnsi(QByteArray::fromStdString(n));
    out.sort();
    return out;
}

// Sorts an expected list the same way as PlNames does, so the two can be compared whole: a
// missing, extra or doubled name fails, the order of writing does not.
QStringList PlSorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

// The index is the region's C1 divided by the base C1, rounded to the given number of digits. It
// is left out when the base is zero or when rounding gives 0.
TEST(PriceList, CurrentPricesOfOneRegion)
{
    struct Case {
        const char* what;
        PriceListPrices rayon, base;
        bool leaveOutBase;
        int digits;
        QString suffix;
        QStringList names;
        QString index;
    };
    // The names of the current prices begin with a Cyrillic С and those of the base prices with a
    // Latin C. Index stands last, so mid(0, 6) is the full set without it.
    const QStringList all = {"С1_Tek", "С2_Tek", "Rayon_Name", "Rayon_Code", "C1_Bas", "C2_Bas", "Index"};
    // Two rows deserve care. With the base left out, 20 / 8 = 2.5 is still written although both
    // base prices are absent, so the base is needed for the calculation. With a suffix, the
    // region's name and code go and each remaining name gets the suffix, with 3 / 2 = 1.5 under
    // Index1.
    const Case cases[] = {
        {"own base region: index 1", PlPrice(12.5L, "12.5"), PlPrice(12.5L, "12.5"), false, 2, "", all, "1"},
        {"zero base C1: no index", PlPrice(7, "7"), PlPrice(0, ""), false, 2, "", all.mid(0, 6), ""},
        {"base left out, index kept",
         PlPrice(20, "20"),
         PlPrice(8, "8"),
         true,
         2,
         "",
         {"С1_Tek", "С2_Tek", "Rayon_Name", "Rayon_Code", "Index"},
         "2.5"},
        // 12.3456 / 10 = 1.23456, two decimals
        {"two index digits", PlPrice(12.3456L, "12.3456"), PlPrice(10, "10"), false, 2, "", all, "1.23"},
        {"a suffix: no region texts",
         PlPrice(3, "3"),
         PlPrice(2, "2"),
         false,
         3,
         "1",
         {"С1_Tek1", "С2_Tek1", "C1_Bas1", "C2_Bas1", "Index1"},
         "1.5"},
        // 1 / 3 = 0.33 rounds to 0 at no decimals
        {"an index rounding to 0", PlPrice(1, "1"), PlPrice(3, "3"), false, 0, "", all.mid(0, 6), ""},
    };
    for (const Case& c : cases) {
        CcReportElement e;
        AddCurrentPrices(e, PlRayon(QStringLiteral("01"), QStringLiteral("01")), c.rayon, c.base, c.leaveOutBase,
                         c.digits, c.suffix);
        EXPECT_EQ(PlNames(e), PlSorted(c.names)) << c.what;
        EXPECT_EQ(e.Attribute(QStringLiteral("С1_Tek") + c.suffix), c.rayon.c1Text) << c.what;
        // An absent attribute reads as an empty text, so this line alone would not show that Index
        // is missing; the comparison of the names above does.
        EXPECT_EQ(e.Attribute(QStringLiteral("Index") + c.suffix), c.index) << c.what;
        if (!c.leaveOutBase) {
            EXPECT_EQ(e.Attribute(QStringLiteral("C1_Bas") + c.suffix), c.base.c1Text) << c.what;
        }
    }
}

// The two letters look the same on screen, so the test compares bytes: 0xD1 is the Cyrillic С in
// code page 1251. A template that spells a name with the other letter would not find the
// attribute.
TEST(PriceList, TheCurrentPriceNamesBeginWithTheCyrillicLetter)
{
    CcReportElement e;
    AddCurrentPrices(e, PlRayon(QStringLiteral("01"), QStringLiteral("01")), PlPrice(2, "2"), PlPrice(1, "1"), false, 2,
                     QString());
    std::map<std::string, unsigned char> first;
    std::string n, v;
    e.ResetAttributes();
    // The map is keyed by the name without its first byte, which lets the entries be looked up
    // whichever letter they begin with.
    while (e.NextAttribute(n, v))
        first[n.substr(1)] = static_cast<unsigned char>(n[0]);
    EXPECT_EQ(first["1_Tek"], 0xD1);
    EXPECT_EQ(first["2_Tek"], 0xD1);
    EXPECT_EQ(first["1_Bas"], 'C');
    EXPECT_EQ(first["2_Bas"], 'C');
}

// Which attributes are written depends on the position's kind: a material gets storage and
// transport, a machine its fourteen cost parts, and labour just the region texts and the two base
// prices.
TEST(PriceList, BasePricesOfAMaterialAndOfAMachine)
{
    PriceListPrices m = PlPrice(100, "100", "90");
    m.storeVal = 0;
    m.transpVal = 4.25L;
    m.transpPrc = 2;
    CcReportElement material;
    AddBasePrices(material, PlPos(QStringLiteral("с101-0001")), PlRayon(QStringLiteral("01"), QStringLiteral("01")), m,
                  QString());
    EXPECT_EQ(PlNames(material),
              PlSorted({"Rayon_Name", "Rayon_Code", "C1_Bas", "C2_Bas", "STORE_VAL", "TRANSP_VAL", "TRANSP_PRC"}));
    // A value of zero is written as an empty text, although the name is there, as the list above
    // shows.
    EXPECT_EQ(material.Attribute(QStringLiteral("STORE_VAL")), QString());
    EXPECT_EQ(material.Attribute(QStringLiteral("TRANSP_VAL")), QStringLiteral("4.25"));
    EXPECT_EQ(material.Attribute(QStringLiteral("C2_Bas")), QStringLiteral("90"));

    PriceListPrices x = PlPrice(50, "50");
    // The values 0.5, 1.5 and so on up to 13.5 are all different, so AMORT with 0.5 and HYDRA_C
    // with 13.5 show that the array is written from its first entry to its last.
    for (size_t i = 0; i < 14; ++i)
        x.machine[i] = static_cast<long double>(i) + 0.5L;
    CcReportElement machine;
    AddBasePrices(machine, PlPos(QStringLiteral("х10-0001")), PlRayon(QStringLiteral("01"), QStringLiteral("01")), x,
                  QStringLiteral("2"));
    // Two prices and fourteen parts make sixteen names. The suffix "2" is added to each and takes
    // the region's name and code out.
    EXPECT_EQ(PlNames(machine),
              PlSorted({"C1_Bas2", "C2_Bas2", "AMORT2", "RTO2", "ZAMENA2", "SMAZ_MAT2", "ZPB2", "NR2", "NR_PRC2", "SP2",
                        "SP_PRC2", "BENZ_C2", "DT_C2", "ELECT_C2", "AIR_C2", "HYDRA_C2"}));
    EXPECT_EQ(machine.Attribute(QStringLiteral("AMORT2")), QStringLiteral("0.5"));
    EXPECT_EQ(machine.Attribute(QStringLiteral("HYDRA_C2")), QStringLiteral("13.5"));

    CcReportElement labour;
    // The same prices are passed as for the machine, filled parts included. The labour code lets
    // none of them through, so four names remain.
    AddBasePrices(labour, PlPos(QStringLiteral("з1-100")), PlRayon(QStringLiteral("01"), QStringLiteral("01")), x,
                  QString());
    EXPECT_EQ(PlNames(labour).size(), 4);
}

// True when no region has a C1 of at least 1e-8 in size: 5e-9 still counts as zero and 1e-8 no
// longer does. The comparison is by size, since -3 is a price, and an empty list counts as zero.
TEST(PriceList, C1IsZeroOnlyBelowTheThresholdInEveryRegion)
{
    EXPECT_TRUE(IsC1ZeroInRegions({}));
    EXPECT_TRUE(IsC1ZeroInRegions({PlPrice(0, ""), PlPrice(5e-9L, "")}));
    EXPECT_FALSE(IsC1ZeroInRegions({PlPrice(0, ""), PlPrice(1e-8L, ""), PlPrice(0, "")}));
    EXPECT_FALSE(IsC1ZeroInRegions({PlPrice(-3, "-3")}));
}

// The answer tells whether a kind was chosen, not whether anything was added: with machines and
// labour chosen it is true, though the only position is a material and the root stays empty.
TEST(PriceList, NoKindChosenAddsNothing)
{
    PriceListFake s;
    s.all = {PlPos(QStringLiteral("с1-1"))};
    VypuskTekCenaResParams p = PlKinds();
    p.resursC = p.resursX = p.resursZ = p.resursT = false;
    CcReportElement root;
    EXPECT_FALSE(AddPriceListByKinds(root, s, p, {}));
    EXPECT_EQ(root.ChildCount(), 0);

    p.resursX = p.resursT = true;
    EXPECT_TRUE(AddPriceListByKinds(root, s, p, {}));
    // The source is asked with upper-case Cyrillic letters, for the chosen kinds only.
    EXPECT_EQ(s.askedLetters, (QStringList{"Х", "Т"}));
    EXPECT_EQ(root.ChildCount(), 0);
}

// With noPrintFirstPositionOglavl the first node fills the attributes of the root instead of
// getting a heading element. Its resources, and the headings and resources of the later nodes,
// then follow as children of the root.
TEST(PriceList, NodesWithTheFirstOnTheRoot)
{
    PriceListFake s;
    s.nodes["A"] = {"Раздел 1", QString("A"), QString("D0"), "R1"};
    s.nodes["B"] = {"Группа", QString("B"), QString("D1"), "G"};
    // An ID or DED without a value is not written at all, so this node's heading has just Name and
    // Type. Its empty type text makes it RazdelNone.
    s.nodes["C"] = {"Пустой", std::nullopt, std::nullopt, ""};
    s.nodePositions["A"] = {PlPos("с1-2"), PlPos("с1-1")};
    s.nodePositions["B"] = {PlPos("с2-1")};
    VypuskTekCenaResParams p;
    p.checkNoStatus = false;
    p.noPrintFirstPositionOglavl = true;
    PriceListRun run;
    run.nodes = {"A", "B", "C"};
    CcReportElement root;
    ASSERT_TRUE(AddPriceListByNodes(root, s, p, run));
    EXPECT_EQ(root.Attribute("Name"), QStringLiteral("Раздел 1"));
    EXPECT_EQ(root.Attribute("ID"), QStringLiteral("A"));
    EXPECT_EQ(root.Attribute("DED"), QStringLiteral("D0"));
    EXPECT_EQ(root.Attribute("Type"), QStringLiteral("Razdel"));
    QStringList order;
    // The result is flat: a resource stands after the heading of its node and not inside it. The
    // positions keep the order of the source, с1-2 before с1-1.
    for (int i = 0; i < root.ChildCount(); ++i) {
        const CcReportElement& c = root.Child(i);
        EXPECT_EQ(c.ChildCount(), 0);
        order << c.Attribute("Type") + ":" +
                     (c.Attribute("Type") == "Resurs" ? c.Attribute("Kod") : c.Attribute("Name"));
    }
    EXPECT_EQ(order, (QStringList{"Resurs:с1-2", "Resurs:с1-1", "Group:Группа", "Resurs:с2-1", "RazdelNone:Пустой"}));
    EXPECT_EQ(PlNames(root.Child(4)), PlSorted({"Name", "Type"}));

    // Without contents headings only the resources.
    p.printOglavl = false;
    CcReportElement plain;
    // Without headings the first node leaves no trace on the root either, even though
    // noPrintFirstPositionOglavl is still set.
    AddPriceListByNodes(plain, s, p, run);
    EXPECT_EQ(PlKods(plain), (QStringList{"с1-2", "с1-1", "с2-1"}));
    EXPECT_EQ(PlNames(plain), QStringList());
}

// One list of five positions goes through each filter in turn, and the codes that remain are
// compared in order. The first case has no filter and shows that the list itself passes whole.
TEST(PriceList, FiltersLeaveOutPositions)
{
    struct Case {
        const char* what;
        void (*set)(VypuskTekCenaResParams&);
        QStringList kept;
    };
    PriceListFake s;
    auto add = [&](const QString& code, const QString& nn, const QString& status, const QString& edition, bool pred) {
        PriceListPosition p = PlPos(code, nn);
        p.status = status;
        p.edition = edition;
        p.predstavitel = pred;
        s.all.push_back(p);
    };
    add("С101-0001", "1", "", "2", false);
    add("С101-0001-1", "2", "З", "12", false);
    // The empty number is what the CheckNpp case looks for; this position is the only one it
    // drops.
    add("С101-0000", "", "К", "", false);
    // Blanks are deliberate data here: the status " " has to count as no status, and the edition "
    // 2" has to match edition 2.
    add("С101-9001", "4", " ", " 2", true);
    add("Х1-1", "5", "К", "3", false);
    s.filter = {"С101-0001-1", "Х1-1"};
    // The status choices work only with selectPosition at 1, and they add up: К together with
    // representative keeps positions that are either. With selectPosition at 1 and no choice made
    // nothing is kept. CheckExt drops С101-0001-1, the one code with a third part.
    const Case cases[] = {
        {"none", [](VypuskTekCenaResParams&) {}, {"С101-0001", "С101-0001-1", "С101-0000", "С101-9001", "Х1-1"}},
        {"file filter", [](VypuskTekCenaResParams& p) { p.useFileFilter = true; }, {"С101-0001-1", "Х1-1"}},
        {"CheckExt",
         [](VypuskTekCenaResParams& p) { p.checkExt = true; },
         {"С101-0001", "С101-0000", "С101-9001", "Х1-1"}},
        {"CheckNpp",
         [](VypuskTekCenaResParams& p) { p.checkNpp = true; },
         {"С101-0001", "С101-0001-1", "С101-9001", "Х1-1"}},
        {"no status",
         [](VypuskTekCenaResParams& p) { p.selectPosition = 1, p.checkNoStatus = true; },
         {"С101-0001", "С101-9001"}},
        {"К or representative",
         [](VypuskTekCenaResParams& p) { p.selectPosition = 1, p.checkKorzina = p.checkResursPredstavitel = true; },
         {"С101-0000", "С101-9001", "Х1-1"}},
        {"З", [](VypuskTekCenaResParams& p) { p.selectPosition = 1, p.checkZayavka = true; }, {"С101-0001-1"}},
        {"status keys unset", [](VypuskTekCenaResParams& p) { p.selectPosition = 1; }, {}},
        // whole edition numbers: "12" is not edition 2
        {"edition 2",
         [](VypuskTekCenaResParams& p) { p.checkVersion = true, p.strVersion = "2"; },
         {"С101-0001", "С101-9001"}},
    };
    // Each case sets its filter on fresh parameters, so no setting carries over from the case
    // before.
    for (const Case& c : cases) {
        VypuskTekCenaResParams p = PlKinds();
        c.set(p);
        CcReportElement root;
        AddPriceListByKinds(root, s, p, {});
        EXPECT_EQ(PlKods(root), c.kept) << c.what;
    }
}

// The 9 must be the first digit after the hyphen and the position a material: с101-9001 goes,
// с101-0901 stays, and so does the machine х91-9001. The group code с101-0000 goes as well. The
// fake source reports base type "G".
TEST(PriceList, GroupsAndNineMaterialsOfAGesnBaseAreLeftOut)
{
    PriceListFake s;
    for (const char* code : {"с101-0000", "с101-9001", "с101-0901", "х91-9001"})
        s.all.push_back(PlPos(QString::fromUtf8(code)));
    for (PriceListPosition& p : s.all)
        p.tip = p.displayCode.left(1).toUpper();
    VypuskTekCenaResParams p = PlKinds();
    p.noPrintCxxx9xxx = true;
    CcReportElement root;
    AddPriceListByKinds(root, s, p, {});
    EXPECT_EQ(PlKods(root), (QStringList{"с101-0901", "х91-9001"}));
}

// One position with status К and edition 7 is written under different settings, which change its
// code, its Paint mark or neither.
TEST(PriceList, CodesAndMarking)
{
    struct Case {
        const char* what;
        void (*set)(VypuskTekCenaResParams&);
        QString kod, paint;
    };
    // kodGesn picks the code to write, and a missing source norm gives an empty Kod with no return
    // to the display code. A marker needs the general switch as well as its own. It is added to
    // the end of the code, unless colour is chosen: then the code stays as it is and Paint is 1.
    const Case cases[] = {
        {"display code", [](VypuskTekCenaResParams&) {}, "с1-1", ""},
        {"ALT_NORM", [](VypuskTekCenaResParams& p) { p.kodGesn = 1; }, "A-1", ""},
        {"SRC_NORM missing", [](VypuskTekCenaResParams& p) { p.kodGesn = 2; }, "", ""},
        {"status К with a marker",
         [](VypuskTekCenaResParams& p) { p.marker = p.statusMarker = true, p.statusIndex = 1, p.kodMarker = "*"; },
         "с1-1*", ""},
        {"status К in colour",
         [](VypuskTekCenaResParams& p) {
             p.marker = p.statusMarker = p.colorMarker = true, p.statusIndex = 1, p.kodMarker = "*";
         },
         "с1-1", "1"},
        {"status З not К",
         [](VypuskTekCenaResParams& p) { p.marker = p.statusMarker = true, p.statusIndex = 0, p.kodMarker = "*"; },
         "с1-1", ""},
        {"marker off", [](VypuskTekCenaResParams& p) { p.statusMarker = true, p.statusIndex = 1, p.kodMarker = "*"; },
         "с1-1", ""},
        {"edition marker",
         [](VypuskTekCenaResParams& p) {
             p.marker = p.versionMarker = p.statusMarker = true, p.strVersionMarker = "4 7", p.kodMarker = "#";
         },
         "с1-1#", ""},
    };
    PriceListFake s;
    PriceListPosition pos = PlPos("с1-1");
    pos.tip = "С";
    pos.status = "К";
    pos.edition = "7";
    pos.altNorm = "A-1";
    s.all = {pos};
    for (const Case& c : cases) {
        VypuskTekCenaResParams p = PlKinds();
        c.set(p);
        CcReportElement root;
        AddPriceListByKinds(root, s, p, {});
        ASSERT_EQ(root.ChildCount(), 1) << c.what;
        EXPECT_EQ(root.Child(0).Attribute("Kod"), c.kod) << c.what;
        EXPECT_EQ(root.Child(0).Attribute("Paint"), c.paint) << c.what;
    }
}

// Blanks at the end are cut before the colon is added, an existing colon is not doubled, and a
// text of blanks alone comes back unchanged. With the flag off nothing is added.
TEST(PriceList, TheCommonBeginningOfTheNameWithAColon)
{
    EXPECT_EQ(PriceListNameBegin("Трубы стальные ", true), QStringLiteral("Трубы стальные:"));
    EXPECT_EQ(PriceListNameBegin("Трубы:", true), QStringLiteral("Трубы:"));
    EXPECT_EQ(PriceListNameBegin("  ", true), QStringLiteral("  "));
    EXPECT_EQ(PriceListNameBegin("Трубы", false), QStringLiteral("Трубы"));
}

// Checks which attributes each kind of resource gets. A DED is written only where the position has
// one, so the material has it and the machine does not.
TEST(PriceList, AResourceElementOfAMaterialAndOfAMachine)
{
    PriceListFake s;
    PriceListPosition m = PlPos("с1-1");
    m.tip = "С";
    m.ded = "7";
    // The blanks around the weight are cut: the element gets "1.5".
    m.massaBrutto = " 1.5 ";
    m.classGruza = "2";
    m.storePrc = 2;
    PriceListPosition x = PlPos("х1-1");
    x.tip = "Х";
    x.trud4 = 0;
    // Code and consumption are paired by their place in the two arrays. The first place is written
    // as BENZ_KOD and BENZ_RASH.
    x.energyKod = {"с1", "", "", "", ""};
    x.energyRash = {0.25L, 0, 0, 0, 0};
    s.all = {m, x};
    CcReportElement root;
    AddPriceListByKinds(root, s, PlKinds(), {});
    ASSERT_EQ(root.ChildCount(), 2);
    EXPECT_EQ(PlNames(root.Child(0)), PlSorted({"Type", "DED", "Kod", "NN", "Name", "Name_Begin", "Name_End", "EdIzm",
                                                "Massa_Brutto", "Massa_Netto", "Massa_Brutto_EdIzm",
                                                "Massa_Netto_EdIzm", "ClassGruza", "KTR", "REP_KOD_TR", "STORE_PRC"}));
    EXPECT_EQ(root.Child(0).Attribute("Massa_Brutto"), QStringLiteral("1.5"));
    EXPECT_EQ(root.Child(0).Attribute("STORE_PRC"), QStringLiteral("2"));
    const QStringList xn = PlNames(root.Child(1));
    EXPECT_EQ(xn.size(), 11 + 1 + 15);
    EXPECT_FALSE(xn.contains("DED"));
    // A value of 0 reads back as an empty text and not as "0".
    EXPECT_EQ(root.Child(1).Attribute("TRUD_4"), QString());
    EXPECT_EQ(root.Child(1).Attribute("BENZ_KOD"), QStringLiteral("с1"));
    EXPECT_EQ(root.Child(1).Attribute("BENZ_RASH"), QStringLiteral("0.25"));
}

// The same three regions are written in three layouts: side by side in one element, one child
// element per region, and at base prices.
TEST(PriceList, PricesOfSeveralRegions)
{
    PriceListFake s;
    s.all = {PlPos("с1-1")};
    s.all[0].tip = "С";
    // regions 01, 02, 03; 02 and 03 priced against base 01
    s.prices["с1-1"]["01"] = PlPrice(10, "10", "9");
    s.prices["с1-1"]["02"] = PlPrice(15, "15", "14");
    s.prices["с1-1"]["03"] = PlPrice(25, "25", "24");
    PriceListRun run;
    run.rayons = {PlRayon("01", "01"), PlRayon("02", "01"), PlRayon("03", "01")};
    run.singleBasePrice = true;

    VypuskTekCenaResParams p = PlKinds();
    CcReportElement flat;
    AddPriceListByKinds(flat, s, p, run);
    // The prices of the regions and of their base regions come from a single call to the source
    // for the position.
    EXPECT_EQ(s.priceReads, 1);
    const CcReportElement& e = flat.Child(0);
    // the first region unsuffixed with its base, then each region suffixed without it
    EXPECT_EQ(e.Attribute("С1_Tek"), QStringLiteral("10"));
    EXPECT_EQ(e.Attribute("C1_Bas"), QStringLiteral("10"));
    EXPECT_EQ(e.Attribute("Rayon_Name"), QStringLiteral("Район 01"));
    // The number in a suffix is the region's place in the list counted from 0, so "1" is region 02
    // and "2" is region 03. Both indices divide by the one base price of region 01: 15 / 10 = 1.5
    // and 25 / 10 = 2.5.
    EXPECT_EQ(e.Attribute("С1_Tek1"), QStringLiteral("15"));
    EXPECT_EQ(e.Attribute("С2_Tek2"), QStringLiteral("24"));
    EXPECT_EQ(e.Attribute("Index1"), QStringLiteral("1.5"));
    EXPECT_EQ(e.Attribute("Index2"), QStringLiteral("2.5"));
    EXPECT_FALSE(PlNames(flat.Child(0)).contains("C1_Bas1"));
    EXPECT_EQ(e.ChildCount(), 0);

    // In the vertical layout the prices leave the resource element and go to one child per region,
    // with no suffix and each with its own base.
    p.printVerticalCheck = true;
    run.singleBasePrice = false;
    // Region 03 now becomes its own base, so its index is 25 / 25 = 1, while region 02 is still
    // measured against the 10 of region 01.
    run.rayons[2].baseRayon = "03";
    CcReportElement vertical;
    AddPriceListByKinds(vertical, s, p, run);
    const CcReportElement& v = vertical.Child(0);
    ASSERT_EQ(v.ChildCount(), 3);
    EXPECT_FALSE(PlNames(vertical.Child(0)).contains("С1_Tek"));
    EXPECT_EQ(v.Child(1).Attribute("С1_Tek"), QStringLiteral("15"));
    EXPECT_EQ(v.Child(1).Attribute("C1_Bas"), QStringLiteral("10"));
    EXPECT_EQ(v.Child(2).Attribute("Rayon_Code"), QStringLiteral("K03"));
    EXPECT_EQ(v.Child(2).Attribute("Index"), QStringLiteral("1"));

    run.level = PriceLevel::Base;
    p.printVerticalCheck = false;
    CcReportElement base;
    AddPriceListByKinds(base, s, p, run);
    const CcReportElement& b = base.Child(0);
    // At base prices the suffixes begin with 0, so the first region has one too, unlike in the
    // layout at current prices. The figures are each region's own, and no current prices are
    // written.
    EXPECT_EQ(b.Attribute("C1_Bas0"), QStringLiteral("10"));
    EXPECT_EQ(b.Attribute("C2_Bas2"), QStringLiteral("24"));
    EXPECT_FALSE(PlNames(base.Child(0)).contains("С1_Tek0"));
    EXPECT_TRUE(PlNames(base.Child(0)).contains("STORE_VAL1"));
}

// At current prices the list looks at region 02 and, for the base, at region 01. At base prices it
// looks at region 02 itself, which is why the same checkC1Base keeps с1-2 in one case and с1-3 in
// the other.
TEST(PriceList, TheC1Filters)
{
    PriceListFake s;
    for (const char* code : {"с1-1", "с1-2", "с1-3"}) {
        s.all.push_back(PlPos(QString::fromUtf8(code)));
        s.all.back().tip = "С";
    }
    // с1-1: zero everywhere; с1-2: zero in 02 only; с1-3: priced in 02, zero in its base 01
    s.prices["с1-2"]["01"] = PlPrice(4, "4");
    s.prices["с1-3"]["02"] = PlPrice(6, "6");
    PriceListRun run;
    // The one region chosen is 02. Region 01 comes in only as its base, so the price of с1-2 there
    // is not a price of the chosen region.
    run.rayons = {PlRayon("02", "01")};
    struct Case {
        const char* what;
        PriceLevel level;
        void (*set)(VypuskTekCenaResParams&);
        QStringList kept;
    };
    // Each filter belongs to a price level and has no effect at the wrong one: checkNoC1 works at
    // base prices only, checkC1Tek at current prices only. In those two cases the whole list
    // remains.
    const Case cases[] = {
        {"current C1", PriceLevel::Current, [](VypuskTekCenaResParams& p) { p.checkC1Tek = true; }, {"с1-3"}},
        {"current base C1", PriceLevel::Current, [](VypuskTekCenaResParams& p) { p.checkC1Base = true; }, {"с1-2"}},
        {"base C1", PriceLevel::Base, [](VypuskTekCenaResParams& p) { p.checkC1Base = true; }, {"с1-3"}},
        {"base no C1", PriceLevel::Base, [](VypuskTekCenaResParams& p) { p.checkNoC1 = true; }, {"с1-1", "с1-2"}},
        {"no C1 ignored at current prices",
         PriceLevel::Current,
         [](VypuskTekCenaResParams& p) { p.checkNoC1 = true; },
         {"с1-1", "с1-2", "с1-3"}},
        {"current C1 ignored at base prices",
         PriceLevel::Base,
         [](VypuskTekCenaResParams& p) { p.checkC1Tek = true; },
         {"с1-1", "с1-2", "с1-3"}},
    };
    for (const Case& c : cases) {
        VypuskTekCenaResParams p = PlKinds();
        c.set(p);
        // The run is shared by the cases, so the level has to be set anew for each of them.
        run.level = c.level;
        CcReportElement root;
        AddPriceListByKinds(root, s, p, run);
        EXPECT_EQ(PlKods(root), c.kept) << c.what;
    }
}

// True at current prices when the regions all share one base region; a single region, or one
// listed twice, does not disturb this. At base prices the answer is false even for one region.
TEST(PriceList, OneBasePriceForAllRegions)
{
    const PriceListRayon a = PlRayon("02", "01"), b = PlRayon("03", "01"), c = PlRayon("04", "04");
    EXPECT_TRUE(PriceListSingleBasePrice({a}, PriceLevel::Current));
    EXPECT_TRUE(PriceListSingleBasePrice({a, b, a}, PriceLevel::Current));
    EXPECT_FALSE(PriceListSingleBasePrice({a, b, c}, PriceLevel::Current));
    EXPECT_FALSE(PriceListSingleBasePrice({a}, PriceLevel::Base));
    EXPECT_FALSE(PriceListSingleBasePrice({a, b}, PriceLevel::Base));
}

// First the kind of the list is found, from its nodes or from the chosen letters, then the
// template that goes with the kind, the price level and two flags.
TEST(PriceList, TheKindAndTheTemplate)
{
    EXPECT_EQ(PriceListKindByNodes("M", "M", "O", "X"), PriceListKind::Materials);
    EXPECT_EQ(PriceListKindByNodes("O", "M", "O", "X"), PriceListKind::Materials);
    EXPECT_EQ(PriceListKindByNodes("X", "M", "O", "X"), PriceListKind::Machines);
    EXPECT_EQ(PriceListKindByNodes("Z", "M", "O", "X"), PriceListKind::Other);
    // Two empty texts do not count as a match, so a node without a value is not taken for
    // materials.
    EXPECT_EQ(PriceListKindByNodes("", "", "O", "X"), PriceListKind::Other);

    struct KindCase {
        bool c, x, z, t;
        PriceListKind kind;
    };
    // Materials and Machines each need their flag to be the only one set. A second kind beside it,
    // or no kind at all, gives Other.
    const KindCase kinds[] = {
        {true, false, false, false, PriceListKind::Materials}, {false, true, false, false, PriceListKind::Machines},
        {true, true, false, false, PriceListKind::Other},      {true, false, false, true, PriceListKind::Other},
        {false, false, true, false, PriceListKind::Other},     {false, false, false, false, PriceListKind::Other}};
    for (const KindCase& k : kinds) {
        VypuskTekCenaResParams p;
        p.resursC = k.c, p.resursX = k.x, p.resursZ = k.z, p.resursT = k.t;
        EXPECT_EQ(PriceListKindByKinds(p), k.kind) << k.c << k.x << k.z << k.t;
    }

    using K = PriceListKind;
    struct TemplateCase {
        PriceLevel level;
        bool single, lorvik;
        K kind;
        const char* name;
    };
    // At current prices machines have templates of their own while Materials and Other share one,
    // and the first flag decides between SB and MB. The second flag matters in a single
    // combination, materials at base prices.
    const TemplateCase templates[] = {
        {PriceLevel::Current, true, false, K::Machines, "NBMashCurrPrcSB.xml"},
        {PriceLevel::Current, true, true, K::Materials, "NBResCurrPrcSB.xml"},
        {PriceLevel::Current, true, false, K::Other, "NBResCurrPrcSB.xml"},
        {PriceLevel::Current, false, false, K::Machines, "NBMashCurrPrcMB.xml"},
        {PriceLevel::Current, false, false, K::Materials, "NBResCurrPrcMB.xml"},
        {PriceLevel::Current, false, false, K::Other, "NBResCurrPrcMB.xml"},
        {PriceLevel::Base, false, false, K::Machines, "NBMashineBasePrc.xml"},
        {PriceLevel::Base, false, false, K::Materials, "NBMaterialBasePrc.xml"},
        {PriceLevel::Base, false, false, K::Other, "NBResBasePrc.xml"},
        {PriceLevel::Base, false, true, K::Machines, "NBMashineBasePrc.xml"},
        {PriceLevel::Base, false, true, K::Materials, "LorvikMaterialBasePrc.xml"},
        {PriceLevel::Base, false, true, K::Other, "NBResBasePrc.xml"},
    };
    for (const TemplateCase& t : templates)
        EXPECT_EQ(PriceListTemplate(t.level, t.single, t.lorvik, t.kind), QString::fromLatin1(t.name)) << t.name;
}

// The root has ten fixed attributes and, when the regions stand side by side, four more for each
// region with the region's place as suffix. Three regions make twelve.
TEST(PriceList, TheRootsAttributes)
{
    PriceListRun run;
    for (const char* code : {"02", "03", "04"}) {
        run.rayons.push_back(PlRayon(code, "01"));
        // The region number is part of the period, so the checks can tell which region a date was
        // taken from.
        run.rayons.back().period = QStringLiteral("I кв. 2024 ") + code;
        run.rayons.back().basePeriod = QStringLiteral("2001");
    }
    run.singleBasePrice = true;
    VypuskTekCenaResParams p;
    p.indexKolZnak = 3;
    const PriceListBaseTexts base{"01.01.2001", "руб.", "База G", "7"};
    CcReportElement root;
    SetPriceListRootAttributes(root, p, run, base);
    const QStringList fixed = {"RayonsCount",   "SingleBasePrice", "DateBaseRayon", "DateTekRayon", "FullName",
                               "PrintVertical", "IndexKolZnak",    "MoneyUnit",     "NBName",       "NBVersion"};
    QStringList twelve;
    for (const char* n : {"0", "1", "2"})
        for (const char* a : {"Rayon_Name", "Rayon_Code", "DateTekRayon", "DateBaseRayon"})
            twelve << QString::fromLatin1(a) + QString::fromLatin1(n);
    EXPECT_EQ(PlNames(root), PlSorted(fixed + twelve));
    EXPECT_EQ(root.Attribute("RayonsCount"), QStringLiteral("3"));
    EXPECT_EQ(root.Attribute("SingleBasePrice"), QStringLiteral("1"));
    // The unsuffixed base date comes from the texts of the base, not from the region's basePeriod
    // "2001", which is written to DateBaseRayon0. The unsuffixed current date is the first
    // region's period.
    EXPECT_EQ(root.Attribute("DateBaseRayon"), QStringLiteral("01.01.2001"));
    EXPECT_EQ(root.Attribute("DateTekRayon"), QStringLiteral("I кв. 2024 02"));
    EXPECT_EQ(root.Attribute("FullName"), QStringLiteral("0")); // on by default: written inverted
    EXPECT_EQ(root.Attribute("IndexKolZnak"), QStringLiteral("3"));
    EXPECT_EQ(root.Attribute("NBVersion"), QStringLiteral("7"));
    EXPECT_EQ(root.Attribute("Rayon_Name2"), QStringLiteral("Район 04"));
    EXPECT_EQ(root.Attribute("DateTekRayon1"), QStringLiteral("I кв. 2024 03"));
    EXPECT_EQ(root.Attribute("DateBaseRayon0"), QStringLiteral("2001"));

    // vertical regions: no attributes a region; one region across: its four
    p.printVerticalCheck = true;
    p.fullName = false;
    CcReportElement vertical;
    SetPriceListRootAttributes(vertical, p, run, base);
    EXPECT_EQ(PlNames(vertical), PlSorted(fixed));
    EXPECT_EQ(vertical.Attribute("PrintVertical"), QStringLiteral("1"));
    EXPECT_EQ(vertical.Attribute("FullName"), QStringLiteral("1"));
    p.printVerticalCheck = false;
    // Only the first region is kept, so the expected names are the first four of the twelve, those
    // ending in 0.
    run.rayons.resize(1);
    CcReportElement one;
    SetPriceListRootAttributes(one, p, run, base);
    EXPECT_EQ(PlNames(one), PlSorted(fixed + twelve.mid(0, 4)));
    EXPECT_EQ(one.Attribute("Rayon_Name0"), root.Attribute("Rayon_Name0"));
}

namespace {

// The folder is joined to the macro as adjacent string literals, so KALMORA_SOURCE_DIR has to be a
// quoted literal itself.
QString PlTemplatePath(const QString& name)
{
    return QStringLiteral(KALMORA_SOURCE_DIR "/src/reports/library/templates/") + name;
}

// The Data texts of every row of a SpreadsheetML file, read by an XML parser.
QList<QStringList> PlWorkbookRows(const QString& path)
{
    // EXPECT is used because ASSERT can't stand in a function that returns a value. If the file
    // can't be opened the rows come back empty and the caller's checks fail as well.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(f.readAll());
    QList<QStringList> rows;
    // An error in the XML also ends this loop, so a damaged file gives the rows read so far and is
    // reported by the check on hasError after it.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Row")
            rows.append(QStringList());
        // Data met before the first Row is ignored, and a cell without Data adds nothing, so a
        // place in the list is not a column number. readElementText moves on to the closing tag
        // and reports an error if it meets a nested element.
        if (xml.isStartElement() && xml.name() == u"Data" && !rows.isEmpty())
            rows.last() << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return rows;
}

} // namespace

// Loads each template and checks that it is recognised as a workbook. EXPECT lets the loop go on,
// so one run reports each bad template with the line of its error.
TEST(PriceList, TheEightWorkbookTemplatesAreGoodOnes)
{
    for (const char* name :
         {"NBMashCurrPrcSB.xml", "NBResCurrPrcSB.xml", "NBMashCurrPrcMB.xml", "NBResCurrPrcMB.xml",
          "NBMashineBasePrc.xml", "NBMaterialBasePrc.xml", "NBResBasePrc.xml", "LorvikMaterialBasePrc.xml"}) {
        ReportTemplate t;
        TemplateError error;
        EXPECT_TRUE(LoadReportTemplate(PlTemplatePath(QString::fromLatin1(name)), t, error))
            << name << ": " << error.line << " " << error.message.toStdString();
        EXPECT_EQ(t.format, ReportTemplate::Xml) << name;
    }
}

// Follows a price list from the source to the finished workbook: the root's attributes, the node
// with its resource, the choice of template, the writing, and the rows read back by a separate XML
// parser.
TEST(PriceList, TwoRegionsOfOneBasePriceInTheirWorkbook)
{
    PriceListFake s;
    PriceListPosition m = PlPos("с101-0001");
    m.tip = "С";
    m.edIzm = "т";
    m.massaBrutto = "1";
    s.all = {m};
    s.nodes["A"] = {"Материалы", QString("A"), std::nullopt, "R"};
    s.nodePositions["A"] = {m};
    s.prices["с101-0001"]["01"] = PlPrice(100, "100", "90");
    s.prices["с101-0001"]["02"] = PlPrice(150, "150", "140");
    s.prices["с101-0001"]["03"] = PlPrice(125, "125", "115");
    PriceListRun run;
    run.rayons = {PlRayon("02", "01"), PlRayon("03", "01")};
    // Both regions rest on region 01, so this is true, and the same value then selects the
    // template with a single base price.
    run.singleBasePrice = PriceListSingleBasePrice(run.rayons, PriceLevel::Current);
    run.nodes = {"A"};
    VypuskTekCenaResParams p;
    p.checkNoStatus = false;
    CcReportElement root;
    SetPriceListRootAttributes(root, p, run, {"", "руб.", "База", "1"});
    AddPriceListByNodes(root, s, p, run);

    ReportTemplate t;
    TemplateError error;
    const QString name = PriceListTemplate(PriceLevel::Current, run.singleBasePrice, false, PriceListKind::Materials);
    ASSERT_EQ(name, QStringLiteral("NBResCurrPrcSB.xml"));
    ASSERT_TRUE(LoadReportTemplate(PlTemplatePath(name), t, error)) << error.message.toStdString();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("prices.xml"));
    // The output file is created empty first, so the report is written over an existing file.
    QFile created(out);
    ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    created.close();
    ASSERT_TRUE(WriteTemplateReport(t, root, out));
    const QList<QStringList> rows = PlWorkbookRows(out);
    // the heading row of the node, then the resource: base 100/90 once, region 02 150/140 at
    // 150/100 = 1.5, region 03 125/115 at 1.25
    QStringList seen;
    // Joining the texts of a row with "|" lets a whole row be compared as one string, which also
    // fixes the order of its cells.
    for (const QStringList& r : rows)
        seen << r.join(u'|');
    EXPECT_TRUE(seen.contains(QStringLiteral("Материалы"))) << seen.join(u'\n').toStdString();
    // Only the two regions chosen have their groups, each headed by its name.
    EXPECT_TRUE(seen.contains(QStringLiteral("с101-0001|Name с101-0001|т|1|100|90|150|140|1.5|125|115|1.25")))
        << seen.join(u'\n').toStdString();
    const QString named = root.Attribute("Rayon_Name0"), second = root.Attribute("Rayon_Name1");
    ASSERT_FALSE(named.isEmpty());
    bool headed = false;
    // Looks for the header row that names both regions behind a Cyrillic С1. A Latin C1 in that
    // row would be a different text, hence the check that it does not occur.
    for (const QStringList& r : rows)
        if (r.contains(QStringLiteral("С1 ") + named) && r.contains(QStringLiteral("С1 ") + second)) {
            headed = true;
            EXPECT_FALSE(r.join(u'|').contains(QStringLiteral("C1"))) << "a Cyrillic С: " << r.join(u'|').toStdString();
            // With two regions the root has no Rayon_Name2, so a third group left in the table
            // would be headed by "С1 " with no name after it.
            EXPECT_FALSE(r.contains(QStringLiteral("С1 ") + root.Attribute("Rayon_Name2")));
        }
    // The checks inside the loop run only for a matching row. Without this flag a workbook that
    // lacks the header row would pass.
    EXPECT_TRUE(headed) << seen.join(u'\n').toStdString();
}
