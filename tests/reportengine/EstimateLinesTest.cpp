// The lines of an estimate body and the cost rows under a norm, through the
// simplest RTF estimate form and a writer that records every visible row:
// section headings held until something follows, formula lines, corrections,
// the rows of an index line, the cost rows with their rates and totals.

#include "TestEstimateForm.h"

#include "platform/ui/Feedback.h"
#include "pricing/CcKonzovka.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResource.h"
#include "pricing/CcSmeta.h"
#include "reportengine/COutFile.h"
#include "support/TestUi.h"

#include "pricing/KonzovkaBuilder.h"
#include "pricing/PricingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace LocalSmetaCalculation;
using namespace pricing_test;
using testing_support::u8;

// Each visible row written: its cells' texts joined by "|", an italic cell
// marked "/.../", an empty row "~".
class RowsWriter final : public COutFile {
public:
    bool WriteBegin(const CtPage&, bool) override { return true; }
    bool WritePage(const CtPage& page) override
    {
        for (int r = 0; r < page.RowCount(); ++r) {
            const CtRow& row = page.GetRow(r);
            if (!row.GetVisible())
                continue;
            QStringList cells;
            bool any = false;
            for (int c = 0; c < row.CellCount(); ++c) {
                const CtCell& cell = row.GetCell(c);
                QString t = cell.Text();
                any = any || !t.isEmpty();
                if (!t.isEmpty() && cell.Font().GetItalic())
                    t = "/" + t + "/";
                cells << t;
            }
            while (!cells.isEmpty() && cells.back().isEmpty())
                cells.removeLast();
            rows << (any ? cells.join('|') : QStringLiteral("~"));
        }
        return true;
    }
    bool WriteEnd() override { return true; }
    QStringList rows;
};

// Row kinds of the template, one row each, six cells, hidden.
constexpr int kKinds[] = {15, 16, 17, 52, 53, 54, 55, 56, 11, 12, 13, 590, 585, 586, 587, 501, 502, 1001};

struct Lines {
    ParamSmeta smeta;
    ui::Feedback feedback;
    RowsWriter writer;
    TestEstimateForm form{feedback, QString(), &smeta};
    CtPage page;

    explicit Lines(char base = 'G')
    {
        prepareSmeta(smeta, base);
        smeta.SetRoundSets(calcRoundSets());
        form.SetParamKeys();
        form.RegisterParams();
        const char* keys[] = {"Num", "Kod", "Naim", "Ed", "Kol", "Cost"};
        for (int i = 0; i < 6; ++i)
            form.CtBaseFormMain::ColumnKeys.SetValue(i, keys[i]);
        form.RtfFile = &writer;
        form.BaseType = base;
        form.PrepareLinePages(form.MainPage);
        int r = 0;
        for (const int kind : kKinds) {
            for (int c = 0; c < 6; ++c)
                page.Cell(r, c);
            page.Row(r).SetVisible(false);
            form.SetRowPos(kind, r++);
        }
    }
    void set(const char* key, bool on) { form.Params.Params().Set(key, CtFrmParam(key, on)); }
    QStringList written()
    {
        form.OutputPage(page, 0);
        form.HideAllRows(page);
        QStringList out = writer.rows;
        writer.rows.clear();
        return out;
    }
};

struct IndexLine : CcSmetaIndex {
    using CcSmetaElement::SetKodText;
};

CcNorma& addNorma(ParamSmeta& smeta, const char* kod, long double quantity)
{
    CcNorma norma(&smeta);
    norma.Set(kod, split("Е", "1", "1", "1"), "м3", quantity, u8("Разработка грунта"), false);
    return static_cast<CcNorma&>(smeta.InsertElement(norma));
}

// Values of the norm as the form passes them: direct costs 500, wages 200,
// machines 100 with machinists 30, materials 150 with auxiliary 20, return
// 12, overheads 190 and profit 100; rates 95 % and 50 %.
CcValues normValues()
{
    CcValues v;
    for (const auto& [key, value] : std::initializer_list<std::pair<int, long double>>{
             {1, 500}, {2, 200}, {3, 100}, {4, 30}, {5, 150}, {7, 12}, {301, 190}, {302, 100}, {8005, 20}})
        v.SetValue(key, value);
    return v;
}

