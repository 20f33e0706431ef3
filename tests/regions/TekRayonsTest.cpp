// Regions for current prices: the code generator, the names, and the two
// commands on demo base G (one region a base-price region, N zones of the
// current region; fields made in rayon.dbf when missing; all or nothing).

#include "RegionChangeFixture.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/TForm1TekRayons.h"

#include <gtest/gtest.h>

namespace {

using namespace region_change;

QSet<QString> codes(std::initializer_list<const char*> list)
{
    QSet<QString> out;
    for (const char* c : list)
        out.insert(QString::fromLatin1(c));
    return out;
}

// Four letters with ten digits each. The set itself has no order; the order T, D, B, A shows in
// what the generator picks, as in the D4 case below.
QSet<QString> allForty()
{
    QSet<QString> out;
    for (const QChar letter : QStringLiteral("TDBA"))
        for (int d = 0; d <= 9; ++d)
            out.insert(letter + QString::number(d));
    return out;
}

TEST(TekRayonCode, LeadingZeroGivesTThenTheFirstFreeOfTheForty)
{
    struct Case {
        const char* name;
        const char* base;
        QSet<QString> taken;
        int width;
        const char* code;
    };
    // A base code with a leading zero asks for T and the rest of the code: "01" gives T1. If that
    // is taken or does not fit, or there is no leading zero, the forty are tried from T0 on. T12
    // fails twice: NR_PRC_RT12 has eleven characters where a dBASE field name holds ten, and with
    // a width of 2 the code itself is too long. With D4 and A0 free, D4 wins because D comes
    // before A. An empty result means that no code is left.
    const QList<Case> cases = {
        {"01 gives T1", "01", {}, 2, "T1"},
        {"3 takes the first of the forty", "3", codes({"T1", "T2"}), 2, "T0"},
        {"T1 taken: the first free", "01", codes({"T0", "T1"}), 2, "T2"},
        {"every taken code is passed", "01", codes({"T1", "T0", "T2"}), 2, "T3"},
        {"T12 of 012 would name NR_PRC_RT12", "012", {}, 3, "T0"},
        {"T12 too wide for RAYON", "012", {}, 2, "T0"},
        {"the letters in order", "5", allForty() - codes({"D4", "A0"}), 2, "D4"},
        {"all forty taken", "5", allForty(), 2, ""},
        {"all forty taken, T of 07 still free", "07", allForty() - codes({"T7"}), 2, "T7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TForm1TekRayons::MakeTekRayonCode(QString::fromLatin1(c.base), c.taken, c.width),
                  QString::fromLatin1(c.code));
    }
}

TEST(TekRayonName, PeriodZoneAndWidths)
{
    const QString sixty(60, u'Я');
    struct Case {
        const char* name;
        QString naim;
        QString period;
        int zona;
        QString text;
    };
    // The field is 60 wide. A name of 60 characters is first cut to 48 so that the period stays
    // visible: 48 and the 8 of " (I кв.)" make 56, which fits. In the last case the suffix has 28
    // characters, and the 76 in all are cut to 60. Zone 0 adds no zone text, and blanks at the end
    // of the name are dropped before the period is added.
    const QList<Case> cases = {
        {"one a base region", "Москва", "I квартал", 0, "Москва (I квартал)"},
        {"a zone", "Москва", "I квартал", 2, "Москва (I квартал) - 2-я зона"},
        {"a blank period", "Москва  ", "  ", 0, "Москва (период не задан)"},
        {"a name as long as the field", sixty, "I кв.", 0, QString(48, u'Я') + " (I кв.)"},
        {"the whole text cut to the field", sixty, "I квартал 2024", 3,
         (QString(48, u'Я') + " (I квартал 2024) - 3-я зона").left(60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TForm1TekRayons::TekRayonName(c.naim, 60, c.period, c.zona), c.text);
    }
}

TEST(ClonePeriods, MonthsAndQuartersFromTheirFirstRollOverTheYear)
{
    // Worked by hand: each period follows the one before, the year one more
    // after "декабрь", "IV" and "4".
    const struct {
        const char* name;
        bool quarters;
        QString first, year;
        QStringList periods, codes;
    } cases[] = {
        {"three months from November",
         false,
         "ноябрь",
         "2024",
         {"ноябрь 2024 г.", "декабрь 2024 г.", "январь 2025 г."},
         {"2411", "2412", "2501"}},
        {"digit quarters from 3",
         true,
         "3",
         "2024",
         {"№квартала 3 2024 г.", "№квартала 4 2024 г.", "№квартала 1 2025 г."},
         {"24_3", "24_4", "25_1"}},
        {"roman quarters", true, "IV", "2024", {"№квартала IV 2024 г.", "№квартала I 2025 г."}, {"24IV", "25I"}},
        {"roman quarters from I",
         true,
         "I",
         "2099",
         {"№квартала I 2099 г.", "№квартала II 2099 г.", "№квартала III 2099 г.", "№квартала IV 2099 г.",
          "№квартала I 2100 г."},
         {"99I", "99II", "99III", "99IV", "00I"}},
    };
    for (const auto& c : cases) {
        if (c.first.isEmpty())
            continue;
        SCOPED_TRACE(c.name);
        // NextPeriod() changes both strings in place, so the name and the code are taken before
        // the step. It gets no flag for months or quarters and has to tell them apart by the text.
        // The code starts with the last two digits of the year, hence "00I" after "99IV": a period
        // of 2100 sorts before one of 2099.
        QString text = c.first, year = c.year;
        QStringList periods, kods;
        for (int i = 0; i < c.periods.size(); ++i) {
            periods << TForm1TekRayons::PeriodText(c.quarters, text, year);
            kods << TForm1TekRayons::MakeKodRayonByPeriod(year, text);
            TForm1TekRayons::NextPeriod(text, year);
        }
        EXPECT_EQ(periods, c.periods);
        EXPECT_EQ(kods, c.codes);
    }
    // A month compared trimmed and in lower case; a text of neither list
    // has no code and stays, and so does its year.
    EXPECT_EQ(TForm1TekRayons::MakeKodRayonByPeriod("2024", " Март "), "2403");
    EXPECT_EQ(TForm1TekRayons::MakeKodRayonByPeriod("2024", "V"), "");
    QString text = "V", year = "2024";
    TForm1TekRayons::NextPeriod(text, year);
    EXPECT_EQ(text, "V");
    EXPECT_EQ(year, "2024");
}

// Runs the region commands on the fixture's base, whose rayon.dbf starts with six rows, and
// scripts the input and message boxes in the order in which a command asks them. Results are read
// back from the files as well as from the loaded region list, because a command has to bring both
// up to date.
class TekRayons : public SixRows {
protected:
    // Reads the column from the file on disk, not from the open table. The default codec suits the
    // columns in the OEM code page; PERIOD_W and NAIM_W hold ANSI text and must be read with that
    // codec, or Cyrillic comes out garbled.
    QStringList column(const char* field, dbf::TextCodec codec = dbf::TextCodec::Oem) const
    {
        return region_fixture::column(rayonFile(), field, codec);
    }
};

TEST_F(TekRayons, OneRegionForEachBasePriceRegion)
{
    ui.messages.expect(QStringLiteral("Склонировать все базисные районы для текущих цен?"), ui::MsgResult::Yes);
    ui.inputs.expect(QStringLiteral("I квартал"));
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Добавлено районов: 3"));
    TForm1TekRayons(*form).AddTekRayonItem1Click();
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(ui.messages.unexpected().isEmpty());

    // The six rows of the fixture come first, so mid(6) leaves the added ones. Base codes 01, 02
    // and 03 give T1, T2 and T3 by the rule of the leading zero, and POYAS takes the same code as
    // RAYON.
    EXPECT_EQ(column("RAYON").mid(6), (QStringList{"T1", "T2", "T3"}));
    EXPECT_EQ(column("RAYON_BASE").mid(6), (QStringList{"01", "02", "03"}));
    EXPECT_EQ(column("POYAS").mid(6), (QStringList{"T1", "T2", "T3"}));
    EXPECT_EQ(column("NAIM").mid(6), (QStringList{"Первый (I квартал)", "Второй (I квартал)", "Третий (I квартал)"}));
    EXPECT_EQ(column("PERIOD_W", dbf::TextCodec::Ansi).mid(6), (QStringList{"I квартал", "I квартал", "I квартал"}));
    EXPECT_EQ(column("KOD_RAYON").mid(6), (QStringList{"1", "2", "3"}));
    // The list held five regions before the command, although the file had six rows; three more
    // make eight.
    EXPECT_EQ(part<RegionState>().RayonList.size(), 8u);
    for (const char* f : {"K2_RT1", "K2_RT2", "K2_RT3"})
        EXPECT_TRUE(fieldsOf('l').contains(f)) << f;
    // The transport calculations were to be cloned as well, so rows under the new region T1 must
    // now exist. The count itself does not matter, as long as it is not zero.
    const Rows calcs = readRows(ktr());
    int copies = 0;
    for (int r = 0; r < calcs.rows.size(); ++r)
        copies += calcs.at(r, "RAYON").trimmed() == "T1";
    EXPECT_GT(copies, 0);
    // Three regions, their price fields and the calculations count as one change, so a single undo
    // takes back the whole command.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Создать районы для текущих цен"));
}

TEST_F(TekRayons, ZonesOfTheCurrentRegion)
{
    // The command works on the current region, so this must be set before the click. Blanks around
    // the number are accepted, as " 3 " shows, but text after it is not.
    part<RegionState>().CurRayon = first();
    // Not a number: said so and asked again.
    ui.inputs.expect(QStringLiteral(" 3 зоны"));
    ui.inputs.expect(QStringLiteral(" 3 "));
    ui.inputs.expect(QStringLiteral("I квартал"));
    ui.messages.expect(QStringLiteral("Значение \" 3 зоны\" поля Количество районов не является"));
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Процедура клонирования базисного района для текущих цен закончена. "
                                      "Добавлено районов: 3"));
    TForm1TekRayons(*form).AddTekRayonsForSingleBaseRayonItem1Click();
    EXPECT_EQ(ui.messages.pending(), 0);
    // The count is asked twice because the first answer was refused; the period is asked after a
    // usable count.
    EXPECT_EQ(ui.inputs.asked(), (QStringList{"Количество районов|Количество районов с текущими ценами:",
                                              "Количество районов|Количество районов с текущими ценами:",
                                              "Расчетный период|Наименование расчетного периода:"}));
    // All three zones have the base code 01. The first gets T1; for the others T1 is taken, so the
    // search through the forty gives T0 and then T2. The codes therefore do not follow the order
    // of the zones.
    EXPECT_EQ(column("RAYON").mid(6), (QStringList{"T1", "T0", "T2"}));
    EXPECT_EQ(column("NAIM").mid(6), (QStringList{"Первый (I квартал) - 1-я зона", "Первый (I квартал) - 2-я зона",
                                                  "Первый (I квартал) - 3-я зона"}));
    // The source's own code is followed by the number of the zone in two digits, so zones of one
    // source stay distinct.
    EXPECT_EQ(column("KOD_RAYON").mid(6), (QStringList{"1-01", "1-02", "1-03"}));
    EXPECT_EQ(column("RAYON_BASE").mid(6), (QStringList{"01", "01", "01"}));
}

