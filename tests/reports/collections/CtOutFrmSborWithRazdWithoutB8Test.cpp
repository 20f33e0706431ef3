// The form "SbornikWRazdWithoutB8" over small print models: its column
// header by kind with the spanned cells and their widths, one row per norm
// and region with the merges and the bold zones, a norm without prices, and
// the resource lines in code order. Every expected value is worked by hand
// from the fixture (widths: cm × 567 twips, cut).

#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"

#include "SborFixture.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using testing_support::u8;
using namespace PrintSbor;

namespace without_b8 {

struct B8Cell {
    QString text;
    int vmerge = 0;
    bool bold = false;
    int width = 0;
    bool bottom = false, top = false;
};
struct B8Line {
    std::vector<B8Cell> cells;
    bool header = false, keep = false, tableRow = true;
    QString texts() const
    {
        QStringList t;
        for (const B8Cell& c : cells)
            t << c.text;
        return t.join(u'|');
    }
};

class B8Form final : public CtOutFrmSborWithRazdWithoutB8 {
public:
    using CtOutFrmSborWithRazdWithoutB8::CtOutFrmSborWithRazdWithoutB8;
    void RegisterParams() override
    {
        CtOutFrmSborWithRazdWithoutB8::RegisterParams();
        if (!on.isEmpty())
            Params.Params().Get(on).SetText("1");
    }
    // A flag parameter set on before the run.
    QString on;
    void OutputPage(CtPage& page, int mode, nsBaseFormWord::CtEmptyRow before = {},
                    nsBaseFormWord::CtEmptyRow after = {}) override
    {
        for (int r = 0; r < page.RowCount(); ++r) {
            const CtRow& row = page.GetRow(r);
            if (!row.GetVisible())
                continue;
            B8Line line;
            line.header = row.GetHeaderRow();
            line.keep = row.GetKeepWithNext();
            line.tableRow = row.GetTableRow();
            for (int c = 0; c < row.CellCount(); ++c) {
                const CtCell& cell = row.GetCell(c);
                B8Cell out;
                out.text = cell.Text();
                out.vmerge = int(cell.GetVMerge());
                out.bold = cell.Font().GetBold();
                out.width = cell.GetWidth();
                out.bottom = cell.Borders().Get(3).on;
                out.top = cell.Borders().Get(2).on;
                line.cells.push_back(out);
            }
            lines.push_back(line);
        }
        CtOutFrmSborWithRazdWithoutB8::OutputPage(page, mode, before, after);
    }
    // The first shown line whose first cell's text is the given one.
    const B8Line* find(const QString& first) const
    {
        for (const B8Line& l : lines)
            if (!l.cells.empty() && l.cells[0].text == first)
                return &l;
        return nullptr;
    }
    std::size_t indexOf(const QString& first) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].cells.empty() && lines[i].cells[0].text == first)
                return i;
        return lines.size();
    }
    std::vector<B8Line> lines;
};

CPrice full(long double pz, long double zpr, long double em, long double zpm, long double mat, long double ztr,
            long double ztm)
{
    return {{EPriceType::PrPZ, pz},         {EPriceType::PrZPR, zpr},       {EPriceType::PrEMVsego, em},
            {EPriceType::PrEMVTCHZPM, zpm}, {EPriceType::PrNeuchtMat, mat}, {EPriceType::PrZtr, ztr},
            {EPriceType::PrZtm, ztm}};
}

void resource(CNorma& norm, const QString& kod, const QString& name, const QString& unit, unsigned char kind,
              const QString& rashod)
{
    CResource r;
    r.SetKod(kod);
    r.SetName(name);
    r.SetEdIzm(unit);
    r.SetResKind(kind);
    r.SetRashod(rashod);
    norm.GetResources().push_back(r);
}

