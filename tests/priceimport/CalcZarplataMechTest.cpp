// "4.2.2 Рассчитать зарплату механизаторов" and the check of the table of
// ranks: the wage of one machine's ranks (a table of cases), and the runs on
// demo base G over current-price regions 51 and 52: the wages written and
// protocolled (golden protocol_zpm.txt), the check writing nothing, the
// machine-hour prices and the number of machinists on request, the status
// filter, the refusals before any write, cancel, undo and every write failed
// in turn.

#include "ImportFixture.h"

#include "core/Rounding.h"
#include "priceimport/TForm1CalcZarplataMech.h"

#include "calculation/InstallCalculation.h"
#include "core/OpenBase.h"
#include "core/WIniFile.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "priceimport/MachinistLabour.h"
#include "priceimport/ResursPartRows.h"
#include "regions/TForm1TarifGrid.h"
#include "support/ScriptedProtocols.h"

#include <QDir>

using namespace priceimport_test;

namespace {

using Z = TForm1CalcZarplataMech;
using testing_support::FileBytes;

long double round2(long double x)
{
    return rounding::halfAwayTolerant(x, 2);
}

TEST(CalcZarplataMechWage, TheRanksGiveTheMachinistsAndTheirWage)
{
    std::array<long double, 10> k;
    k.fill(1);
    k[2] = 1.12L;
    k[4] = 1.12L;
    auto ranks = [](std::initializer_list<std::pair<int, const char*>> given) {
        std::array<QString, 10> r;
        for (const auto& [n, text] : given)
            r[size_t(n - 1)] = QString::fromUtf8(text);
        return r;
    };
    const struct {
        const char* name;
        std::array<QString, 10> ranks;
        long double B;
        int rounding;
        long double C, S;
        bool given;
    } cases[] = {
        // The rank rate halfAwayTolerant(52.37 × 1.12) = 58.65 in every mode; one rank's wage 87.975.
        {"one part, each part rounded", ranks({{3, "1.5"}}), 52.37L, 1, 1.5L, 87.98L, true},
        {"one part, not rounded", ranks({{3, "1.5"}}), 52.37L, 0, 1.5L, 87.98L, true},
        {"two parts rounded each", ranks({{3, "1.5"}, {5, "1.5"}}), 52.37L, 1, 3, 175.96L, true},
        {"two parts, the sum rounded", ranks({{3, "1.5"}, {5, "1.5"}}), 52.37L, 0, 3, 175.95L, true},
        {"two parts, per machinist", ranks({{3, "1.5"}, {5, "1.5"}}), 52.37L, 2, 3, 175.95L, true},
        // 33.33 + 2 × 33.34 = 100.01 over 3: halfAwayTolerant(33.336…) = 33.34, times 3.
        {"per machinist rounds the average", ranks({{1, "1"}, {2, "2"}}), 1, 2, 3, 100.02L, true},
        {"the same unaveraged", ranks({{1, "1"}, {2, "2"}}), 1, 0, 3, 100.01L, true},
        {"fractional counts", ranks({{3, "0.5"}, {5, "1"}}), 10, 1, 1.5L, 16.80L, true},
        {"nothing given", ranks({}), 10, 1, 0, 0, false},
        {"only counts of 1e-10 or less", ranks({{1, "0.0000000001"}, {2, "-3"}, {3, "0"}}), 10, 0, 0, 0, true},
        {"no machinists averaged is 0", ranks({{1, "-1"}}), 10, 2, 0, 0, true},
        {"a text that is no number", ranks({{4, "abc"}, {6, " 2 "}}), 10, 1, 2, 20, true},
        {"a comma read as a point", ranks({{1, "0,5"}}), 10, 1, 0.5L, 5, true},
    };
    k[0] = 33.33L;
    k[1] = 33.34L;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<long double, 10> coefficients = k;
        if (c.B != 1)
            coefficients[0] = coefficients[1] = 1;
        const Z::Wage w = Z::CalcWage(c.ranks, c.B, coefficients, c.rounding);
        EXPECT_NEAR(double(w.C), double(c.C), 1e-12);
        EXPECT_NEAR(double(w.S), double(c.S), 1e-9);
        EXPECT_EQ(w.anyGiven, c.given);
    }
}