TEST_F(TekRayons, NothingToAddOrNoCodeLeftAddsNothing)
{
    RegionState& regions = part<RegionState>();
    struct Case {
        const char* name;
        int current; // index in the region list
        QStringList answers;
        QStringList boxes;
    };
    const QString none = QStringLiteral("Количество районов должно быть больше нуля: районы не созданы.");
    // The answers are used up in order, and the boxes must come in number and order as listed. A
    // current-price region is still asked for count and period but adds nothing, while a blank
    // count ends the command with no message. The cases can share one base because none of them
    // may change it.
    const QList<Case> cases = {
        {"a current-price region", 3, {"2", ""}, {"Добавлено районов: 0"}},
        {"no number", 0, {"  "}, {}},
        // No number: said so and asked again.
        {"no digits", 0, {"три", "0"}, {"Значение \"три\" поля Количество районов не является числом", none}},
        // A count of none is said, and no period asked.
        {"zero", 0, {"0"}, {none}},
        {"below zero", 0, {"-2"}, {none}},
    };
    const auto files = tablesUnder(base());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        regions.CurRayon = regions.RayonList[c.current];
        for (const QString& a : c.answers)
            ui.inputs.expect(a);
        for (const QString& b : c.boxes)
            ui.messages.expect(b);
        // The list of shown boxes grows over the cases, so the count is taken before the click and
        // the difference compared. This also catches a box too many.
        const qsizetype boxes = ui.messages.shown().size();
        TForm1TekRayons(*form).AddTekRayonsForSingleBaseRayonItem1Click();
        EXPECT_EQ(ui.messages.shown().size(), boxes + c.boxes.size());
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(ui.inputs.pending(), 0);
        EXPECT_EQ(tablesUnder(base()), files);
    }
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 0);
}

