// Whole estimate documents of the test form with every section the engine
// prints, against golden files: a local estimate of base type "G" with two
// sections and an ending of each type 1 to 4, an object estimate of two
// local estimates, the KS-2 variant and an estimate calculated by method 2.
// The files were written by the code (KALMORA_WRITE_GOLDEN=1 after a
// deliberate layout change) and read through once: they guard against
// change; the texts and figures of each section are checked by hand in
// EstimateLinesTest and EstimateBindingTest, the layout by LibreOffice in
// EstimateOfficeTest.

#include "TestEstimateForm.h"

#include "platform/ui/Feedback.h"
#include "pricing/CcKonzovka.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"
#include "pricing/CtSmetaInfo.h"
#include "support/TestUi.h"

#include "pricing/KonzovkaBuilder.h"
#include "pricing/PricingTestSupport.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace LocalSmetaCalculation;
using namespace pricing_test;
using testing_support::u8;

void expectGolden(const QByteArray& bytes, const QString& name)
{
    const QString path = testing_support::sourceDir() + QStringLiteral("/tests/reportengine/golden/") + name;
    if (qEnvironmentVariableIsSet("KALMORA_WRITE_GOLDEN")) {
        ASSERT_TRUE(testing_support::writeFile(path, bytes));
        return;
    }
    EXPECT_EQ(bytes, testing_support::readFile(path)) << name.toStdString();
}

// Two sections of three norms (one with a volume formula and a correction),
// base type "G", one or two price levels, an ending of the type.
void fillEstimate(ParamSmeta& smeta, CcKonzovka& given, unsigned char type, unsigned char levels, const char* name)
{
    prepareSmeta(smeta, 'G');
    smeta.SetRoundSets(calcRoundSets());
    smeta.GetNachisForChange().Set(46, accrual(100));
    const struct {
        const char* kod;
        const char* naim;
        long double quantity, wages, machines, materials;
    } norms[] = {{"Е01-01-001-01", "Разработка грунта", 2, 100, 50, 30},
                 {"Е01-02-005-02", "Засыпка траншей", 1, 40, 10, 50},
                 {"Е12-01-002-09", "Устройство кровель", 3, 10, 0, 20}};
    if (levels == 2) {
        // The index of current prices the norms below take.
        CcSmetaIndex index;
        index.SetNaim(u8("Индексы 2 кв. 2024"));
        for (const int k : {1, 2, 3, 4, 5})
            index.GetValues().SetValue(k, 6.5L);
        smeta.InsertElement(index);
    }
    int n = 0;
    for (const auto& row : norms) {
        if (n == 0 || n == 2) {
            CcSmetaRazdel section;
            section.SetNaim(n == 0 ? u8("Земляные работы") : u8("Кровля"));
            smeta.InsertElement(section);
        }
        CcNorma norma(&smeta);
        norma.Set(row.kod, split("Е", "1", "1", "1"), u8("100 м3"), row.quantity, u8(row.naim), false);
        norma.GetOpredRowRW() = opredRow("       1 ");
        if (n == 0) {
            norma.SetRashodText("2*1");
            norma.GetPopravsRW().SetValue(1, {1.15L, '*', "k=1.15"});
            norma.SetKodNote(u8("прим. 1"));
        }
        CcNorma& added = static_cast<CcNorma&>(smeta.InsertElement(norma));
        for (const unsigned char level : {1, 2}) {
            CcPrices& source = added.EditSourcePrices(level);
            source.SetValue(2, row.wages * level);
            source.SetValue(3, row.machines * level);
            source.SetValue(5, row.materials * level);
            added.EditLevelValues(level).SetValue(301, 95);
            added.EditLevelValues(level).SetValue(302, 50);
        }
        added.SetAccrualBases(2, 2);
        ++n;
    }
    given = makeKonzovka(type, {{1, 128},
                                {2, 's', "", "", "", 0, {}, {}, kLevelBoth, '1', 'n'},
                                {3, 's', "", "", "", 0, {}, {}, kLevelBoth, '1', 'p'},
                                {4, 's', "1+2+3", "1", "1", 0, {}, {}, kLevelBoth}});
    const char* names[] = {"Прямые затраты", "Накладные расходы", "Сметная прибыль", "Итого"};
    for (int k = 1; k <= 4; ++k)
        given.GetLine(k).SetNaim(u8(names[k - 1]));
    smeta.SetKonzovka(&given, true);
    smeta.SetCalcOptions(levels == 2 ? 2 : 1, levels, 1, 1, false, false, false, 0);
    auto& info = smeta.GetSmetaInfo();
    info.StroykaKod = "01";
    info.ObjectKod = "02-1";
    info.SmetaNumber = "03-5";
    info.StroykaNaim = u8("Школа № 5");
    info.ObjectNaim = u8("Главный корпус");
    info.SmetaNaim = u8(name);
    info.Osnovanie = u8("Чертежи 12-КР");
    info.Sostavil = u8("Иванов И.И.");
    info.Proveril = u8("Петров П.П.");
    info.SetPricePeriod(14);
    info.SetPriceYear(2024);
    smeta.Calc(false);
}