class CalcZarplataMech : public ImportFixture {
protected:
    // The coefficients of ranks 1 to 10 in demo G's row К/2.
    static constexpr long double kRank[10] = {1.0, 1.085, 1.186, 1.339, 1.542, 1.796, 1.9, 2.0, 2.1, 2.2};

    void SetUp() override
    {
        ImportFixture::SetUp();
        part<PortTable>().Provide<Protocols>(protocols);
        InstallCalculation(*world, calcDialogs);
        scripted.regions = {listedRegion(QStringLiteral("51"))};
        scripted.zpm = ImportDialogPort::ZPMParams{};
        for (int i : plan.machines)
            machines << plan.positions[size_t(i)].code;
        ASSERT_GE(machines.size(), 6);
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'x' && p.code.startsWith(QStringLiteral("Х310")))
                transport << p.code;
    }
    void TearDown() override
    {
        part<PortTable>().Withdraw<Protocols>(protocols);
        ImportFixture::TearDown();
    }

    // The command with the question answered; Yes rounds the first-rank rate.
    int run(int mode, ui::MsgResult roundFirst = ui::MsgResult::No)
    {
        ui.messages.expect(Z::kRoundQuestion, roundFirst);
        return Z(*form, view).CalcZarplataMech(mode, scripted, calcDialogs, protocols);
    }
    QString protocolPath() const
    {
        return part<MainWindowState>().ProgramFolder + QStringLiteral("Kalmora/protocol_zpm.txt");
    }
    QString protocolText() const
    {
        QFile f(protocolPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return CodePage::fromAnsi(f.readAll());
    }
    QString ranksPath() const
    {
        return QDir::toNativeSeparators(part<MainWindowState>().Base.BaseFile(u"meh_rzrd.dbf").str());
    }
    QString heading(const QString& path) const { return Z::kHeading + path + QStringLiteral("\r\n\r\n"); }

    // The first-rank rate of a region: the price of "З0-0001" there.
    long double rate(const QString& rayon)
    {
        const prices::CurRayonScope scope(*form, listedRegion(rayon));
        return TForm1TarifGrid(*form).GetCenaTarifZ0_0001();
    }
    // The wage of ranks (1-based rank, count) at the demo's coefficients.
    long double wage(const QString& rayon, std::initializer_list<std::pair<int, int>> ranks)
    {
        const long double b = rate(rayon);
        long double s = 0;
        for (const auto& [n, count] : ranks)
            s += round2(b * kRank[n - 1]) * count;
        return round2(s);
    }
    long double number(const QString& text) { return WString::StrToFloat(text); }
    QStringList protocolLines()
    {
        QStringList lines = protocolText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        lines.removeFirst();
        for (QString& line : lines)
            line = line.section(QStringLiteral(": "), 1);
        return lines;
    }
    // The consumption of "З1000-0001" in a machine's resource part; nullopt without it.
    std::optional<QString> labourOf(const QString& kod)
    {
        ResursPartRows rows(*form);
        EXPECT_TRUE(rows.Open());
        for (const PositionRecords::RV& rv : rows.Read(keyOf(kod), false))
            if (MachinistLabour::Is(rv))
                return rv.RashodText;
        return std::nullopt;
    }
    // "З1000-0001" put into a machine's resource part.
    void addLabour(const QString& kod, const QString& rash)
    {
        MainWindowState& state = part<MainWindowState>();
        const MachinistLabour labour = MachinistLabour::Of(*form);
        ASSERT_TRUE(labour.inBase);
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            WDbfFile::TablePtr positions;
            OpenBase::Options options;
            options.index = QStringLiteral("TSTPR_IND");
            ASSERT_TRUE(OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), options));
            const PositionKey k = keyOf(kod);
            ASSERT_TRUE(positions->FindKey({k.tip, k.sbor, k.tabl, k.poz, state.RowLetterFirst}));
            TForm1ResursWriter::NewResurs r;
            r.key = labour.key;
            r.rash = rash;
            r.kei = labour.kei;
            QByteArray id;
            TForm1ResursWriter(*form, view).WriteResursParty(*positions, r, id);
        }));
    }
    void setting(const QString& section, const QString& key, const QString& value)
    {
        WIniFile().WriteString(part<MainWindowState>().IniFileName, section, key, value);
    }
    QString setting(const QString& section, const QString& key)
    {
        QString value = QStringLiteral("<none>");
        WIniFile().ReadString(part<MainWindowState>().IniFileName, section, key, value);
        return value;
    }

    ScriptedCalcDialogs calcDialogs;
    testing_support::RecordingProtocols protocols;
    QStringList machines, transport;
};