TEST_F(TekRayons, ABlankPeriodAndATableWithoutRayonBaseOrPeriod)
{
    MainWindowState& state = part<MainWindowState>();
    // The tables are closed while rayon.dbf is replaced and opened again from what
    // CloseBaseTables() returned. LoadRayonList() must follow, because the list in memory still
    // describes the old file.
    const auto parked = state.Base.CloseBaseTables();
    QFile::remove(rayonFile());
    region_fixture::writeRayon(base(), {{"01", "01", "01", "Первый", "1", "", "", "1"}},
                               {.naimW = true, .rayonBase = false, .periodW = false, .srcRayon = true});
    state.Base.ReopenBaseTables(parked);
    ASSERT_EQ(TForm1Rayon(*form).LoadRayonList(), 1);
    ui.messages.expect(QStringLiteral("Склонировать все базисные"), ui::MsgResult::Yes);
    // The prompt gives back no text at all, and the command goes on regardless: the name says that
    // the period is not set, and PERIOD_W stays blank.
    ui.inputs.expect(std::nullopt);
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Добавлено районов: 1"));
    TForm1TekRayons(*form).AddTekRayonItem1Click();
    EXPECT_EQ(ui.messages.pending(), 0);
    const dbf::Header h = dbf::readHeader(rayonFile());
    // Both fields were left out when the table was written, so the command had to add them.
    // RAYON_BASE has room for a two-character region code, and the row that was there before gets
    // a blank in it.
    ASSERT_GE(h.indexOf("RAYON_BASE"), 0);
    EXPECT_EQ(h.fields[h.indexOf("RAYON_BASE")].width, 2);
    ASSERT_GE(h.indexOf("PERIOD_W"), 0);
    EXPECT_EQ(column("RAYON"), (QStringList{"01", "T1"}));
    EXPECT_EQ(column("RAYON_BASE"), (QStringList{"", "01"}));
    EXPECT_EQ(column("PERIOD_W", dbf::TextCodec::Ansi), (QStringList{"", ""}));
    EXPECT_EQ(column("NAIM_W", dbf::TextCodec::Ansi).last(), "Первый (период не задан)");
}