class WithoutB8 : public ::testing::Test {
protected:
    // Two regions (zones "I" and "III"), one table with a general name, a
    // priced norm with three resource lines and a norm without prices.
    void build(unsigned char kind, const QString& secondZone = u8("III")) { fill(model, kind, secondZone); }
    static void fill(CSbornik& m, unsigned char kind, const QString& secondZone = u8("III"))
    {
        m.SetTypeSbornik(kind);
        sbor_fixture::Builder b(m);
        b.region(u8("Район 1"), u8("I  "))
            .region(u8("Район 2"), secondZone)
            .heading('R', u8("Раздел 1. Земляные работы"))
            .table(u8("Е01-01"), u8("Разработка грунта"), u8("Измеритель: 1000 м3"))
            .generalName(u8("Грунт"))
            .norm(u8("Е01-01-001-01"), u8("Разработка <экскаватором>\t"), {});
        CNorma& n = *b.lastNorm();
        n.SetRegionPrices(0, full(1234.5L, 100, 50.25L, 10, 0, 12, 3.5L));
        n.SetRegionPrices(1, full(2000, 120, 60, 12, 0, 12, 3.5L));
        resource(n, u8("Х01-123"), u8("Кран"), u8("маш.-ч"), 1, "0.5");
        resource(n, u8("с999-1"), u8("Бетон"), u8("м3"), 2, "1.5");
        resource(n, u8("401-0001"), u8("Раствор"), u8("м3"), 0, "2.3");
        b.norm(u8("Е01-01-001-02"), u8("Засыпка"), {});
    }
    QString doc() const { return dir.file("sbor.rtf"); }
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CSbornik model;
};

} // namespace without_b8

using namespace without_b8;

TEST_F(WithoutB8, KindZeroHeadSpansAndWidths)
{
    build(0);
    B8Form form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    EXPECT_EQ(form.Params.Params().Get("ShowKolontitul").GetSection(), u8("CtOutFrmSborWithRazd_2"));
    // Code, name, zones, direct costs, wages, machines, machinists, materials, labour.
    const std::size_t head = form.indexOf(u8("Номера расценок"));
    ASSERT_LT(head + 3, form.lines.size());
    const B8Line& r1 = form.lines[head];
    const B8Line& r2 = form.lines[head + 1];
    const B8Line& r3 = form.lines[head + 2];
    ASSERT_EQ(r1.cells.size(), 6u);
    ASSERT_EQ(r2.cells.size(), 8u);
    ASSERT_EQ(r3.cells.size(), 9u);
    EXPECT_EQ(r1.cells[4].text, u8("В том числе, руб."));
    EXPECT_EQ(r1.cells[4].width, 1134 + 1077 + 1020 + 1020) << "2.0 + 1.9 + 1.8 + 1.8 cm";
    EXPECT_EQ(r1.cells[4].vmerge, 0);
    EXPECT_EQ(r1.cells[2].text, u8("Территориальные районы и подрайоны"));
    EXPECT_EQ(r1.cells[2].vmerge, 1);
    EXPECT_EQ(r2.cells[2].vmerge, 2);
    EXPECT_EQ(r3.cells[2].vmerge, 2);
    EXPECT_EQ(r2.cells[5].text, u8("эксплуатация машин"));
    EXPECT_EQ(r2.cells[5].width, 1077 + 1020);
    EXPECT_EQ(r3.cells[5].text, u8("всего"));
    EXPECT_EQ(r3.cells[0].text, u8("Коды неучтенных материалов"));
    // The name column takes what the others leave: 2.4, 1.5, 2.0, 2.0, 1.9, 1.8, 1.8, 1.5 cm.
    const int others = 1360 + 850 + 1134 + 1134 + 1077 + 1020 + 1020 + 850;
    EXPECT_EQ(r3.cells[1].width, int(form.MainPage.GetTextWidth()) - others);
    EXPECT_EQ(form.MainPage.GetColumnWidth(1), int(form.MainPage.GetTextWidth()) - others) << "the data rows' widths";
    EXPECT_EQ(form.MainPage.GetColumnWidth(3), 1134);
    // The column numbers follow the head, after the spacer of "ShowOnPagesNum".
    EXPECT_FALSE(form.lines[head + 3].tableRow);
    EXPECT_EQ(form.lines[head + 4].texts(), "1|2|3|4|5|6|7|8|9");
    EXPECT_FALSE(r1.header) << "no repeat asked";
}

