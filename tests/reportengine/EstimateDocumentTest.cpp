// The run of an RTF estimate document through the simplest form: which
// sections it calls for a local and an object estimate, what the held
// headings leave in the document, a refused dialog and a cancel; the
// defaults the RTF base adds.

#include "TestEstimateForm.h"

#include "platform/ui/Feedback.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "pricing/PricingTestSupport.h"
#include "reportengine/CRTFFile.h"
#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

using LocalSmetaCalculation::CcSmeta;
using testing_support::u8;

namespace {

// Forms take the raw pointers that make() returns, so an Estimates object has to outlive the form.
// The tests declare it before the form, and it is then destroyed after it.
struct Estimates {
    // Named estimates that stay put.
    CcSmeta* make(const char* name)
    {
        CcSmeta& s = store.emplace_back();
        s.GetSmetaInfo().SmetaNaim = name;
        return &s;
    }
    // Adding at the end of a deque leaves references to its elements valid. The object estimate
    // test depends on this: the form already holds the pointer to "O" while "L1", "L2" and "L3"
    // are still being made. A vector could move them on growth and leave the form with dangling
    // pointers.
    std::deque<CcSmeta> store;
};

// The texts of the document's rows in their order (ASCII texts only).
QStringList rowTexts(const QString& path, const QStringList& candidates)
{
    const QByteArray doc = testing_support::readFile(path);
    QList<std::pair<qsizetype, QString>> found;
    // A candidate that is not in the document is left out of the result, so comparing with the
    // expected list checks absence as well as order. One position per text is taken, the first; a
    // row written twice would not show up here.
    for (const QString& text : candidates) {
        // A text ends its cell: "ROW L1 1" is not found inside "ROW L1 10".
        const qsizetype at = doc.indexOf(text.toLatin1() + "\\cell");
        if (at >= 0)
            found.append({at, text});
    }
    // Pairs compare by their first member, the byte offset, so the result follows the document and
    // not the order in which the candidates were listed.
    std::sort(found.begin(), found.end());
    QStringList out;
    for (const auto& f : found)
        out << f.second;
    return out;
}

TEST(EstimateDocument, ALocalEstimateHasEverySectionInOrderAndNoHeadingWithoutRows)
{
    // Both cases expect the same calls. With 0 rows the ending is still called and printed, and
    // only the heading is missing from the document, so the difference shows in the rows and not
    // in the call list.
    struct Case {
        int rows;
        QStringList document;
    };
    const Case cases[] = {
        {2, {"HEADER", "HEADING E", "ROW E 1", "ROW E 2", "ENDING E"}},
        // No element: the held heading is dropped before the ending.
        {0, {"HEADER", "ENDING E"}},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case keeps a document written by the previous case from being
        // read as the result of this one.
        testing_support::TempDir dir;
        testing_support::ScopedScriptedUi ui;
        ui::Feedback feedback;
        Estimates e;
        const QString doc = dir.file("e.rtf");
        TestEstimateForm form(feedback, doc, e.make("E"));
        form.rows["E"] = c.rows;
        ASSERT_TRUE(form.Run()) << c.rows;
        EXPECT_EQ(form.calls, QStringList({"Ready:E", "PageHeader:E:1", "Title:E:0", "HeadNotes:E", "TableHeader",
                                           "TableHeaderDone", "Body:E", "Ending:E:-1:0", "Signatures:E"}))
            << c.rows;
        EXPECT_EQ(rowTexts(doc, {"HEADER", "HEADING E", "ROW E 1", "ROW E 2", "ENDING E"}), c.document) << c.rows;
        // An RTF document is one brace group, so a last byte of "}" shows that the run got as far
        // as closing it.
        EXPECT_TRUE(testing_support::readFile(doc).endsWith("}"));
        EXPECT_TRUE(ui.messages.shown().isEmpty());
    }
}

TEST(EstimateDocument, ASectionHeadingWithoutRowsNeverPrintsAndGetsNoEnding)
{
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    Estimates e;
    const QString doc = dir.file("s.rtf");
    TestEstimateForm form(feedback, doc, e.make("E"));
    // Three sections with 2, 0 and 1 rows. The texts number sections from 1, so the empty one is
    // section 2, placed between two filled ones to show that section 3 still gets its heading and
    // ending afterwards.
    form.sections["E"] = {2, 0, 1};
    ASSERT_TRUE(form.Run());
    // The candidates name the heading and the ending of section 2 as well; they are expected to be
    // missing. They are listed by kind, not by position, so the expected sequence can come only
    // from the offsets in the document.
    EXPECT_EQ(rowTexts(doc, {"HEADER", "SECTION E 1", "SECTION E 2", "SECTION E 3", "ROW E 1.1", "ROW E 1.2",
                             "ROW E 3.1", "END OF SECTION 1", "END OF SECTION 2", "END OF SECTION 3", "ENDING E"}),
              QStringList({"HEADER", "SECTION E 1", "ROW E 1.1", "ROW E 1.2", "END OF SECTION 1", "SECTION E 3",
                           "ROW E 3.1", "END OF SECTION 3", "ENDING E"}));
}

TEST(EstimateDocument, AnObjectEstimatePrintsItsLocalEstimatesAndEndings)
{
    struct Case {
        const char* what;
        int documentKind;
        std::vector<std::pair<const char*, int>> locals; // name, rows
        bool endingPerLocal;
        QStringList calls;    // after Ready, PageHeader and Title
        QStringList document; // the rows written, in order
    };
    // A local without rows loses its heading and its own ending: L2 in the first case has a Body
    // call but no Ending call. A sole local is the exception: its ending closes the document in
    // place of the object's, so it is printed even with 0 rows. In the statement HEADING L1 is
    // written although LocalHeading is not called, just as HEADING E is for a local estimate. With
    // no locals not even the table header is called.
    const Case cases[] = {
        {"three locals, the second without rows, an ending each",
         0,
         {{"L1", 1}, {"L2", 0}, {"L3", 2}},
         true,
         {"HeadNotes:O", "TableHeader", "TableHeaderDone", "LocalHeading:L1", "Body:L1", "Ending:L1:-1:0",
          "LocalHeading:L2", "Body:L2", "LocalHeading:L3", "Body:L3", "Ending:L3:-1:0", "Ending:O:-1:1",
          "Signatures:O"},
         {"HEADER", "HEADING L1", "ROW L1 1", "ENDING L1", "HEADING L3", "ROW L3 1", "ROW L3 2", "ENDING L3",
          "ENDING O"}},
        {"two locals without their own endings",
         0,
         {{"L1", 1}, {"L2", 1}},
         false,
         {"HeadNotes:O", "TableHeader", "TableHeaderDone", "LocalHeading:L1", "Body:L1", "LocalHeading:L2", "Body:L2",
          "Ending:O:-1:1", "Signatures:O"},
         {"HEADER", "HEADING L1", "ROW L1 1", "HEADING L2", "ROW L2 1", "ENDING O"}},
        {"one local: its ending is the final one",
         0,
         {{"L1", 0}},
         true,
         {"HeadNotes:O", "TableHeader", "TableHeaderDone", "LocalHeading:L1", "Body:L1", "Ending:L1:-1:1",
          "Signatures:O"},
         {"HEADER", "ENDING L1"}},
        {"no local estimate: title and signatures", 0, {}, true, {"Signatures:O"}, {}},
        {"a statement: the first local's body and the object's ending",
         2,
         {{"L1", 1}, {"L2", 1}},
         true,
         {"HeadNotes:O", "TableHeader", "TableHeaderDone", "Body:L1", "Ending:O:-1:1", "Signatures:O"},
         {"HEADER", "HEADING L1", "ROW L1 1", "ENDING O"}},
    };
    // One list serves all cases, so a row leaking in from the wrong branch is caught. ENDING L2 is
    // in no expected document: L2 is either without rows or in a case where the locals' endings
    // are off or replaced.
    const QStringList texts = {"HEADER",   "HEADING L1", "HEADING L2", "HEADING L3", "ROW L1 1",  "ROW L2 1",
                               "ROW L3 1", "ROW L3 2",   "ENDING L1",  "ENDING L2",  "ENDING L3", "ENDING O"};
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        testing_support::ScopedScriptedUi ui;
        ui::Feedback feedback;
        Estimates e;
        const QString doc = dir.file("o.rtf");
        TestEstimateForm form(feedback, doc, e.make("O"));
        form.bObjectMode = true;
        form.DocumentKind = c.documentKind;
        // The row count is keyed by the estimate's name, so the name given to make() and the key
        // in rows have to be the same text.
        for (const auto& [name, rows] : c.locals) {
            form.LocalSmetas.push_back(e.make(name));
            form.rows[name] = rows;
        }
        if (!c.endingPerLocal)
            form.flagsOff << "ShowSmetaKonzPP";
        ASSERT_TRUE(form.Run()) << c.what;
        // The first three calls are common to the cases and are added here. The number at the end
        // of the Title call is the document kind, so the statement expects "Title:O:2" and the
        // others "Title:O:0".
        const QStringList expected =
            QStringList({"Ready:O", "PageHeader:O:1", QString("Title:O:%1").arg(c.documentKind)}) + c.calls;
        EXPECT_EQ(form.calls, expected) << c.what;
        EXPECT_EQ(rowTexts(doc, texts), c.document) << c.what;
        // The index of the current local must be back at -1 after the run, whether the locals were
        // walked, the statement used just the first one, or there were none.
        EXPECT_EQ(form.CurrentLocal, -1) << c.what;
    }
}