TEST(EstimateLines, TheCostRowsOfANorm)
{
    Lines l;
    for (const char* key : {"ShowZPR", "ShowMash", "ShowZPM", "ShowMater", "ShowMaterVspomMontazh", "ShowNakl",
                            "ShowPlan", "ShowTotalWithNRSP"})
        l.set(key, true);
    CcNorma& norma = addNorma(l.smeta, "Е1-1", 2);
    norma.EditLevelValues(1).SetValue(301, 95);
    norma.EditLevelValues(1).SetValue(302, 50);
    norma.EditPrices(1).SetValue(7, 1.5L);
    norma.GetPopravsRW().SetValue(7, {1.1L, '*', "* 1.1"});
    norma.SetValue(2, -1); // the working quantity its calculation gives
    l.form.FillNormaCostRows(norma, normValues(), l.page, 2, 3, 5, 2, 1, false);
    // Money and coefficients with two decimals (codes 1014 and 1004 of the
    // rounding sets), the consumption as it is (1001), every K 0 printed as 1.
    EXPECT_EQ(l.written(), (QStringList{
                               u8("||/Возврат/|||12.00"),
                               u8("|=( 1.50 * 1.1 ) * 2"),
                               u8("||/Зарплата рабочих/|||200.00"),
                               u8("||/Эксплуатация машин/|||100.00"),
                               u8("||/в т.ч. зарплата машинистов/|||30.00"),
                               u8("||/Материалы/|||150.00"),
                               u8("||/в т.ч. Вспомогательные материалы на монтаж/|||20.00"),
                               u8("||/Накладные расходы/|95%||190.00"),
                               u8("||/Сметная прибыль/|50%||100.00"),
                               u8("||/Всего с НР и СП/|||790.00"),
                               u8("||  - К2 = 1; К3 = 1; К5 = 1"),
                           }));
}

// Which rows a norm gets: a parameter off, a rate of 0, an amount of 0 on a
// resource line, base type 4's profit text, the K1-only coefficients, no
// name column.
TEST(EstimateLines, CostRowsLeftOutAndTheirTexts)
{
    {
        Lines l;
        l.set("ShowNakl", true);
        l.set("ShowPlan", true);
        l.set("ShowZPR", false);
        CcNorma& norma = addNorma(l.smeta, "Е1-1", 1);
        norma.EditLevelValues(1).SetValue(302, 50); // overheads rate 0: no row although the amount is 190
        l.form.FillNormaCostRows(norma, normValues(), l.page, 2, 3, 5, -1, 1, false);
        // No return coefficient and no correction: "=() * 0" is no formula, its row stays hidden.
        EXPECT_EQ(l.written(), (QStringList{u8("||/Возврат/|||12.00"), u8("||/Сметная прибыль/|50%||100.00"),
                                            u8("||/Всего с НР и СП/|||790.00")}));
    }
    {
        Lines l('4');
        l.set("ShowPlan", true);
        l.form.bK1Only = true;
        CcNorma& norma = addNorma(l.smeta, "Е1-1", 1);
        norma.EditLevelValues(1).SetValue(302, 8);
        norma.EditPrices(1).SetValue(1, 1.25L);
        CcValues v = normValues();
        v.SetValue(7, 0);
        l.form.FillNormaCostRows(norma, v, l.page, 2, 3, 5, 1, 1, false);
        EXPECT_EQ(l.written(), (QStringList{u8("||/Плановые накопления / Сметная прибыль/|8%||100.00"),
                                            u8("||/Всего с НР и СП/|||790.00"), u8("|  - К1 = 1.25")}));
    }
    {
        // No name column: no cost or rate rows, the coefficients still.
        Lines l;
        l.set("ShowZPR", true);
        l.set("ShowNakl", true);
        CcNorma& norma = addNorma(l.smeta, "Е1-1", 1);
        norma.EditLevelValues(1).SetValue(301, 95);
        l.form.FillNormaCostRows(norma, normValues(), l.page, -1, 3, 5, 0, 1, false);
        EXPECT_EQ(l.written(), (QStringList{u8("  - К2 = 1; К3 = 1; К5 = 1")}));
    }
}

// A resource line with an overhead amount of 0 gets no overheads row even
// with its rate set; with a non-zero amount it does.
TEST(EstimateLines, AResourceLineWithoutOverheads)
{
    for (const long double amount : {0.0L, 40.0L}) {
        Lines l;
        l.set("ShowNakl", true);
        CcNorma& line = addNorma(l.smeta, "С101-0001", 1);
        ASSERT_TRUE(line.IsResourceLike());
        line.EditLevelValues(1).SetValue(301, 95);
        CcValues v;
        v.SetValue(301, amount);
        l.form.FillNormaCostRows(line, v, l.page, 2, 3, 5, -1, 1, false);
        QStringList rows;
        if (amount != 0)
            rows = QStringList{u8("||/Накладные расходы/|95%||40.00"), u8("||/Всего с НР и СП/|||40.00")};
        EXPECT_EQ(l.written(), rows);
    }
}

// With accumulation a second call on a visible row replaces only the cells
// it writes; without it the row is cleared first.
TEST(EstimateLines, AccumulatedCostRows)
{
    for (const bool accumulate : {false, true}) {
        Lines l;
        l.set("ShowZPR", true);
        CcNorma& norma = addNorma(l.smeta, "Е1-1", 1);
        CcValues v;
        v.SetValue(2, 200);
        l.form.FillNormaCostRows(norma, v, l.page, 2, 3, 5, -1, 1, false);
        l.page.Cell(l.form.GetRowPos(52), 4).Text() = "x";
        v.SetValue(2, 300);
        l.form.FillNormaCostRows(norma, v, l.page, 2, 3, 5, -1, 1, accumulate);
        EXPECT_EQ(l.written(),
                  QStringList{accumulate ? u8("||/Зарплата рабочих/||x|300.00") : u8("||/Зарплата рабочих/|||300.00")});
    }
}

