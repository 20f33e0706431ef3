// Adding regions: the checks of the typed rows and the change as a whole on
// demo base G (rows of rayon.dbf, field groups, transport calculations on
// the user's answer; all or nothing; one undo step).

#include "RegionChangeFixture.h"

#include "platform/dbf/Restructure.h"
#include "regions/TForm1AddRayons.h"

#include <gtest/gtest.h>

namespace {

using namespace region_change;
using Row = TForm1AddRayons::stRayon;

class AddRayons : public SixRows {};

TEST_F(AddRayons, TypedRowsAreRefusedAtTheirFirstFault)
{
    struct Case {
        const char* name;
        QList<Row> rows;
        CloneMode mode;
        QString refusal;
    };
    const QList<Case> cases = {
        {"a cell left empty", {{"T1", "T1", " ", "", ""}}, CloneMode::Empty, "Остались незаполненные ячейки!"},
        {"no source in mode 1", {{"T1", "T1", "Новый", "", ""}}, CloneMode::Copy, "Остались незаполненные ячейки!"},
        {"codes differing in blanks and case",
         {{"t1", "A", "Новый", "", ""}, {" T1 ", "B", "Новый", "", ""}},
         CloneMode::Empty,
         "Введены одиаковые коды районов!"},
        {"too long for RAYON",
         {{"T12", "T1", "Новый", "", ""}},
         CloneMode::Empty,
         "Длина значения столбца \"Rayon\" превышает 2"},
        {"a Cyrillic letter",
         {{"Т1", "T1", "Новый", "", ""}},
         CloneMode::Empty,
         "В значениях столбца \"Rayon\" не должно быть русских букв!"},
        {"a print code too long",
         {{"T1", "123456", "Новый", "", ""}},
         CloneMode::Empty,
         "Длина значения столбца \"KodRayon\" превышает 5"},
        {"a region's RAYON",
         {{"T1", "1", "Новый", "", ""}, {"52", "2", "Новый", "", ""}},
         CloneMode::Empty,
         "Район 52 уже существует!"},
        {"a region's RAYON_X", {{"92", "1", "Новый", "", ""}}, CloneMode::Empty, "Район 92 уже существует!"},
        {"a missing source", {{"T1", "1", "Новый", "", "zz"}}, CloneMode::Copy, "Базовый район zz не существует!"},
        {"accepted", {{"t1", "1", "Новый", "", "02"}, {"T2", "2", "Новый", "", "01"}}, CloneMode::Copy, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TForm1AddRayons(*form).CheckRows(c.rows, c.mode), c.refusal);
    }
}

TEST_F(AddRayons, NewRowsFieldsAndCalculationsOnTheUsersAnswer)
{
    const Rows calcs = readRows(ktr());
    for (auto [answer, copies] : {std::pair{ui::MsgResult::No, 0}, std::pair{ui::MsgResult::Yes, 15}}) {
        SCOPED_TRACE(copies);
        const QString code = copies ? QStringLiteral("T2") : QStringLiteral("T1");
        ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), answer);
        ASSERT_TRUE(TForm1AddRayons(*form).AddNewRayon({{code, code, "Новый " + code, "1", "01"}}, CloneMode::Copy));
        EXPECT_EQ(region_fixture::column(rayonFile(), "RAYON").last(), code);
        EXPECT_EQ(region_fixture::column(rayonFile(), "POYAS").last(), code);
        EXPECT_EQ(region_fixture::column(rayonFile(), "NAIM").last(), "Новый " + code);
        EXPECT_EQ(region_fixture::column(rayonFile(), "RAYON_BASE").last(), QString());
        EXPECT_EQ(form->RayonList.back().RAYON, code);
        EXPECT_TRUE(fieldsOf('c').contains("C5_R" + code));
        int own = 0;
        const Rows after = readRows(ktr());
        for (int r = 0; r < after.rows.size(); ++r)
            own += after.at(r, "RAYON").trimmed() == code.toLatin1();
        EXPECT_EQ(own, copies);
    }
    EXPECT_EQ(form->ChangeCount, 2);
}

TEST_F(AddRayons, AFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    const auto files = tablesUnder(base());
    const QList<Row> rows = {{"T1", "1", "Новый", "", "02"}, {"T2", "2", "Новый", "", "01"}};
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return tablesUnder(base()); },
                                   [&] {
                                       ui.messages.expect(QStringLiteral("Склонировать"), ui::MsgResult::Yes);
                                       const qsizetype boxes = ui.messages.shown().size();
                                       const bool done = TForm1AddRayons(*form).AddNewRayon(rows, CloneMode::Copy);
                                       EXPECT_EQ(ui.messages.shown().size(), boxes + (done ? 1 : 2));
                                       EXPECT_TRUE(form->O_POZ_Table.Active());
                                       EXPECT_EQ(form->RayonList.size(), done ? 7u : 5u);
                                       return done;
                                   });
    undo->UndoItem1Click();
    EXPECT_EQ(tablesUnder(base()), files);
    EXPECT_TRUE(form->O_POZ_Table.Active());
}

TEST_F(AddRayons, TheDialogComesBackWithTheSameRowsWhileAPriceFileRefusesThem)
{
    // z_poz_c.dbf already has a field of region T9.
    const auto parked = form->Base.CloseBaseTables();
    const dbf::Header h = dbf::readHeader(priceFile('c'));
    QList<dbf::RestructField> layout;
    for (int i = 0; i < h.fields.size(); ++i)
        layout.append(dbf::RestructField{h.fields[i], i});
    dbf::RestructField stray;
    stray.def.name = "C5_RT9";
    stray.def.type = 'C';
    stray.def.width = 4;
    layout.append(stray);
    dbf::restructureTable(priceFile('c'), layout);
    form->Base.ReopenBaseTables(parked);

    ScriptedRegionDialogs dialogs;
    const QList<Row> refused = {{"T9", "9", "Девятый", "", ""}};
    const QList<Row> taken = {{"T8", "8", "Восьмой", "", ""}};
    dialogs.accepted = {refused, taken};
    ui.messages.expect(QStringLiteral("Поле C5_RT9 уже есть в файле z_poz_c.dbf!"));
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    form->CurRayon = first();
    TForm1AddRayons(*form).AddNewRayonItem1Click(dialogs, CloneMode::Empty);
    EXPECT_EQ(ui.messages.pending(), 0);
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[0].isEmpty());
    EXPECT_EQ(dialogs.shown[1].size(), 1);
    EXPECT_EQ(dialogs.shown[1].front().rayon, "T9");
    EXPECT_EQ(region_fixture::column(rayonFile(), "RAYON").last(), "T8");
    EXPECT_EQ(form->ChangeCount, 1);

    // Cancel changes nothing.
    const auto files = tablesUnder(base());
    TForm1AddRayons(*form).AddNewRayonItem1Click(dialogs, CloneMode::Copy);
    EXPECT_EQ(tablesUnder(base()), files);
}

} // namespace
