// The estimate form base: the order of a run's preparation, the registered
// defaults, the date and price-level parameters by the estimate's prices and
// base, and the hiding of norms of zero value.

#include "reportengine/CtBaseForm.h"

#include "platform/ui/Feedback.h"
#include "pricing/CtSmetaInfo.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

namespace {

// 2024-04-02 09:05:09 UTC in 100-ns units after 1601.
constexpr std::uint64_t kApril2024 = 1712048709ull * 10000000ull + 116444736000000000ull;

// Records the steps of the preparation; its estimate is given as the values
// the binding would take from it.
class RecordingForm final : public CtBaseForm {
public:
    explicit RecordingForm(ui::Feedback& f) : CtBaseForm(f)
    {
        // A fixed clock makes date-dependent results repeatable: the registered defaults
        // DateDefineMonth "4" and DateDefineYear "2024" and, by method 2, the current month and
        // year all come from it.
        Clock = [] { return kApril2024; };
    }
    // The comma operator finishes its left side first, so the name is on the list before the base
    // step runs. The list therefore shows the order in which steps are entered, even if a base
    // step were to call another one.
    void SetParamKeys() override { calls << "SetParamKeys", CtBaseForm::SetParamKeys(); }
    void RegisterParams() override
    {
        calls << "RegisterParams";
        CtBaseForm::RegisterParams();
        SetParamsSection("RecordingForm");
    }
    // Takes the place of the base step without calling it. The fields below are copied when
    // PrepareParams gets here, so a test must set baseType, priceLevel and method before that
    // call. SmetaInfo points into this object: what later steps write through it, the tests read
    // back from info.
    void PrepareEstimate() override
    {
        calls << "PrepareEstimate";
        BaseType = baseType;
        bCurrentPrices = priceLevel == 2;
        bCalcMethod2 = method == 2;
        PriceLevel = priceLevel;
        SmetaInfo = &info;
    }
    // This step and the two after it only record their names. The base versions do not run, so
    // nothing they would load or remove can disturb the expected parameters.
    void RemoveUnusedParams() override { calls << "RemoveUnusedParams"; }
    void LoadParams() override { calls << "LoadParams"; }
    void AfterLoadParams() override { calls << "AfterLoadParams"; }
    void RemoveDateParams() override { calls << "RemoveDateParams", CtBaseForm::RemoveDateParams(); }
    // Stands in for the user's editing: the hook changes Params before ApplyDateParams reads them,
    // and returning true lets the preparation go on.
    bool EditParams() override
    {
        calls << "EditParams";
        if (edit)
            edit(Params.Params());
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
    // The defaults 'G', 2 and 2 describe a form that keeps its date and price-level parameters, so
    // a test sets only what it wants to differ.
    char baseType = 'G';
    unsigned char priceLevel = 2;
    int method = 2;
    // Empty unless a test sets it, hence the check in EditParams: calling an empty std::function
    // throws.
    std::function<void(CtFrmParams&)> edit;
    LocalSmetaCalculation::CtSmetaInfo info;
};

} // namespace

TEST(EstimateForm, PrepareParamsInItsOrder)
{
    ui::SilentFeedback silent;
    RecordingForm form(silent);
    // Asking is what brings in LoadParams and EditParams; the second form below leaves the flag at
    // its default and must skip both.
    form.bAskParams = true;
    ASSERT_TRUE(form.PrepareParams());
    EXPECT_EQ(form.calls, (QStringList{"SetParamKeys", "RegisterParams", "PrepareEstimate", "RemoveUnusedParams",
                                       "LoadParams", "AfterLoadParams", "RemoveDateParams", "EditParams",
                                       "ApplyDateParams", "ApplyPageFormatSuffix", "ApplyCodeAndLevelParams"}));
    RecordingForm quiet(silent);
    ASSERT_TRUE(quiet.PrepareParams());
    EXPECT_FALSE(quiet.calls.contains("LoadParams"));
    EXPECT_FALSE(quiet.calls.contains("EditParams"));
}

TEST(EstimateForm, RegisteredDefaults)
{
    ui::SilentFeedback silent;
    RecordingForm form(silent);
    ASSERT_TRUE(form.PrepareParams());
    // The checks read DefaultParams, not Params, because the preparation may drop date and
    // price-level keys from Params while the defaults keep them.
    const CtFrmParams& d = form.DefaultParams.Params();
    // 29 of the frame; 80 flags and the two dates; 6 name-merge keys for each of 4 formats.
    EXPECT_EQ(d.Count(), 29 + 80 + 2 + 24);
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"AddToSmetaNaimNA", "1"},
        {"DogovorNumHideIfEmpty", "1"},
        {"DogovorDateHide", "0"},
        {"UseKS2Shapka", "0"},
        {"DateCurrent", "1"},
        {"DateDefineMonth", "4"},
        {"DateDefineYear", "2024"},
        {"UseGESNKodes", "1"},
        {"UseCNotation", "0"},
        {"ShowNachislNone", "0"},
        {"ShapkaKonzLinesEI1000", "1"},
        {"ShapkaKonzPriceLevelAuto", "1"},
        {"ShowKodPrimechanie", "1"},
        {"PodpisShowSostavil", "1"},
        {"PodpisShowGlavInzh", "0"},
        {"HideNormaIfZeroSaveNums", "1"},
        {"MergeWithNaimEIBreakStringA3PT", ","},
        {"MergeWithNaimEIBreakLFA4PT", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.Get(c.key).AsText(), QString::fromLatin1(c.value)) << c.key;
    // These keys must be missing altogether, not merely be off: a form that wants them has to
    // register them itself.
    EXPECT_FALSE(d.Contains("ShowResources")) << "named but left to the forms";
    EXPECT_FALSE(d.Contains("KonzShowVozvrat"));
}

