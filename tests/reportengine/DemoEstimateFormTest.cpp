// Estimate forms over an estimate of demo base G: its first rates priced as
// the position pricing prices them (region 01) and put into one estimate
// with the pricing's settings, calculated, with the resource calculation of
// its norms. The preparation binds a recalculated copy in its order and
// keeps the date parameters; the resource list prints its kinds in order.

#include "TestEstimateForm.h"

#include "calculation/PricingCore.h"
#include "platform/ui/Feedback.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "support/DemoBaseFixture.h"
#include "support/RateInputs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace LocalSmetaCalculation;
using namespace testing_support;

class DemoEstimateForm : public DemoBaseFixture {
protected:
    // The first rates of the base, priced, as the elements of one estimate
    // with the first rate's settings; its resource calculation filled.
    void makeEstimate(int count)
    {
        open('G');
        std::vector<std::pair<QByteArray, QString>> norms;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                norms.emplace_back(p.key, p.code);
        const std::vector<RateKey> rates = OrdinaryRates(norms);
        ASSERT_GE(int(rates.size()), count);
        RateInputsLoader loader(*form);
        for (int i = 0; i < count; ++i) {
            const RateInput in = loader.LoadOne(rates[size_t(i)]);
            // The rate with its resource part, as the position pricing builds it.
            CcSmeta settings;
            CcNorma norma(&settings);
            PricingResult built;
            PricingCore::Build(in.input, settings, norma, built);
            if (!smeta) {
                smeta = std::make_unique<CcSmeta>(settings);
                smeta->ClearElements();
            }
            smeta->InsertElement(norma);
        }
        smeta->GetSmetaInfo().SmetaNaim = "E";
        smeta->Calc(true);
        // The calculation takes the estimate's settings and price types itself.
        smeta->CalcPotreb(resCalc, false);
    }

    std::unique_ptr<CcSmeta> smeta;
    CcResCalc resCalc;
};

class DemoRecordingForm final : public TestEstimateForm {
public:
    using TestEstimateForm::TestEstimateForm;
    void PrepareEstimate() override { calls << "PrepareEstimate", CtBaseForm::PrepareEstimate(); }
    void RemoveDateParams() override { calls << "RemoveDateParams", CtBaseForm::RemoveDateParams(); }
    void ApplyDateParams() override { calls << "ApplyDateParams", CtBaseForm::ApplyDateParams(); }
    void ApplyCodeAndLevelParams() override
    {
        calls << "ApplyCodeAndLevelParams", CtBaseForm::ApplyCodeAndLevelParams();
    }
};

TEST_F(DemoEstimateForm, PrepareParamsBindsARecalculatedCopyInItsOrder)
{
    makeEstimate(3);
    ASSERT_EQ(smeta->GetBaseType(), CcBaseType('G'));
    ASSERT_EQ(smeta->GetPriceLevelCount(), 1);
    ASSERT_GT(resCalc.Count(), 0);
    ui::Feedback feedback;
    DemoRecordingForm form(feedback, QString(), smeta.get(), &resCalc);
    form.askParams = true;
    form.InitFormInfo();
    ASSERT_TRUE(form.PrepareParams());
    EXPECT_EQ(form.calls, (QStringList{"PrepareEstimate", "RemoveDateParams", "EditParams", "ApplyDateParams",
                                       "ApplyCodeAndLevelParams"}));
    ASSERT_EQ(form.Smeta, &form.OwnSmeta);
    EXPECT_EQ(form.OwnSmeta.GetElements().Count(), 3);
    EXPECT_TRUE(form.OwnSmeta.IsCalculated());
    EXPECT_EQ(form.OwnSmeta.GetPriceLevelCount(), 2);
    EXPECT_TRUE(form.bCurrentPrices && form.bCalcMethod2);
    for (const char* key : {"DateCurrent", "DateDefine", "DateDefineMonth", "DateDefineYear",
                            "ShapkaKonzPriceLevelAuto", "ShapkaKonzPriceLevelBasic", "ShapkaKonzPriceLevelCurrent"})
        EXPECT_TRUE(form.Params.Params().Contains(key)) << key << ": current prices of base G keep it";
    // The caller's estimate is left at one level.
    EXPECT_EQ(smeta->GetPriceLevelCount(), 1);
    EXPECT_EQ(smeta->GetResCalc(), nullptr);
}

// The resource list of the estimate's resource calculation: each kind that
// has resources (counted independently over the calculation) once, in the
// order of the kinds.
TEST_F(DemoEstimateForm, TheResourceListByKind)
{
    makeEstimate(5);
    TempDir dir;
    ScopedScriptedUi ui;
    ui::Feedback feedback;
    const QString doc = dir.file("r.rtf");
    TestEstimateForm form(feedback, doc, smeta.get(), &resCalc);
    form.resourceList = true;
    form.flagsOff << "RazdelShowIfEmpty";
    ASSERT_TRUE(form.Run());
    QStringList groups, expected;
    for (const QString& call : form.calls)
        if (call.startsWith("Group:"))
            groups << call.section(':', 1, 1);
    const CcDefPriceTypes& types = resCalc.GetDefPriceTypes();
    for (int kind = 1; kind <= 5; ++kind) {
        int n = 0;
        for (const auto& [split, resource] : resCalc.items())
            n += resource.GetPriceType() == types.Get(kind);
        if (n > 0)
            expected << QString::number(types.Get(kind));
    }
    EXPECT_GE(expected.size(), 2) << "labour and materials at least";
    EXPECT_EQ(groups, expected);
}

} // namespace