TEST_F(TekRayons, AFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    RegionState& regions = part<RegionState>();
    const auto files = tablesUnder(base());
    // The failures bring up boxes that are not scripted, and so does the closing message of the
    // run that succeeds. The test judges by the files and the region list instead.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return tablesUnder(base()); },
                                   [&] {
                                       // The answers are scripted inside the attempt, since each
                                       // run of the command asks its questions again.
                                       ui.messages.expect(QStringLiteral("Склонировать все"), ui::MsgResult::Yes);
                                       ui.inputs.expect(QStringLiteral("II квартал"));
                                       ui.messages.expect(QStringLiteral("Склонировать транспортные"),
                                                          ui::MsgResult::Yes);
                                       const qsizetype rows = regions.RayonList.size();
                                       TForm1TekRayons(*form).AddTekRayonItem1Click();
                                       // Whether the command succeeded or failed, the position
                                       // table has to be open again afterwards, or the window
                                       // would be left without its base.
                                       EXPECT_TRUE(part<MainWindowState>().O_POZ_Table.Active());
                                       // The command returns nothing, so success is read from the
                                       // region list: it goes from five regions to eight or stays
                                       // at five. Any size in between would mean that a part of
                                       // the regions was kept.
                                       const bool done = qsizetype(regions.RayonList.size()) != rows;
                                       EXPECT_EQ(regions.RayonList.size(), done ? 8u : 5u);
                                       return done;
                                   });
    // The loop ends with the run in which no write failed, so there is a change to undo. The
    // comparison with the first snapshot covers the fields added to the tables as well as the new
    // rows.
    undo->UndoItem1Click();
    EXPECT_EQ(tablesUnder(base()), files);
}