// An index line: its code and name after the keyed column, its coefficients
// (0 printed as 1), each row keeping with the next, separators around.
TEST(EstimateLines, TheRowsOfAnIndexLine)
{
    for (const bool k1Only : {false, true}) {
        Lines l;
        l.form.bK1Only = k1Only;
        IndexLine index;
        index.SetKodText("*И-2024");
        index.SetNaim(u8("Индексы 2 кв."));
        index.GetValues().SetValue(2, 1.2L);
        index.GetValues().SetValue(5, 1.1L);
        l.form.PrintIndexCoefficients(index, l.page, "Kod");
        EXPECT_EQ(l.writer.rows, (QStringList{"~", u8("||И-2024  Индексы 2 кв."),
                                              k1Only ? u8("||К1 = 1") : u8("||К2 = 1.2; К3 = 1; К5 = 1.1"), "~"}));
        EXPECT_FALSE(l.form.IsRowVisible(l.page, 501)) << "hidden again";
    }
}

// Formula lines: a volume formula that is a formula, not a bare number; a
// formula line needs its "=".
TEST(EstimateLines, FormulaLines)
{
    const struct {
        const char* formula;
        bool volume; // PrintVolumeFormula, else PrintFormulaInColumn
        const char* key;
        QStringList written;
    } cases[] = {
        {"2*6", true, "Naim", {u8("||Объем: 2*6")}},
        {"12", true, "Naim", {}},
        {"2*", true, "Naim", {}},
        {"2*6", true, "Absent", {}},
        {"=2*6", false, "Ed", {u8("|||=2*6")}},
        {"2*6", false, "Ed", {}},
        {"=12", false, "Ed", {u8("|||=12")}}, // with its "=" a number is a formula too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        Lines l;
        l.set("ShowObiemFormula", true);
        if (c.volume) {
            CcNorma& norma = addNorma(l.smeta, "Е1-1", 12);
            norma.SetRashodText(c.formula);
            l.form.PrintVolumeFormula(norma, l.page, c.key);
        } else {
            l.form.PrintFormulaInColumn(c.formula, l.page, 17, c.key);
        }
        EXPECT_EQ(l.writer.rows, c.written);
    }
    Lines off;
    off.set("ShowObiemFormula", false);
    CcNorma& norma = addNorma(off.smeta, "Е1-1", 12);
    norma.SetRashodText("2*6");
    off.form.PrintVolumeFormula(norma, off.page, "Naim");
    EXPECT_TRUE(off.writer.rows.isEmpty());
}

// Corrections with marks on components 1 and 3 (and 7, and a blank mark on
// 2), in words and in C notation; none by method 2 or for base type M.
TEST(EstimateLines, Corrections)
{
    const struct {
        char base;
        bool cNotation, method2;
        QStringList written;
    } cases[] = {
        {'G', false, false, {u8("||Поправки: ПЗ: k=1.2;  ЭМ: k=0.9;  ОтпЦ: +5")}},
        {'4', false, false, {u8("||Поправки: ПЗ: k=1.2;  ЭМ: k=0.9;  Тр: +5")}},
        {'G', true, false, {u8("||Поправки: C1: k=1.2;  C3: k=0.9;  C6: +5")}},
        {'G', false, true, {}},
        {'M', false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << c.cNotation << c.method2);
        Lines l(c.base);
        l.form.BaseType = c.base;
        l.form.bCalcMethod2 = c.method2;
        l.set("ShowPopravsToNorma", true);
        l.set("UseCNotation", c.cNotation);
        CcNorma& norma = addNorma(l.smeta, "Е1-1", 1);
        auto& popravs = norma.GetPopravsRW();
        popravs.SetValue(1, {1.2L, '*', "k=1.2"});
        popravs.SetValue(2, {1.0L, ' ', "k=1"});
        popravs.SetValue(3, {0.9L, '*', "k=0.9"});
        popravs.SetValue(6, {5, '+', "+5"});
        popravs.SetValue(7, {1.1L, '*', "k=1.1"});
        l.form.PrintPopravki(l.page, norma, "Naim");
        EXPECT_EQ(l.writer.rows, c.written);
    }
}