TEST_F(WithoutB8, TheHeadRepeatsWithEachOfItsThreeFlags)
{
    build(0);
    const struct {
        const char* flag;
        bool repeat;
    } cases[] = {{"", false},
                 {"ShowOnPagesHeader", true},
                 {"ShowOnPagesHeaderNum", true},
                 {"ShowHeaderFirstOnly", true},
                 {"ShowKolontitul", false}};
    for (const auto& c : cases) {
        B8Form form(feedback, doc(), model);
        form.on = QString::fromLatin1(c.flag);
        ASSERT_TRUE(form.Run()) << c.flag;
        const std::size_t head = form.indexOf(u8("Номера расценок"));
        ASSERT_LT(head + 2, form.lines.size()) << c.flag;
        for (std::size_t i = head; i < head + 3; ++i)
            EXPECT_EQ(form.lines[i].header, c.repeat) << c.flag << " row " << i - head + 1;
    }
}

TEST_F(WithoutB8, ZoneRowsMergesBoldZonesAndResourceLines)
{
    build(0);
    B8Form form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    const B8Line* title = form.find(u8("Таблица 01-01. Разработка грунта"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->cells[0].bold);
    const std::size_t at = form.indexOf(u8("01-01-001-01"));
    ASSERT_LT(at + 5, form.lines.size());
    const B8Line& first = form.lines[at];
    const B8Line& second = form.lines[at + 1];
    // 1234.5 with two decimals and a comma; zero materials empty; labour 12,00 cut to 12.
    EXPECT_EQ(first.texts(), u8("01-01-001-01|Разработка \"экскаватором\"|I|1234,50|100,00|50,25|10,00||12"));
    EXPECT_EQ(first.cells[0].vmerge, 1);
    EXPECT_EQ(first.cells[1].vmerge, 1);
    EXPECT_EQ(first.cells[8].vmerge, 1);
    EXPECT_EQ(first.cells[3].vmerge, 0);
    EXPECT_FALSE(first.cells[2].bold);
    EXPECT_FALSE(first.cells[3].bold);
    EXPECT_TRUE(first.cells[3].top);
    EXPECT_EQ(second.cells[2].text, u8("III"));
    EXPECT_EQ(second.cells[0].vmerge, 2);
    EXPECT_EQ(second.cells[1].vmerge, 2);
    EXPECT_EQ(second.cells[8].vmerge, 2);
    EXPECT_EQ(second.cells[3].text, u8("2000,00"));
    EXPECT_TRUE(second.cells[2].bold) << "zone III";
    EXPECT_TRUE(second.cells[3].bold) << "its prices";
    EXPECT_FALSE(second.cells[0].bold) << "not the code";
    EXPECT_TRUE(second.keep) << "resource lines follow";
    EXPECT_FALSE(second.cells[3].bottom);
    // Byte order of the cp1251 codes: 401-0001 (0x34), Х01-123 (0xD5),
    // с999-1 (0xF1), the small letter after the capital. The measure is
    // appended to the names (SbrnShowEIFromLines off, no measure column).
    EXPECT_EQ(form.lines[at + 2].texts(), u8("401-0001|Раствор, м3||||||2,3|"));
    EXPECT_EQ(form.lines[at + 3].texts(), u8("01123|Кран, маш.-ч||||0,5|||")) << "machines in all";
    EXPECT_EQ(form.lines[at + 4].texts(), u8("999-1|Бетон, м3||||||1,5|"));
    // The code cell has no rule of its own; the last line is ruled under every cell.
    EXPECT_FALSE(form.lines[at + 3].cells[0].bottom);
    EXPECT_TRUE(form.lines[at + 4].cells[0].bottom) << "the last line's rule";
    // The norm without prices keeps its code and name, with a rule under it.
    const B8Line& bare = form.lines[at + 5];
    EXPECT_EQ(bare.texts(), u8("01-01-001-02|Засыпка|||||||"));
    EXPECT_TRUE(bare.cells[3].top);
    EXPECT_TRUE(bare.cells[3].bottom);
    // The model is left as it was: a second run prints the same.
    B8Form again(feedback, dir.file("again.rtf"), model);
    ASSERT_TRUE(again.Run());
    EXPECT_EQ(again.lines[again.indexOf(u8("401-0001"))].texts(), form.lines[at + 2].texts());
}

TEST_F(WithoutB8, AZoneBeginningWithEfIsBold)
{
    build(0, u8("Ф1"));
    B8Form form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    const std::size_t at = form.indexOf(u8("01-01-001-01"));
    ASSERT_LT(at + 1, form.lines.size());
    EXPECT_EQ(form.lines[at + 1].cells[2].text, u8("Ф1"));
    EXPECT_TRUE(form.lines[at + 1].cells[2].bold);
    EXPECT_TRUE(form.lines[at + 1].cells[4].bold);
    EXPECT_FALSE(form.lines[at].cells[4].bold) << "zone I";
}

TEST_F(WithoutB8, TheResourceLineFlags)
{
    // The lines under the first norm, up to the next norm, each as its texts.
    const struct {
        const char* flag;
        QStringList lines;
    } cases[] = {
        // Marked lines left out; the line after them is still not the list's last.
        {"SbrnNoShowC999", {u8("401-0001|Раствор, м3||||||2,3|"), u8("01123|Кран, маш.-ч||||0,5|||")}},
        // From the direct costs on, an empty cell shows "-"; the zones cell stays empty.
        {"ResShowDeficeInsteadtZero",
         {u8("401-0001|Раствор, м3||-|-|-|-|2,3|-"), u8("01123|Кран, маш.-ч||-|-|0,5|-|-|-"),
          u8("999-1|Бетон, м3||-|-|-|-|1,5|-")}},
        // The unit on a row of its own under each line, not after the name.
        {"SbrnShowEIFromLines",
         {u8("401-0001|Раствор||||||2,3|"), u8("|м3|||||||"), u8("01123|Кран||||0,5|||"), u8("|маш.-ч|||||||"),
          u8("999-1|Бетон||||||1,5|"), u8("|м3|||||||")}},
    };
    for (const auto& c : cases) {
        CSbornik fresh;
        fill(fresh, 0);
        B8Form form(feedback, doc(), fresh);
        form.on = QString::fromLatin1(c.flag);
        ASSERT_TRUE(form.Run()) << c.flag;
        const std::size_t at = form.indexOf(u8("01-01-001-01"));
        const std::size_t next = form.indexOf(u8("01-01-001-02"));
        ASSERT_LT(next, form.lines.size()) << c.flag;
        QStringList got;
        for (std::size_t i = at + 2; i < next; ++i)
            got << form.lines[i].texts();
        EXPECT_EQ(got, c.lines) << c.flag;
    }
}

TEST_F(WithoutB8, KindTwoOneHeadRowAndNoShowKeys)
{
    build(2);
    B8Form form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    EXPECT_FALSE(form.Params.Shows().Contains("00_EI_ShowA4PT"));
    const B8Line* head = form.find(u8("Шифр расценки"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->texts(), u8("Шифр расценки|Наименование и техническая характеристика оборудования|"
                                "Территориальные районы и подрайоны|Прямые затраты\n(оплта труда "
                                "пусконаладочного персонала), руб.|Затраты труда, чел.-ч"));
    const B8Line* norm = form.find(u8("01-01-001-01"));
    ASSERT_NE(norm, nullptr);
    EXPECT_EQ(norm->texts(), u8("01-01-001-01|Разработка \"экскаватором\"|I|1234,50|12"));
    // The measure line is written; the resource lines print without a value column.
    EXPECT_NE(form.find(u8("401-0001")), nullptr);
    bool measure = false;
    for (const B8Line& l : form.lines)
        measure = measure || l.texts().contains(u8("Измеритель:"));
    EXPECT_TRUE(measure);
}

TEST_F(WithoutB8, KindOneMassFromTheMarkedLine)
{
    build(1);
    B8Form form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    const B8Line* norm = form.find(u8("01-01-001-01"));
    ASSERT_NE(norm, nullptr);
    ASSERT_FALSE(norm->cells.empty());
    EXPECT_EQ(norm->cells.back().text, u8("1,5")) << "the consumption of с999-1";
    EXPECT_EQ(norm->cells.back().vmerge, 1);
    EXPECT_EQ(model.GetElementsCopy().size(), 2u);
}
