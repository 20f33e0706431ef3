// The set-up of the wage and enlarged-rate checks (36, 35) and what their
// answers and the rounding setting change, on demo base G with the planted
// faults. The protocols they are compared with are the golden ones, worked
// out from the base's tables by golden/rate_checks.py.
#include "ScriptedCalcParams.h"
#include "StandInCheckPorts.h"
#include "basefiles/TForm1Texts.h"
#include "calculation/TForm1CardPricing.h"
#include "checks/CheckEngine.h"
#include "checks/ClosedPartPricing.h"
#include "core/CcExc.h"
#include "core/WResurs.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"
#include "tools/PlantFaults.h"

#include <QFile>

#include <utility>

namespace {

class RateChecks : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = true;
        open('G');
    }
    CheckEngine::Outcome run(int number) { return CheckEngine(*form, checkPorts).RunCheckNB(number, &protocols); }
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray bytes() const { return readAll(form->ProtocolFile()); }
    static QByteArray golden(int number)
    {
        return readAll(testing_support::sourceDir() + QStringLiteral("/tests/checks/golden/check%1.txt").arg(number));
    }
    static QStringList linesOf(const QByteArray& protocol)
    {
        QStringList lines = CodePage::fromAnsi(protocol).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
    void writeOldProtocol()
    {
        QDir().mkpath(QFileInfo(form->ProtocolFile()).path());
        QFile old(form->ProtocolFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old protocol\r\n");
    }
    testing_support::RecordingProtocols protocols;
    StandInCheckPorts checkPorts;
};

// Cancel in the question of check 36 and in the accuracy box of check 35.
TEST_F(RateChecks, CancelInTheSetUpLeavesTheOldProtocol)
{
    for (int number : {35, 36}) {
        writeOldProtocol();
        if (number == 35)
            ui.inputs.expect(std::nullopt);
        else
            ui.messages.expect(QStringLiteral("Учитывать З1000-0001?"), ui::MsgResult::Cancel);
        EXPECT_EQ(run(number), CheckEngine::Outcome::NotStarted) << number;
        EXPECT_EQ(bytes(), QByteArray("old protocol\r\n")) << number;
    }
    EXPECT_EQ(ui.inputs.asked(), QStringList{QStringLiteral("Точность расчета|Расхождение в %:")});
    EXPECT_TRUE(ui.progress.runs().isEmpty());
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// A text that is no integer is said so and asked again; it is not read as 0.
TEST_F(RateChecks, AnAccuracyThatIsNoIntegerIsAskedAgain)
{
    ui.inputs.expect(QStringLiteral("2,5"));
    ui.messages.expect(QStringLiteral("целым числом"), ui::MsgResult::Ok);
    ui.inputs.expect(QStringLiteral(" 2 "));
    EXPECT_EQ(run(35), CheckEngine::Outcome::Text);
    EXPECT_EQ(ui.inputs.pending(), 0);
    EXPECT_TRUE(bytes() == golden(35));
}

// With Yes, З1000-0001 counts: the machine whose part holds it alone (× 1 at
// its price 91.23 in region 01, z_poz_l.dbf) is reported with 91.23 and a
// stored wage 0; the rest of the protocol stays the golden one.
TEST_F(RateChecks, TheAnswerYesCountsTheLabourCodeZ1000)
{
    ui.messages.expect(QStringLiteral("Учитывать З1000-0001?"), ui::MsgResult::Yes);
    EXPECT_EQ(run(36), CheckEngine::Outcome::Text);
    QStringList lines = linesOf(bytes());
    const QStringList expected = linesOf(golden(36));
    ASSERT_EQ(lines.size(), expected.size() + 1);
    QStringList added;
    for (QString& line : lines)
        line = line.section(u' ', 1);
    QStringList rest = lines;
    rest.removeIf([&](const QString& line) {
        if (line.endsWith(QStringLiteral(" ОТм=0.00 не равна расчетному значению 91.23"))) {
            added << line;
            return true;
        }
        return false;
    });
    EXPECT_EQ(added.size(), 1);
    QStringList golden36 = expected;
    for (QString& line : golden36)
        line = line.section(u' ', 1);
    EXPECT_EQ(rest, golden36);
}

// Lines not brought to two decimals: 0.5 × 91.23 + 0.1 × 95.15 = 45.615 +
// 9.515 = 55.13 instead of 45.62 + 9.52 = 55.14.
TEST_F(RateChecks, WithoutTheRoundingOfResourcePricesTheSumIsRoundedOnce)
{
    PartOf<CalcState>(*form).CalcParams.VariantCalc_OkruglCenaResurs = 0;
    ui.messages.expect(QStringLiteral("Учитывать З1000-0001?"), ui::MsgResult::No);
    EXPECT_EQ(run(36), CheckEngine::Outcome::Text);
    const QString expected =
        CodePage::fromAnsi(golden(36))
            .replace(QStringLiteral("расчетному значению 55.14\r\n"), QStringLiteral("расчетному значению 55.13\r\n"));
    EXPECT_NE(expected, CodePage::fromAnsi(golden(36)));
    EXPECT_EQ(CodePage::fromAnsi(bytes()), expected);
}

} // namespace

namespace {

class ClosedPartCheck : public testing_support::DemoBaseFixture {
protected:
    CheckEngine::Outcome run17(ui::MsgResult transport = ui::MsgResult::Yes)
    {
        ui.messages.expect(QStringLiteral("Учитывать перевозки (Т)?"), transport);
        return CheckEngine(*form, checkPorts).RunCheckNB(17, &protocols);
    }
    QStringList findings() const
    {
        QFile file(form->ProtocolFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = CodePage::fromAnsi(file.readAll()).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines.mid(5);
    }
    // Component k of the second set of golden_G.txt for a code in region 01.
    static QString goldenValue(const QString& code, int k)
    {
        QFile file(testing_support::sourceDir() + QStringLiteral("/tests/pricing/golden/golden_G.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString prefix = code + QStringLiteral(" 01 second ");
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (line.startsWith(prefix))
                for (const QString& part : line.mid(prefix.size()).split(u' '))
                    if (part.startsWith(QString::number(k) + u'='))
                        return part.mid(part.indexOf(u'=') + 1);
        return {};
    }
    testing_support::RecordingProtocols protocols;
    StandInCheckPorts checkPorts;
};

// The rates of the demo base store the second set of the pricing goldens,
// computed apart from the engine (ordinary and enlarged rates alike), and a
// transport rate is its one machine's line at that machine's prices: priced
// again, no rate differs from its resources, with transport or without.
TEST_F(ClosedPartCheck, OnTheUnplantedBaseNoRateDiffersFromItsResources)
{
    open('G');
    const ScriptedCalcParams calcParams(checkPorts);
    int transport = 0;
    for (const basegen::Position& p : plan.positions)
        if (p.code.startsWith(u'Т')) {
            ++transport;
            ASSERT_GE(p.machine, 0) << p.code.toStdString();
        }
    EXPECT_EQ(transport, 3);
    for (const ui::MsgResult answer : {ui::MsgResult::Yes, ui::MsgResult::No}) {
        EXPECT_EQ(run17(answer), CheckEngine::Outcome::Success);
        EXPECT_EQ(findings(), QStringList{});
    }
}

// The rate whose stored C2 was raised by 1.00 is reported with the stored
// value and the one its resources price to, the pricing goldens' C2.
TEST_F(ClosedPartCheck, ARaisedStoredC2IsFound)
{
    options.plantFaults = true;
    open('G');
    const ScriptedCalcParams calcParams(checkPorts);
    const basegen::PlantedFaults faults = basegen::plantedFaults(plan);
    const QString code = plan.positions[size_t(faults.raisedC2)].code;
    const QString golden = goldenValue(code, 2);
    ASSERT_FALSE(golden.isEmpty()) << code.toStdString();
    const long double c2 = golden.toDouble();
    EXPECT_EQ(run17(), CheckEngine::Outcome::Text);
    const QString expected = code + QStringLiteral(" не соответствует ЗЧ у С2 (") + TForm1Texts::FloatToStr2(c2 + 1) +
                             QStringLiteral(" и ") + TForm1Texts::FloatToStr2(c2) + u')';
    EXPECT_EQ(findings().filter(u' ' + code + u' '), QStringList{findings().filter(u' ' + code + u' ').value(0)});
    ASSERT_EQ(findings().filter(u' ' + code + u' ').size(), 1);
    EXPECT_EQ(findings().filter(u' ' + code + u' ').front().section(u' ', 1), expected);
}

// Every rate of check 17 is priced by the engine: its walk polls progress and
// cancel at each thousandth of the positions, not at each percentage, so a
// cancel is seen within a few positions (the percentage poll first looks at
// the hundredth).
TEST_F(ClosedPartCheck, ItsWalkIsPolledAtEachThousandth)
{
    open('G');
    const ScriptedCalcParams calcParams(checkPorts);
    ui.progress.cancelNextAt(3);
    EXPECT_EQ(run17(), CheckEngine::Outcome::Cancelled);
    ASSERT_FALSE(ui.progress.runs().isEmpty());
    const ui::ScriptedProgress::Run& walk = ui.progress.runs().back();
    ASSERT_GE(walk.total, 500);
    EXPECT_GE(walk.lastValue, 3);
    EXPECT_LT(walk.lastValue, walk.total / 100);
}

// The dialog in its check form: the discrepancy row shown and taken, the
// choice not saved. Cancel leaves the old protocol; a tolerance of 0 works
// as 1e-7, a large one hides the differences below it.
TEST_F(ClosedPartCheck, TheDialogsChoiceHoldsForTheRunAndIsNotSaved)
{
    options.plantFaults = true;
    open('G');
    ScriptedCalcParams calcParams(checkPorts);
    calcParams.accept = false;
    QDir().mkpath(QFileInfo(form->ProtocolFile()).path());
    {
        QFile old(form->ProtocolFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old protocol\r\n");
    }
    EXPECT_EQ(CheckEngine(*form, checkPorts).RunCheckNB(17, &protocols), CheckEngine::Outcome::NotStarted);
    QFile kept(form->ProtocolFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old protocol\r\n"));
    ASSERT_EQ(calcParams.shown.size(), 1u);
    EXPECT_TRUE(calcParams.shown[0].showPrecision);

    const QString ini = PartOf<MainWindowState>(*form).IniFileName;
    const QByteArray iniBefore = [&] {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    calcParams.accept = true;
    calcParams.answer = [](CalculationDialogPort::CalcParamValues& v) { v.precision = 0; };
    EXPECT_EQ(run17(), CheckEngine::Outcome::Text);
    const QStringList exact = findings();
    EXPECT_EQ(PartOf<CalcState>(*form).CalcParams.VariantCalc_OkruglValue, 0);
    calcParams.answer = [](CalculationDialogPort::CalcParamValues& v) { v.precision = 1.5L; };
    EXPECT_EQ(run17(), CheckEngine::Outcome::Text);
    const QStringList loose = findings();
    EXPECT_LT(loose.size(), exact.size());
    // The raised C2 differs by 1.00: found with 0, hidden by 1.5.
    const QString raised = plan.positions[size_t(basegen::plantedFaults(plan).raisedC2)].code;
    EXPECT_EQ(exact.filter(u' ' + raised + u' ').size(), 1);
    EXPECT_TRUE(loose.filter(u' ' + raised + u' ').isEmpty());
    QFile f(ini);
    EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), iniBefore);
}

// A rate the engine fails on gets one line with the engine's message and
// the walk goes on to the next; the protocol and the progress window are
// closed. Without default price types every rate fails.
TEST_F(ClosedPartCheck, AnEngineFailureGivesItsLineAndTheWalkGoesOn)
{
    open('G');
    const ScriptedCalcParams calcParams(checkPorts);
    PartOf<CalcState>(*form).DefPriceTypes.Clear();
    EXPECT_EQ(run17(), CheckEngine::Outcome::Text);
    const QStringList lines = findings();
    QStringList rates;
    for (const basegen::Position& p : plan.positions)
        if (WResurs::IsKodGroupE(p.code))
            rates << p.code;
    ASSERT_EQ(lines.size(), rates.size());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(QString::number(i + 1) + u':') &&
                    lines[i].endsWith(QStringLiteral(" ошибка расчета: ") + CcExc_DefPriceTypes().GetText()))
            << lines[i].toStdString();
    ASSERT_EQ(ui.progress.runs().size(), 1);
    EXPECT_TRUE(ui.progress.runs()[0].finished);
}

// One enlarged rate whose first limited expense (0008 of У01-01-001-01) has
// a unit the engine does not know ("шт." for "%": no unit set, written into
// UKRUP\Limit.dbf before the base opens) fails alone: its lines of the
// golden protocol become the one error line and every other line follows
// as the golden protocol has it, numbered on.
TEST_F(ClosedPartCheck, ARateTheEngineFailsOnGivesOneLineAndTheWalkGoesOn)
{
    options.plantFaults = true;
    make('G');
    const QString limits = root + QStringLiteral("/NB/DEMO_G/UKRUP/Limit.dbf");
    {
        dbf::Table t;
        t.SetTableName(limits);
        t.Open();
        t.First();
        ASSERT_EQ(t.FieldByName("ID_LIMIT").AsString(), QByteArray("0008"));
        ASSERT_EQ(t.FieldByName("ED_IZ_W").AsString().trimmed(), QByteArray("%"));
        t.Edit();
        t.FieldByName("ED_IZ_W").SetAsString(CodePage::toAnsi(QStringLiteral("шт.")));
        t.Post();
        t.Close();
    }
    openCollection(0);
    const ScriptedCalcParams calcParams(checkPorts);
    EXPECT_EQ(run17(), CheckEngine::Outcome::Text);

    const QString failing = QStringLiteral("У01-01-001-01");
    QStringList expected;
    bool replaced = false;
    QFile golden(testing_support::sourceDir() + QStringLiteral("/tests/checks/golden/check17.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    QStringList goldenLines = CodePage::fromAnsi(golden.readAll()).split(QStringLiteral("\r\n"));
    goldenLines.removeLast();
    // The failing rate, the first enlarged one of the walk, has its line where
    // its findings were, or before the first enlarged rate's when it had none.
    const QString failed =
        failing + QStringLiteral(" ошибка расчета: ") +
        CcExc_NotSetOtherExpensesNCS_Unit(CCEXC_PLACE("CcNorma::ApplyNCSOperationToCurrent")).GetText();
    for (const QString& line : goldenLines.mid(5)) {
        const QString finding = line.section(QStringLiteral(": "), 1);
        if (finding.startsWith(failing + u' ')) {
            if (!std::exchange(replaced, true))
                expected << failed;
            continue;
        }
        if (finding.startsWith(u'У') && !std::exchange(replaced, true))
            expected << failed;
        expected << finding;
    }
    ASSERT_TRUE(replaced);
    const QStringList lines = findings();
    ASSERT_EQ(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], QString::number(i + 1) + QStringLiteral(": ") + expected[i]);
    ASSERT_EQ(ui.progress.runs().size(), 1);
    EXPECT_TRUE(ui.progress.runs()[0].finished);
}

// Rate for rate, the check prices what the card's calculated row shows:
// the included lines where the card shows them, the stored row elsewhere.
TEST_F(ClosedPartCheck, EveryUnitRateGivesTheCardsFigures)
{
    open('G');
    TForm1CardPricing card(*form);
    PricingLookups lookups;
    int compared = 0;
    for (const basegen::Position& p : plan.positions) {
        if (!WResurs::IsKodGroupE(p.code))
            continue;
        const PositionKey key = PositionKey::FromStored(p.key).value();
        PositionPricing::Row row;
        ASSERT_TRUE(card.CalcCardRow(key, p.code, 0, row)) << p.code.toStdString();
        const ClosedPartSets sets = PriceClosedPart(*form, lookups, key, p.code);
        const std::array<QString, 5>& texts = !WResurs::IsKodU(p.code) && sets.hasRows ? sets.bTexts : sets.aTexts;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(texts[size_t(k)], row[size_t(PositionPricing::C1 + k)]) << p.code.toStdString() << " C" << k + 1;
        ++compared;
    }
    EXPECT_GT(compared, 250);
}

} // namespace

namespace {

class TechPartsCheck : public testing_support::DemoBaseFixture {
protected:
    StandInCheckPorts checkPorts;
};

// Without TT\tt.dbf the opening says so and the run ends before anything
// is made.
TEST_F(TechPartsCheck, AMissingRangesFileEndsTheRunWithItsBox)
{
    open('G');
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("/NB/DEMO_G/TT/tt.dbf")));
    QDir().mkpath(QFileInfo(form->ProtocolFile()).path());
    {
        QFile old(form->ProtocolFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old protocol\r\n");
    }
    ui.messages.expect(QStringLiteral("tt.dbf"), ui::MsgResult::Ok);
    testing_support::RecordingProtocols protocols;
    EXPECT_EQ(CheckEngine(*form, checkPorts).RunCheckNB(20, &protocols), CheckEngine::Outcome::NotStarted);
    EXPECT_EQ(ui.messages.shown().size(), 1);
    QFile kept(form->ProtocolFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old protocol\r\n"));
    EXPECT_TRUE(ui.progress.runs().isEmpty());
}

} // namespace

namespace {

class RateChecksWindow : public testing_support::DemoBaseFixture {
protected:
    StandInCheckPorts checkPorts;
};

// The pricing and the resource parts are read over the window's working
// record: its record, values, resource rows, region and the cursor of its
// positions table are as they were after each run.
TEST_F(RateChecksWindow, TheWindowsRecordAndCursorAreAsTheyWere)
{
    options.plantFaults = true;
    open('G');
    const ScriptedCalcParams calcParams(checkPorts);
    PositionState& position = PartOf<PositionState>(*form);
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const auto rows = position.ResursRows2.size();
    const auto values = position.CurValues;
    const QString kod = position.Normativ.Kod;
    const QString rayon = PartOf<RegionState>(*form).CurRayon.RAYON;
    const auto recNo = state.O_POZ_Table->RecNo();
    testing_support::RecordingProtocols protocols;
    ui.messages.expect(QStringLiteral("Учитывать перевозки (Т)?"), ui::MsgResult::Yes);
    CheckEngine(*form, checkPorts).RunCheckNB(17, &protocols);
    ui.inputs.expect(QStringLiteral("2"));
    CheckEngine(*form, checkPorts).RunCheckNB(35, &protocols);
    ui.messages.expect(QStringLiteral("Учитывать З1000-0001?"), ui::MsgResult::No);
    CheckEngine(*form, checkPorts).RunCheckNB(36, &protocols);
    EXPECT_EQ(position.ResursRows2.size(), rows);
    EXPECT_EQ(position.CurValues, values);
    EXPECT_EQ(position.Normativ.Kod, kod);
    EXPECT_EQ(PartOf<RegionState>(*form).CurRayon.RAYON, rayon);
    EXPECT_EQ(state.O_POZ_Table->RecNo(), recNo);
}

} // namespace