// 2024-04-02 09:05:09 UTC in 100-ns units after 1601: the current month of method 2.
constexpr std::uint64_t kGoldenClock = 1712048709ull * 10000000ull + 116444736000000000ull;

QByteArray runDocument(TestEstimateForm& form, const QString& path)
{
    form.fullDocument = true;
    form.Clock = [] { return kGoldenClock; };
    form.ProgramVersion = "1.3.240402";
    form.flagsOn << "ShowZPR"
                 << "ShowMash"
                 << "ShowMater"
                 << "NormaSplitByRow";
    form.flagsOff << "UseGESNKodes";
    EXPECT_TRUE(form.Run());
    return testing_support::readFile(path);
}

TEST(EstimateGolden, ALocalEstimateWithAnEndingOfEachType)
{
    for (const unsigned char type : {1, 2, 3, 4}) {
        SCOPED_TRACE(int(type));
        testing_support::TempDir dir;
        testing_support::ScopedScriptedUi ui;
        ui::Feedback feedback;
        ParamSmeta smeta;
        CcKonzovka given;
        fillEstimate(smeta, given, type, 1, "Земляные работы и кровля");
        const QString path = dir.file("local.rtf");
        TestEstimateForm form(feedback, path, &smeta);
        expectGolden(runDocument(form, path), QStringLiteral("estimate_type%1.rtf").arg(type));
    }
}

TEST(EstimateGolden, AnObjectEstimateOfTwoLocalEstimates)
{
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    std::deque<ParamSmeta> smetas(3);
    std::deque<CcKonzovka> endings(3);
    fillEstimate(smetas[0], endings[0], 1, 1, "Объектная смета");
    fillEstimate(smetas[1], endings[1], 1, 1, "Локальная смета 1");
    fillEstimate(smetas[2], endings[2], 1, 1, "Локальная смета 2");
    smetas[2].GetSmetaInfo().SmetaNumber = "03-6";
    const QString path = dir.file("object.rtf");
    TestEstimateForm form(feedback, path, &smetas[0]);
    form.bObjectMode = true;
    form.LocalSmetas = {&smetas[1], &smetas[2]};
    expectGolden(runDocument(form, path), QStringLiteral("estimate_object.rtf"));
}

TEST(EstimateGolden, TheKS2VariantAndMethodTwo)
{
    for (const bool ks2 : {true, false}) {
        SCOPED_TRACE(ks2);
        testing_support::TempDir dir;
        testing_support::ScopedScriptedUi ui;
        ui::Feedback feedback;
        ParamSmeta smeta;
        CcKonzovka given;
        fillEstimate(smeta, given, 1, ks2 ? 1 : 2, "Кровля");
        smeta.GetSmetaInfo().Zakazchik = u8("ООО Заказчик");
        smeta.GetSmetaInfo().Podryadchik = u8("ООО Подрядчик");
        const QString path = dir.file("doc.rtf");
        TestEstimateForm form(feedback, path, &smeta);
        if (ks2)
            form.flagsOn << "UseKS2Shapka";
        const QByteArray bytes = runDocument(form, path);
        if (!ks2) {
            EXPECT_TRUE(form.bCalcMethod2);
            EXPECT_EQ(form.PriceLevel, 2);
        }
        expectGolden(bytes, ks2 ? QStringLiteral("estimate_ks2.rtf") : QStringLiteral("estimate_method2.rtf"));
    }
}

} // namespace
