// The unit-rate workbook by regions from small print models, read back with
// an XML parser: the header, the rows of each element kind, the sheet split,
// the parameters and the failures. The expected cells are worked out by hand
// from the fixture (widths: trunc(cm × 39.370078740157)).

#include "reports/collections/CtExcelOutFrmVypuskWorkHoriz.h"

#include "SborFixture.h"
#include "WorkbookReader.h"
#include "core/WIniFile.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace PrintSbor;
using sbor_fixture::Builder;
using sbor_fixture::Costs;
using testing_support::u8;

namespace {

// 2024-04-02 09:05:09 UTC in 100-ns units after 1601.
constexpr std::uint64_t kClock = 1712048709ull * 10000000ull + 116444736000000000ull;

// A feedback that records its range and cancels at a value.
class RecordingFeedback : public ui::Feedback {
public:
    // Keeps the announced total for the tests and still passes it to the base class, so progress
    // behaves as it would with a plain feedback.
    void setRange(qint64 total) override
    {
        range = total;
        ui::Feedback::setRange(total);
    }
    void setValue(qint64 done) override
    {
        // The cancel comes before the value is passed on, so the base class gets this value with
        // the cancel already requested. The comparison is "at or past", so a run that skips the
        // exact value still trips it; a negative cancelAt turns it off.
        if (cancelAt >= 0 && done >= cancelAt)
            cancel();
        ui::Feedback::setValue(done);
    }
    // The initial -1 differs from a real range of 0, so a test can tell that no range was
    // announced.
    qint64 range = -1;
    qint64 cancelAt = -1;
};

// Stands in for the settings dialog. The form calls it during Run: it notes what it was asked,
// lets the test alter the live parameters as a user would, and returns the scripted answer, where
// false is a refusal.
class Editor : public WorkHorizParamsEditor {
public:
    bool EditWorkHorizParams(CtFrmParameters& live, const CtFrmParameters&, const Str::CStr&, const Str::CStr&,
                             const Str::CStr& caption, const WorkHorizWidths::Keys& keys) override
    {
        captions << caption;
        seenKeys = keys;
        // An empty std::function would throw when called, hence the test first. The edit is made
        // whatever the answer is, so a refusal does not undo it in the live parameters.
        if (change)
            change(live);
        return answer;
    }
    QStringList captions;
    WorkHorizWidths::Keys seenKeys;
    std::function<void(CtFrmParameters&)> change;
    bool answer = true;
};

// Three regions, a heading, a table with a general name, an empty general
// name and two norms, and a table without elements.
void smallCollection(CSbornik& s)
{
    // The order of the region calls gives the index used in the price lists: 0 is Москва, 1
    // Московская область, 2 Тверь. The names are uneven on purpose: the head keeps the part after
    // the colon, up to a comma, without outer blanks. The five costs of a price are direct costs,
    // workers' pay, machines, machinists' pay and materials; in the first one 100 + 1000 + 134.5 =
    // 1234.5, and the 50.25 is already inside the machines.
    Builder(s)
        .region(u8("Регион 1: Москва, I зона"), "77")
        .region(u8("Московская область"), "50")
        .region(u8("  Центр: Тверь  "), u8("01-Т"))
        .heading('R', u8("Раздел 1. Земляные работы"))
        .table(u8("Т01-01-001"), u8("Разработка грунта~экскаваторами"), u8("1000 м3 грунта"))
        .generalName(u8("Экскаватор одноковшовый"))
        .norm(u8("Е01-01-001-1"), u8("<Экскаватор>\tс ковшом 0,25 м3"),
              {{0, Costs{1234.5L, 100, 1000, 50.25L, 134.5L}},
               {1, Costs{1234567.5L, 0, 2000, 0, 0}},
               {2, Costs{10, 0, 0, 0, 0}}})
        .generalName("")
        .norm(u8("01-01-002-1"), u8("Грунт 2 группы"),
              {{0, Costs{1, 1, 1, 1, 1}}, {1, Costs{}}, {2, Costs{2, 2, 2, 2, 2}}})
        .table(u8("Т01-01-002"), u8("Пустая"), u8("100 м3"));
}

// Regions R01, R02, … named "Р: Город N, зона" with one norm priced in all.
void manyRegions(CSbornik& s, int count)
{
    Builder b(s);
    // Numbers run from 1 and codes are padded to two digits, so region 7 is "R07" with the head
    // text "Город 7".
    for (int i = 1; i <= count; ++i)
        b.region(u8("Р: Город %1, зона").arg(i), QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')));
    b.heading('R', u8("Раздел 1"));
    b.table(u8("Т01-01-001"), u8("Таблица"), u8("шт"));
    b.norm(u8("01-01-001-1"), u8("Норма"), {});
    // The norm was added without prices, so they are set here by zero-based region index. Region
    // R26 has index 25 and direct costs of 26, which lets a test recognise a region by its figure
    // alone. The other four costs are 0.
    for (int i = 0; i < count; ++i)
        b.lastNorm()->SetRegionPrices(i, sbor_fixture::prices(Costs{static_cast<long double>(i + 1), 0, 0, 0, 0}));
}

// A new fixture is built for each test, with its own folder, desktop and editor. Within one test
// they are shared, so a loop over cases has to reset what an earlier case left behind.
class WorkHoriz : public ::testing::Test {
protected:
    // The desktop is installed through a global pointer to a member. Members exist before this
    // body runs and outlive the destructor's body, so the pointer is cleared before its object
    // goes.
    WorkHoriz() { ui::installDesktop(&desktop); }
    ~WorkHoriz() override { ui::installDesktop(nullptr); }

    QString outPath() const { return dir.file("form.xml"); }
    // Looks for workbooks by the pattern "Excel*.xml"; a file under the name in outPath, form.xml,
    // would not be counted. A test expecting output reads the real name from WrittenFile instead.
    QStringList written() const { return QDir(dir.path()).entryList({"Excel*.xml"}, QDir::Files); }

    // Runs the form over the collection; the workbook read back.
    workbook_reader::Book run(const CSbornik& s, bool expectWritten = true)
    {
        CtExcelOutFrmVypuskWorkHoriz form(feedback, outPath(), s, nullptr, false, &editor);
        // A fixed time keeps the result independent of the moment the test runs. Both this and the
        // settings files have to be in place before Run.
        form.Clock = [] { return kClock; };
        form.SetParamFiles(ini, ini);
        const bool ok = form.Run();
        EXPECT_EQ(ok, expectWritten);
        // The form dies when this helper returns, so its parameters are copied out for the tests
        // to look at. This happens before the early return, so they are also there after a stopped
        // run.
        params = form.Params;
        if (!ok)
            return {};
        // Counts all files opened since the list was last cleared. A test that calls this helper
        // again after a successful run must clear desktop.opened first, or the count will be 2.
        EXPECT_EQ(desktop.opened.size(), 1);
        return workbook_reader::read(testing_support::readFile(form.WrittenFile()));
    }

    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::ScriptedDesktop desktop;
    RecordingFeedback feedback;
    Editor editor;
    // The initializer uses dir, so dir must stay declared above it. The file does not exist until
    // a test writes a setting into it.
    QString ini = dir.file("kalmora.ini");
    CtFrmParameters params;
};

// Rows count from 0 and columns from 1. The last two numbers are the extra cells a merge takes in:
// 1 across and 2 down at row 0, column 2 covers columns 2 to 3 and rows 0 to 2.
struct Expected {
    int row, column;
    const char* text;
    int across, down;
};

void expectCells(const workbook_reader::Sheet& sheet, std::initializer_list<Expected> cells)
{
    for (const Expected& e : cells) {
        const workbook_reader::Cell* c = sheet.at(size_t(e.row), e.column);
        // The pointer is used below, so a missing cell must stop here. In a helper ASSERT leaves
        // only the helper: the remaining cells go unchecked, but the calling test runs on and is
        // marked failed.
        ASSERT_NE(c, nullptr) << "row " << e.row << " column " << e.column;
        EXPECT_EQ(c->text, u8(e.text)) << "row " << e.row << " column " << e.column;
        EXPECT_EQ(c->mergeAcross, e.across) << "row " << e.row << " column " << e.column;
        EXPECT_EQ(c->mergeDown, e.down) << "row " << e.row << " column " << e.column;
    }
}

} // namespace

TEST_F(WorkHoriz, TheWorkbookOfASmallCollection)
{
    CSbornik s;
    smallCollection(s);
    const workbook_reader::Book book = run(s);
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1u);
    const workbook_reader::Sheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.name, u8("Расценки"));
    // 1.5, 1.5, 3.0, 0.4, 2.5 cm and 1.2 cm a region.
    EXPECT_EQ(sheet.widths, (std::vector<double>{59, 59, 118, 15, 98, 47, 47, 47}));
    // 4 head rows, 1 heading, 2 for the first table with its measure, 1 general name, 5 for each
    // of the two norms and 2 for the second table make 20. The empty general name adds no row.
    ASSERT_EQ(sheet.rows.size(), 20u);
    // The texts also pin the conversions: "Т01-01-001" loses its letter, "~" becomes a full stop,
    // angle brackets become quotation marks and the tab vanishes. Amounts have blanks between
    // thousands and a decimal comma, and a zero cost gives an empty cell. A norm fills five rows,
    // one for each cost, so its code at row 8 reaches 4 further down, to row 12.
    expectCells(sheet, {
                           {0, 1, "Номер расценки", 0, 2},
                           {0, 2, "Наименование и характеристика работ", 1, 2},
                           {0, 4, "Элементы затрат", 1, 2},
                           {0, 6, "Территориальные районы и подрайоны Российской Федерации", 2, 0},
                           {1, 6, "Москва", 0, 0},
                           {1, 7, "Московская область", 0, 0},
                           {1, 8, "Тверь", 0, 0},
                           {2, 6, "77", 0, 0},
                           {2, 7, "50", 0, 0},
                           {2, 8, "01-Т", 0, 0},
                           {3, 1, "1", 0, 0},
                           {3, 2, "2", 1, 0},
                           {3, 4, "3", 1, 0},
                           {3, 6, "4", 0, 0},
                           {3, 8, "6", 0, 0},
                           {4, 1, "Раздел 1. Земляные работы", 7, 0},
                           {5, 1, "Таблица 01-01-001. Разработка грунта.экскаваторами", 7, 0},
                           {6, 1, "", 0, 0},
                           {6, 2, "Измеритель:", 0, 0},
                           {6, 3, "1000 м3 грунта", 2, 0},
                           {6, 6, "", 2, 0},
                           {7, 1, "", 0, 0},
                           {7, 2, "Экскаватор одноковшовый", 6, 0},
                           {8, 1, "01-01-001-1", 0, 4},
                           {8, 2, "\"Экскаватор\"с ковшом 0,25 м3", 1, 4},
                           {8, 4, "Прямые затраты, руб.", 1, 0},
                           {8, 6, "1 234,50", 0, 0},
                           {8, 7, "1 234 567,50", 0, 0},
                           {8, 8, "10,00", 0, 0},
                           {9, 4, "В том числе, руб.", 0, 3},
                           {9, 5, "оплата труда рабочих", 0, 0},
                           {9, 6, "100,00", 0, 0},
                           {9, 7, "", 0, 0},
                           {10, 5, "эксплуатация машин (всего)", 0, 0},
                           {10, 6, "1 000,00", 0, 0},
                           {10, 7, "2 000,00", 0, 0},
                           {11, 5, "в т.ч. оплата труда машинистов", 0, 0},
                           {11, 6, "50,25", 0, 0},
                           {12, 5, "материалы", 0, 0},
                           {12, 6, "134,50", 0, 0},
                           {13, 1, "01-01-002-1", 0, 4},
                           {13, 6, "1,00", 0, 0},
                           {13, 7, "", 0, 0},
                           {17, 8, "2,00", 0, 0},
                           {18, 1, "Таблица 01-01-002. Пустая", 7, 0},
                           {19, 3, "100 м3", 2, 0},
                           {19, 6, "", 2, 0},
                       });
    // Every row holds exactly the cells above it covers: 8 columns wide.
    for (size_t r = 4; r < sheet.rows.size(); ++r) {
        // Five fixed columns and three regions make 8. A heading starts at column 1 and reaches 7
        // further; a price row simply ends with the cell in column 8. A merge one cell too short
        // or too long would shift this sum.
        const workbook_reader::Cell& last = sheet.rows[r].back();
        EXPECT_EQ(last.column + last.mergeAcross, 8) << "row " << r;
    }
    // Styles: the turned names and label, the bold heading, the borders of
    // the measure row's region cell (with elements only the right one).
    EXPECT_EQ(book.style(*sheet.at(1, 6)).rotate, 90);
    EXPECT_EQ(book.style(*sheet.at(2, 6)).rotate, 0);
    EXPECT_EQ(book.style(*sheet.at(9, 4)).rotate, 90);
    EXPECT_EQ(book.style(*sheet.at(9, 4)).vertical, u8("Bottom"));
    EXPECT_EQ(book.style(*sheet.at(8, 1)).vertical, u8("Top"));
    EXPECT_EQ(book.style(*sheet.at(8, 6)).horizontal, u8("Right"));
    EXPECT_TRUE(book.style(*sheet.at(4, 1)).bold);
    EXPECT_TRUE(book.style(*sheet.at(6, 2)).bold);
    EXPECT_FALSE(book.style(*sheet.at(6, 3)).bold);
    EXPECT_FALSE(book.style(*sheet.at(8, 1)).bold);
    EXPECT_EQ(book.style(*sheet.at(6, 6)).borders, QStringList{u8("Right")});
    // This table has no elements below it, so its measure row closes the box with all four
    // borders, unlike the first table's.
    EXPECT_EQ(book.style(*sheet.at(19, 6)).borders.size(), 4);
    EXPECT_EQ(book.style(*sheet.at(0, 1)).fontName, u8("Times New Roman"));
    EXPECT_EQ(book.style(*sheet.at(12, 6)).fontSize, 8);
    // Amounts are stored as text, which keeps the blanks and the comma exactly as the form wrote
    // them.
    EXPECT_EQ(sheet.at(12, 6)->type, u8("String"));
    // The progress: one step an element on the one sheet.
    EXPECT_EQ(feedback.range, 3);
    // Comparing the whole list also proves that the dialog was asked exactly once.
    EXPECT_EQ(editor.captions, QStringList{u8("Настройки выходной формы")});
}

