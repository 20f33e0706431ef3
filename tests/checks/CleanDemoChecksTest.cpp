// The checks on the demo bases as the build makes them (no planted faults):
// each row's check, run on the base of its kind with the questions answered
// as for the golden protocols, ends with its success note (the protocol holds
// its heading alone) and lists no finding.
#include "CheckPrompts.h"
#include "checks/CheckEngine.h"
#include "checks/CheckRegistry.h"
#include "ground/ChecksState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "pricechecks/CenaFileCheck.h"
#include "pricechecks/PriceChecksPort.h"
#include "regions/TForm1PriceChecks.h"
#include "support/DemoBaseFixture.h"
#include "support/PriceFileDialogs.h"
#include "support/ScriptedProtocols.h"

#include <QFile>

namespace clean_demo_checks {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A protocol with a finding is left beside the build under `name`.
void keepWhenFound(const QString& text, const QString& name)
{
    if (!text.contains(QStringLiteral("\r\n1: ")))
        return;
    QFile out(name);
    if (out.open(QIODevice::WriteOnly))
        out.write(text.toUtf8());
}

// A base kind and a numbered check.
struct CheckCase {
    char kind;
    int number;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.kind << " check " << c.number;
}

// One row a line (clang-format would pack them).
// clang-format off
const CheckCase kChecks[] = {
    {'G', 15},
    {'M', 15},
    {'G', 11},
    {'M', 11},
    {'G', 12},
    {'M', 12},
    {'G', 17},
    {'M', 17},
    {'G', 22},
    {'M', 22},
    {'4', 22},
};
// clang-format on

class CleanDemoChecks : public testing_support::DemoBaseFixture, public ::testing::WithParamInterface<CheckCase> {
protected:
    StandInCheckPorts checkPorts;
};

TEST_P(CleanDemoChecks, EndWithTheSuccessNote)
{
    const CheckCase c = GetParam();
    open(c.kind);
    testing_support::RecordingProtocols protocols;
    const AnsweredCheckDialogs dialogs(*form, checkPorts);
    ASSERT_TRUE(dialogs.nrsp.install());
    const std::unique_ptr<BaseCheck> check = CheckRegistry::Make(c.number);
    ASSERT_NE(check, nullptr);
    expectCheckPrompts(ui, *check, c.number);

    const CheckEngine::Outcome outcome = CheckEngine(*form, checkPorts).RunCheckNB(c.number, &protocols);
    const QString text = CodePage::fromAnsi(readAll(form->ProtocolFile()));
    keepWhenFound(text, QStringLiteral("clean_%1_check%2.actual").arg(QChar::fromLatin1(c.kind)).arg(c.number));
    EXPECT_EQ(outcome, CheckEngine::Outcome::Success) << text.left(4000).toStdString();
    // The heading, the base and region lines between empty ones, and no line after them.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Протокол проверки ") + check->Phrase());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Нормативная база: "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Текущий район: "))) << lines[3].toStdString();
    EXPECT_EQ(lines.mid(4), (QStringList{QString(), QString()}));
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_TRUE(part<ChecksState>().FindLists[1].Items.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, CleanDemoChecks, ::testing::ValuesIn(kChecks));

// A base kind, a price-file check and the price files ticked (letters of
// the choice dialog, "ceglmopxztu"), every position counted; check 28 (the
// abstract materials) runs its menu item.
struct PriceFileCase {
    char kind;
    int check;
    const char* files;
};

void PrintTo(const PriceFileCase& c, std::ostream* os)
{
    *os << c.kind << " price-file check " << c.check << " over " << c.files;
}

// clang-format off
const PriceFileCase kPriceFiles[] = {
    {'G', 0, "ceglmopxz"},
    {'M', 0, "ceglmopxz"},
    {'4', 0, "ceglmopxz"},
    {'G', 1, "c"},
    {'M', 1, "c"},
    {'4', 1, "c"},
    {'G', 2, "c"},
    {'M', 2, "c"},
    {'4', 2, "c"},
    {'G', 5, "ceglmopxztu"},
    {'M', 5, "ceglmopxztu"},
    {'4', 5, "ceglmopxztu"},
    {'G', 8, "e"},
    {'M', 8, "e"},
    {'4', 8, "e"},
    {'G', 28, ""},
    {'M', 28, ""},
    {'G', 29, "ceglmopxztu"},
    {'M', 29, "ceglmopxztu"},
    {'4', 29, "ceglmopxztu"},
};
// clang-format on

using testing_support::EveryPosition;
using testing_support::NoNumberedChecks;
using testing_support::TickedFiles;

class CleanDemoPriceFiles : public testing_support::DemoBaseFixture,
                            public ::testing::WithParamInterface<PriceFileCase> {};

TEST_P(CleanDemoPriceFiles, EndWithTheSuccessNote)
{
    const PriceFileCase c = GetParam();
    open(c.kind);
    testing_support::RecordingProtocols protocols;
    QString heading;
    if (c.check == 28) {
        NoNumberedChecks numbered;
        PriceChecksPort port(*form, numbered, [](int) {});
        TForm1PriceChecks(*form).CheckCenaAbstractResursItem1Click(port, &protocols);
        heading = QStringLiteral("Протокол проверки сметной цены в НБ и рассчитанную по транспортным калькуляциям.");
    } else {
        TickedFiles files(c.files);
        EveryPosition options;
        EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(c.check, files, options, &protocols),
                  CenaFileCheck::Outcome::Success);
        heading = QStringLiteral("Протокол проверки ") + CenaFileCheck::Phrase(c.check);
    }
    const QString text = CodePage::fromAnsi(readAll(form->ProtocolFile()));
    keepWhenFound(text, QStringLiteral("clean_%1_price%2.actual").arg(QChar::fromLatin1(c.kind)).arg(c.check));
    EXPECT_EQ(text.left(4000), heading + QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_TRUE(protocols.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, CleanDemoPriceFiles, ::testing::ValuesIn(kPriceFiles));

} // namespace clean_demo_checks