TEST_F(TekRayons, ACloneCopiesItsSourceWithThePeriodAndTheSourcesBaseRegion)
{
    ScriptedRegionDialogs dialogs;
    // The scripted dialog hands back one filled row: name, KOD_RAYON, region code, period, the
    // caption of the source and the source's code. The source 51 is itself a current-price region.
    dialogs.cloned = {QList<TForm1TekRayons::stCloneRayon>{{"Копия", "K1", "T7", "II квартал", "51 (тек.)", "51"}}};
    ui.inputs.expect(QStringLiteral("1"));
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    TForm1TekRayons(*form).CloneRayonForTekCenaItem1Click(dialogs);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(dialogs.cloneCounts, QList<int>{1});
    EXPECT_EQ(column("RAYON").last(), "T7");
    // Region 51 has the base region 01. Taking the source's own code would link the clone to a
    // region that holds current prices.
    EXPECT_EQ(column("RAYON_BASE").last(), "01") << "the clone of a current-price region keeps its base region";
    EXPECT_EQ(column("KOD_RAYON").last(), "K1");
    EXPECT_EQ(column("NAIM").last(), "Копия");
    EXPECT_EQ(column("PERIOD_W", dbf::TextCodec::Ansi).last(), "II квартал");
    const Rows prices = readRows(priceFile('c'));
    ASSERT_TRUE(prices.names.contains("C5_RT7"));
    // Cloning adds a price field for the new region and fills it from the source's field, row by
    // row. The names are checked first so that a missing field is not mistaken for equal blanks.
    for (int r = 0; r < prices.rows.size(); ++r)
        EXPECT_EQ(prices.at(r, "C5_RT7"), prices.at(r, "C5_R51")) << r;
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Клонирование района с текущими ценами"));
}

TEST_F(TekRayons, TheCloneCommandKeepsABaseToFiftyRegions)
{
    MainWindowState& state = part<MainWindowState>();
    const auto parked = state.Base.CloseBaseTables();
    QFile::remove(rayonFile());
    QList<region_fixture::RayonRow> rows;
    // The codes run from 10 to 57, none of them among the forty, so later checks find those all
    // free. With 48 regions two more make 50 and are allowed; three would make 51 and are refused.
    for (int i = 0; i < 48; ++i) {
        const QString code = QString::number(10 + i);
        rows.append({code, code, code, "Район " + code, code, "", "", code});
    }
    region_fixture::writeRayon(base(), rows);
    state.Base.ReopenBaseTables(parked);
    ASSERT_EQ(TForm1Rayon(*form).LoadRayonList(), 48);

    ScriptedRegionDialogs dialogs;
    ui.inputs.expect(QStringLiteral("3"));
    ui.messages.expect(QStringLiteral("Количество районов превышает 50!"));
    ui.inputs.expect(QStringLiteral("2"));
    TForm1TekRayons(*form).CloneRayonForTekCenaItem1Click(dialogs);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(ui.inputs.pending(), 0);
    // The refused count must not reach the dialog. The user is asked again, and the dialog opens
    // with 2.
    EXPECT_EQ(dialogs.cloneCounts, QList<int>{2}) << "3 refused, 2 shown in the dialog";

    TForm1TekRayons tek(*form);
    QStringList codes;
    // An empty text means no refusal, and the codes come back through the second argument. The
    // clone command has no base code to start from, so the first free ones are T0 and T1, not T1.
    EXPECT_EQ(tek.FreeCloneCodes(2, codes), QString());
    EXPECT_EQ(codes, (QStringList{"T0", "T1"}));
    EXPECT_NE(tek.FreeCloneCodes(41, codes), QString()) << "forty codes at most";
    EXPECT_EQ(tek.CheckCloneRows({{"Копия", "K1", "T7", " ", "10", "10"}}), "Остались незаполненные ячейки!");
    // The codes T7 and t7 count as the same region, so case cannot be used to tell two rows apart.
    // A period of blanks in the check above counts as an unfilled cell.
    EXPECT_EQ(tek.CheckCloneRows({{"Копия", "K1", "T7", "I", "10", "10"}, {"Копия", "K2", "t7", "I", "10", "10"}}),
              "Введены одиаковые коды районов!");
    EXPECT_EQ(tek.CheckCloneRows({{"Копия", "K1", "T7", "I", "10", "10"}}), QString());
}