TEST_F(WorkHoriz, RegionsAreSplitOverSheetsInRegionOrder)
{
    // The cases sit around the default limit of 25 regions a sheet: 25 still fit on one, 26 spill
    // over, and 60 give 25 + 25 + 10. A setting of "0" acts like no setting. A sheet that stands
    // alone keeps the plain name; otherwise the name gives the first and last region code, or one
    // code if it holds a single region.
    const struct {
        int regions;
        const char* setting; // "WSheetRayonCount" in the settings file, nullptr: none
        std::vector<const char*> names;
        std::vector<int> counts;
    } cases[] = {
        {25, nullptr, {"Расценки"}, {25}},
        {26, nullptr, {"R01 ... R25", "R26"}, {25, 1}},
        {60, nullptr, {"R01 ... R25", "R26 ... R50", "R51 ... R60"}, {25, 25, 10}},
        {26, "0", {"R01 ... R25", "R26"}, {25, 1}},
        {3, "1", {"R01", "R02", "R03"}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.regions << " regions, setting " << (c.setting ? c.setting : "none"));
        // Removes the setting of the previous case, which would otherwise carry over into the
        // cases that expect the default.
        QFile::remove(ini);
        if (c.setting)
            WIniFile().WriteString(ini, "CtExcelOutFrmVypuskWorkHoriz_1", "WSheetRayonCount", c.setting);
        // The run helper expects one opened file in total, so the files of earlier cases are
        // dropped.
        desktop.opened.clear();
        CSbornik s;
        manyRegions(s, c.regions);
        const workbook_reader::Book book = run(s);
        ASSERT_TRUE(book.ok);
        ASSERT_EQ(book.sheets.size(), c.names.size());
        // Zero-based index of the sheet's first region. With 60 regions it goes 0, 25, 50.
        int first = 0;
        for (size_t i = 0; i < book.sheets.size(); ++i) {
            const workbook_reader::Sheet& sheet = book.sheets[i];
            EXPECT_EQ(sheet.name, u8(c.names[i]));
            EXPECT_EQ(sheet.widths.size(), size_t(c.regions + 5)) << "every sheet defines all columns";
            // The fourth header row goes on numbering from sheet to sheet.
            ASSERT_EQ(sheet.rows[3].size(), size_t(3 + c.counts[i]));
            // The fixed columns take numbers 1 to 3, so the region with index 0 gets 4. On the
            // second sheet of 26 regions first is 25, and its only region is numbered 29, both
            // here and in the check of the last cell.
            EXPECT_EQ(sheet.rows[3][3].text, QString::number(first + 4));
            EXPECT_EQ(sheet.rows[3].back().text, QString::number(first + c.counts[i] + 3));
            EXPECT_EQ(sheet.rows[0].back().mergeAcross, c.counts[i] - 1);
            // Each sheet places its own first region in column 6, though all region columns are
            // defined on it. The norm's direct costs are in row 7, after 4 head rows, the heading,
            // the table title and the measure.
            EXPECT_EQ(sheet.at(2, 6)->text, QStringLiteral("R%1").arg(first + 1, 2, 10, QLatin1Char('0')));
            EXPECT_EQ(sheet.at(1, 6)->text, u8("Город %1").arg(first + 1));
            // The direct costs of the first region of the sheet: its number.
            EXPECT_EQ(sheet.at(7, 6)->text, QStringLiteral("%1,00").arg(first + 1));
            first += c.counts[i];
        }
        EXPECT_EQ(feedback.range, qint64(2 * c.names.size())) << "two elements a sheet";
    }
}