TEST(EstimateDocument, TheRunningTitleIsInTheHeaderOnce)
{
    struct Case {
        bool telFax;
        QString middle;
    };
    const Case cases[] = {
        {true, u8("ПК КЛМ (вер.1.3.240402) тел. 55-12-34")},
        {false, u8("ПК КЛМ (вер.1.3.240402)")},
    };
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        testing_support::ScopedScriptedUi ui;
        ui::Feedback feedback;
        Estimates e;
        CcSmeta* smeta = e.make("E");
        auto& info = smeta->GetSmetaInfo();
        info.StroykaKod = "01";
        info.ObjectKod = "02-1";
        info.SmetaNumber = "03-5";
        info.Contact = u8("тел. 55-12-34");
        const QString doc = dir.file("h.rtf");
        TestEstimateForm form(feedback, doc, smeta);
        // The version is set by hand because it becomes part of the expected middle text.
        form.ProgramVersion = "1.3.240402";
        if (!c.telFax)
            form.flagsOff << "KolontitulShowTelFax";
        form.rows["E"] = 1;
        ASSERT_TRUE(form.Run());

        const CtRow* title = form.MainPage.RunningTitleRow();
        ASSERT_NE(title, nullptr);
        // A fatal check, since the lines below read cells 0 to 2 and would go past the end of a
        // shorter row.
        ASSERT_EQ(title->CellCount(), 3);
        EXPECT_EQ(title->GetCell(0).Text(), "< 01 * 02-1 * 03-5 >");
        EXPECT_EQ(title->GetCell(1).Text(), c.middle);
        EXPECT_EQ(title->GetCell(2).Text(), "Test estimate");
        // The outer cells are 3000 wide each and the middle one takes what is left, so the three
        // widths add up to the text width of the page.
        const std::int32_t text = std::int32_t(form.MainPage.GetTextWidth());
        EXPECT_EQ(title->GetCell(0).GetWidth(), 3000);
        EXPECT_EQ(title->GetCell(1).GetWidth(), text - 6000);
        EXPECT_EQ(title->GetCell(2).GetWidth(), 3000);
        EXPECT_EQ(title->GetCell(0).Font().GetSize(), 16);
        EXPECT_EQ(title->GetCell(1).Font().GetSize(), 14);
        EXPECT_EQ(title->GetCell(1).Alignment().GetHorizontal(), 2) << "right";
        EXPECT_EQ(title->GetCell(2).Alignment().GetHorizontal(), 2) << "right";

        const QByteArray bytes = testing_support::readFile(doc);
        EXPECT_EQ(bytes.count("{\\header"), 1);
        EXPECT_EQ(bytes.count("< 01 * 02-1 * 03-5 >"), 1) << "header and footer once a document";
        // The title has to lie after the opening of the header group and before the first table
        // row. The left cell is the one searched for because it is plain ASCII; the Cyrillic
        // middle text is stored escaped and would not match as written.
        EXPECT_LT(bytes.indexOf("{\\header"), bytes.indexOf("< 01 * 02-1 * 03-5 >"));
        EXPECT_LT(bytes.indexOf("< 01 * 02-1 * 03-5 >"), bytes.indexOf("HEADER\\cell"));
    }
}

