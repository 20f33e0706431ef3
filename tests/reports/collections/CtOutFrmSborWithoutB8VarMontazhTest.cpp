// The mounting variant of "SbornikWRazdWithoutB8" (collections of kind 1)
// over small print models: its four header rows, the labour-and-mass column
// (the labour in the first row, the mass from the second; one row alone
// holds both), the machinists' labour with its ",00", a norm without prices,
// and one settings file read by both forms (the keys they share and those
// they do not). Expected values are worked by hand from the fixture (widths:
// cm × 567 twips, cut).

#include "reports/collections/CtOutFrmSborWithoutB8VarMontazh.h"

#include "SborFixture.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

using testing_support::u8;
using namespace PrintSbor;

namespace montazh {

struct MontazhCell {
    QString text;
    int vmerge = 0;
    bool bold = false;
    int width = 0;
};
struct MontazhLine {
    std::vector<MontazhCell> cells;
    QString texts() const
    {
        QStringList t;
        for (const MontazhCell& c : cells)
            t << c.text;
        return t.join(u'|');
    }
};

// A form that records the rows it writes, read from a settings file when given.
template <typename Form> class Recorded final : public Form {
public:
    Recorded(ui::Feedback& feedback, const Str::CStr& out, const CBaseSbornik& model, const QString& ini = {})
        : Form(feedback, out, model)
    {
        if (!ini.isEmpty()) {
            this->bAskParams = true; // the settings are loaded; no dialog is installed
            this->SetParamFiles(ini, ini);
        }
    }
    void OutputPage(CtPage& page, int mode, nsBaseFormWord::CtEmptyRow before = {},
                    nsBaseFormWord::CtEmptyRow after = {}) override
    {
        for (int r = 0; r < page.RowCount(); ++r) {
            const CtRow& row = page.GetRow(r);
            if (!row.GetVisible())
                continue;
            MontazhLine line;
            for (int c = 0; c < row.CellCount(); ++c) {
                const CtCell& cell = row.GetCell(c);
                line.cells.push_back({cell.Text(), int(cell.GetVMerge()), cell.Font().GetBold(), cell.GetWidth()});
            }
            lines.push_back(line);
        }
        Form::OutputPage(page, mode, before, after);
    }
    std::size_t indexOf(const QString& first) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].cells.empty() && lines[i].cells[0].text == first)
                return i;
        return lines.size();
    }
    std::vector<MontazhLine> lines;
};
using Montazh = Recorded<CtOutFrmSborWithoutB8VarMontazh>;
using Ordinary = Recorded<CtOutFrmSborWithRazdWithoutB8>;

CPrice full(long double pz, long double zpr, long double em, long double zpm, long double mat, long double ztr,
            long double ztm)
{
    return {{EPriceType::PrPZ, pz},         {EPriceType::PrZPR, zpr},       {EPriceType::PrEMVsego, em},
            {EPriceType::PrEMVTCHZPM, zpm}, {EPriceType::PrNeuchtMat, mat}, {EPriceType::PrZtr, ztr},
            {EPriceType::PrZtm, ztm}};
}

class VarMontazh : public ::testing::Test {
protected:
    // Two regions (zones "I" and "III"), or one; a norm of labour 12.5 with
    // its mass in a "С999" line, a norm of labour 0 and mass "2.5", a norm
    // without prices.
    void build(int regions)
    {
        model.SetTypeSbornik(1);
        sbor_fixture::Builder b(model);
        b.region(u8("Район 1"), u8("I"));
        if (regions > 1)
            b.region(u8("Район 2"), u8("III"));
        b.table(u8("М08-02"), u8("Щиты"), u8("Измеритель: 1 шт"))
            .generalName(u8("Щит"))
            .norm(u8("М08-02-001-01"), u8("Щит массой до 50 кг"), {});
        CNorma& n = *b.lastNorm();
        for (int r = 0; r < regions; ++r)
            n.SetRegionPrices(r, full(500 + r, 100, 50, 10, 0, 12.5L, 12));
        CResource mass;
        mass.SetKod(u8("С999-9999"));
        mass.SetName(u8("Масса оборудования"));
        mass.SetRashod("0.045");
        n.GetResources().push_back(mass);
        b.norm(u8("М08-02-001-02"), u8("Щит массой до 100 кг"), {});
        CNorma& zero = *b.lastNorm();
        for (int r = 0; r < regions; ++r)
            zero.SetRegionPrices(r, full(700, 0, 0, 0, 0, 0, 3.5L));
        zero.SetMassa("2.5");
        b.norm(u8("М08-02-001-03"), u8("Без цен"), {});
    }
    QString doc() const { return dir.file("montazh.rtf"); }
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CSbornik model;
};

} // namespace montazh