TEST_F(WorkHoriz, OneRegionLeavesTheHeadUnmergedDown)
{
    CSbornik s;
    manyRegions(s, 1);
    const workbook_reader::Book book = run(s);
    // These head cells reach 2 rows down when there are three regions; with a single region they
    // stay in their own row, and the region title has nothing to spread across.
    ASSERT_EQ(book.sheets.size(), 1u);
    expectCells(book.sheets[0], {
                                    {0, 1, "Номер расценки", 0, 0},
                                    {0, 2, "Наименование и характеристика работ", 1, 0},
                                    {0, 4, "Элементы затрат", 1, 0},
                                    {0, 6, "Территориальные районы и подрайоны Российской Федерации", 0, 0},
                                });
}

TEST_F(WorkHoriz, ParametersOfTheForm)
{
    CSbornik s;
    smallCollection(s);
    // The returned workbook is not needed: the checks below read the copy of the parameters that
    // the helper left in params.
    run(s);
    const struct {
        const char* key;
        const char* caption;
        double cm;
    } widths[] = {{"01_Kod", "Шифр", 1.5},
                  {"02_Naim", "Наименование", 1.5},
                  {"03_EI", "Единица измерения", 3.0},
                  {"04_PrPZ", "Прямые затраты", 0.4},
                  {"05_PrCostType", "Элементы затрат", 2.5},
                  {"06_Zones", "Значения стоимостных показателей", 1.2}};
    for (const auto& w : widths) {
        ASSERT_TRUE(params.Widths().Contains(w.key)) << w.key;
        EXPECT_EQ(params.Widths().Get(w.key).GetCaption(), u8(w.caption));
        EXPECT_DOUBLE_EQ(double(params.Widths().Get(w.key).GetWidth()), w.cm);
        EXPECT_EQ(params.Widths().Get(w.key).GetSection(), u8("CtExcelOutFrmVypuskWorkHoriz_1"));
    }
    // No settings file was written in this test, so this is the form's own default.
    EXPECT_EQ(params.Params().Get("WSheetRayonCount").AsInt(), 25);
    // Levels met: R (6), then tables (2): two level fonts.
    ASSERT_TRUE(params.FontSizes().Contains("1_Level1"));
    EXPECT_EQ(params.FontSizes().Get("1_Level1").GetCaption(), u8("1. Уровень"));
    EXPECT_EQ(params.FontSizes().Get("1_Level1").GetFont(), FontCut(false, false, false, 7));
    EXPECT_EQ(params.FontSizes().Get("2_Level2").GetFont(), FontCut(false, false, false, 6));
    EXPECT_EQ(params.FontSizes().Get("2_Level2").GetValue(), 2);
    // Level fonts are created for the levels met in the collection, and this one has just two.
    EXPECT_FALSE(params.FontSizes().Contains("3_Level3"));
    // The estimate keys go, but the telephone switch stays; so do the
    // frame's own. (The dates stay too, until the engine drops them for a
    // form without an estimate.)
    for (const char* gone : {"TablSetkaShowPartHorizForNorma", "MergeWithNaimA4PT", "MergeWithNaimEIA3LS",
                             "GraySmetaKonzLS", "NaimStroykaHide", "KonzShowVozvrat", "AutoEnlargePriceColumnWidth"})
        EXPECT_FALSE(params.Params().Contains(gone)) << gone;
    for (const char* kept : {"KolontitulShowTelFax", "OrientPortrait", "TablSetkaHide", "FontSizeBasic"})
        EXPECT_TRUE(params.Params().Contains(kept)) << kept;
}