TEST(EstimateDocument, ARefusedDialogOrACancelEndsTheRunWithNothingShown)
{
    // The three forms share one directory and one path, so their order matters: the checks that no
    // file exists hold only before the last run, which does write the document.
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    Estimates e;
    const QString doc = dir.file("c.rtf");

    TestEstimateForm refused(feedback, doc, e.make("E"));
    refused.askParams = true;
    refused.dialogAnswer = false;
    EXPECT_FALSE(refused.Run());
    // The list holds EditParams alone, so the refusal stops the run before Ready, the first call
    // recorded in the other tests.
    EXPECT_EQ(refused.calls, QStringList({"EditParams"})) << "nothing printed after a refused dialog";
    EXPECT_FALSE(QFile::exists(doc));

    TestEstimateForm cancelled(feedback, doc, e.make("E"));
    cancelled.rows["E"] = 3;
    // The cancel comes at row 2 of 3, when the run is already inside the body, so the ending and
    // the signatures must be skipped.
    cancelled.cancelAtRow = 2;
    EXPECT_FALSE(cancelled.Run());
    EXPECT_FALSE(cancelled.calls.contains("Signatures:E"));
    EXPECT_FALSE(cancelled.calls.contains("Ending:E:-1:0"));
    EXPECT_FALSE(QFile::exists(doc)) << "the partial document is removed";
    EXPECT_TRUE(ui.messages.shown().isEmpty()) << "no box for a cancel";

    // The same feedback: the cancel does not stay.
    TestEstimateForm again(feedback, doc, e.make("E"));
    // No rows are set for this form, yet a document is still written, because an estimate without
    // rows keeps its header and ending.
    EXPECT_TRUE(again.Run());
    EXPECT_TRUE(QFile::exists(doc));
}