using montazh::Montazh;
using montazh::MontazhLine;
using montazh::Ordinary;
using montazh::VarMontazh;

// Code, name, zones, direct costs, the four of "В том числе, руб.", labour
// and mass: four rows of 6, 8, 9 and 9 cells.
TEST_F(VarMontazh, FourHeaderRows)
{
    build(2);
    Montazh form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    const std::size_t head = form.indexOf(u8("Номера расценок"));
    ASSERT_LT(head + 4, form.lines.size());
    const MontazhLine& r1 = form.lines[head];
    const MontazhLine& r2 = form.lines[head + 1];
    const MontazhLine& r3 = form.lines[head + 2];
    const MontazhLine& r4 = form.lines[head + 3];
    ASSERT_EQ(r1.cells.size(), 6u);
    ASSERT_EQ(r2.cells.size(), 8u);
    ASSERT_EQ(r3.cells.size(), 9u);
    ASSERT_EQ(r4.cells.size(), 9u);
    EXPECT_EQ(r1.cells[1].text, u8("Наименование и характеристика монтажных работ и оборудования"));
    EXPECT_EQ(r1.cells[4].text, u8("В том числе, руб."));
    EXPECT_EQ(r1.cells[4].width, 1134 + 1077 + 1020 + 1020) << "2.0 + 1.9 + 1.8 + 1.8 cm";
    EXPECT_EQ(r1.cells[5].text, u8("Затраты труда рабочих, чел.-ч"));
    EXPECT_EQ(r1.cells[5].vmerge, 1);
    EXPECT_EQ(r2.cells[5].text, u8("эксплуатация машин"));
    EXPECT_EQ(r2.cells[5].width, 1077 + 1020);
    EXPECT_EQ(r2.cells[7].vmerge, 2) << "labour continues";
    EXPECT_EQ(r3.cells[0].text, u8("Коды неучтенных материалов"));
    EXPECT_EQ(r3.cells[5].text, u8("всего"));
    EXPECT_EQ(r3.cells[6].text, u8("в т.ч. оплата труда машинистов"));
    EXPECT_EQ(r3.cells[7].text, u8("расход неучтенных материалов"));
    EXPECT_EQ(r4.cells[8].text, u8("Масса оборудования, т/кг"));
    EXPECT_EQ(r4.cells[8].vmerge, 0);
    EXPECT_EQ(r4.cells[5].vmerge, 2);
    EXPECT_EQ(r4.cells[8].width, 850) << "1.5 cm";
    // The name takes what the others leave: 2.4, 1.5, 2.0, 2.0, 1.9, 1.8, 1.8, 1.5 cm.
    const int others = 1360 + 850 + 1134 + 1134 + 1077 + 1020 + 1020 + 850;
    EXPECT_EQ(r4.cells[1].width, int(form.MainPage.GetTextWidth()) - others);
}

