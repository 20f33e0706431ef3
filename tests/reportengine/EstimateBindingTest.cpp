// The estimate an estimate form prints: the working copy of an estimate and
// of its ending, recalculated at level 2 with two levels when a resource
// calculation is given, or the given estimate itself; the texts read from
// the ending's lines (accrual rates and their norms, coefficients), the
// resource counts of a resource list and the note under a norm's code.

#include "reportengine/CtBaseForm.h"

#include "platform/ui/Feedback.h"
#include "pricing/CcKonzovka.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "pricing/CtSmetaInfo.h"
#include "support/TestUi.h"

#include "pricing/KonzovkaBuilder.h"
#include "pricing/PricingTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using namespace LocalSmetaCalculation;
using namespace pricing_test;
using testing_support::u8;

class BindingForm final : public CtBaseForm {
public:
    BindingForm(ui::Feedback& f, CcSmeta* smeta, CcResCalc* resCalc) : CtBaseForm(f, smeta, resCalc)
    {
        SetParamKeys();
        RegisterParams();
    }
    bool Run() override { return false; }
    void setFlag(const char* key, bool on) { Params.Params().Get(key).SetBool(on); }
};

// Three norms of work type "1" in two sections, base type "G", one price
// level (the worked example of the engine's ending tests): overheads 10 % of
// the wages of norms 1 and 2, 15 % of norm 3's.
struct ThreeNorms {
    ParamSmeta smeta;
    CcKonzovka given;

    ThreeNorms()
    {
        prepareSmeta(smeta, 'G');
        smeta.SetRoundSets(calcRoundSets());
        smeta.GetNachisForChange().Set(46, accrual(100));
        const struct {
            long double quantity, wages, overheads;
        } norms[] = {{2, 100, 10}, {1, 40, 10}, {3, 10, 15}};
        int n = 0;
        for (const auto& row : norms) {
            if (n++ == 2)
                smeta.InsertElement(CcSmetaRazdel());
            CcNorma norma(&smeta);
            norma.Set("Е1-1", split("Е", "1", "1", "1"), "м3", row.quantity, "", false);
            norma.GetOpredRowRW() = opredRow("       1 ");
            CcNorma& added = static_cast<CcNorma&>(smeta.InsertElement(norma));
            added.EditSourcePrices(1).SetValue(2, row.wages);
            added.EditLevelValues(1).SetValue(301, row.overheads);
            added.EditLevelValues(1).SetValue(302, 8);
            added.SetAccrualBases(2, 2);
        }
        given = makeKonzovka(1, {{1, 128},
                                 {2, 's', "", "", "", 0, {}, {}, kLevelBoth, '1', 'n'},
                                 {3, 's', "", "", "", 0, {}, {}, kLevelBoth, '1', 'p'}});
        smeta.SetKonzovka(&given, true);
        // Options of level 2 that a level-1 estimate keeps for later.
        smeta.SetCalcOptions(1, 1, 1, 1, false, false, false, 1);
        smeta.EditParams().SetInt(cSmeta::spIndexSource, 3);
        smeta.EditParams().SetInt(cSmeta::spMachineIndexMode, 2);
        smeta.EditParams().SetFlag(cSmeta::spOneIndex, 1);
        smeta.SetResCalc(nullptr, 4);
        smeta.GetSmetaInfo().SmetaNaim = u8("Смета 7");
        smeta.Calc(false);
    }
};

