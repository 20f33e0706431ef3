// The numbered checks on the demo bases as the build makes them (no planted
// faults), one row a base kind and check, the questions answered as for the
// golden protocols: the run ends with its success note, the protocol holds
// its heading alone and no finding is listed. A check that does not apply to
// a kind is a row of the outcome it ends with instead. The price-file checks
// likewise, a row a kind, check and the price files ticked.
#include "CheckPrompts.h"
#include "checks/CheckEngine.h"
#include "checks/CheckExistsSbornik.h"
#include "checks/CheckLostPositions.h"
#include "checks/CheckNBFields.h"
#include "checks/CheckRazryad.h"
#include "checks/CheckRegistry.h"
#include "ground/ChecksState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "pricechecks/CenaFileCheck.h"
#include "pricechecks/PriceChecksPort.h"
#include "pricechecks/RostChainCheck.h"
#include "pricechecks/UniqueNameCheck.h"
#include "regions/PriceCommandsDialogPort.h"
#include "regions/TForm1PriceChecks.h"
#include "support/DemoBaseFixture.h"
#include "support/PriceFileDialogs.h"
#include "support/ScriptedProtocols.h"

#include <QFile>

namespace clean_demo_checks {

using Outcome = CheckEngine::Outcome;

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

struct CheckCase {
    char kind;
    int number;
    Outcome outcome = Outcome::Success; // Success: the success note and nothing found
    const char* rayon = nullptr;        // the region opened, its code; none: the first
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.kind << " check " << c.number;
    if (c.rayon)
        *os << " in region " << c.rayon;
}

// One row a line, sorted by kind and number (clang-format would pack them).
// Kinds M and 4 keep no release price of materials (it reads as absent), so
// check 21, which adds it up with the transport and storage costs, reports
// every priced material there (kind 4: its one material С1). Check 35 reads
// the prices of the region open: it runs in each (01 the first), the lowest
// prices in 02 or 03.
// clang-format off
const CheckCase kChecks[] = {
    {'G', 3},
    {'G', 4},
    {'G', 6},
    {'G', 7},
    {'G', 9},
    {'G', 10},
    {'G', 11},
    {'G', 12},
    {'G', 13},
    {'G', 14},
    {'G', 15},
    {'G', 16},
    {'G', 17},
    {'G', 18},
    {'G', 19},
    {'G', 20},
    {'G', 21},
    {'G', 22},
    {'G', 23},
    {'G', 24},
    {'G', 25},
    {'G', 26},
    {'G', 30},
    {'G', 31},
    {'G', 33},
    {'G', 34},
    {'G', 35},
    {'G', 35, Outcome::Success, "02"},
    {'G', 35, Outcome::Success, "03"},
    {'G', 35, Outcome::Success, "51"},
    {'G', 35, Outcome::Success, "52"},
    {'G', 35, Outcome::Success, "53"},
    {'G', 36},
    {'M', 3},
    {'M', 4},
    {'M', 6},
    {'M', 7},
    {'M', 9},
    {'M', 10},
    {'M', 11},
    {'M', 12},
    {'M', 13},
    {'M', 14},
    {'M', 15},
    {'M', 16},
    {'M', 17},
    {'M', 18},
    {'M', 19},
    {'M', 20},
    {'M', 21, Outcome::Text},
    {'M', 22},
    {'M', 23},
    {'M', 24},
    {'M', 25},
    {'M', 26},
    {'M', 30},
    {'M', 31},
    {'M', 33},
    {'M', 34},
    {'M', 35},
    {'M', 35, Outcome::Success, "02"},
    {'M', 35, Outcome::Success, "03"},
    {'M', 35, Outcome::Success, "51"},
    {'M', 35, Outcome::Success, "52"},
    {'M', 35, Outcome::Success, "53"},
    {'M', 36},
    {'4', 3},
    {'4', 4},
    {'4', 6},
    {'4', 7},
    {'4', 9},
    {'4', 10},
    {'4', 11},
    {'4', 12},
    {'4', 13},
    {'4', 14},
    {'4', 15},
    {'4', 16},
    {'4', 17},
    {'4', 18},
    {'4', 19},
    {'4', 20},
    {'4', 21, Outcome::Text},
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

class CleanDemoChecks : public testing_support::DemoBaseFixture, public ::testing::WithParamInterface<CheckCase> {
protected:
    StandInCheckPorts checkPorts;
};

TEST_P(CleanDemoChecks, EndAsTheRowSays)
{
    const CheckCase c = GetParam();
    if (c.rayon) {
        make(c.kind);
        openInRegion(QString::fromLatin1(c.rayon), 'u');
    } else {
        open(c.kind);
    }
    testing_support::RecordingProtocols protocols;
    // Check 19 reads the base's own overheads and profit, nrsp_00a.dbf.
    const AnsweredCheckDialogs dialogs(*form, checkPorts);
    const std::unique_ptr<BaseCheck> check = CheckRegistry::Make(c.number);
    ASSERT_NE(check, nullptr);
    expectCheckPrompts(ui, *check, c.number);

    const Outcome outcome = CheckEngine(*form, checkPorts).Run(*check, &protocols);
    const QString text = CodePage::fromAnsi(readAll(form->ProtocolFile()));
    keepWhenFound(text, QStringLiteral("clean_%1_check%2%3.actual")
                            .arg(QChar::fromLatin1(c.kind))
                            .arg(c.number)
                            .arg(c.rayon ? QStringLiteral("_") + QString::fromLatin1(c.rayon) : QString()));
    EXPECT_EQ(int(outcome), int(c.outcome)) << text.left(4000).toStdString();
    if (c.outcome != Outcome::Success)
        return;
    // The heading, the base and region lines, nothing after them.
    const QString heading = QStringLiteral("Протокол проверки ") + check->Phrase() +
                            QStringLiteral("\r\n\r\nНормативная база: ") + form->Install.NameNB.trimmed() +
                            QStringLiteral(".\r\nТекущий район: ") + form->CurRayon.KOD_RAYON + QStringLiteral(": ") +
                            form->CurRayon.Naim.trimmed() + QStringLiteral(".\r\n\r\n");
    EXPECT_EQ(text.left(4000), heading);
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_TRUE(protocols.grids.isEmpty());
    EXPECT_TRUE(part<ChecksState>().FindLists[1].Items.empty());
}

std::string rowName(const ::testing::TestParamInfo<CheckCase>& info)
{
    return std::string("Kind") + info.param.kind + "_check" + std::to_string(info.param.number) +
           (info.param.rayon ? std::string("_region") + info.param.rayon : std::string());
}

INSTANTIATE_TEST_SUITE_P(Rows, CleanDemoChecks, ::testing::ValuesIn(kChecks), rowName);

// A base kind, a price-file check and the price files ticked (letters of
// the choice dialog, "ceglmopxztu"), every position counted; checks 27 (the
// estimate prices from the transport calculations, its options as stored;
// kind M has no release price to recompute them from) and 28 (the abstract
// materials) run their menu items.
struct PriceFileCase {
    char kind;
    int check;
    const char* files;
    bool reports = false; // the check does not apply to the kind: it lists what it finds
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
    {'G', 27, ""},
    {'M', 27, "", true},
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

// The options "Учет позиций" accepted as stored.
class StoredCheckList final : public PriceCommandsDialogPort {
public:
    bool runCheckListDialog(const QString&, const QStringList&, QList<bool>&) override { return true; }
    bool runSelectDiapasonDialog(Diapason&) override { return false; }
};

class CleanDemoPriceFiles : public testing_support::DemoBaseFixture,
                            public ::testing::WithParamInterface<PriceFileCase> {};

TEST_P(CleanDemoPriceFiles, EndWithTheSuccessNote)
{
    const PriceFileCase c = GetParam();
    open(c.kind);
    testing_support::RecordingProtocols protocols;
    QString heading;
    if (c.check == 27) {
        NoNumberedChecks numbered;
        PriceChecksPort port(*form, numbered, [](int) {});
        StoredCheckList dialogs;
        TForm1PriceChecks(*form).CheckC1poTRItem1Click(port, dialogs, &protocols);
        heading = QStringLiteral("Протокол проверки расчета сметных цен по транспортным калькуляциям.");
    } else if (c.check == 28) {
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
    if (c.reports) {
        EXPECT_TRUE(text.startsWith(heading + QStringLiteral("\r\n\r\n1: "))) << text.left(400).toStdString();
        EXPECT_EQ(protocols.shown, QStringList{form->ProtocolFile()});
        return;
    }
    keepWhenFound(text, QStringLiteral("clean_%1_price%2.actual").arg(QChar::fromLatin1(c.kind)).arg(c.check));
    EXPECT_EQ(text.left(4000), heading + QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_TRUE(protocols.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, CleanDemoPriceFiles, ::testing::ValuesIn(kPriceFiles));

// The checks of the base as a whole (the "Проверка" items without a number),
// a row a kind and check: each ends with its success note, its protocol
// its heading alone.
enum class WholeCheck {
    Tables,  // "Проверить наличие сборников и таблиц"
    Lost,    // "Проверить наличие потерянных позиций", transport counted
    LostNoT, // the same, transport not counted
    Razryad, // "Проверить соответствие разряда рабочих и машинистов их коду"
    Identifier, // "Проверить уникальность идентификатора НБ"
    FieldSize,  // "Проверить размерность полей"
    Chain,      // "змейка" of a file (`file`)
    UniqueNames, // "Проверить уникальность наименований материалов и машин..."
};

struct WholeCase {
    char kind;
    WholeCheck check;
    RostChainCheck::BaseFile file = {}; // of a chain
};

// The files whose "змейка" is checked, and their names.
const std::pair<RostChainCheck::BaseFile, const char*> kChainFiles[] = {
    {RostChainCheck::BaseFile::OPoz, "o_poz.dbf"},    {RostChainCheck::BaseFile::NPoz, "n_poz.dbf"},
    {RostChainCheck::BaseFile::NKnig, "n_knig.dbf"},  {RostChainCheck::BaseFile::NTabl, "n_tabl.dbf"},
    {RostChainCheck::BaseFile::Sostav, "sostav.dbf"},
};

// The protocol's heading: its first line and an empty one (the unique
// names' protocol holds its findings alone).
QString wholeHeading(const WholeCase& c)
{
    switch (c.check) {
    case WholeCheck::Tables:
        return QStringLiteral("Протокол проверки наличия сборников и таблиц\r\n\r\n");
    case WholeCheck::Lost:
    case WholeCheck::LostNoT:
        return QStringLiteral("Протокол проверки наличия позиций в файле o_poz.dbf для сборников и таблиц\r\n\r\n");
    case WholeCheck::Razryad:
        return QStringLiteral("Протокол проверки соответствия разряда рабочих и машинистов их коду.\r\n\r\n");
    case WholeCheck::Identifier:
        return QStringLiteral("Протокол проверки уникальности идентификатора НБ\r\n\r\n");
    case WholeCheck::FieldSize:
        return QStringLiteral("Протокол проверки размерности полей\r\n\r\n");
    case WholeCheck::Chain:
        for (const auto& [file, name] : kChainFiles)
            if (file == c.file)
                return QStringLiteral("Протокол проверки \"змейки\" (рост А,Б,В,...) в наименованиях файла ") +
                       QLatin1String(name) + QStringLiteral("\r\n\r\n");
        return {};
    case WholeCheck::UniqueNames:
        return {};
    }
    return {};
}

void PrintTo(const WholeCase& c, std::ostream* os)
{
    *os << c.kind << " whole-base check " << int(c.check) << '/' << int(c.file);
}

class KeptNameOptions final : public UniqueNameOptionsPort {
public:
    bool runSravnitNormaName(UniqueNameOptions&) override { return true; }
};

// Every check on every clean base, kind by kind.
std::vector<WholeCase> wholeCases()
{
    std::vector<WholeCase> cases;
    for (const char kind : {'G', 'M', '4'}) {
        for (const WholeCheck check : {WholeCheck::Tables, WholeCheck::Lost, WholeCheck::LostNoT, WholeCheck::Razryad,
                                       WholeCheck::Identifier, WholeCheck::FieldSize})
            cases.push_back({kind, check});
        for (const auto& chain : kChainFiles)
            cases.push_back({kind, WholeCheck::Chain, chain.first});
        cases.push_back({kind, WholeCheck::UniqueNames});
    }
    return cases;
}

class CleanDemoWholeChecks : public testing_support::DemoBaseFixture,
                             public ::testing::WithParamInterface<WholeCase> {};

TEST_P(CleanDemoWholeChecks, EndWithTheSuccessNote)
{
    const WholeCase c = GetParam();
    open(c.kind);
    testing_support::RecordingProtocols protocols;
    QString protocolFile = form->ProtocolFile();
    bool success = false;
    const auto chain = [&](RostChainCheck::BaseFile file) {
        return RostChainCheck(*form).Check(file, &protocols) == RostChainCheck::Outcome::Success;
    };
    switch (c.check) {
    case WholeCheck::Tables:
        success = CheckExistsSbornik(*form, &protocols) == Outcome::Success;
        break;
    case WholeCheck::Lost:
    case WholeCheck::LostNoT:
        ui.messages.expect(QStringLiteral("Учитывать перевозки (Т)?"),
                           c.check == WholeCheck::Lost ? ui::MsgResult::Yes : ui::MsgResult::No);
        success = CheckLostPositions(*form, &protocols) == Outcome::Success;
        break;
    case WholeCheck::Razryad:
        ui.messages.expect(QStringLiteral("Проверка успешно закончена."));
        protocolFile = form->ProgramFolder + QStringLiteral("Kalmora/protocol_razryad.txt");
        success = CheckRazryad(*form, &protocols) == Outcome::Success;
        break;
    case WholeCheck::Identifier:
        success = CheckNBIdentifier(*form, &protocols) == Outcome::Success;
        break;
    case WholeCheck::FieldSize:
        success = CheckFieldSize(*form, &protocols) == Outcome::Success;
        break;
    case WholeCheck::Chain:
        success = chain(c.file);
        break;
    case WholeCheck::UniqueNames: {
        KeptNameOptions options;
        success = UniqueNameCheck(*form).Check(options, &protocols) == UniqueNameCheck::Outcome::Success;
        break;
    }
    }
    const QString text = CodePage::fromAnsi(readAll(protocolFile));
    keepWhenFound(
        text,
        QStringLiteral("clean_%1_whole%2_%3.actual").arg(QChar::fromLatin1(c.kind)).arg(int(c.check)).arg(int(c.file)));
    EXPECT_TRUE(success) << text.left(4000).toStdString();
    EXPECT_EQ(text.left(4000), wholeHeading(c));
    EXPECT_EQ(protocols.checks, c.check == WholeCheck::Razryad ? 0 : 1);
    EXPECT_TRUE(protocols.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, CleanDemoWholeChecks, ::testing::ValuesIn(wholeCases()));

} // namespace clean_demo_checks