// Two regions: the labour (12.5 as 12,50) opens the block in the first row,
// the mass of the "С999" line (0.045 as 0,045) a block of its own in the
// second; labour 0 is "-"; a norm without prices keeps its code and name.
TEST_F(VarMontazh, LabourThenMassByRegionRows)
{
    build(2);
    Montazh form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    const std::size_t at = form.indexOf(u8("08-02-001-01"));
    ASSERT_LT(at + 1, form.lines.size());
    const MontazhLine& first = form.lines[at];
    const MontazhLine& second = form.lines[at + 1];
    EXPECT_EQ(first.texts(), u8("08-02-001-01|Щит массой до 50 кг|I|500,00|100,00|50,00|10,00||12,50"));
    EXPECT_EQ(first.cells[8].vmerge, 1);
    EXPECT_FALSE(first.cells[8].bold);
    EXPECT_EQ(second.cells[2].text, u8("III"));
    EXPECT_EQ(second.cells[8].text, u8("0,045"));
    EXPECT_EQ(second.cells[8].vmerge, 1) << "a block of its own";
    EXPECT_TRUE(second.cells[3].bold) << "zone III's prices";
    EXPECT_FALSE(second.cells[8].bold) << "never the labour and mass";
    const std::size_t zero = form.indexOf(u8("08-02-001-02"));
    ASSERT_LT(zero + 1, form.lines.size());
    EXPECT_EQ(form.lines[zero].cells[8].text, u8("-"));
    EXPECT_EQ(form.lines[zero + 1].cells[8].text, u8("2,5"));
    const std::size_t bare = form.indexOf(u8("08-02-001-03"));
    ASSERT_LT(bare, form.lines.size());
    EXPECT_EQ(form.lines[bare].texts(), u8("08-02-001-03|Без цен|||||||"));
}

// One region: no zones column, and the mass under the labour in the one row
// (the collection of one region still prints its equipment's mass).
TEST_F(VarMontazh, OneRegionHoldsLabourAndMassInItsRow)
{
    build(1);
    Montazh form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    const std::size_t at = form.indexOf(u8("08-02-001-01"));
    ASSERT_LT(at, form.lines.size());
    EXPECT_EQ(form.lines[at].texts(), u8("08-02-001-01|Щит массой до 50 кг|500,00|100,00|50,00|10,00||12,50\n0,045"));
    const std::size_t zero = form.indexOf(u8("08-02-001-02"));
    ASSERT_LT(zero, form.lines.size());
    EXPECT_EQ(form.lines[zero].cells.back().text, u8("-\n2,5"));
}

// One settings file read by both forms: "00_EI_Show" and the widths are
// shared; the machinists' labour is "03_PrZtm_Show" here and "02_PrZtm_Show"
// in the ordinary form, so each shows its own. 12 prints 12,00 here (no cut).
TEST_F(VarMontazh, OneSettingsFileForBothForms)
{
    build(2);
    const QString ini = dir.file("kalmora.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[CtOutFrmSborWithRazd_2]\r\n00_EI_ShowA4PT=1\r\n03_PrZtm_ShowA4PT=1\r\n02_PrZtm_ShowA4PT=0\r\n"
            "01_KodOKPA4PT=3\r\n");
    f.close();
    Montazh montazh(feedback, doc(), model, ini);
    ASSERT_TRUE(montazh.Run());
    const std::size_t at = montazh.indexOf(u8("08-02-001-01"));
    ASSERT_LT(at, montazh.lines.size());
    // Code, name, zones, measure, five prices, labour and mass, machinists' labour.
    const MontazhLine& row = montazh.lines[at];
    ASSERT_EQ(row.cells.size(), 11u);
    EXPECT_EQ(row.cells[3].text, u8("Измеритель: 1 шт"));
    EXPECT_EQ(row.cells[10].text, u8("12,00"));
    EXPECT_EQ(row.cells[10].vmerge, 0);
    EXPECT_EQ(row.cells[0].width, 1701) << "3 cm from the file";

    model.SetTypeSbornik(0);
    Ordinary ordinary(feedback, dir.file("ordinary.rtf"), model, ini);
    ASSERT_TRUE(ordinary.Run());
    const std::size_t o = ordinary.indexOf(u8("08-02-001-01"));
    ASSERT_LT(o, ordinary.lines.size());
    // Code, name, zones, measure, five prices, workers' labour: no machinists' labour.
    ASSERT_EQ(ordinary.lines[o].cells.size(), 10u);
    EXPECT_EQ(ordinary.lines[o].cells[3].text, u8("Измеритель: 1 шт"));
    EXPECT_EQ(ordinary.lines[o].cells[0].width, 1701);
}