TEST(EstimateBinding, AnEstimateOfOneLevelIsCopiedAndRecalculatedAtLevelTwo)
{
    ThreeNorms e;
    CcResCalc resCalc;
    ui::Feedback feedback;
    BindingForm form(feedback, &e.smeta, &resCalc);
    form.PrepareEstimate();

    ASSERT_EQ(form.Smeta, &form.OwnSmeta);
    const CcSmeta& own = form.OwnSmeta;
    EXPECT_EQ(own.GetElements().Count(), 4);
    EXPECT_EQ(own.GetPriceLevel(), 2);
    EXPECT_EQ(own.GetPriceLevelCount(), 2);
    EXPECT_TRUE(own.IsCalculated());
    EXPECT_EQ(own.GetResCalc(), &resCalc);
    // Parameter 17 the source's; 14, 15, 13, 9, 10 and 0 its own.
    const auto& p = own.GetParams();
    EXPECT_EQ(p.GetInt(cSmeta::spResCalcLabourPrices), 4);
    EXPECT_EQ(p.GetInt(cSmeta::spIndexSource), 3);
    EXPECT_EQ(p.GetInt(cSmeta::spMachineIndexMode), 2);
    EXPECT_EQ(p.GetFlag(cSmeta::spOneIndex), 1);
    EXPECT_EQ(p.GetInt(cSmeta::spCorrectionsVariant), 1);
    // The ending in use is the form's copy, with the source's lines.
    ASSERT_EQ(own.GetKonzovka(), &form.Konzovka);
    EXPECT_EQ(form.Konzovka.Count(), 3);
    EXPECT_EQ(form.Konzovka.GetLevel(), 2);
    // What the form takes from it.
    EXPECT_EQ(form.SmetaInfo, &form.OwnSmeta.GetSmetaInfo());
    EXPECT_EQ(form.SmetaInfo->GetSmetaNaim(), u8("Смета 7"));
    EXPECT_TRUE(form.bCurrentPrices);
    EXPECT_TRUE(form.bCalcMethod2);
    EXPECT_EQ(form.PriceLevel, 2);
    EXPECT_TRUE(form.bK1Only);
    EXPECT_EQ(form.BaseType, CcBaseType('G'));
    EXPECT_EQ(form.CurrentSmeta, -1);

    // The source is left as it was: one level, its own ending, its calculation.
    EXPECT_EQ(e.smeta.GetPriceLevel(), 1);
    EXPECT_EQ(e.smeta.GetPriceLevelCount(), 1);
    EXPECT_TRUE(e.smeta.IsCalculated());
    EXPECT_EQ(e.smeta.GetResCalc(), nullptr);
    ASSERT_NE(e.smeta.GetKonzovka(), nullptr);
    EXPECT_NE(e.smeta.GetKonzovka(), &form.Konzovka);
    EXPECT_EQ(e.smeta.GetKonzovka()->GetLevel(), 1);
    // Overheads 10 % of 200 and 40, 15 % of 30, at level 1 in the source.
    EXPECT_EQ(decimal(e.smeta.GetKonzovka()->GetLine(2).GetValue(1)), decimal(parse("28.5")));

    EXPECT_EQ(form.ProgressMax, 4) << "three norms and a section";

    // A second preparation starts again from the source.
    form.PrepareEstimate();
    EXPECT_EQ(form.OwnSmeta.GetElements().Count(), 4);
    EXPECT_EQ(form.Konzovka.Count(), 3);
    EXPECT_EQ(form.OwnSmeta.GetKonzovka(), &form.Konzovka);
}

// The given estimate is printed itself without a resource calculation, and
// with one when it has two levels already; an estimate without an ending
// gives a copy without one.
TEST(EstimateBinding, TheGivenEstimateItselfOrACopyWithoutEnding)
{
    const struct {
        bool resCalc;
        unsigned char level, levels;
        bool copied;
        bool current, method2;
    } cases[] = {
        {false, 1, 1, false, false, false}, {false, 2, 2, false, true, true}, {true, 2, 2, false, true, true},
        {true, 1, 2, false, false, true},   {true, 2, 1, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resCalc << " " << int(c.level) << " " << int(c.levels));
        ParamSmeta smeta;
        prepareSmeta(smeta, 'M');
        smeta.SetRoundSets(calcRoundSets());
        smeta.SetCalcOptions(c.level, c.levels, 1, 1, false, false, false, 0);
        CcResCalc resCalc;
        ui::Feedback feedback;
        BindingForm form(feedback, &smeta, c.resCalc ? &resCalc : nullptr);
        form.PrepareEstimate();
        EXPECT_EQ(form.Smeta, c.copied ? &form.OwnSmeta : &smeta);
        EXPECT_EQ(form.SmetaInfo, &form.Smeta->GetSmetaInfo());
        EXPECT_EQ(form.bCurrentPrices, c.current);
        EXPECT_EQ(form.bCalcMethod2, c.method2);
        EXPECT_FALSE(form.bK1Only);
        EXPECT_EQ(form.BaseType, CcBaseType('M'));
        EXPECT_EQ(form.Smeta->GetKonzovka(), nullptr) << "no ending lines";
        if (!c.copied) {
            EXPECT_EQ(smeta.GetResCalc(), nullptr);
        }
    }

    // Without an estimate nothing is bound.
    ui::Feedback feedback;
    BindingForm none(feedback, nullptr, nullptr);
    none.PrepareEstimate();
    EXPECT_EQ(none.Smeta, nullptr);
    EXPECT_EQ(none.SmetaInfo, nullptr);
}

