// The numbered checks on the clean demo bases (no planted faults), one row a
// base kind and check: the run ends with the success note, its protocol holds
// the heading alone and the findings grid stays empty. A check that does not
// apply to a kind is a row of the outcome it ends with instead.
#include "ScriptedCalcParams.h"
#include "ScriptedNrSpFile.h"
#include "StandInCheckPorts.h"
#include "checks/CheckEngine.h"
#include "checks/CheckRegistry.h"
#include "ground/ChecksState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"
#include "transport/ParameterForCheckTransport.h"
#include "transport/TransportDialogPort.h"

#include <QFile>

namespace clean_demo {
namespace {

using Outcome = CheckEngine::Outcome;

struct Row {
    char kind;
    int number;
    Outcome outcome = Outcome::Success; // Success: the success note and nothing found
};

// One row a line, sorted by kind and number.
// clang-format off
const Row kRows[] = {
    {'G', 3},
    {'G', 4},
    {'G', 6},
    {'G', 7},
    {'G', 9},
    {'G', 13},
    {'G', 16},
    {'G', 18},
    {'G', 25},
    {'G', 30},
    {'G', 31},
    {'G', 33},
    {'G', 34},
    {'G', 36},
    {'M', 4},
    {'M', 6},
    {'M', 9},
    {'M', 13},
    {'M', 16},
    {'M', 18},
    {'M', 25},
    {'M', 30},
    {'M', 31},
    {'M', 33},
    {'M', 34},
    {'M', 36},
    {'4', 3},
    {'4', 4},
    {'4', 6},
    {'4', 7},
    {'4', 10},
    {'4', 13},
    {'4', 14},
    {'4', 16},
    {'4', 18},
    {'4', 21},
    {'4', 22},
    {'4', 23},
    {'4', 24},
    {'4', 25},
    {'4', 26},
    {'4', 30},
    {'4', 31},
    {'4', 33},
    {'4', 34},
    {'4', 35},
    {'4', 36},
};
// clang-format on

// Check 23's options accepted as shown.
class AcceptedTransportOptions final : public TransportDialogPort {
public:
    bool runTransportCalcBook(QString&, bool) override { return false; }
    bool runParameterForCheckTransportDialog(ParameterForCheckTransport&) override { return true; }
};

class CleanDemoChecks : public testing_support::DemoBaseFixture, public testing::WithParamInterface<Row> {
protected:
    StandInCheckPorts checkPorts;
};

// The questions a check asks before it walks the base, answered as a person
// checking the whole base would.
void expectQuestions(testing_support::ScopedScriptedUi& ui, const BaseCheck& check, int number)
{
    if (check.AsksHyphen())
        ui.messages.expect(QStringLiteral("Считать дефис разделителем слова?"), ui::MsgResult::Yes);
    if (check.AsksTransport())
        ui.messages.expect(QStringLiteral("Учитывать перевозки (Т)?"), ui::MsgResult::Yes);
    if (number == 19)
        ui.inputs.expect(QStringLiteral("nrsp_00a"));
    if (number == 21 || number == 25)
        ui.messages.expect(QStringLiteral("Подключить для проверки эталонную базу?"), ui::MsgResult::No);
    if (number == 24)
        ui.inputs.expect(QStringLiteral("*"));
    if (number == 35)
        ui.inputs.expect(QStringLiteral("2"));
    if (number == 36)
        ui.messages.expect(QStringLiteral("Учитывать З1000-0001?"), ui::MsgResult::No);
}

TEST_P(CleanDemoChecks, EndsAsTheRowSays)
{
    const Row row = GetParam();
    open(row.kind);
    testing_support::RecordingProtocols protocols;
    const ScriptedCalcParams calcParams(checkPorts);
    const ScriptedNrSpFile nrsp(*form, checkPorts);
    AcceptedTransportOptions transport;
    checkPorts.transport = &transport;
    const std::unique_ptr<BaseCheck> check = CheckRegistry::Make(row.number);
    ASSERT_NE(check, nullptr);
    expectQuestions(ui, *check, row.number);

    const Outcome outcome = CheckEngine(*form, checkPorts).Run(*check, &protocols);
    QFile file(form->ProtocolFile());
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    EXPECT_EQ(int(outcome), int(row.outcome)) << CodePage::fromAnsi(bytes).toStdString();
    if (row.outcome != Outcome::Success)
        return;
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_TRUE(protocols.grids.isEmpty());
    EXPECT_TRUE(PartOf<ChecksState>(*form).FindLists[1].Items.empty());
    // The heading, the base and region lines, nothing after them.
    const QString heading = QStringLiteral("Протокол проверки ") + check->Phrase() +
                            QStringLiteral("\r\n\r\nНормативная база: ") + form->Install.NameNB.trimmed() +
                            QStringLiteral(".\r\nТекущий район: ") + form->CurRayon.KOD_RAYON + QStringLiteral(": ") +
                            form->CurRayon.Naim.trimmed() + QStringLiteral(".\r\n\r\n");
    EXPECT_EQ(CodePage::fromAnsi(bytes), heading);
}

std::string rowName(const testing::TestParamInfo<Row>& info)
{
    return std::string("Kind") + info.param.kind + "_check" + std::to_string(info.param.number);
}

INSTANTIATE_TEST_SUITE_P(Rows, CleanDemoChecks, testing::ValuesIn(kRows), rowName);

} // namespace
} // namespace clean_demo