TEST(EstimateForm, AFormWithoutAnEstimateDropsTheEstimateParameters)
{
    ui::SilentFeedback silent;
    RecordingForm form(silent);
    ASSERT_TRUE(form.PrepareParams());
    // An empty KeptEstimateParams is not all false: with {} the key UseGESNKodes stays, and it
    // takes gesnCodes = false to drop it, while telFax and showIfEmpty must be switched on to keep
    // theirs. The last row shows that showIfEmpty saves only its own key, not the other section
    // settings.
    const struct {
        KeptEstimateParams kept;
        const char* key;
        bool stays;
    } cases[] = {
        {{}, "GraySmetaKonzLS", false},
        {{}, "PodpisShowProveril", false},
        {{}, "ShapkaKonzPriceLevelAuto", false},
        {{}, "TablSetkaShowPartHorizForNorma", false},
        {{}, "MergeWithNaimA4PT", false},
        {{}, "MergeWithNaimEIBreakStringA3LS", false},
        {{}, "PageSize", true},
        {{}, "DateCurrent", true},
        {{}, "DateDefineYear", true},
        {{}, "UseGESNKodes", true},
        {{.gesnCodes = false}, "UseGESNKodes", false},
        {{}, "KolontitulShowTelFax", false},
        {{.telFax = true}, "KolontitulShowTelFax", true},
        {{}, "RazdelShowIfEmpty", false},
        {{.showIfEmpty = true}, "RazdelShowIfEmpty", true},
        {{.showIfEmpty = true}, "RazdelCenter", false},
    };
    for (const auto& c : cases) {
        // RemoveEstimateParams changes the set it is given, so each case starts from a new copy;
        // otherwise a key dropped for one row would be missing in the next.
        CtFrmParams p = form.DefaultParams.Params();
        RemoveEstimateParams(p, c.kept);
        EXPECT_EQ(p.Contains(c.key), c.stays) << c.key;
    }
    // The frame's 29 but its norm-grid line, the two date flags and numbers, the code notation.
    CtFrmParams p = form.DefaultParams.Params();
    RemoveEstimateParams(p, {});
    // That makes 33 left of the 135 registered; the 4 are DateCurrent, DateDefine, DateDefineMonth
    // and DateDefineYear.
    EXPECT_EQ(p.Count(), 29 - 1 + 4 + 1);
}

TEST(EstimateForm, DateAndPriceLevelParametersByTheEstimate)
{
    const struct {
        char base;
        unsigned char level;
        // The seven keys stay or go together. Either reason is enough to drop them: base 'M' even
        // at level 2, or level 1 even with base 'G'.
        bool kept;
    } cases[] = {{'G', 2, true}, {'4', 2, true}, {'M', 2, false}, {'G', 1, false}};
    ui::SilentFeedback silent;
    for (const auto& c : cases) {
        RecordingForm form(silent);
        form.baseType = c.base;
        form.priceLevel = c.level;
        ASSERT_TRUE(form.PrepareParams());
        for (const char* key :
             {"DateCurrent", "DateDefine", "DateDefineMonth", "DateDefineYear", "ShapkaKonzPriceLevelAuto",
              "ShapkaKonzPriceLevelBasic", "ShapkaKonzPriceLevelCurrent"}) {
            // The level is cast to int because an unsigned char would be streamed as a character,
            // not as a number.
            EXPECT_EQ(form.Params.Params().Contains(key), c.kept) << c.base << int(c.level) << key;
            EXPECT_TRUE(form.DefaultParams.Params().Contains(key)) << "the defaults keep " << key;
        }
    }
}

