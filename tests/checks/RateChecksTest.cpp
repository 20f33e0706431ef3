// The set-up of the wage and enlarged-rate checks (36, 35) and what their
// answers and the rounding setting change, on demo base G with the planted
// faults. The protocols they are compared with are the golden ones, worked
// out from the base's tables by golden/rate_checks.py.
#include "checks/CheckEngine.h"
#include "ground/CalcState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QFile>

namespace {

class RateChecks : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = true;
        open('G');
    }
    CheckEngine::Outcome run(int number) { return CheckEngine(*form).RunCheckNB(number, &protocols); }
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
