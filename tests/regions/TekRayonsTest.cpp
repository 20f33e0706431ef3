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

class TekRayons : public SixRows {
protected:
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

    EXPECT_EQ(column("RAYON").mid(6), (QStringList{"T1", "T2", "T3"}));
    EXPECT_EQ(column("RAYON_BASE").mid(6), (QStringList{"01", "02", "03"}));
    EXPECT_EQ(column("POYAS").mid(6), (QStringList{"T1", "T2", "T3"}));
    EXPECT_EQ(column("NAIM").mid(6), (QStringList{"Первый (I квартал)", "Второй (I квартал)", "Третий (I квартал)"}));
    EXPECT_EQ(column("PERIOD_W", dbf::TextCodec::Ansi).mid(6), (QStringList{"I квартал", "I квартал", "I квартал"}));
    EXPECT_EQ(column("KOD_RAYON").mid(6), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(part<RegionState>().RayonList.size(), 8u);
    for (const char* f : {"K2_RT1", "K2_RT2", "K2_RT3"})
        EXPECT_TRUE(fieldsOf('l').contains(f)) << f;
    const Rows calcs = readRows(ktr());
    int copies = 0;
    for (int r = 0; r < calcs.rows.size(); ++r)
        copies += calcs.at(r, "RAYON").trimmed() == "T1";
    EXPECT_GT(copies, 0);
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Создать районы для текущих цен"));
}

TEST_F(TekRayons, ZonesOfTheCurrentRegion)
{
    part<RegionState>().CurRayon = first();
    ui.inputs.expect(QStringLiteral(" 3 зоны"));
    ui.inputs.expect(QStringLiteral("I квартал"));
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Процедура клонирования базисного района для текущих цен закончена. "
                                      "Добавлено районов: 3"));
    TForm1TekRayons(*form).AddTekRayonsForSingleBaseRayonItem1Click();
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(ui.inputs.asked(), (QStringList{"Количество районов|Количество районов с текущими ценами:",
                                              "Расчетный период|Наименование расчетного периода:"}));
    EXPECT_EQ(column("RAYON").mid(6), (QStringList{"T1", "T0", "T2"}));
    EXPECT_EQ(column("NAIM").mid(6), (QStringList{"Первый (I квартал) - 1-я зона", "Первый (I квартал) - 2-я зона",
                                                  "Первый (I квартал) - 3-я зона"}));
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
        QString box;
    };
    const QList<Case> cases = {
        {"a current-price region", 3, {"2", ""}, "Добавлено районов: 0"},
        {"no number", 0, {"  "}, ""},
        // A count of none is said, and no period asked.
        {"no digits", 0, {"три"}, "Количество районов должно быть больше нуля: районы не созданы."},
        {"zero", 0, {"0"}, "Количество районов должно быть больше нуля: районы не созданы."},
        {"below zero", 0, {"-2"}, "Количество районов должно быть больше нуля: районы не созданы."},
    };
    const auto files = tablesUnder(base());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        regions.CurRayon = regions.RayonList[c.current];
        for (const QString& a : c.answers)
            ui.inputs.expect(a);
        if (!c.box.isEmpty())
            ui.messages.expect(c.box);
        const qsizetype boxes = ui.messages.shown().size();
        TForm1TekRayons(*form).AddTekRayonsForSingleBaseRayonItem1Click();
        EXPECT_EQ(ui.messages.shown().size(), boxes + (c.box.isEmpty() ? 0 : 1));
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(ui.inputs.pending(), 0);
        EXPECT_EQ(tablesUnder(base()), files);
    }
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 0);
}

TEST_F(TekRayons, ABlankPeriodAndATableWithoutRayonBaseOrPeriod)
{
    MainWindowState& state = part<MainWindowState>();
    const auto parked = state.Base.CloseBaseTables();
    QFile::remove(rayonFile());
    region_fixture::writeRayon(base(), {{"01", "01", "01", "Первый", "1", "", "", "1"}},
                               {.naimW = true, .rayonBase = false, .periodW = false, .srcRayon = true});
    state.Base.ReopenBaseTables(parked);
    ASSERT_EQ(TForm1Rayon(*form).LoadRayonList(), 1);
    ui.messages.expect(QStringLiteral("Склонировать все базисные"), ui::MsgResult::Yes);
    ui.inputs.expect(std::nullopt);
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Добавлено районов: 1"));
    TForm1TekRayons(*form).AddTekRayonItem1Click();
    EXPECT_EQ(ui.messages.pending(), 0);
    const dbf::Header h = dbf::readHeader(rayonFile());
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
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return tablesUnder(base()); },
                                   [&] {
                                       ui.messages.expect(QStringLiteral("Склонировать все"), ui::MsgResult::Yes);
                                       ui.inputs.expect(QStringLiteral("II квартал"));
                                       ui.messages.expect(QStringLiteral("Склонировать транспортные"),
                                                          ui::MsgResult::Yes);
                                       const qsizetype rows = regions.RayonList.size();
                                       TForm1TekRayons(*form).AddTekRayonItem1Click();
                                       EXPECT_TRUE(part<MainWindowState>().O_POZ_Table.Active());
                                       const bool done = qsizetype(regions.RayonList.size()) != rows;
                                       EXPECT_EQ(regions.RayonList.size(), done ? 8u : 5u);
                                       return done;
                                   });
    undo->UndoItem1Click();
    EXPECT_EQ(tablesUnder(base()), files);
}

TEST_F(TekRayons, ACloneCopiesItsSourceWithThePeriodAndTheSourcesBaseRegion)
{
    ScriptedRegionDialogs dialogs;
    dialogs.cloned = {QList<TForm1TekRayons::stCloneRayon>{{"Копия", "K1", "T7", "II квартал", "51 (тек.)", "51"}}};
    ui.inputs.expect(QStringLiteral("1"));
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    TForm1TekRayons(*form).CloneRayonForTekCenaItem1Click(dialogs);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(dialogs.cloneCounts, QList<int>{1});
    EXPECT_EQ(column("RAYON").last(), "T7");
    EXPECT_EQ(column("RAYON_BASE").last(), "01") << "the clone of a current-price region keeps its base region";
    EXPECT_EQ(column("KOD_RAYON").last(), "K1");
    EXPECT_EQ(column("NAIM").last(), "Копия");
    EXPECT_EQ(column("PERIOD_W", dbf::TextCodec::Ansi).last(), "II квартал");
    const Rows prices = readRows(priceFile('c'));
    ASSERT_TRUE(prices.names.contains("C5_RT7"));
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
    EXPECT_EQ(dialogs.cloneCounts, QList<int>{2}) << "3 refused, 2 shown in the dialog";

    TForm1TekRayons tek(*form);
    QStringList codes;
    EXPECT_EQ(tek.FreeCloneCodes(2, codes), QString());
    EXPECT_EQ(codes, (QStringList{"T0", "T1"}));
    EXPECT_NE(tek.FreeCloneCodes(41, codes), QString()) << "forty codes at most";
    EXPECT_EQ(tek.CheckCloneRows({{"Копия", "K1", "T7", " ", "10", "10"}}), "Остались незаполненные ячейки!");
    EXPECT_EQ(tek.CheckCloneRows({{"Копия", "K1", "T7", "I", "10", "10"}, {"Копия", "K2", "t7", "I", "10", "10"}}),
              "Введены одиаковые коды районов!");
    EXPECT_EQ(tek.CheckCloneRows({{"Копия", "K1", "T7", "I", "10", "10"}}), QString());
}

} // namespace