TEST(EstimateForm, ThePriceDateAndLevelChosen)
{
    // Each row ends in one of three dates: the clock's 4.2024, the defined month with 2020, or the
    // estimate's own 9.2001 left untouched. In the first row the month 7 is ignored since
    // DateDefine is "0"; in the third, 14 is stored as it is, and the level stays 2 although basic
    // is "1".
    const struct {
        int method;
        const char* current;
        const char* define;
        const char* month;
        const char* basic;
        int period, year;
        unsigned char level;
    } cases[] = {
        {2, "1", "0", "7", "0", 4, 2024, 2},   // the clock's month and year
        {1, "1", "0", "7", "0", 9, 2001, 2},   // method 1: falls through, nothing defined
        {1, "1", "1", "14", "1", 14, 2020, 2}, // a quarter defined; basic level only by method 2
        {2, "0", "1", "3", "1", 3, 2020, 1},
    };
    ui::SilentFeedback silent;
    for (const auto& c : cases) {
        RecordingForm form(silent);
        // Without this EditParams is not called, the hook below never runs and every row would be
        // judged on the registered defaults.
        form.bAskParams = true;
        form.method = c.method;
        // Period 9 and year 2001 match neither the clock nor any edited value, so finding them
        // afterwards proves that nothing was written.
        form.info.SetPricePeriod(9);
        form.info.SetPriceYear(2001);
        form.edit = [&](CtFrmParams& p) {
            p.Get("DateCurrent").SetText(c.current);
            p.Get("DateDefine").SetText(c.define);
            p.Get("DateDefineMonth").SetText(c.month);
            p.Get("DateDefineYear").SetText("2020");
            p.Get("ShapkaKonzPriceLevelBasic").SetText(c.basic);
        };
        ASSERT_TRUE(form.PrepareParams());
        EXPECT_EQ(form.info.GetPricePeriod(), c.period) << c.method << c.current << c.define;
        EXPECT_EQ(form.info.GetPriceYear(), c.year) << c.method << c.current << c.define;
        EXPECT_EQ(form.PriceLevel, c.level) << c.method << c.basic;
        // UseGESNKodes is not edited here, so the flag follows its registered default "1".
        EXPECT_TRUE(form.bUseGESNKodes);
    }
}

TEST(EstimateForm, NormsOfZeroValue)
{
    // A norm is hidden only if its value is 0 and HideNormaIfZero is on. Both counters then go up
    // by one if HideNormaIfZeroSaveNums is on as well: in the first row a goes from 0 to 1 and b
    // from 10 to 11.
    const struct {
        long double value;
        const char* hide;
        const char* saveNums;
        bool hidden;
        int counted;
    } cases[] = {{0, "1", "1", true, 1}, {0, "1", "0", true, 0}, {0, "0", "1", false, 0}, {2.5L, "1", "1", false, 0}};
    ui::SilentFeedback silent;
    for (const auto& c : cases) {
        RecordingForm form(silent);
        ASSERT_TRUE(form.PrepareParams());
        // Set after PrepareParams, which fills Params; HideIfZero reads the parameters at the time
        // of the call.
        form.Params.Params().Get("HideNormaIfZero").SetText(c.hide);
        form.Params.Params().Get("HideNormaIfZeroSaveNums").SetText(c.saveNums);
        int a = 0, b = 10;
        EXPECT_EQ(form.HideIfZero(c.value, &a, &b), c.hidden);
        EXPECT_EQ(a, c.counted);
        EXPECT_EQ(b, 10 + c.counted);
        // Both counters may be null; the answer must be the same without them.
        EXPECT_EQ(form.HideIfZero(c.value, nullptr, nullptr), c.hidden);
    }
    RecordingForm form(silent);
    ASSERT_TRUE(form.PrepareParams());
    EXPECT_TRUE(form.IsEndingWanted(-1, false));
    EXPECT_TRUE(form.IsEndingWanted(2, false));
    // Turning the key off affects index 2, a section's ending. The gray flag below likewise
    // applies from index 0 on, while -1, which is no section, stays as it was.
    form.Params.Params().Get("ShowRazdelKonzLS").SetBool(false);
    EXPECT_FALSE(form.IsEndingWanted(2, false));
    form.Params.Params().Get("GrayRazdelKonzLS").SetBool(true);
    EXPECT_TRUE(form.IsEndingGray(0));
    EXPECT_FALSE(form.IsEndingGray(-1));
}