TEST(EstimateDocument, TheRtfBaseAddsItsDefaultsWidthsAndProgressInterval)
{
    ui::Feedback feedback;
    Estimates e;
    // The path is empty because this test registers parameters without calling Run, which
    // otherwise leads to these steps itself.
    TestEstimateForm form(feedback, QString(), e.make("E"));
    form.SetParamKeys();
    form.RegisterParams();
    const std::int32_t widths[8] = {3000, 2000, 3000, 2000, 1000, 1200, 3900, 2000};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(form.ColWidth[i], widths[i]) << i;
    EXPECT_FALSE(form.Params.Params().Get("KonzShowVozvrat").AsBool());
    EXPECT_FALSE(form.Params.Params().Get("KonzShowNRSPofZPR").AsBool());
    EXPECT_TRUE(form.Params.Params().Get("AutoEnlargePriceColumnWidth").AsBool());
    EXPECT_TRUE(form.Params.Params().Contains("ShowSmetaKonzPP")) << "the estimate defaults stay";

    // The interval does not grow steadily with the maximum: 10 gives 5 but 20 gives 4, and 100
    // gives 10 but 101 gives 5. The pair 100 and 101 guards the edge between two ranges, and a
    // maximum of 1 must give 1, not 0.
    const std::pair<int, int> intervals[] = {{1, 1}, {10, 5}, {20, 4}, {50, 6}, {100, 10}, {101, 5}};
    for (const auto& [max, interval] : intervals) {
        form.ProgressMax = max;
        // Cleared so that the value checked is one set by this call and not left over from the
        // previous maximum.
        form.ProgressInterval = 0;
        form.SetProgressStep();
        EXPECT_EQ(form.ProgressInterval, interval) << max;
    }
}