// A form that records its preparation but binds the estimate for real.
class RecordingBindingForm final : public CtBaseForm {
public:
    using CtBaseForm::CtBaseForm;
    void SetParamKeys() override { calls << "SetParamKeys", CtBaseForm::SetParamKeys(); }
    void RegisterParams() override
    {
        calls << "RegisterParams";
        CtBaseForm::RegisterParams();
        SetParamsSection("RecordingBindingForm");
    }
    void PrepareEstimate() override { calls << "PrepareEstimate", CtBaseForm::PrepareEstimate(); }
    void RemoveUnusedParams() override { calls << "RemoveUnusedParams"; }
    void LoadParams() override { calls << "LoadParams"; }
    void AfterLoadParams() override { calls << "AfterLoadParams"; }
    void RemoveDateParams() override { calls << "RemoveDateParams", CtBaseForm::RemoveDateParams(); }
    bool EditParams() override
    {
        calls << "EditParams";
        EXPECT_EQ(Smeta == nullptr, SourceSmeta == nullptr) << "bound before the dialog";
        return true;
    }
    void ApplyDateParams() override { calls << "ApplyDateParams", CtBaseForm::ApplyDateParams(); }
    void ApplyPageFormatSuffix() override { calls << "ApplyPageFormatSuffix", CtBaseForm::ApplyPageFormatSuffix(); }
    void ApplyCodeAndLevelParams() override
    {
        calls << "ApplyCodeAndLevelParams", CtBaseForm::ApplyCodeAndLevelParams();
    }
    bool Run() override { return false; }
    QStringList calls;
};

// The preparation over the calculated estimate of base "G" in its order; the
// date and price-level parameters stay for its recalculated copy in current
// prices and go for the estimate itself in basic prices, and for base "M".
TEST(EstimateBinding, PrepareParamsOverACalculatedEstimate)
{
    const struct {
        bool resCalc;
        char base;
        bool kept;
    } cases[] = {{true, 'G', true}, {false, 'G', false}, {true, 'M', false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resCalc << c.base);
        ThreeNorms e;
        if (c.base != 'G') {
            e.smeta.SetNBCalcOptions(c.base, false, false, false);
            e.smeta.Calc(false);
        }
        CcResCalc resCalc;
        ui::Feedback feedback;
        RecordingBindingForm form(feedback, &e.smeta, c.resCalc ? &resCalc : nullptr);
        form.bAskParams = true;
        ASSERT_TRUE(form.PrepareParams());
        EXPECT_EQ(form.calls, (QStringList{"SetParamKeys", "RegisterParams", "PrepareEstimate", "RemoveUnusedParams",
                                           "LoadParams", "AfterLoadParams", "RemoveDateParams", "EditParams",
                                           "ApplyDateParams", "ApplyPageFormatSuffix", "ApplyCodeAndLevelParams"}));
        EXPECT_EQ(form.Smeta, c.resCalc ? &form.OwnSmeta : &e.smeta);
        EXPECT_EQ(form.BaseType, CcBaseType(c.base));
        for (const char* key : {"DateCurrent", "DateDefine", "DateDefineMonth", "DateDefineYear",
                                "ShapkaKonzPriceLevelAuto", "ShapkaKonzPriceLevelBasic", "ShapkaKonzPriceLevelCurrent"})
            EXPECT_EQ(form.Params.Params().Contains(key), c.kept) << key;
        if (c.kept) {
            // DateCurrent by method 2: the clock's month and year in the copy's record only.
            EXPECT_EQ(form.SmetaInfo, &form.OwnSmeta.GetSmetaInfo());
            EXPECT_EQ(e.smeta.GetSmetaInfo().GetPricePeriod(), 0);
        }
    }
}

