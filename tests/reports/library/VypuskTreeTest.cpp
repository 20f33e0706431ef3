// The collection release's tree: technical parts, region price elements, norm
// elements with their filters and marking, the template of a document and
// the cutting of the nodes into documents. Expected values worked by hand.
#include "reports/library/tree/VypuskTree.h"

#include "core/CcReportElement.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/ReportTreeText.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttree;

namespace {

// One row of the list. The form name is stored as it stands, so it must be plain ASCII, while the
// value and file names are converted to 866 by writeList.
struct TTRow {
    const char* form;
    QString value, file;
};

// <base>/TT_Print/tt_print.dbf with the rows (VALUENAME, FILENAME in 866).
void writeList(const QString& base, const std::vector<TTRow>& rows)
{
    // The table is created inside this folder, so the folder has to be there first.
    QDir(base).mkpath(QStringLiteral("TT_Print"));
    const QString path = base + QStringLiteral("/TT_Print/tt_print.dbf");
    // The field names here are the ones the loop below fills by name, and the texts of a row must
    // fit the widths: 20 bytes for VALUENAME, 40 for FILENAME.
    dbf::createTable(path, {dbf::FieldDef{QStringLiteral("FORMANAME"), 'C', 30, 0},
                            dbf::FieldDef{QStringLiteral("VALUENAME"), 'C', 20, 0},
                            dbf::FieldDef{QStringLiteral("FILENAME"), 'C', 40, 0}});
    dbf::Table t;
    t.SetDatabaseName(base + QStringLiteral("/TT_Print"));
    t.SetTableName(QStringLiteral("tt_print.dbf"));
    t.Open();
    // Rows are appended in the order of the vector. The TT_6 case below relies on it, since two
    // rows share a name there and the later one has to win.
    for (const TTRow& r : rows) {
        t.Append();
        t.FieldByName("FORMANAME").SetAsString(r.form);
        t.FieldByName("VALUENAME").SetAsString(CodePage::toOem(r.value));
        t.FieldByName("FILENAME").SetAsString(CodePage::toOem(r.file));
        t.Post();
    }
    t.Close();
}

// Writes the bytes as given, without text mode, so a lone "\n" in the data reaches the disk as a
// lone "\n". A failed ASSERT_TRUE leaves this helper only: the calling test is marked failed but
// runs on.
void writeText(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(VypuskTree, AFileNameGetsRtfUnlessItEndsSo)
{
    // Only a final ".rtf" counts, compared without regard to case and kept as written. Another
    // ending is not replaced: "vvod.doc" becomes "vvod.doc.rtf".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"vvod", "vvod.rtf"}, {"vvod.RTF", "vvod.RTF"}, {"vvod.doc", "vvod.doc.rtf"}, {"a.b.rtf", "a.b.rtf"}};
    for (const auto& c : cases)
        EXPECT_EQ(WTTPrint::WithRtf(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(VypuskTree, TechnicalPartsOfTheTemplateGoUnderTheirNamesAndNoNameLeavesTheFolder)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    const QString kod = QStringLiteral("Е01");
    // Each row is one rule: TT_1 needs the ending added, TT_2 matches both its form and its file
    // in another letter case, TT_3 belongs to another form, TT_4 points out of the collection's
    // folder, TT_5 has no file, and TT_6 comes twice.
    writeList(base, {{"NBNorms.xml", QStringLiteral("TT_1"), QStringLiteral("vvod")},
                     {"nbnorms.XML", QStringLiteral("TT_2"), QStringLiteral("part2.RTF")},
                     {"Other.xml", QStringLiteral("TT_3"), QStringLiteral("other")},
                     {"NBNorms.xml", QStringLiteral("TT_4"), QStringLiteral("..\\..\\x")},
                     {"NBNorms.xml", QStringLiteral("TT_5"), QStringLiteral("missing")},
                     {"NBNorms.xml", QStringLiteral("TT_6"), QStringLiteral("second")},
                     {"NBNorms.xml", QStringLiteral("TT_6"), QStringLiteral("third")}});
    // The collection's folder and one file in another letter case on disk.
    writeText(base + QStringLiteral("/TT_Print/е01/vvod.rtf"), "{\\rtf1 a}\r\n{b}\n");
    writeText(base + QStringLiteral("/TT_Print/е01/PART2.rtf"), "{\\rtf1 two}");
    writeText(base + QStringLiteral("/TT_Print/е01/other.rtf"), "{\\rtf1 other}");
    writeText(base + QStringLiteral("/TT_Print/е01/second.rtf"), "2");
    writeText(base + QStringLiteral("/TT_Print/е01/third.rtf"), "3");
    // This is where "..\..\x" leads from TT_Print/е01 once ".rtf" is added. The file has to exist,
    // otherwise the absence of TT_4 would show only that a file was missing, not that the path was
    // refused.
    writeText(base + QStringLiteral("/x.rtf"), "outside");

    CcReportElement e;
    AddTechPartAttributes(e, base, kod, QStringLiteral("NBNorms.xml"));
    // The text of TT_1 ends in "\n" on disk and in "\r\n" here, and TT_2, which has no line end at
    // all, gains one: each line comes out closed by "\r\n". TT_6 holds "3", the text of the later
    // row.
    EXPECT_EQ(testing_support::treeText(e), QStringLiteral("0 [] TT_1={\\rtf1 a}\r\n{b}\r\n; TT_2={\\rtf1 two}\r\n; "
                                                           "TT_6=3\r\n\n"));

    // No row names the form: every row's text that exists.
    CcReportElement all;
    AddTechPartAttributes(all, base, kod, QStringLiteral("NBGESNNorms.xml"));
    EXPECT_EQ(all.Attribute(QStringLiteral("TT_3")), QStringLiteral("{\\rtf1 other}\r\n"));
    EXPECT_EQ(all.Attribute(QStringLiteral("TT_1")), QStringLiteral("{\\rtf1 a}\r\n{b}\r\n"));
    // Seven rows give four attributes: TT_1, TT_2, TT_3 and a single TT_6. TT_4 and TT_5 stay out
    // even when the form name no longer selects rows.
    EXPECT_EQ(all.GetAttributeCount(), 4);

    // A collection without its folder, and a base without the list.
    CcReportElement none;
    // Both calls add to the same element, so the one count of 0 at the end covers the absent
    // folder and the absent list together.
    AddTechPartAttributes(none, base, QStringLiteral("Е02"), QStringLiteral("NBNorms.xml"));
    QTemporaryDir empty;
    AddTechPartAttributes(none, empty.path(), kod, QStringLiteral("NBNorms.xml"));
    EXPECT_EQ(none.GetAttributeCount(), 0);
}

TEST(VypuskTree, RegionPriceElementsAddTheirPartsToC1)
{
    // C2 100, C3 50, C4 10, C5 30, NR 12, SP 8: C1 = 100+50+30+12+8 = 200.
    RayonPrices p;
    // The array holds C1 to C5 at indices 0 to 4. The 999 in the place of C1 must not show up in
    // the result: without the enlarged flag C1 is calculated from the parts, and C4 is written but
    // not added.
    p.c = {999, 100, 50, 10, 30};
    p.nr = 12;
    p.sp = 8;
    p.nrPrc = 95;
    p.spPrc = 65.5;
    CcReportElement e;
    // The sum is returned as well as written to C1_Bas, and both are checked. With a null totals
    // pointer the element has no C1_Total to C5_Total attributes.
    EXPECT_EQ(double(AddRayonPriceElement(e, QStringLiteral("01"), false, p, nullptr)), 200.0);
    EXPECT_EQ(testing_support::treeText(e),
              QStringLiteral("0 [] C1_Bas=200.00; C2_Bas=100.00; C3_Bas=50.00; C4_Bas=10.00; C5_Bas=30.00; "
                             "C5pr_Bas=; NR_PRC=95; NR_RUB=12.00; Rayon_Code=01; SP_PRC=65.5; SP_RUB=8.00; "
                             "Type=Prc\n"));

    // After the five prices and the -1 come nr and sp. "No overheads" gives 100+50+30+8 = 188 with
    // an empty NR_RUB, not "0.00". The enlarged case takes 1234.5 from c[0] and ignores the sum of
    // 200. An nr of 5e-8 counts as zero, so its text is empty too. A zero percentage is likewise
    // written empty.
    const struct {
        const char* what;
        RayonPrices p;
        bool enlarged;
        const char* c1;
        const char* nrRub;
        const char* nrPrc;
    } cases[] = {
        {"no overheads", {{0, 100, 50, 10, 30}, -1, 0, 8, 0, 0, 0}, false, "188.00", "", ""},
        // An absent C5 counts 0: 100+50+12+8.
        {"absent C5", {{0, 100, 50, 10, -1}, -1, 12, 8, 0, 0, 0}, false, "170.00", "12.00", ""},
        {"enlarged keeps C1", {{1234.5, 100, 50, 10, 30}, -1, 12, 8, 0, 0, 0}, true, "1234.50", "12.00", ""},
        {"tiny NR", {{0, 1, 0, 0, 0}, -1, 5e-8L, 0, 0, 0, 0}, false, "1.00", "", ""},
    };
    for (const auto& c : cases) {
        CcReportElement x;
        AddRayonPriceElement(x, QString(), c.enlarged, c.p, nullptr);
        EXPECT_EQ(x.Attribute(QStringLiteral("C1_Bas")), QString::fromLatin1(c.c1)) << c.what;
        EXPECT_EQ(x.Attribute(QStringLiteral("NR_RUB")), QString::fromLatin1(c.nrRub)) << c.what;
        EXPECT_EQ(x.Attribute(QStringLiteral("NR_PRC")), QString::fromLatin1(c.nrPrc)) << c.what;
        // Wherever C5 is above zero in these cases it is 30, so one literal serves; both 0 and the
        // absent -1 are written as empty text.
        EXPECT_EQ(x.Attribute(QStringLiteral("C5_Bas")), c.p.c[4] > 0 ? QStringLiteral("30.00") : QString()) << c.what;
    }

    // Ready-made texts for the totals, copied unchanged into C1_Total to C5_Total. The first and
    // the last are checked to catch a shift in the index.
    const std::array<QString, 5> totals{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                        QStringLiteral("4"), QStringLiteral("5")};
    CcReportElement k3;
    AddRayonPriceElement(k3, QString(), false, p, &totals);
    EXPECT_EQ(k3.Attribute(QStringLiteral("C1_Total")), QStringLiteral("1"));
    EXPECT_EQ(k3.Attribute(QStringLiteral("C5_Total")), QStringLiteral("5"));
}

namespace {

// Builds a resource whose code, alternative code and source code differ by prefix, so a test can
// tell from the output which of them was written. The prices are pairs of Price1 and Price2, one
// pair for each region in the order of the regions; the list may be empty.
VypuskResource resource(const QString& kod, long double rash, std::vector<std::array<long double, 2>> prices)
{
    VypuskResource r;
    r.kod = kod;
    r.alt = QStringLiteral("alt-") + kod;
    r.src = QStringLiteral("src-") + kod;
    r.naim = QStringLiteral("N ") + kod;
    r.edIzm = QStringLiteral("т");
    r.rash = rash;
    // QString::number has no long double overload, hence the cast. The values used here, such as
    // 0.5 and 1.25, survive it exactly.
    r.rashText = QString::number(double(rash));
    r.prices = std::move(prices);
    return r;
}

// A unit rate in two regions.
VypuskNormData norm()
{
    VypuskNormData d;
    d.ded = QStringLiteral("D1");
    d.kod = QStringLiteral("е01-01-001-01");
    d.altNorm = QStringLiteral("ALT1");
    d.naim = QStringLiteral("Разработка грунта: экскаватором");
    // The space at the end is deliberate: it has to be trimmed away, and with the colon option the
    // colon must follow the word directly.
    d.nameBegin = QStringLiteral("Разработка грунта ");
    d.nameEnd = QStringLiteral("экскаватором");
    d.edIzm = QStringLiteral("1000 м3");
    d.sostav = QStringLiteral("Работа");
    d.edition = QStringLiteral("1");
    d.nrPrc = QStringLiteral("95");
    d.spPrc = QStringLiteral("50");
    d.massa = QStringLiteral("2.5");
    RayonPrices a;
    // C1 is left at 0 here although baseC1 below says 30. The written C1_Bas is worked out from C2
    // and C3, while baseC1 serves the zero-price filters.
    a.c = {0, 10, 20, 5, 0};
    RayonPrices b;
    b.c = {0, 11, 22, 6, 0};
    // The regions, their codes, the base C1 values and each non-empty price list of a resource run
    // in parallel, so index 1 means region "02" in all of them. A region added to one must be
    // added to the others.
    d.regions = {a, b};
    d.regionCodes = {QStringLiteral("01"), QStringLiteral("02")};
    d.baseC1 = {30, 33};
    // In kind 0 a resource gets an element only if its code starts with a small letter, so five of
    // these nine appear: з2-1, н11, н12, с101-0001 and с900-0001. Leaving an element out does not
    // drop the amount: З1000-0001 still gives ZTM and З3-1 still counts in ZTR. A Price2 of 0 is
    // written as empty text.
    d.resources = {resource(QStringLiteral("1-100-20"), 3, {}),     // labour (digit code): no element in kind 0
                   resource(QStringLiteral("З1000-0001"), 0.5, {}), // ZTM
                   resource(QStringLiteral("з2-1"), 1.25, {}),      // ZTR
                   resource(QStringLiteral("З3-1"), 2, {}),         // ZTR, upper case
                   resource(QStringLiteral("н11"), 7, {}),          // H11
                   resource(QStringLiteral("н12"), 8, {}),          // nothing
                   resource(QStringLiteral("с101-0001"), 4, {{2, 1}, {3, 0}}),
                   resource(QStringLiteral("С101-0002"), 4, {{2, 1}, {3, 0}}),
                   resource(QStringLiteral("с900-0001"), 2.5, {{10.004, 0}, {4, 0}})};
    return d;
}

} // namespace

TEST(VypuskTree, AUnitRateOfKindZeroInTwoRegions)
{
    VypuskNormData d = norm();
    // Turns the 2.5 units of с900-0001 into a single unit carrying the whole cost, so consumption
    // times price stays the same: 2.5 × 4 becomes 1 × 10.
    d.burMatProchie = true;
    VypuskEdNormaParams p;
    // Puts a colon after the trimmed Name_Begin. The full Name is not touched; it has a colon of
    // its own.
    p.addDvoetochie = true;
    VypuskNormRun run;
    CcReportElement doc;
    ASSERT_TRUE(AddNormaElement(doc, d, p, 0, run));
    // ZTR: 1.25 + 2 (з2-1, З3-1); ZTM 0.5; с900-0001 with BUR_MatProchie:
    // Rash 1, Price1 2.5 × 10.004 = 25.01 and 2.5 × 4 = 10 (each region's own).
    // C1 = C2 + C3 (no C5, NR, SP, PR; C4 not added): 10 + 20, 11 + 22.
    EXPECT_EQ(testing_support::treeText(doc),
              QStringLiteral(
                  "0 []\n"
                  "1 [] DED=D1; EdIzm=1000 м3; H11=7; Kod=е01-01-001-01; Massa=2.5; MassaName=; MassaUnit=; NR=95; "
                  "Name=Разработка грунта: экскаватором; Name_Begin=Разработка грунта:; Name_End=экскаватором; SP=50; "
                  "SostavRabot=Работа; Type=Norm; ZTM=0.5; ZTR=3.25\n"
                  "2 [] C1_Bas=30.00; C2_Bas=10.00; C3_Bas=20.00; C4_Bas=5.00; C5_Bas=; C5pr_Bas=; NR_PRC=; "
                  "NR_RUB=; Rayon_Code=01; SP_PRC=; SP_RUB=; Type=Prc\n"
                  "2 [] C1_Bas=33.00; C2_Bas=11.00; C3_Bas=22.00; C4_Bas=6.00; C5_Bas=; C5pr_Bas=; NR_PRC=; "
                  "NR_RUB=; Rayon_Code=02; SP_PRC=; SP_RUB=; Type=Prc\n"
                  "2 [] EdIzm=т; Kod=з2-1; KodKLM=з2-1; Name=N з2-1; Rash=1.25; Type=Res\n"
                  "3 [] Price1=; Price2=\n"
                  "3 [] Price1=; Price2=\n"
                  "2 [] EdIzm=т; Kod=н11; KodKLM=н11; Name=N н11; Rash=7; Type=Res\n"
                  "3 [] Price1=; Price2=\n"
                  "3 [] Price1=; Price2=\n"
                  "2 [] EdIzm=т; Kod=н12; KodKLM=н12; Name=N н12; Rash=8; Type=Res\n"
                  "3 [] Price1=; Price2=\n"
                  "3 [] Price1=; Price2=\n"
                  "2 [] EdIzm=т; Kod=с101-0001; KodKLM=с101-0001; Name=N с101-0001; Rash=4; Type=Res\n"
                  "3 [] Price1=2; Price2=1\n"
                  "3 [] Price1=3; Price2=\n"
                  "2 [] EdIzm=т; Kod=с900-0001; KodKLM=с900-0001; Name=N с900-0001; Rash=1; Type=Res\n"
                  "3 [] Price1=25.01; Price2=\n"
                  "3 [] Price1=10; Price2=\n"));
}

// A material of a collection of resources as a position of КСЦ: its prices
// are its own (the estimate price as C1, the release price as C4), marked so
// that no line names them as a norm's, with no calculated totals.
TEST(VypuskTree, AMaterialOfKindThreeIsMarkedWithoutTotals)
{
    VypuskNormData d;
    d.kod = QStringLiteral("С101-0001");
    RayonPrices a;
    // Here -1 marks C2 and C3 as absent, while C1, C4 and C5 carry prices. The same prices serve
    // all four codes, so any difference in the result comes from the code alone.
    a.c = {34923.56L, -1, -1, 35622.03L, 34923.56L};
    d.regions = {a};
    d.regionCodes = {QStringLiteral("03")};
    // Totals are supplied for every code, materials included. An empty C4_Total on a material
    // therefore shows that they were held back, not that there were none.
    d.totals = {std::array<QString, 5>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                       QStringLiteral("4"), QStringLiteral("5")}};
    // Codes starting with С or п are taken as materials, one tried as a capital and one as a small
    // letter; е and Х are not.
    for (const auto& [kod, material] : {std::pair{"С101-0001", true}, std::pair{"п1-0003", true},
                                        std::pair{"е01-01-001-01", false}, std::pair{"Х91-0001", false}}) {
        d.kod = QString::fromUtf8(kod);
        VypuskNormRun run;
        CcReportElement doc;
        ASSERT_TRUE(AddNormaElement(doc, d, VypuskEdNormaParams(), 3, run));
        // The region prices come before the resources, so the first child of the norm is the
        // element of the only region. Its Type is asserted first, because the checks below would
        // mean nothing on another element.
        const CcReportElement& prc = doc.Child(0).Child(0);
        ASSERT_EQ(prc.Attribute(QStringLiteral("Type")), QStringLiteral("Prc"));
        EXPECT_EQ(prc.Attribute(QStringLiteral("Material")), material ? QStringLiteral("1") : QString()) << kod;
        EXPECT_EQ(prc.Attribute(QStringLiteral("C4_Total")), material ? QString() : QStringLiteral("4")) << kod;
        EXPECT_EQ(prc.Attribute(QStringLiteral("C4_Bas")), QStringLiteral("35622.03")) << kod;
    }
}

TEST(VypuskTree, KindOneGivesEveryResourceAndCodesByTheChosenFormat)
{
    VypuskNormData d = norm();
    VypuskEdNormaParams p;
    // Chooses the alternative codes. It changes Kod in the norm and in its resources, while KodKLM
    // keeps the resource's own code, as the two checks on the first resource show.
    p.kodGesn = 1;
    VypuskNormRun run;
    CcReportElement doc;
    ASSERT_TRUE(AddNormaElement(doc, d, p, 1, run));
    const CcReportElement& n = doc.Child(0);
    EXPECT_EQ(n.Attribute(QStringLiteral("Kod")), QStringLiteral("ALT1"));
    EXPECT_EQ(n.Attribute(QStringLiteral("Name_Begin")), QStringLiteral("Разработка грунта"));
    // 2 region elements and all 9 resources.
    ASSERT_EQ(n.ChildCount(), 11);
    // Children 0 and 1 are the regions, so the resources start at index 2 and the ninth is at 2 +
    // 9 - 1 = 10.
    EXPECT_EQ(n.Child(2).Attribute(QStringLiteral("Kod")), QStringLiteral("alt-1-100-20"));
    EXPECT_EQ(n.Child(2).Attribute(QStringLiteral("KodKLM")), QStringLiteral("1-100-20"));
    // Without BUR_MatProchie с900-0001 keeps its consumption and prices.
    EXPECT_EQ(n.Child(10).Attribute(QStringLiteral("Rash")), QStringLiteral("2.5"));
    // The price keeps its three decimals; resource prices are not rounded to two places as the
    // region prices are.
    EXPECT_EQ(n.Child(10).Child(0).Attribute(QStringLiteral("Price1")), QStringLiteral("10.004"));

    // A base without ALT_NORM: the empty code, plus the marker when marked by code.
    d.altNorm.clear();
    d.status = QStringLiteral("К");
    // Status index 1 stands for "К", so the norm is marked. As colorMarker stays off, the mark is
    // the text of kodMarker put after the code, here after an empty one.
    p.marker = p.statusMarker = true;
    p.statusIndex = 1;
    p.kodMarker = QStringLiteral("*");
    CcReportElement doc2;
    ASSERT_TRUE(AddNormaElement(doc2, d, p, 1, run));
    EXPECT_EQ(doc2.Child(0).Attribute(QStringLiteral("Kod")), QStringLiteral("*"));
}

TEST(VypuskTree, FiltersLeaveNormsOut)
{
    // Applies one change to a norm and parameters that would otherwise pass, then reports whether
    // the norm was added. It also checks that the return value and the tree agree: a norm refused
    // must leave no element behind.
    const auto with = [](auto change) {
        VypuskEdNormaParams p;
        VypuskNormData d = norm();
        change(p, d);
        VypuskNormRun run;
        CcReportElement doc;
        const bool added = AddNormaElement(doc, d, p, 0, run);
        EXPECT_EQ(doc.ChildCount(), added ? 1 : 0);
        return added;
    };
    EXPECT_TRUE(with([](auto&, auto&) {}));
    // With the file filter on, the norm itself has to be flagged as listed. The flag is true
    // unless a test clears it, which is why the next case passes.
    EXPECT_FALSE(with([](auto& p, auto& d) { p.useFileFilter = true, d.inFilterFile = false; }));
    EXPECT_TRUE(with([](auto& p, auto&) { p.useFileFilter = true; }));
    // Whole edition numbers: "1" is not in "10 11", it is in "10 1".
    EXPECT_FALSE(with([](auto& p, auto&) { p.checkVersion = true, p.strVersion = QStringLiteral("10 11"); }));
    EXPECT_TRUE(with([](auto& p, auto&) { p.checkVersion = true, p.strVersion = QStringLiteral("10 1"); }));
    EXPECT_FALSE(with(
        [](auto& p, auto& d) { p.checkVersion = true, p.strVersion = QStringLiteral("1"), d.edition = QString(); }));
    // C1 in the base-price regions: zero in one is not zero in every one.
    EXPECT_TRUE(with([](auto& p, auto& d) { p.outNoZeroC1 = true, d.baseC1 = {0, 5}; }));
    // 1e-9 is taken as zero, so both regions are zero here and the norm goes out. Comparing
    // exactly with 0 would let it through.
    EXPECT_FALSE(with([](auto& p, auto& d) { p.outNoZeroC1 = true, d.baseC1 = {0, 1e-9}; }));
    // The opposite filter keeps only norms whose C1 is zero in every region; a single 5 is enough
    // to drop one.
    EXPECT_FALSE(with([](auto& p, auto& d) { p.outZeroC1 = true, d.baseC1 = {0, 5}; }));
    EXPECT_TRUE(with([](auto& p, auto& d) { p.outZeroC1 = true, d.baseC1 = {0, 0}; }));
    // Both filters together let neither sort through: prices of 30 and 33 fail the first, and a
    // lone 0 in the next case fails the second.
    EXPECT_FALSE(with([](auto& p, auto&) { p.outZeroC1 = p.outNoZeroC1 = true; }));
    EXPECT_FALSE(with([](auto& p, auto& d) { p.outZeroC1 = p.outNoZeroC1 = true, d.baseC1 = {0}; }));
}

TEST(VypuskTree, MarkingByEditionOrStatus)
{
    // When the version test is on it decides alone, and the status is not looked at even if it
    // would match. Status index 0 asks for "З", 1 for "К" in exactly that case, and 2 for a
    // representative. Any other index, or no test at all, marks nothing.
    const struct {
        const char* what;
        bool version, status;
        int index;
        const char* edition;
        const char* st;
        bool predstavitel;
        bool marked;
    } cases[] = {
        {"version listed", true, false, 0, "3", "", false, true},
        {"version not listed, status ignored", true, true, 0, "4", "З", false, false},
        {"status З", false, true, 0, "", "З", false, true},
        {"status К by index 1", false, true, 1, "", "К", false, true},
        {"status к in lower case", false, true, 1, "", "к", false, false},
        {"representative", false, true, 2, "", "", true, true},
        {"unknown index", false, true, 3, "", "З", true, false},
        {"neither test", false, false, 0, "3", "З", true, false},
    };
    for (const auto& c : cases) {
        VypuskEdNormaParams p;
        p.marker = true;
        p.versionMarker = c.version;
        p.statusMarker = c.status;
        p.statusIndex = c.index;
        p.strVersionMarker = QStringLiteral("2 3");
        VypuskNormData d = norm();
        d.edition = QString::fromUtf8(c.edition);
        d.status = QString::fromUtf8(c.st);
        d.predstavitel = c.predstavitel;
        EXPECT_EQ(VypuskNormMarked(d, p), c.marked) << c.what;
        // The marker switch stands above both tests: with it off, every case that was marked
        // before is unmarked.
        p.marker = false;
        EXPECT_FALSE(VypuskNormMarked(d, p)) << c.what;
    }
    VypuskEdNormaParams p;
    // Marking by colour sets Paint and leaves the code without any marker text, the reverse of
    // marking by code.
    p.marker = p.statusMarker = p.colorMarker = true;
    VypuskNormData d = norm();
    d.status = QStringLiteral("З");
    VypuskNormRun run;
    CcReportElement doc;
    AddNormaElement(doc, d, p, 0, run);
    EXPECT_EQ(doc.Child(0).Attribute(QStringLiteral("Paint")), QStringLiteral("1"));
    EXPECT_EQ(doc.Child(0).Attribute(QStringLiteral("Kod")), d.kod);
}

TEST(VypuskTree, AWorkCompositionIsWrittenAtTheFirstNormOfItsRun)
{
    VypuskEdNormaParams p;
    // One run object is passed to all five calls; it carries the last composition from norm to
    // norm. A new one for each norm would make every composition look like the first of its run.
    VypuskNormRun run;
    CcReportElement doc;
    const char* sostavs[] = {"", "A", "A", "B", "A"};
    // Only the norm just before counts. The second "A" is skipped, but the "A" after "B" is
    // written again, as it starts a new run. An empty composition gives no attribute.
    const char* written[] = {nullptr, "A", nullptr, "B", "A"};
    for (const char* s : sostavs) {
        VypuskNormData d = norm();
        d.sostav = QString::fromLatin1(s);
        AddNormaElement(doc, d, p, 0, run);
    }
    ASSERT_EQ(doc.ChildCount(), 5);
    for (int i = 0; i < 5; ++i) {
        // The text of the element shows attributes with empty values too, so searching it tells an
        // absent SostavRabot from an empty one.
        const QString line = testing_support::treeText(doc.Child(i));
        EXPECT_EQ(line.contains(QStringLiteral("SostavRabot=")), written[i] != nullptr) << i;
        if (written[i]) {
            EXPECT_EQ(doc.Child(i).Attribute(QStringLiteral("SostavRabot")), QString::fromLatin1(written[i]));
        }
    }
}

TEST(VypuskTree, TheTemplateFollowsTheKindAndTheCollection)
{
    // A transport collection is settled first: with table Т01 it gets the load template even when
    // the enlarged flag is on, and with Т02 the ship one. Then the enlarged flag chooses by kind.
    // Kind 3 ends at the same template either way, while kinds 2 and 4 fall back to NBNorms.xml
    // without it.
    const struct {
        int kind;
        const char* id;
        const char* table;
        bool ukrup;
        const char* name;
    } cases[] = {
        {0, "т1", "Т01-01", true, "NBLoadNorms.xml"},
        {0, "Т1", "Т02-01", false, "NBShipNorms.xml"},
        {1, "т1", "Т01-01", false, "NBGESNNorms.xml"},
        {0, "e1", "E01-01", true, "NBUkrupNorms.xml"},
        {1, "e1", "", true, "NBUkrupNorms.xml"},
        {2, "e1", "", true, "NBDornelNorms.xml"},
        {3, "e1", "", true, "NBDornelPrcNorms.xml"},
        {4, "e1", "", true, "NBRTM.xml"},
        {5, "e1", "", true, "NBRTM.xml"},
        {0, "e1", "", false, "NBNorms.xml"},
        {1, "e1", "", false, "NBGESNNorms.xml"},
        {2, "e1", "", false, "NBNorms.xml"},
        {3, "e1", "", false, "NBDornelPrcNorms.xml"},
        {4, "", "", false, "NBNorms.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VypuskTemplateName(c.kind, QString::fromUtf8(c.id), QString::fromUtf8(c.table), c.ukrup),
                  QString::fromLatin1(c.name))
            << c.kind << ' ' << c.id;
}

TEST(VypuskTree, TheParametersKeepTheDialogsDefaultsAndKindsOneAndTwoLeaveTheTableKeys)
{
    QTemporaryDir dir;
    // The file does not exist yet, so the first Read has only the defaults to give.
    const QString ini = dir.filePath(QStringLiteral("kalmora.ini"));
    const VypuskEdNormaParams fresh = VypuskEdNormaParams::Read(ini, 0);
    EXPECT_TRUE(fresh.fullName);
    EXPECT_TRUE(fresh.printOglavl);
    EXPECT_FALSE(fresh.colorMarker);
    EXPECT_EQ(fresh.kodGesn, 0);
    EXPECT_TRUE(fresh.tablePrefix && fresh.tableKod && fresh.tableName);
    EXPECT_FALSE(fresh.tableComma);

    VypuskEdNormaParams p;
    p.tablePrefix = false;
    p.moreReports = true;
    p.fileFilterName = QStringLiteral("  /a/b.dbf ");
    p.Write(ini, 1);
    // Read back as kind 0 on purpose: that kind does take the table keys, so a true prefix proves
    // that the false in p never reached the file. The other settings did, with the blanks around
    // the file name cut off.
    VypuskEdNormaParams back = VypuskEdNormaParams::Read(ini, 0);
    EXPECT_TRUE(back.tablePrefix); // kind 1 wrote no table key
    EXPECT_TRUE(back.moreReports);
    EXPECT_EQ(back.fileFilterName, QStringLiteral("/a/b.dbf"));
    p.Write(ini, 0);
    EXPECT_FALSE(VypuskEdNormaParams::Read(ini, 0).tablePrefix);
    // The file now holds false for the prefix, yet kind 2 still gets true: it passes over the
    // stored table keys when reading as well as when writing.
    EXPECT_TRUE(VypuskEdNormaParams::Read(ini, 2).tablePrefix);
}

namespace {

// Nodes B (a book), A and C (collections), each with its positions; records
// what went out.
class FakeSource final : public VypuskSource {
public:
    // Only B is not a collection, so it is the one node that must not cause a cut.
    bool IsSbornikNode(const QByteArray& id) override { return id != "B"; }
    void AddOglav(CcReportElement& e, const QByteArray& id) override
    {
        e.SetAttribute(QStringLiteral("ID"), QString::fromLatin1(id));
    }
    std::vector<PositionKey> Positions(const QByteArray& id) override
    {
        std::vector<PositionKey> keys;
        // One position for the book and two for each collection. The node id goes in as the
        // collection of the key and the counter as its position, which gives codes such as "A-2".
        for (int i = 1; i <= (id == "B" ? 1 : 2); ++i)
            keys.emplace_back(QByteArray("e"), id, QByteArray("001"), QByteArray::number(i));
        return keys;
    }
    bool ReadNorm(const PositionKey& key, VypuskNormData& d) override
    {
        // Trimming makes the code the same whether or not the key pads its fields.
        d.kod = QString::fromLatin1(key.sbor.trimmed() + '-' + key.poz.trimmed());
        d.hasDed = false;
        return true;
    }
    QString KodTablicy(const PositionKey& key) override { return QString::fromLatin1("T" + key.sbor.trimmed()); }
    QString KodSbornika(const PositionKey& key) override { return QString::fromLatin1("S" + key.sbor.trimmed()); }
    bool Vypusk(CcReportElement& doc, const QString& table, const QString& sbornik, bool first) override
    {
        // Records a document as one line: whether it was the first, its table and collection
        // codes, the ID and R of its root, then its children in order. Norms appear by code and
        // headings as an ID in brackets, so the expected lists show both content and order.
        QString line = (first ? QStringLiteral("first ") : QString()) + table + u' ' + sbornik + u':';
        line += QStringLiteral(" ID=") + doc.Attribute(QStringLiteral("ID"));
        line += QStringLiteral(" R=") + doc.Attribute(QStringLiteral("R"));
        for (int i = 0; i < doc.ChildCount(); ++i) {
            const CcReportElement& c = doc.Child(i);
            line += u' ' + (c.Attribute(QStringLiteral("Type")) == QStringLiteral("Norm")
                                ? c.Attribute(QStringLiteral("Kod"))
                                : u'[' + c.Attribute(QStringLiteral("ID")) + u']');
        }
        released << line;
        // Counted after the line was added, so failAt is the number of the failing document from
        // 1, and 0 can never match. A failed document is still in the list.
        return released.size() != failAt;
    }
    QStringList released;
    int failAt = 0;
};

} // namespace

TEST(VypuskTree, DocumentsAreCutAtCollectionsWithMoreReports)
{
    CcReportElement root;
    // An attribute of the root that has to turn up in every document, as R=r in the lines below.
    root.SetAttribute(QStringLiteral("R"), QStringLiteral("r"));
    const std::vector<QByteArray> nodes{"B", "A", "C"};
    // Cutting starts a new document at a collection, not at a book: B-1 goes into the document of
    // A, which takes its ID and codes from A. C then opens the second document, without "first".
    // Leaving out the first heading drops only [B] from a single document, but with one document a
    // collection it drops [A] and [C] as well.
    const struct {
        const char* what;
        bool more, oglavl, noFirst;
        int failAt;
        VypuskEnd end;
        QStringList released;
    } cases[] = {
        {"one document",
         false,
         true,
         false,
         0,
         VypuskEnd::Done,
         {QStringLiteral("first TB SB: ID=B R=r [B] B-1 [A] A-1 A-2 [C] C-1 C-2")}},
        {"without the first heading",
         false,
         true,
         true,
         0,
         VypuskEnd::Done,
         {QStringLiteral("first TB SB: ID=B R=r B-1 [A] A-1 A-2 [C] C-1 C-2")}},
        {"one a collection",
         true,
         true,
         true,
         0,
         VypuskEnd::Done,
         {QStringLiteral("first TA SA: ID=A R=r B-1 A-1 A-2"), QStringLiteral("TC SC: ID=C R=r C-1 C-2")}},
        {"one a collection with headings",
         true,
         true,
         false,
         0,
         VypuskEnd::Done,
         {QStringLiteral("first TA SA: ID=A R=r [B] B-1 [A] A-1 A-2"), QStringLiteral("TC SC: ID=C R=r [C] C-1 C-2")}},
        {"without contents",
         true,
         false,
         false,
         0,
         VypuskEnd::Done,
         {QStringLiteral("first TA SA: ID=A R=r B-1 A-1 A-2"), QStringLiteral("TC SC: ID=C R=r C-1 C-2")}},
        {"the first fails",
         true,
         false,
         false,
         1,
         VypuskEnd::Failed,
         {QStringLiteral("first TA SA: ID=A R=r B-1 A-1 A-2")}},
        {"the last fails",
         true,
         false,
         false,
         2,
         VypuskEnd::Failed,
         {QStringLiteral("first TA SA: ID=A R=r B-1 A-1 A-2"), QStringLiteral("TC SC: ID=C R=r C-1 C-2")}},
    };
    for (const auto& c : cases) {
        VypuskEdNormaParams p;
        p.moreReports = c.more;
        p.printOglavl = c.oglavl;
        p.noPrintFirstPositionOglavl = c.noFirst;
        FakeSource source;
        // A failure at document 1 ends the work, so C is never released. One at document 2 comes
        // after everything was cut and must still end as Failed.
        source.failAt = c.failAt;
        EXPECT_EQ(int(BuildVypuskDocuments(root, source, nodes, p, 0)), int(c.end)) << c.what;
        EXPECT_EQ(source.released, c.released) << c.what;
    }
    // The root is never changed.
    EXPECT_EQ(root.ChildCount(), 0);
    // The single attribute is R. The ID that AddOglav and the documents set went to copies, not to
    // the caller's root.
    EXPECT_EQ(root.GetAttributeCount(), 1);
}