TEST(EstimateDocument, ASectionEndingWaitsUntilItsHeadingIsNoLongerHeld)
{
    ui::Feedback feedback;
    Estimates e;
    TestEstimateForm form(feedback, QString(), e.make("E"));
    form.SetParamKeys();
    form.RegisterParams();
    CtPage heading;
    heading.Cell(0, 0).Text() = "SECTION";
    struct Case {
        int section;
        bool held;
        bool sectionEndings;
        bool wanted;
    };
    // Section -1 is the whole estimate, whose ending is wanted whatever the flag and the held
    // heading say. For a section both conditions must hold: endings switched on and no heading
    // held. Thus {0, false, true} is wanted, while {0, true, true} and both cases of section 2 are
    // not.
    const Case cases[] = {
        {-1, true, true, true}, {-1, true, false, true},  {0, false, true, true},
        {0, true, true, false}, {2, false, false, false}, {2, true, false, false},
    };
    for (const Case& c : cases) {
        form.Params.Params().Set("ShowRazdelKonzLS", CtFrmParam("ShowRazdelKonzLS", c.sectionEndings));
        // The form is shared by the cases, so a heading held in one would still be there in the
        // next. Without this step the third case, which expects nothing held, would start with the
        // page from the second.
        form.DropHeldPages();
        if (c.held)
            form.OutputPage(heading, 3);
        EXPECT_EQ(form.IsEndingWanted(c.section, false), c.wanted)
            << c.section << " held " << c.held << " endings " << c.sectionEndings;
    }
}

} // namespace

namespace {

// A text as the document holds it: 1251 bytes, escaped.
QString rtfText(const char* utf8)
{
    // The escaped form has no character outside Latin-1, which lets rowTexts search for Cyrillic
    // titles although it converts its candidates with toLatin1.
    return QString::fromLatin1(RtfEscape(Str::CStr(u8(utf8)).toAnsi()));
}

// A resource calculation with the price types of a base of kind "G": two
// workers' labour lines, a machine, two materials of which one is
// equipment by its determinant "П", and a line "П" with its own equipment flag.
void fillResources(LocalSmetaCalculation::CcResCalc& calc, bool apart)
{
    using namespace pricing_test;
    calc.SetResourcePriceTypes(gesnPriceTypes());
    calc.GetDefPriceTypes() = defaultPriceTypes();
    calc.SetResCalcFlags(false, apart);
    const struct {
        const char* tip;
        const char* tabl;
        int letter;
        bool flag;
    } lines[] = {{"З", "1", 0, false}, {"З", "2", 0, false},    {"Х", "3", 0, false},
                 {"С", "4", 0, false}, {"С", "5", 0xCF, false}, {"П", "6", 0, true}};
    for (const auto& l : lines) {
        // The lines differ in the third part of the key, "1" to "6", so none replaces another and
        // the calculation ends up with six resources.
        const CcKodSplit key = split(l.tip, "1", l.tabl, "1");
        LocalSmetaCalculation::CcResource r;
        r.SetResCalc(&calc);
        r.Set(Str::CStr(u8(l.tip)) + "1-" + l.tabl, key, "т", "", 1, false, 0);
        r.SetOprLetter(l.letter);
        r.SetEquipmentFlag(l.flag);
        calc.SetResource(key, r);
    }
}

} // namespace