// The excluded lines of a norm with their amounts, worked by hand: workers
// 12.50 * 1.5 = 18.75; machines 4.00 * 2.5 = 10.00 and machinists
// 1.50 * 2.5 = 3.75; materials 40.00 * 0.5 = 20.00. A counted line is not
// listed; codes go upper case; nothing by method 2, for base type M, with the
// parameter off or with no line excluded.
TEST(EstimateLines, ExcludedResources)
{
    const QString workers = u8("З1-1:[ ОЗП-(18.75=12.50*1.5) ]");
    const QString machine = u8("Х91-1:[ ЭМ-(10.00=4.00*2.5), ЗПМ-(3.75=1.50*2.5) ]");
    const QString material = u8("С101-1:[ М-(20.00=40.00*0.5) ]");
    const QString head = u8("||Вычт.ресурсы:");
    const struct {
        char base;
        bool on, byLine, cNotation, method2, excluded;
        QStringList written;
    } cases[] = {
        {'G', true, false, false, false, true, {head + "  " + workers + ";  " + machine + ";  " + material}},
        {'G', true, true, false, false, true, {head + "\n" + workers + "\n" + machine + "\n" + material}},
        {'G',
         true,
         false,
         true,
         false,
         true,
         {head + u8("  З1-1:[ C2-(18.75=12.50*1.5) ];  Х91-1:[ C3-(10.00=4.00*2.5), C4-(3.75=1.50*2.5) ];  "
                    "С101-1:[ C5-(20.00=40.00*0.5) ]")}},
        {'G', false, false, false, false, true, {}},
        {'G', true, false, false, true, true, {}},
        {'M', true, false, false, false, true, {}},
        {'G', true, false, false, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << c.on << c.byLine << c.cNotation << c.method2 << c.excluded);
        Lines l(c.base);
        l.form.BaseType = c.base;
        l.form.bCalcMethod2 = c.method2;
        l.set("ShowExcludedResourcesToNorma", c.on);
        l.set("ExcludedResourcesSplitByLine", c.byLine);
        l.set("UseCNotation", c.cNotation);
        CcNorma& norma = addNorma(l.smeta, "Е1-1", 2);
        const auto add = [&](const char* kod, const CcKodSplit& code, long double consumption, long double p1,
                             long double p2, unsigned char mark) {
            CcResource line(&l.smeta, &norma);
            line.Set(kod, code, "", "", consumption, false, mark);
            for (const unsigned char level : {1, 2}) {
                line.EditSourcePrices(level).SetValue(1, p1);
                line.EditSourcePrices(level).SetValue(2, p2);
            }
            norma.AddResourceLine(line);
        };
        const unsigned char mark = c.excluded ? 1 : 0;
        add("з1-1", split("З", "1", "", "1"), 1.5L, 12.5L, 0, mark);
        add("С1-2", split("С", "1", "", "2"), 3, 7, 0, 0);
        add("Х91-1", split("Х", "91", "", "1"), 2.5L, 4, 1.5L, mark);
        add("с101-1", split("С", "101", "", "1"), 0.5L, 40, 0, mark);
        l.form.PrintExcludedResources(l.page, norma, "Naim");
        EXPECT_EQ(l.writer.rows, c.written);
    }
}

// A section's heading is held until a row follows (so an empty section
// leaves none), the name in the cell after the keyed column, the pending
// ending of the section before it printed first; with RazdelShowIfEmpty the
// heading is written at once.
TEST(EstimateLines, SectionHeadings)
{
    Lines l;
    CcKonzovka ending = makeKonzovka(1, {{1, 128}});
    ending.AddRazdel(1);
    l.smeta.SetKonzovka(&ending, false);
    addNorma(l.smeta, "Е1-1", 1);
    CcSmetaRazdel first, second;
    first.SetNaim(u8("Земляные работы"));
    second.SetNaim(u8("Кровля"));
    l.set("RazdelShowIfEmpty", false);
    const auto row = [&](const char* text) {
        CtPage page;
        page.Cell(0, 0).Text() = text;
        l.form.OutputPage(page, 0);
    };
    int counter = 0;
    l.form.PrintSection(l.smeta, counter, first, "Kod");
    EXPECT_TRUE(l.writer.rows.isEmpty()) << "held";
    EXPECT_TRUE(l.form.bRazdelKonzPending) << "the ending has sections";
    row("ROW 1");
    l.form.PrintSection(l.smeta, counter, second, "Kod");
    EXPECT_EQ(counter, 2);
    EXPECT_TRUE(l.form.calls.contains("Ending::1:0")) << l.form.calls.join(' ').toStdString();
    row("ROW 2");
    // Headings with a drawn line before and after that keeps with the next.
    EXPECT_EQ(l.writer.rows, (QStringList{"~", u8("||Раздел 1.  Земляные работы"), "~", "ROW 1", "ENDING ", "~",
                                          u8("||Раздел 2.  Кровля"), "~", "ROW 2"}));

    l.writer.rows.clear();
    l.form.PrintSectionEnding(l.smeta, 2);
    EXPECT_EQ(l.writer.rows, QStringList{"ENDING "});
    EXPECT_FALSE(l.form.bRazdelKonzPending);
    l.form.PrintSectionEnding(l.smeta, 2);
    EXPECT_EQ(l.writer.rows, QStringList{"ENDING "}) << "not pending";

    // An empty section's heading is replaced by the next and never written.
    l.writer.rows.clear();
    l.form.PrintSection(l.smeta, counter, first, "Kod");
    l.form.bRazdelKonzPending = false;
    l.form.PrintSection(l.smeta, counter, second, "Kod");
    row("ROW 3");
    EXPECT_EQ(l.writer.rows, (QStringList{"~", u8("||Раздел 4.  Кровля"), "~", "ROW 3"}));

    // Shown when empty: written at once; an absent key puts the name first.
    l.writer.rows.clear();
    l.form.bRazdelKonzPending = false;
    l.set("RazdelShowIfEmpty", true);
    l.form.PrintSection(l.smeta, counter, first, "Absent");
    EXPECT_EQ(l.writer.rows, (QStringList{"~", u8("Раздел 5.  Земляные работы"), "~"}));
}