TEST_F(WorkHoriz, WidthsFromTheDialogShapeTheColumns)
{
    // Runs inside the dialog call, after the form has registered its widths. One zone width serves
    // all region columns, so setting it to 0 gives three zeros in the result.
    editor.change = [](CtFrmParameters& live) {
        live.Widths().Get("01_Kod").SetWidth(2.6L);
        live.Widths().Get("06_Zones").SetWidth(0);
    };
    CSbornik s;
    smallCollection(s);
    const workbook_reader::Book book = run(s);
    ASSERT_EQ(book.sheets.size(), 1u);
    // 2.6 × 39.37… = 102.36; a width of 0 is written as 0.
    EXPECT_EQ(book.sheets[0].widths, (std::vector<double>{102, 59, 118, 15, 98, 0, 0, 0}));
}

TEST_F(WorkHoriz, NothingIsWrittenWhenTheRunStops)
{
    const struct {
        const char* name;
        bool refuse;
        qint64 cancelAt;
    } cases[] = {{"dialog refused", true, -1}, {"cancelled at the first element", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.answer = !c.refuse;
        // With a limit of 1 the run is cancelled by the first progress value of 1 or more; -1
        // leaves the refusal case free of cancelling.
        feedback.cancelAt = c.cancelAt;
        CSbornik s;
        smallCollection(s);
        run(s, false);
        // A stop by the user is quiet: no workbook is left, nothing is opened and no message
        // appears.
        EXPECT_TRUE(written().isEmpty());
        EXPECT_TRUE(desktop.opened.isEmpty());
        EXPECT_TRUE(ui.messages.shown().isEmpty());
    }
}

TEST_F(WorkHoriz, FailuresOfTheModel)
{
    // The region map holds three regions, the first norm has prices of two.
    {
        CSbornik s;
        Builder(s)
            .region("A", "1")
            .region("B", "2")
            .region("C", "3")
            .table("T1", "x", "y")
            .norm("1-1", "n", {{0, Costs{1}}, {1, Costs{1}}});
        // The region list is checked against the first norm while the form is being built, so the
        // constructor itself throws. Getting past it is the failure.
        try {
            CtExcelOutFrmVypuskWorkHoriz form(feedback, outPath(), s, nullptr, false, &editor);
            ADD_FAILURE() << "no error";
        } catch (const EBaseLocExcept& e) {
            EXPECT_EQ(e.Message(), u8("Ошибка при загрузке списка районов"));
        }
    }
    // A later norm without prices of a region of the list.
    {
        CSbornik s;
        Builder(s)
            .region("A", "1")
            .region("B", "2")
            .table("T1", "x", "y")
            .norm("1-1", "n", {{0, Costs{1}}, {1, Costs{1}}})
            .norm("1-2", "m", {{0, Costs{1}}});
        // Here the first norm has prices for both regions, so construction must succeed. It stands
        // outside the try block so that an error thrown this early is not taken for the expected
        // one.
        CtExcelOutFrmVypuskWorkHoriz form(feedback, outPath(), s, nullptr, false, &editor);
        try {
            form.Run();
            ADD_FAILURE() << "no error";
        } catch (const EBaseLocExcept& e) {
            // The number in the message is the zero-based index, not the region's code: the second
            // norm lacks prices for B, which has index 1 and code "2".
            EXPECT_EQ(e.Message(), u8("Ошибка при чтении стоимостных показателей по району 1"));
        }
        EXPECT_TRUE(written().isEmpty());
    }
}

TEST_F(WorkHoriz, ACollectionWithoutRegionalPricesIsRefusedBeforeAnything)
{
    const struct {
        const char* name;
        std::function<void(CSbornik&)> build;
    } cases[] = {
        {"no norm", [](CSbornik& s) { Builder(s).heading('R', "R").table("T1", "x", "y").generalName("g"); }},
        {"a first norm without prices", [](CSbornik& s) { Builder(s).table("T1", "x", "y").norm("1-1", "n", {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSbornik s;
        c.build(s);
        // The message has to be announced before Run; a pending count of 0 afterwards shows that
        // it really appeared.
        ui.messages.expect(u8("В сборнике нет цен по районам"));
        CtExcelOutFrmVypuskWorkHoriz form(feedback, outPath(), s, nullptr, false, &editor);
        // Unlike a mismatch in the region list, a total lack of prices throws nothing: the form
        // can be built, and Run reports the problem and returns false before the settings dialog
        // is reached.
        EXPECT_FALSE(form.Run());
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_TRUE(editor.captions.isEmpty()) << "nothing asked";
        EXPECT_TRUE(written().isEmpty());
    }
}