// The resource list by kind in the order of the kinds, each heading held
// until its group printed a row; an empty kind's heading only with
// RazdelShowIfEmpty, and then dropped; "Оборудование" last when equipment
// is apart, its lines left out of their kinds.
TEST(EstimateDocument, TheResourceListByKind)
{
    using pricing_test::kTypeG;
    using pricing_test::kTypeI;
    using pricing_test::kTypeM;
    using pricing_test::kTypeT;
    using pricing_test::kTypeZh;
    // The titles follow the order of the kinds, with equipment last. Numbers 1 and 4 belong to
    // kinds without resources here and are in no expected document; they are searched for to show
    // that their held headings were dropped.
    const char* const titles[] = {"Затраты труда рабочих-строителей",
                                  "Затраты труда машинистов",
                                  "Машины и механизмы",
                                  "Материальные ресурсы",
                                  "Транспортировка грунта по проекту",
                                  "Оборудование"};
    const auto g = [](unsigned char t) { return QString::number(t); };
    // Within a group the codes are sorted, not kept as entered: П1-6 was added last but comes
    // before С1-4. Row numbers run on across groups, so the equipment group starts at RES 5 after
    // RES 4 of the materials. The third case adds two empty Group calls to the second, yet its
    // document is the same.
    const struct {
        bool apart, showEmpty;
        QStringList groups;
        QStringList document;
    } cases[] = {
        {false,
         false,
         {"Group:" + g(kTypeG) + u8(":З1-1,З1-2"), "Group:" + g(kTypeI) + u8(":Х1-3"),
          "Group:" + g(kTypeM) + u8(":П1-6,С1-4,С1-5")},
         {"HEADER", rtfText(titles[0]), "RES 1", "RES 2", rtfText(titles[2]), "RES 3", rtfText(titles[3]), "RES 4",
          "RES 5", "RES 6", "ENDING E"}},
        {true,
         false,
         {"Group:" + g(kTypeG) + u8(":З1-1,З1-2"), "Group:" + g(kTypeI) + u8(":Х1-3"),
          "Group:" + g(kTypeM) + u8(":С1-4"), u8("Group:equipment:П1-6,С1-5")},
         {"HEADER", rtfText(titles[0]), "RES 1", "RES 2", rtfText(titles[2]), "RES 3", rtfText(titles[3]), "RES 4",
          rtfText(titles[5]), "RES 5", "RES 6", "ENDING E"}},
        {true,
         true,
         {"Group:" + g(kTypeG) + u8(":З1-1,З1-2"), "Group:" + g(kTypeZh) + ":", "Group:" + g(kTypeI) + u8(":Х1-3"),
          "Group:" + g(kTypeM) + u8(":С1-4"), "Group:" + g(kTypeT) + ":", u8("Group:equipment:П1-6,С1-5")},
         {"HEADER", rtfText(titles[0]), "RES 1", "RES 2", rtfText(titles[2]), "RES 3", rtfText(titles[3]), "RES 4",
          rtfText(titles[5]), "RES 5", "RES 6", "ENDING E"}},
    };
    QStringList candidates = {"HEADER", "ENDING E"};
    for (const char* t : titles)
        candidates << rtfText(t);
    for (int i = 1; i <= 6; ++i)
        candidates << QString("RES %1").arg(i);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.apart << c.showEmpty);
        testing_support::TempDir dir;
        testing_support::ScopedScriptedUi ui;
        ui::Feedback feedback;
        Estimates e;
        LocalSmetaCalculation::CcResCalc calc;
        fillResources(calc, c.apart);
        const QString doc = dir.file("r.rtf");
        TestEstimateForm form(feedback, doc, e.make("E"), &calc);
        form.resourceList = true;
        // The flag is set explicitly both ways, so the cases do not depend on its default.
        if (!c.showEmpty)
            form.flagsOff << "RazdelShowIfEmpty";
        else
            form.flagsOn << "RazdelShowIfEmpty";
        ASSERT_TRUE(form.Run());
        QStringList groups;
        for (const QString& call : form.calls)
            if (call.startsWith("Group:"))
                groups << call;
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(rowTexts(doc, candidates), c.document);
        EXPECT_EQ(calc.Count(), 6) << "the form's own copy";
    }

    // No resources: no heading and no group.
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    Estimates e;
    LocalSmetaCalculation::CcResCalc empty;
    const QString doc = dir.file("n.rtf");
    TestEstimateForm form(feedback, doc, e.make("E"), &empty);
    form.resourceList = true;
    // The flag is on here too, but no Group call is expected, unlike the case above where two
    // empty kinds got one. An entirely empty list is therefore treated differently from an empty
    // kind in a filled list.
    form.flagsOn << "RazdelShowIfEmpty";
    ASSERT_TRUE(form.Run());
    // The calls are joined first because contains() on a string list compares whole entries and
    // would not find the prefix "Group:".
    EXPECT_FALSE(form.calls.join(' ').contains("Group:"));
    EXPECT_EQ(rowTexts(doc, candidates), (QStringList{"HEADER", "ENDING E"}));
}