// The rates of an ending line with the numbers of their norms, by the flags
// of the estimate's ending and of the sections; the overheads-and-profit
// flags decide for a line of type 3. Texts from the worked example above.
TEST(EstimateTexts, AccrualInfoOfEndingLines)
{
    ThreeNorms e;
    CcKonzovka& ending = *e.smeta.GetKonzovka();
    const CcKonzLine& overheads = ending.GetLine(2);
    CcKonzLine nrsp = overheads;
    nrsp.SetLineType(3);
    const Str::CStr all = u8("(%=10 - по стр. 1, 2; %=15 - по стр. 3)");
    const struct {
        const CcKonzLine* line;
        int section;
        const char* flagOn; // the others off
        Str::CStr expected;
    } cases[] = {
        {&overheads, -1, "ShowPrcInfoSmetaKonzLS", u8("Накладные ") + all},
        {&overheads, -1, "ShowPrcInfoRazdelKonzLS", u8("Накладные")},
        {&overheads, -1, "ShowPrcInfoNRSPSmetaKonzLS", u8("Накладные")},
        {&overheads, 0, "ShowPrcInfoRazdelKonzLS", u8("Накладные (%=10)")},
        {&overheads, 1, "ShowPrcInfoRazdelKonzLS", u8("Накладные (%=15)")},
        {&overheads, 1, "ShowPrcInfoSmetaKonzLS", u8("Накладные")},
        {&nrsp, -1, "ShowPrcInfoNRSPSmetaKonzLS", u8("Накладные ") + all},
        {&nrsp, -1, "ShowPrcInfoSmetaKonzLS", u8("Накладные")},
        {&nrsp, 0, "ShowPrcInfoNRSPRazdelKonzLS", u8("Накладные (%=10)")},
        {&ending.GetLine(1), -1, "ShowPrcInfoSmetaKonzLS", u8("Накладные")}, // no rates
    };
    ui::Feedback feedback;
    BindingForm form(feedback, &e.smeta, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flagOn << " " << c.section);
        for (const char* key : {"ShowPrcInfoSmetaKonzLS", "ShowPrcInfoRazdelKonzLS", "ShowPrcInfoNRSPSmetaKonzLS",
                                "ShowPrcInfoNRSPRazdelKonzLS"})
            form.setFlag(key, std::string(key) == c.flagOn);
        EXPECT_EQ(form.AddAccrualInfo(u8("Накладные"), *c.line, c.section, 1), c.expected);
    }
}

// A section ending shows only its total lines when asked; the estimate's shows every line.
TEST(EstimateTexts, EndingLinesWanted)
{
    ui::Feedback feedback;
    BindingForm form(feedback, nullptr, nullptr);
    const struct {
        unsigned char type;
        int section;
        bool onlyTotals, wanted;
    } cases[] = {{0x80, 0, true, true}, {'s', 0, true, false},   {'%', 2, true, false}, {'s', -1, true, true},
                 {'s', 0, false, true}, {0x80, -1, false, true}, {0x81, 1, true, false}};
    for (const auto& c : cases) {
        CcKonzLine line;
        line.SetLineType(c.type);
        form.setFlag("ShowRazdelKonzItogoOnlyLS", c.onlyTotals);
        EXPECT_EQ(form.IsEndingLineWanted(line, c.section), c.wanted) << int(c.type) << " " << c.section;
    }
}