TEST_F(CalcZarplataMech, TheWagesOfTheTableAreWrittenAndTheFindingsProtocolled)
{
    MainWindowState& state = part<MainWindowState>();
    const QString in52 = stored(machines[0], QStringLiteral("52"), "C4_X");
    const QString differing = stored(machines[1], QStringLiteral("51"), "C4_X");
    const QString none = stored(machines[5], QStringLiteral("51"), "C4_X");
    const QByteArray transportRow = row(transport[0]);
    const int changes = state.ChangeCount;
    const FileBytes before = baseFiles();

    const int lines = run(1);
    EXPECT_GT(lines, 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(protocols.shown, QStringList{protocolPath()});

    // Х91-0001: one of rank 5; Х91-0002: ranks 4 and 6; Х91-0003: two of rank 3.
    const QString r = QStringLiteral("51");
    EXPECT_NEAR(number(stored(machines[0], r, "C4_X")), double(wage(r, {{5, 1}})), 1e-9);
    EXPECT_EQ(stored(machines[1], r, "C4_X"), differing)
        << "counts differing from TRUD_4 keep the wage without the replace switch";
    EXPECT_EQ(stored(machines[5], r, "C4_X"), none) << "no machinists against TRUD_4 1";
    EXPECT_EQ(stored(machines[0], QStringLiteral("52"), "C4_X"), in52) << "a region not chosen";
    EXPECT_EQ(row(transport[0]), transportRow) << "a machine without a row";

    // Only C4_X of region 51 of Х91-0001 changed.
    for (const auto& [path, bytes] : baseFiles()) {
        if (!path.endsWith(QStringLiteral("z_poz_x.dbf"), Qt::CaseInsensitive)) {
            EXPECT_EQ(bytes, before.at(path)) << path.toStdString();
        }
    }

    QString got = protocolText();
    ASSERT_TRUE(got.startsWith(heading(ranksPath())));
    got.replace(0, heading(ranksPath()).size(), heading(QStringLiteral("meh_rzrd.dbf")));
    expectGolden(QStringLiteral("protocol_zpm.txt"), got);

    undo->UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(CalcZarplataMech, TheCheckWritesTheSameLinesAndNoByteOfTheBase)
{
    CalcState& calc = part<CalcState>();
    MainWindowState& state = part<MainWindowState>();
    setting(QStringLiteral("CalcZarplataMech"), QStringLiteral("bCalcOborud"), QStringLiteral("1"));
    calc.CalcParams.bCalcOborud = false;
    const FileBytes before = baseFiles();
    const int changes = state.ChangeCount;
    const int lines = run(0);
    EXPECT_GT(lines, 0);
    EXPECT_EQ(baseFiles(), before);
    EXPECT_EQ(state.ChangeCount, changes);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
    EXPECT_TRUE(calcDialogs.shown.empty()) << "no calculation parameters in a check";
    EXPECT_TRUE(calc.CalcParams.bCalcOborud) << "the equipment switch loaded from the settings";
    ASSERT_EQ(scripted.shownZpm.size(), 1u);
    EXPECT_EQ(scripted.shownZpm[0].mode, 0);
    EXPECT_EQ(protocols.shown, QStringList{protocolPath()});
    const QString checked = protocolText();

    EXPECT_EQ(run(1), lines);
    EXPECT_EQ(protocolText(), checked);
    EXPECT_NE(baseFiles(), before);
}

TEST_F(CalcZarplataMech, EachRegionGetsItsWageAndItsFindingsInTurn)
{
    scripted.regions = {listedRegion(QStringLiteral("51")), listedRegion(QStringLiteral("52"))};
    ASSERT_NE(rate(QStringLiteral("51")), rate(QStringLiteral("52")));
    const int lines = run(1);
    for (const QString& r : {QStringLiteral("51"), QStringLiteral("52")})
        EXPECT_NEAR(number(stored(machines[0], r, "C4_X")), double(wage(r, {{5, 1}})), 1e-9) << r.toStdString();
    // The machines' findings once a region, then the rows the base lacks once.
    const QStringList found = protocolLines();
    ASSERT_EQ(found.size(), lines);
    ASSERT_EQ(lines % 2, 1);
    const qsizetype half = lines / 2;
    EXPECT_EQ(found.mid(0, half), found.mid(half, half));
    EXPECT_TRUE(found.last().endsWith(QStringLiteral("отсутствует в номенклатуре НБ"))) << found.last().toStdString();
}

TEST_F(CalcZarplataMech, TheReplaceSwitchWritesTheNumberOfMachinistsAndTheirLabour)
{
    scripted.regions = {listedRegion(QStringLiteral("51")), listedRegion(QStringLiteral("52"))};
    scripted.zpm->replaceCount = true;
    addLabour(machines[1], QStringLiteral("7"));
    addLabour(machines[5], QStringLiteral("1"));
    ASSERT_EQ(labourOf(machines[0]), std::nullopt);

    run(1);
    // Х91-0002: 2 machinists against TRUD_4 1, found in the first region only.
    EXPECT_EQ(plainField('x', machines[1], "TRUD_4"), QStringLiteral("2"));
    EXPECT_EQ(labourOf(machines[1]), QStringLiteral("2"));
    for (const QString& r : {QStringLiteral("51"), QStringLiteral("52")})
        EXPECT_EQ(stored(machines[1], r, "C4_X"), WString::FloatToStr(wage(r, {{4, 1}, {6, 1}})));
    const QString differs =
        QStringLiteral("У кода %1 не совпадают TRUD_4 в таблице разрядов машинистов и НБ (2 и 1)").arg(machines[1]);
    EXPECT_EQ(protocolLines().count(differs), 1);
    // Х91-0001: one machinist, the labour added.
    EXPECT_EQ(plainField('x', machines[0], "TRUD_4"), QStringLiteral("1"));
    EXPECT_EQ(labourOf(machines[0]), QStringLiteral("1"));
    // Х91-0006: no machinists: the wage and the count emptied, the labour removed.
    EXPECT_EQ(stored(machines[5], QStringLiteral("52"), "C4_X"), QString());
    EXPECT_EQ(plainField('x', machines[5], "TRUD_4"), QString());
    EXPECT_EQ(labourOf(machines[5]), std::nullopt);
    // Х91-0005 gives no rank and is left alone.
    EXPECT_EQ(plainField('x', machines[4], "TRUD_4"), QStringLiteral("1"));
    EXPECT_EQ(labourOf(machines[4]), std::nullopt);
}

TEST_F(CalcZarplataMech, TheMachineHourPriceIsSummedFromTheNewWageOnRequest)
{
    scripted.zpm->calcPrice = true;
    run(1);
    const QString r = QStringLiteral("51");
    PositionRecords::stNormativRead read;
    TForm1Normativ(*form, read, {listedRegion(r), nullptr, {}}).ReadNormativ(keyOf(machines[0]), true);
    const PositionRecords::stNormativ::stMashine& m = read.Normativ.Mashine;
    EXPECT_NEAR(read.Values[7], double(wage(r, {{5, 1}})), 1e-9);
    EXPECT_NEAR(read.Values[6],
                read.Values[7] + m.AMORT_X + m.RTO_X + m.ZAMENA_X + m.SMAZKA_X + m.ZPB_X + m.BENZ.X + m.DT.X +
                    m.ELECT.X + m.AIR.X + m.HYDRA.X + m.NR_X + m.SP_X,
                1e-9);
}

TEST_F(CalcZarplataMech, TheStatusFilterPassesOverTheRowsOfOtherStatuses)
{
    const QString notInTable = QStringLiteral("Код %1 отсутствует в таблице разрядов машинистов").arg(machines[3]);
    const struct {
        QStringList statuses;
        bool second, third, fifth;
    } cases[] = {
        {{QStringLiteral("Д")}, true, false, false},
        {{QString()}, false, false, true},
        {{QStringLiteral("Д"), QStringLiteral("Н")}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statuses.join(u',').toStdString());
        scripted.zpm->statusFilter = 1;
        scripted.zpm->statuses = c.statuses;
        run(0);
        const QString text = protocolLines().join(u'\n');
        EXPECT_EQ(text.contains(QStringLiteral("кода %1 ").arg(machines[1])), c.second);
        EXPECT_EQ(text.contains(QStringLiteral("кода %1 ").arg(machines[2])), c.third);
        EXPECT_EQ(text.contains(QStringLiteral("Код %1 не рассчитан").arg(machines[4])), c.fifth);
        EXPECT_TRUE(text.contains(notInTable)) << "machines without a row are not filtered";
        EXPECT_TRUE(text.contains(QStringLiteral("отсутствует в номенклатуре НБ")));
    }
}

TEST_F(CalcZarplataMech, TheFirstRankRateIsRoundedOnRequest)
{
    const QString free = dir.file(QStringLiteral("ranks.dbf"));
    // A coefficient that leaves the rate with more than two decimals, made large by its rank.
    writeRanks(free, QStringLiteral("1.00001"), {QStringLiteral("1000")},
               {{keyOf(machines[0]), {QStringLiteral("1")}, QStringLiteral("1"), {}}});
    scripted.zpm->fileChoice = 1;
    scripted.zpm->freeFileName = free;
    const QString r = QStringLiteral("51");
    const long double p = rate(r) * 1.00001L;
    const long double plain = round2(round2(p * 1000)), rounded = round2(round2(round2(p) * 1000));
    ASSERT_NE(plain, rounded) << "the region's rate shows no difference";
    // Region 51's rate 818.70 × 1.00001 = 818.708187; for 1000: 818708.187,
    // 818708.19; the rate rounded first: 818.71 × 1000 = 818710.
    ASSERT_DOUBLE_EQ(double(rate(r)), 818.70);
    EXPECT_EQ(WString::FloatToStr(plain), QStringLiteral("818708.19"));
    EXPECT_EQ(WString::FloatToStr(rounded), QStringLiteral("818710"));
    for (const auto& [answer, want] : {std::pair{ui::MsgResult::No, plain}, {ui::MsgResult::Yes, rounded}}) {
        run(1, answer);
        EXPECT_EQ(stored(machines[0], r, "C4_X"), WString::FloatToStr(want));
    }
}

TEST_F(CalcZarplataMech, TheFinalCheckKnowsTheParameterRowsByTheirKeys)
{
    const QString free = dir.file(QStringLiteral("ranks.dbf"));
    // A rate's row sorts before "К": it is no parameter row.
    const PositionKey lost = keyOf(freeCode(codeOf('e')));
    writeRanks(free, QStringLiteral("1"), {QStringLiteral("1")},
               {{lost, {QStringLiteral("1")}, QStringLiteral("1"), {}}});
    scripted.zpm->fileChoice = 1;
    scripted.zpm->freeFileName = free;
    const int lines = run(0);
    const QStringList found = protocolLines();
    ASSERT_EQ(found.size(), lines);
    // Every machine of the base has machinists and no row (the carriage
    // norms have no machinists); the rate's row is lost.
    EXPECT_EQ(found.count(), machines.size() + 1);
    EXPECT_EQ(
        found.last(),
        QStringLiteral("Код %1 отсутствует в номенклатуре НБ").arg(TForm1KodNormativa(*form).MakeKodNormativa(lost)));
    EXPECT_EQ(found.filter(QStringLiteral("номенклатуре")).size(), 1);
}

TEST_F(CalcZarplataMech, WithoutAParameterRowNoMachineIsComputed)
{
    MainWindowState& state = part<MainWindowState>();
    const QString free = dir.file(QStringLiteral("ranks.dbf"));
    writeRanks(free, QStringLiteral("1"), {}, {{keyOf(machines[0]), {QStringLiteral("1")}, QStringLiteral("1"), {}}});
    scripted.zpm->fileChoice = 1;
    scripted.zpm->freeFileName = free;
    const FileBytes before = baseFiles();
    const int changes = state.ChangeCount;
    EXPECT_EQ(run(1), 0);
    EXPECT_EQ(baseFiles(), before);
    EXPECT_EQ(state.ChangeCount, changes);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
    EXPECT_TRUE(protocols.shown.isEmpty()) << "a run without findings shows nothing";
}

TEST_F(CalcZarplataMech, NothingIsWrittenWhenARunIsRefused)
{
    MainWindowState& state = part<MainWindowState>();
    const QString free = dir.file(QStringLiteral("ranks.dbf"));
    const QString base = state.Base.BaseFile(u"meh_rzrd.dbf").str();
    const FileBytes before = baseFiles();
    const int changes = state.ChangeCount;
    const struct {
        const char* name;
        std::function<void()> set;
        QStringList boxes; // after the question of the first rank, when it comes
        bool asked;
    } cases[] = {
        {"no region", [&] { scripted.regions.clear(); }, {}, false},
        {"two regions not accepted",
         [&] {
             scripted.regions = {listedRegion(QStringLiteral("51")), listedRegion(QStringLiteral("52"))};
             scripted.regionsAccepted = false;
         },
         {},
         false},
        {"the parameters cancelled", [&] { calcDialogs.answer.reset(); }, {}, false},
        {"the wage dialog cancelled", [&] { scripted.zpm.reset(); }, {}, false},
        {"no table of ranks",
         [&] { QFile::rename(base, base + QStringLiteral(".away")); },
         {QStringLiteral("не найден")},
         true},
        {"a table without TRUD_4",
         [&] {
             writeRanks(free, std::nullopt, {QStringLiteral("1")}, {}, "TRUD_4");
             scripted.zpm->fileChoice = 1;
             scripted.zpm->freeFileName = free;
         },
         {Z::kNoTrud4},
         true},
        {"a region without C4_X",
         [&] {
             RegionState::sRayon lacking = listedRegion(QStringLiteral("52"));
             lacking.RAYON_X = QStringLiteral("99");
             scripted.regions = {listedRegion(QStringLiteral("51")), lacking};
         },
         {QStringLiteral("В файле цен машин нет поля C4_X99 района 52")},
         true},
        {"a region without C3_X for the machine-hour prices",
         [&] {
             RegionState::sRayon lacking = listedRegion(QStringLiteral("51"));
             lacking.RAYON = QStringLiteral("99");
             scripted.regions = {lacking};
             scripted.zpm->calcPrice = true;
         },
         {QStringLiteral("нет поля NR_X99")},
         true},
        {"no protocol",
         [&] {
             QFile::remove(protocolPath());
             ASSERT_TRUE(QDir().mkpath(protocolPath()));
         },
         {QStringLiteral("Ошибка при создании файла: ")},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scripted.regions = {listedRegion(QStringLiteral("51"))};
        scripted.regionsAccepted = true;
        scripted.zpm = ImportDialogPort::ZPMParams{};
        calcDialogs.answer = CalculationDialogPort::CalcParamValues{};
        c.set();
        if (c.asked)
            ui.messages.expect(Z::kRoundQuestion, ui::MsgResult::No);
        for (const QString& box : c.boxes)
            ui.messages.expect(box);
        EXPECT_EQ(Z(*form, view).CalcZarplataMech(1, scripted, calcDialogs, protocols), -1);
        EXPECT_EQ(ui.messages.pending(), 0);
        QFile::rename(base + QStringLiteral(".away"), base);
        QDir().rmdir(protocolPath());
    }
    EXPECT_EQ(baseFiles(), before);
    EXPECT_EQ(state.ChangeCount, changes);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
    EXPECT_TRUE(protocols.shown.isEmpty());
}

TEST_F(CalcZarplataMech, TheSettingsAreShownAndKeptAfterOk)
{
    MainWindowState& state = part<MainWindowState>();
    const QString free = dir.file(QStringLiteral("ranks.dbf"));
    writeRanks(free, QStringLiteral("1"), {QStringLiteral("1")}, {});
    const QString dialog = QStringLiteral("CalcZPMDialog1"), calc = QStringLiteral("CalcZarplataMech");
    setting(calc, QStringLiteral("VidOkruglCenaResurs"), QStringLiteral("2"));
    setting(dialog, QStringLiteral("VidFilter"), QStringLiteral("1"));
    setting(dialog, QStringLiteral("bCalcC3"), QStringLiteral("1"));
    setting(dialog, QStringLiteral("VidFile"), QStringLiteral("1"));
    setting(dialog, QStringLiteral("RzrdFileName"), free);
    setting(dialog, QStringLiteral("bReplaceKolMash"), QStringLiteral("1"));
    calcDialogs.answer->variant = 0;
    scripted.zpm->fileChoice = 1;
    scripted.zpm->freeFileName = free;
    run(1);
    ASSERT_EQ(calcDialogs.shown.size(), 1u);
    EXPECT_EQ(calcDialogs.shown[0].variant, 2);
    EXPECT_FALSE(calcDialogs.shown[0].showPrecision);
    EXPECT_EQ(calcDialogs.shown[0].moneyUnit, state.MoneyUnitText);
    ASSERT_EQ(scripted.shownZpm.size(), 1u);
    const ImportDialogPort::ZPMParams& shown = scripted.shownZpm[0];
    EXPECT_EQ(shown.statusFilter, 1);
    EXPECT_TRUE(shown.calcPrice);
    EXPECT_EQ(shown.fileChoice, 1);
    EXPECT_EQ(shown.freeFileName, free);
    EXPECT_TRUE(shown.replaceCount);
    EXPECT_EQ(shown.mode, 1);
    EXPECT_EQ(QDir::cleanPath(shown.baseFolder + QStringLiteral("meh_rzrd.dbf")),
              QDir::cleanPath(state.Base.BaseFile(u"meh_rzrd.dbf").str()));
    EXPECT_EQ(setting(calc, QStringLiteral("VidOkruglCenaResurs")), QStringLiteral("0"));
    EXPECT_EQ(setting(dialog, QStringLiteral("VidFilter")), QStringLiteral("0"));
    EXPECT_EQ(setting(dialog, QStringLiteral("bCalcC3")), QStringLiteral("0"));
    EXPECT_EQ(setting(dialog, QStringLiteral("VidFile")), QStringLiteral("1"));
    EXPECT_EQ(setting(dialog, QStringLiteral("RzrdFileName")), free);
    EXPECT_EQ(setting(dialog, QStringLiteral("bReplaceKolMash")), QStringLiteral("0"));
}

TEST_F(CalcZarplataMech, CancelKeepsTheMachinesDoneAsOneStep)
{
    const std::optional<std::vector<PositionKey>> keys = TForm1CalcCenaMashine(*form).MashineKeys();
    ASSERT_TRUE(keys);
    // The first machine's wage is its crew's already: made 0 first, so that the write shows.
    {
        dbf::Table& t = regions_test::priceTable(*form, 'x');
        const PositionKey k = keyOf(machines[0]);
        ASSERT_TRUE(t.FindKey({k.tip, k.sbor, k.tabl, k.poz}));
        dbf::Field& f =
            t.FieldByName(QLatin1String(prices::RegionFieldName(listedRegion(QStringLiteral("51")), "C4_X")));
        t.Edit();
        f.SetAsString(part<MainWindowState>().CommonDll->Upacks_u(QByteArray("0").leftJustified(2 * f.Size(), ' ')));
        t.Post();
    }
    const FileBytes before = baseFiles();
    const QString last = stored(machines[0], QStringLiteral("51"), "C4_X");
    ASSERT_EQ(last, QStringLiteral("0"));
    ui.progress.cancelNextAt(qint64(keys->size() / 2));
    Z command(*form, view);
    ui.messages.expect(Z::kRoundQuestion, ui::MsgResult::No);
    command.CalcZarplataMech(1, scripted, calcDialogs, protocols);
    EXPECT_EQ(command.Written(), 1) << "Х91-0001, before the cancel";
    EXPECT_NE(stored(machines[0], QStringLiteral("51"), "C4_X"), last);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_FALSE(protocolText().contains(QStringLiteral("номенклатуре"))) << "the final check not run";
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    undo->UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(CalcZarplataMech, EveryFailedWriteLeavesTheBaseAsItWasWithOneBox)
{
    RegionState& regions = part<RegionState>();
    scripted.regions = {listedRegion(QStringLiteral("51")), listedRegion(QStringLiteral("52"))};
    scripted.zpm->replaceCount = true;
    scripted.zpm->calcPrice = true;
    addLabour(machines[1], QStringLiteral("7"));
    ui.messages.onUnexpected = [](const QString&) {};
    const QByteArray at = keyOf(machines[0]).Stored();
    const RegionState::sRayon current = regions.CurRayon;
    testing_support::failEachWrite([this] { return baseFiles(); },
                                   [&] {
                                       if (!reopenOn(at))
                                           return false;
                                       regions.CurRayon = current;
                                       const qsizetype shown = ui.messages.shown().size();
                                       const int lines = run(1);
                                       EXPECT_EQ(ui.messages.shown().size(), shown + (lines < 0 ? 2 : 1))
                                           << "one box after the question";
                                       return lines > 0;
                                   });
}

} // namespace