// The separator after a norm: only with NormaSplitByRow, and only when a
// norm or a note follows before a section (or an index line with the flag).
TEST(EstimateLines, SplitLinesAfterANorm)
{
    const struct {
        std::vector<unsigned char> kinds; // after the norm at index 0
        bool hiddenFirst, flag, line;
    } cases[] = {
        {{CcSmetaElement::kNorma}, false, false, true},
        {{CcSmetaElement::kPrimechanie}, false, false, true},
        {{CcSmetaElement::kRazdel, CcSmetaElement::kNorma}, false, false, false},
        {{CcSmetaElement::kIndex, CcSmetaElement::kNorma}, false, false, true},
        {{CcSmetaElement::kIndex, CcSmetaElement::kNorma}, false, true, false},
        {{CcSmetaElement::kNorma}, true, false, false},
        {{}, false, false, false},
    };
    for (const auto& c : cases) {
        Lines l;
        l.set("NormaSplitByRow", true);
        addNorma(l.smeta, "Е1-1", 1);
        bool first = true;
        for (const unsigned char kind : c.kinds) {
            CcSmetaElement* e = nullptr;
            if (kind == CcSmetaElement::kNorma)
                e = &addNorma(l.smeta, "Е1-2", 1);
            else if (kind == CcSmetaElement::kRazdel)
                e = &l.smeta.InsertElement(CcSmetaRazdel());
            else if (kind == CcSmetaElement::kPrimechanie)
                e = &l.smeta.InsertElement(CcSmetaPrimechanie());
            else
                e = &l.smeta.InsertElement(CcSmetaIndex());
            if (first && c.hiddenFirst)
                e->SetHidden(true);
            first = false;
        }
        l.form.PrintNormaSplitLine(l.page, 0, l.smeta.GetElements(), c.flag);
        EXPECT_EQ(l.writer.rows, c.line ? QStringList{"~"} : QStringList{}) << c.kinds.size() << c.flag;
    }
    Lines off;
    off.set("NormaSplitByRow", false);
    addNorma(off.smeta, "Е1-1", 1);
    addNorma(off.smeta, "Е1-2", 1);
    off.form.PrintNormaSplitLine(off.page, 0, off.smeta.GetElements(), false);
    EXPECT_TRUE(off.writer.rows.isEmpty());
}

} // namespace

namespace {

// The rows a head block wrote, from a fresh writer.
QStringList headRows(Lines& l)
{
    QStringList out = l.writer.rows;
    l.writer.rows.clear();
    return out;
}

CtSmetaInfo titleInfo()
{
    CtSmetaInfo info;
    info.StroykaKod = "01";
    info.ObjectKod = "02";
    info.SmetaNumber = "03-5";
    info.StroykaNaim = u8("Школа");
    info.SmetaNaim = u8("Кровля");
    info.Zakazchik = u8("ООО Заказ");
    info.Podryadchik = u8("ООО Подряд");
    info.Sostavil = u8("Иванов");
    info.Proveril = u8("Петров");
    info.RabotuSdal = u8("Сидоров");
    info.RabotuPrinyal = u8("Кузнецов");
    return info;
}

} // namespace