// The coefficient or percentage of a line after its caption.
TEST(EstimateTexts, AccrualValueTexts)
{
    const struct {
        unsigned char type;
        long double coef;
        const char* separator;
        const char* expected;
    } cases[] = {
        {'%', 12.5L, ",", "Итого (%=12,5)"},
        {'p', 12.5L, "", "Итого (%=12.5)"},
        {'k', 1.15L, ",", "Итого (k=1,15)"},
        {'d', 2, "", "Итого (k=2)"},
        {'n', 2, "", "Итого"},
        {'x', 2, ",", "Итого"},
        {128, 2, ",", "Итого"},
    };
    ui::Feedback feedback;
    BindingForm form(feedback, nullptr, nullptr);
    for (const auto& c : cases) {
        CcKonzLine line;
        line.SetLineType(c.type);
        line.GetRazdelColumnValues(-1).SetValue(-1, c.coef);
        EXPECT_EQ(form.AccrualValueText(u8("Итого"), line, c.separator), u8(c.expected)) << c.type;
    }
}

// Resources of a calculation by price type, equipment counted apart when
// parameter 18 says so: a material of determinant "П", one with its own
// equipment flag, two plain materials, a labour line.
TEST(EstimateTexts, ResourceCounts)
{
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart);
        CcResCalc calc;
        calc.SetResourcePriceTypes(gesnPriceTypes());
        calc.GetDefPriceTypes() = defaultPriceTypes();
        calc.SetResCalcFlags(false, apart);
        const struct {
            const char* kod;
            const char* tabl;
            int letter;
            bool flag;
        } lines[] = {{"С", "1", 0, false},
                     {"С", "2", 0, false},
                     {"С", "3", 0xCF, false},
                     {"П", "4", 0, true},
                     {"З", "5", 0, false}};
        for (const auto& l : lines) {
            const CcKodSplit key = split(l.kod, "1", l.tabl, "1");
            CcResource r;
            r.SetResCalc(&calc);
            r.Set(Str::CStr(u8(l.kod)) + "1-" + l.tabl, key, "т", "", 1, false, 0);
            r.SetOprLetter(l.letter);
            r.SetEquipmentFlag(l.flag);
            calc.SetResource(key, r);
        }
        EXPECT_EQ(CtBaseForm::IsEquipmentApart(calc), apart);
        EXPECT_EQ(CtBaseForm::CountEquipment(calc), 2);
        EXPECT_EQ(CtBaseForm::CountResourcesOfType(calc, kTypeM), apart ? 2 : 4);
        EXPECT_EQ(CtBaseForm::CountResourcesOfType(calc, kTypeG), 1);
        EXPECT_EQ(CtBaseForm::CountResourcesOfType(calc, kTypeI), 0);
    }
}

// The note under a norm's code when ShowKodPrimechanie is on, and the name
// cell of a norm with merged code and name.
TEST(EstimateTexts, TheNoteUnderANormCode)
{
    const struct {
        const char* kod;
        const char* note;
        bool show;
        const char* expected;
    } cases[] = {
        {"*01-01-001-01", "прим. 3", true, "01-01-001-01\n(прим. 3)"},
        {"01-01-001-01", "прим. 3", false, "01-01-001-01"},
        {"01-01-001-01", "", true, "01-01-001-01"},
        {"", "прим. 3", true, "(прим. 3)"},
    };
    ui::Feedback feedback;
    BindingForm form(feedback, nullptr, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CcNorma norma;
        norma.Set(u8(c.kod), split("Е", "1", "1", "1"), "м3", 1, "", false);
        norma.SetKodNote(u8(c.note));
        form.setFlag("ShowKodPrimechanie", c.show);
        EXPECT_EQ(form.GetNormaKodWithNote(norma), u8(c.expected));
    }

    CcNorma norma;
    norma.Set("01-01-001-01", split("Е", "1", "1", "1"), "м3", 1, "", false);
    norma.SetNaim(u8("Разработка грунта"));
    norma.SetKodNote(u8("прим. 3"));
    form.setFlag("ShowKodPrimechanie", true);
    form.ApplyPageFormatSuffix();
    form.setFlag("MergeWithNaimA4LS", true);
    form.setFlag("MergeWithNaimShifrA4LS", true);
    CtPage page;
    CtCell& cell = page.Cell(0, 0);
    form.MakeNameCellText(norma, cell);
    EXPECT_EQ(cell.Text(), u8("01-01-001-01\n(прим. 3)\nРазработка грунта"));
}

} // namespace