TEST_F(TekRayons, GeneratedNamesStartFromTheSourceOrTheOnlyBasePriceRegion)
{
    // Fourteen months from November 2024: November and December, then the
    // twelve months of 2025.
    QList<TForm1TekRayons::stCloneRayon> rows(14);
    // The first two rows have a source and the other twelve none, so both ways of starting a name
    // are met in one call.
    rows[0].srcRayon = "51";
    rows[1].srcRayon = "02";
    TForm1TekRayons(*form).GeneratePeriods(rows, false, "ноябрь", "2024");
    QStringList kods, periods;
    for (const auto& r : rows) {
        kods << r.kodRayon;
        periods << r.period;
    }
    // The codes follow the rows without a gap: two months of 2024 and twelve of 2025 make the
    // fourteen.
    EXPECT_EQ(kods, (QStringList{"2411", "2412", "2501", "2502", "2503", "2504", "2505", "2506", "2507", "2508", "2509",
                                 "2510", "2511", "2512"}));
    EXPECT_EQ(periods.first(), "ноябрь 2024 г.");
    EXPECT_EQ(periods[2], "январь 2025 г.");
    EXPECT_EQ(periods.last(), "декабрь 2025 г.");
    EXPECT_EQ(rows[0].naim, "Первый (тек.) (ноябрь 2024 г.)");
    EXPECT_EQ(rows[1].naim, "Второй (декабрь 2024 г.)");
    // Three base-price regions and no source: the name starts with the blank.
    EXPECT_EQ(rows[2].naim, " (январь 2025 г.)");

    // With one base-price region its name is the start.
    MainWindowState& state = part<MainWindowState>();
    const auto parked = state.Base.CloseBaseTables();
    QFile::remove(rayonFile());
    region_fixture::writeRayon(base(), {{"01", "01", "01", "Первый", "1", "", "", "1"},
                                        {"51", "51", "51", "Первый (тек.)", "51", "01", "I квартал", "51"}});
    state.Base.ReopenBaseTables(parked);
    ASSERT_EQ(TForm1Rayon(*form).LoadRayonList(), 2);
    QList<TForm1TekRayons::stCloneRayon> one(1);
    // Row 51 names 01 as its base region and so is a current-price one. That leaves a single
    // base-price region, whose name is used although the row gives no source.
    TForm1TekRayons(*form).GeneratePeriods(one, true, "IV", "2024");
    EXPECT_EQ(one[0].naim, "Первый (№квартала IV 2024 г.)");
    EXPECT_EQ(one[0].kodRayon, "24IV");
}

TEST_F(TekRayons, CloneRowsRefuseARegionCodeTakenAndHandOutNoCodeInUse)
{
    TForm1TekRayons tek(*form);
    const struct {
        const char* name;
        QList<TForm1TekRayons::stCloneRayon> rows;
        QString refusal;
    } cases[] = {
        {"a code of the base",
         {{"Копия", "2", "T7", "I", "51 (тек.)", "51"}},
         "Такой код района уже есть в нормативной базе!"},
        {"a code of the base with blanks",
         {{"Копия", " 51 ", "T7", "I", "51 (тек.)", "51"}},
         "Такой код района уже есть в нормативной базе!"},
        {"two rows of one code",
         {{"Копия", "k9", "T7", "I", "51 (тек.)", "51"}, {"Копия", "K9", "T8", "I", "51 (тек.)", "51"}},
         "Введены одинаковые коды районов!"},
        {"no region to clone", {{"Копия", "K9", "T7", "I", "", ""}}, "Остались незаполненные ячейки!"},
        {"no name", {{" ", "K9", "T7", "I", "51 (тек.)", "51"}}, "Остались незаполненные ячейки!"},
        {"free codes", {{"Копия", "K9", "T7", "I", "51 (тек.)", "51"}, {"Копия", "K8", "T8", "I", "51", "51"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tek.CheckCloneRows(c.rows), c.refusal);
    }

    // One current-price region and several base-price ones: the codes of
    // every region are in use, not only the current-price region's.
    MainWindowState& state = part<MainWindowState>();
    const auto parked = state.Base.CloseBaseTables();
    QFile::remove(rayonFile());
    // T0, t1 and T3 are in use, and t1 blocks T1 despite its case. The first three free codes are
    // therefore T2, T4 and T5.
    region_fixture::writeRayon(base(), {{"T0", "T0", "T0", "Первый", "1", "", "", "T0"},
                                        {"t1", "t1", "t1", "Второй", "2", "", "", "t1"},
                                        {"T3", "T3", "T3", "Первый (тек.)", "3", "T0", "I квартал", "T3"}});
    state.Base.ReopenBaseTables(parked);
    ASSERT_EQ(TForm1Rayon(*form).LoadRayonList(), 3);
    QStringList codes;
    // tek was made before the base was replaced, so FreeCloneCodes() has to look at the region
    // list when it is called and not at one kept from the start.
    EXPECT_EQ(tek.FreeCloneCodes(3, codes), QString());
    EXPECT_EQ(codes, (QStringList{"T2", "T4", "T5"}));
}

} // namespace