// The price level the document was made in, by the price month and year,
// the level and method, the act flags; base type M by its current prices.
TEST(EstimateHead, PriceLevelLines)
{
    const struct {
        bool m;
        int month, year;
        bool act, act2, current, method2;
        unsigned char level;
        const char* line; // nullptr: none
    } cases[] = {
        {false, 14, 2024, false, false, true, false, 2, "Составлена в ценах 2-го квартала 2024 г."},
        {false, 4, 2024, false, false, true, false, 2, "Составлена в ценах 04.2024 г."},
        {false, 17, 2024, true, false, true, false, 2, "Составлен в ценах 2024 г."},
        {false, 4, 0, false, false, true, false, 2, "Составлена в базисных ценах."},
        {false, 4, 2024, false, true, false, true, 1, "Составлен в базисных ценах."},
        {false, 4, 2024, false, false, false, false, 1, "Составлена в ценах 04.2024 г."},
        {true, 3, 2024, false, false, false, false, 1, "Составлена в базисном уровне цен 1998 года."},
        {true, 3, 2024, false, false, true, false, 2, "Составлена в уровне цен по состоянию на 03.2024 г."},
        {true, 0, 0, false, true, true, false, 2, "Составлен в ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Lines l(c.m ? 'M' : 'G');
        l.form.bCurrentPrices = c.current;
        l.form.bCalcMethod2 = c.method2;
        l.form.PriceLevel = c.level;
        CtSmetaInfo info;
        info.SetPricePeriod(c.month);
        info.SetPriceYear(c.year);
        info.PriceDateMonth = c.month;
        info.PriceDateYear = c.year;
        CtPage page;
        int r = -1;
        if (c.m)
            l.form.PrintPriceLevelM(page, r, info, c.act, c.act2);
        else
            l.form.PrintPriceLevel(page, r, info, c.act, c.act2);
        EXPECT_EQ(r, 0);
        l.form.OutputPage(page, 0);
        EXPECT_EQ(headRows(l), QStringList{u8(c.line)});
        l.form.bPriceLevelLines = false;
        int none = -1;
        l.form.PrintPriceLevel(page, none, info, c.act, c.act2);
        l.form.PrintPriceLevelM(page, none, info, c.act, c.act2);
        EXPECT_EQ(none, -1) << "the price-level lines off";
    }
}

// The title block with the registered defaults (empty texts left out, "на "
// before the name), of an act with an empty contract number shown, and the
// titles of the document and report kinds.
TEST(EstimateHead, TitleBlocks)
{
    const CtSmetaInfo info = titleInfo();
    {
        Lines l;
        l.form.CtBaseFormWord::PrintTitle(info, false, 0);
        EXPECT_EQ(headRows(l),
                  (QStringList{"~", u8("Стройка:|Школа"), "~", u8("ЛОКАЛЬНАЯ СМЕТА № 03-5"), u8("на Кровля")}));
    }
    {
        Lines l;
        l.form.bAct = true;
        l.set("DogovorNumHideIfEmpty", false);
        l.set("AddToSmetaNaimNA", false);
        l.set("OsnovanieHideIfEmpty", false);
        l.form.CtBaseFormWord::PrintTitle(info, true, 0);
        EXPECT_EQ(headRows(l), (QStringList{u8("Заказчик:|ООО Заказ"), u8("Подрядчик:|ООО Подряд"),
                                            u8("Номер договора: "), "~", "~", u8("Стройка:|Школа"), "~",
                                            u8("АКТ ВЫПОЛНЕННЫХ РАБОТ № 03-5"), u8("Кровля"), u8("Основание: ")}));
    }
    const struct {
        int documentKind, reportKind;
        QStringList titles;
    } kinds[] = {
        {4,
         0,
         {u8("ОТЧЕТ О РАСХОДЕ ОСНОВНЫХ МАТЕРИАЛОВ В СТРОИТЕЛЬСТВЕ В СОПОСТАВЛЕНИИ С РАСХОДОМ,"),
          u8("ОПРЕДЕЛЕННЫМ ПО ПРОИЗВОДСТВЕННЫМ НОРМАМ")}},
        {0,
         1,
         {u8("ОТЧЕТ"), u8("О РАСХОДЕ ОСНОВНЫХ РЕСУРСОВ В СТРОИТЕЛЬСТВЕ"),
          u8("В СОПОСТАВЛЕHИИ С РАСХОДОМ, ОПРЕДЕЛЕHHЫМ ПО HОРМАМ")}},
        {1, 0, {u8("ВЕДОМОСТЬ ПОТРЕБНЫХ РЕСУРСОВ")}},
        {0, 3, {u8("АКТ ВЫПОЛНЕННЫХ РАБОТ")}},
        {7, 0, {"~"}}, // no title of its own: the bold row stays empty
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.documentKind * 10 + k.reportKind);
        Lines l;
        l.form.ReportKind = k.reportKind;
        l.form.CtBaseFormWord::PrintTitle(info, false, k.documentKind);
        EXPECT_EQ(headRows(l), (QStringList{"~", u8("Стройка:|Школа"), "~"} + k.titles +
                                QStringList{u8("  к Локальной смете № 03-5"), u8("на Кровля")}));
    }
}

// The K notes by base type, level and method; then the price-level line and
// the closing paragraph.
TEST(EstimateHead, CoefficientNotes)
{
    const QStringList three = {u8("К2 - коэффициент пересчета основной заработной платы;"),
                               u8("К3 - коэффициент пересчета эксплуатации строительных машин;"),
                               u8("К5 - коэффициент пересчета стоимости материалов.")};
    const struct {
        char base;
        unsigned char level;
        int method;
        bool k1Only, notes;
        QStringList rows;
    } cases[] = {
        {'G', 2, 1, false, true, three}, {'G', 2, 1, true, true, {u8("К1 - коэффициент пересчета прямых затрат.")}},
        {'G', 2, 2, false, true, {}},    {'G', 1, 1, false, true, {}},
        {'M', 2, 1, false, true, {}},    {'G', 2, 1, false, false, {}},
    };
    for (const auto& c : cases) {
        Lines l(c.base);
        l.form.bK1Only = c.k1Only;
        l.form.bKNotes = c.notes;
        l.form.bPriceLevelLines = false;
        l.form.CtBaseFormWord::PrintHeadNotes(CtSmetaInfo(), nullptr, c.level, c.method, false, false, l.smeta);
        EXPECT_EQ(headRows(l), c.rows + QStringList{"~"}) << c.base << int(c.level) << c.method;
    }
}

// The header lines of the ending: rounded "C" lines, units, thousands by
// the parameters, a zero line left out; the indicator and the value per unit.
TEST(EstimateHead, HeaderLinesOfTheEnding)
{
    const auto shapLine = [](const char* kod, const char* naim, const char* unit, long double value) {
        CcShapLine line;
        line.SetKod(kod);
        line.SetNaim(u8(naim));
        line.SetEdIzm(u8(unit));
        line.SetDigits('2');
        line.GetPrices(1).SetValue(1, value);
        return line;
    };
    CcKonzovka ending = makeKonzovka(1, {{1, 128}});
    ending.GetShapka().Set(1, shapLine("C1", "Сметная стоимость", "тыс. руб.", 123456.7894L));
    ending.GetShapka().Set(2, shapLine("T1", "Трудозатраты", "чел.-ч", 45.6L));
    ending.GetShapka().Set(3, shapLine("T2", "Пустая", "м3", 0));
    const struct {
        bool autoUnits, thousands;
        QStringList rows;
    } cases[] = {
        // Whole units: the "C" line rounded to three decimals, printed with
        // its own two; "ТЫС." cut from a unit made upper case.
        {true,
         false,
         {u8("Сметная стоимость|123 456.79|руб."), u8("Трудозатраты|45.60|ЧЕЛ.-Ч"),
          u8("Технико-экономический показатель:|12|м2"), u8("Расчетный показатель на единицу ТЭП:|10 288.07|руб")}},
        // Thousands: three decimals grouped, the units as they are.
        {false,
         true,
         {u8("Сметная стоимость|123.457|тыс. руб."), u8("Трудозатраты|0.046|чел.-ч"),
          u8("Технико-экономический показатель:|12|м2"), u8("Расчетный показатель на единицу ТЭП:|10.2881|тыс. руб")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thousands);
        Lines l;
        l.form.bKNotes = false;
        l.form.bPriceLevelLines = false;
        l.set("ShapkaKonzLinesEIAuto", c.autoUnits);
        l.set("ShapkaKonzLinesEI1000", c.thousands);
        l.smeta.SetPrintValue(12, u8("м2"));
        l.form.CtBaseFormWord::PrintHeadNotes(CtSmetaInfo(), &ending, 1, 1, false, false, l.smeta);
        QStringList rows = headRows(l);
        rows.removeAll("~");
        EXPECT_EQ(rows, c.rows);
    }
}

// A local estimate's heading is held until its body prints a row.
TEST(EstimateHead, LocalEstimateHeadingAndSignatures)
{
    {
        Lines l;
        l.smeta.GetSmetaInfo() = titleInfo();
        l.form.CtBaseFormWord::PrintLocalEstimateHeading(l.smeta);
        EXPECT_TRUE(l.writer.rows.isEmpty()) << "held";
        CtPage row;
        row.Cell(0, 0).Text() = "ROW";
        l.form.OutputPage(row, 0);
        EXPECT_EQ(headRows(l), (QStringList{"~", "|N = < 01 * 02 * 03-5 >", u8("|Кровля"), "~", "ROW"}));
    }
    const struct {
        bool act, sostavlena, sostavil;
        QStringList rows;
    } cases[] = {
        {false, false, true, {"~", u8("Составил:||Иванов"), "~", u8("Проверил:||Петров"), "~"}},
        {true,
         true,
         false,
         {"~", u8("Составлена:"), "~", u8("Проверил:||Петров"), "~", u8("Работу сдал:||Сидоров"), "~",
          u8("Работу принял:||Кузнецов"), "~"}},
    };
    for (const auto& c : cases) {
        Lines l;
        l.form.bAct = c.act;
        l.set("PodpisShowSostavlena", c.sostavlena);
        l.set("PodpisShowSostavil", c.sostavil);
        l.form.CtBaseFormWord::PrintSignatures(titleInfo());
        EXPECT_EQ(headRows(l), c.rows) << c.act;
    }
    Lines none;
    none.set("PodpisShowSostavil", false);
    none.set("PodpisShowProveril", false);
    none.form.CtBaseFormWord::PrintSignatures(titleInfo());
    EXPECT_EQ(headRows(none), QStringList{"~"}) << "one plain paragraph";
}

// The KS-2 head is 24 rows whether the texts are there or not; the title
// by the report kind; the title block gives way to it.
TEST(EstimateHead, TheKS2Head)
{
    for (const int reportKind : {0, 3}) {
        for (const bool empty : {false, true}) {
            Lines l;
            l.form.ReportKind = reportKind;
            l.set("UseKS2Shapka", true);
            const CtSmetaInfo info = empty ? CtSmetaInfo() : titleInfo();
            l.form.CtBaseFormWord::PrintTitle(info, false, 0);
            const QStringList rows = headRows(l);
            ASSERT_EQ(rows.size(), 24) << rows.join('\n').toStdString();
            EXPECT_EQ(rows[1], u8("||Kод"));
            EXPECT_EQ(rows[2], u8("Форма по ОKУД|0322005"));
            EXPECT_EQ(rows[6], empty ? u8("|по ОKПО") : u8("ООО Заказ|по ОKПО"));
            EXPECT_EQ(rows[10], empty ? QString("~") : u8("Школа||01"));
            EXPECT_EQ(rows[17], u8("А К Т|Hомер документа|Дата составления||Отчетный период"));
            EXPECT_EQ(rows[18], u8("||||с|по"));
            EXPECT_EQ(rows[19], empty ? QString("~") : QString("|03-5"));
            EXPECT_EQ(rows[20], reportKind == 3 ? u8("ВЫПОЛHЕHHЫХ РАБОТ") : u8("О ПРИЕМKЕ ВЫПОЛHЕHHЫХ РАБОТ"));
            EXPECT_EQ(rows[22], u8("|руб."));
        }
    }
}

// A norm's accrual line: its own accruals when the global ones print apart,
// all of them at the norm otherwise; none with ShowNachislNone or base M.
// The global ones once for the estimate, each number with its first norm's
// value.
TEST(EstimateLines, AccrualLines)
{
    const struct {
        char base;
        bool none, separate, all;
        QStringList norm, global;
    } cases[] = {
        {'G', false, true, false, {u8("||Начисления: Н11=5")}, {u8("Глобальные начисления: Н10=15")}},
        {'G', false, false, true, {u8("||Начисления: Н10=15, Н11=5")}, {}},
        {'G', true, true, false, {}, {}},
        {'M', false, true, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << c.none << c.separate << c.all);
        Lines l(c.base);
        l.set("ShowNachislNone", c.none);
        l.set("ShowNachislSeparateGlobal", c.separate);
        l.set("ShowNachislAllToNorma", c.all);
        l.smeta.GetNachisForChange().Set(10, accrual(15, '%'));
        for (const long double own : {5.0L, 7.0L}) {
            CcNorma norma(&l.smeta);
            norma.Set("Е1-1", split("Е", "1", "1", "1"), "м3", 1, u8("Разработка грунта"), false);
            norma.GetNachis().Set(11, accrual(own, '%'));
            CcNorma& added = static_cast<CcNorma&>(l.smeta.InsertElement(norma));
            added.RecordAccrual(10, cNorma::ENormaPriceC(2), 0, true);
            added.RecordAccrual(11, cNorma::ENormaPriceC(2), 0, true);
        }
        l.form.PrintNachisl(l.page, *l.smeta.GetElements().At(0), "Naim");
        EXPECT_EQ(headRows(l), c.norm);
        l.form.PrintGlobalAccruals(l.smeta, "Absent");
        CtPage flush;
        flush.Cell(0, 0).Text() = "ROW";
        l.form.OutputPage(flush, 0);
        QStringList global = headRows(l);
        global.removeAll("ROW");
        global.removeAll("~");
        EXPECT_EQ(global, c.global);
    }
}

// The extra lines of an ending (lines of types 12 + 127, 14 + 127 and
// 11 + 127), the pending page written first; base "G" only for the first
// two; none when their parameters are off or their values 0.
TEST(EstimateLines, ExtraLinesOfAnEnding)
{
    const struct {
        char base;
        bool nrsp, back;
        long double overheads;
        QStringList rows;
    } cases[] = {
        {'G',
         true,
         true,
         12.5L,
         {"PENDING", u8("||Накладные расходы от оплаты труда рабочих|||12.50"),
          u8("||Сметная прибыль от оплаты труда рабочих|||8.00"), u8("||Возврат|||3.00")}},
        {'G', true, false, 0, {"PENDING", u8("||Сметная прибыль от оплаты труда рабочих|||8.00")}},
        {'4', true, true, 12.5L, {"PENDING", u8("||Возврат|||3.00")}},
        {'G', false, false, 12.5L, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << c.nrsp << c.back);
        Lines l(c.base);
        l.set("KonzShowNRSPofZPR", c.nrsp);
        l.set("KonzShowVozvrat", c.back);
        CcKonzovka ending = makeKonzovka(1, {{1, 128}, {5, 12 + 127}, {6, 14 + 127}, {7, 11 + 127}});
        ending.GetLine(5).GetRazdelPrices(-1, 1).SetValue(1, c.overheads);
        ending.GetLine(6).GetRazdelPrices(-1, 1).SetValue(1, 8);
        ending.GetLine(7).GetRazdelPrices(-1, 1).SetValue(1, 3);
        l.smeta.SetKonzovka(&ending, false);
        CtPage pendingPage;
        pendingPage.Cell(0, 0).Text() = "PENDING";
        bool pending = true;
        l.form.PrintEndingExtraLines(l.page, pendingPage, l.smeta, 2, 5, pending);
        EXPECT_EQ(headRows(l), c.rows);
        EXPECT_EQ(pending, c.rows.isEmpty());
    }
}
