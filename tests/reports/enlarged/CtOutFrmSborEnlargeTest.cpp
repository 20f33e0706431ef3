// The form "SbornikEnlarge" over the worked model of EnlargedFixture.h: every
// row it prints, worked by hand from the fixture (shares of the group's
// summed cost; the cost table's sums over the unrounded values; widths in
// twips, cm x 567 cut, on A4 portrait 11906 wide with margins of 2 and 1 cm),
// the measure line as a table of texts and flags, the widths of another page
// format, and the model's "Out Of Range" leaving the run.

#include "reports/enlarged/CtOutFrmSborEnlarge.h"

#include "EnlargedFixture.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using namespace PrintSbor;
using enlarged_fixture::Line;

namespace {

using RecordingForm = enlarged_fixture::Recording<CtOutFrmSborEnlarge>;

// Supplies what a form needs to run: a folder for the output, scripted UI, feedback and an empty
// model. Tests that loop over cases build a model of their own for each, since tables added to a
// shared one would pile up and print again.
class EnlargeForm : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CSbornikE model;
};

} // namespace

TEST_F(EnlargeForm, EveryRowOfTheWorkedModel)
{
    enlarged_fixture::workedModel(model);
    RecordingForm form(feedback, dir.file("e.rtf"), model);
    ASSERT_TRUE(form.Run());
    const QString head =
        QStringLiteral("Шифр|Наименование элемента затрат|Ед. изм.|Кол-во|Цена\nруб.|Стоимость\nруб.|Уд. "
                       "вес\n%");
    // The second norm has no costs: a zero amount prints as "-", and in the three percent rows the
    // percentage does too, while the row itself is kept.
    const QStringList zeroCosts{
        QStringLiteral("|Оплата труда рабочих-строителей||||-|"),
        QStringLiteral("|Эксплуатация машин||||-|"),
        QStringLiteral("|     в том числе оплата труда машинистов||||-|"),
        QStringLiteral("|Материальные ресурсы||||-|"),
        QStringLiteral("|Всего, прямые затраты||||-|"),
        QStringLiteral("|Накладные расходы|%|-||-|"),
        QStringLiteral("|Сметная прибыль|%|-||-|"),
        QStringLiteral("|В С Е Г О||||-|"),
        QStringLiteral("|Лимитированные затраты|%|-||-|"),
        QStringLiteral("|Всего с лимитированными затратами||||-|"),
    };
    // Shares are taken within a group: 2000 of 2600 is 76,92 and 900 of 1200 is 75,00. Direct
    // costs are 2600 + 1200 + 200 = 4000; the machinists' 250 is already part of the 1200 and is
    // not added again. The 200 for materials does not come from the printed lines, both of which
    // show no cost. Then 4000 + 3120,46 + 1690,10 gives 8810,56.
    QStringList expected{
        QStringLiteral("Раздел 1. Жилые здания"),
        QStringLiteral("Таблица 01-01|Жилые дома"),
        QStringLiteral("|Измеритель: м2 общей площади"),
        QString(),
        QStringLiteral("01-01-001-01|Дома кирпичные пятиэтажные"),
        head,
        QStringLiteral("1|ЗАТРАТЫ ТРУДА РАБОЧИХ-СТРОИТЕЛЕЙ"),
        QStringLiteral("з1-0040|Рабочие разряда 4|чел.-ч|10|200,00|2000,00|76,92"),
        QStringLiteral("з1-0030|Рабочие разряда 3|чел.-ч|3|200,00|600,00|23,08"),
        QStringLiteral("2|Машинисты|чел.-ч|2,5|100,00|250,00|100,00"),
        QStringLiteral("3|МАШИНЫ И МЕХАНИЗМЫ"),
        QStringLiteral("х91-02-002|Экскаватор|маш.-ч|3|300,00|900,00|75,00"),
        QStringLiteral("х91-01-001|Кран|маш.-ч|1,5|200,00|300,00|25,00"),
        QStringLiteral("4|МАТЕРИАЛЫ"),
        QStringLiteral("с101-0001|Песок|м3|0|-|-|-"),
        QStringLiteral("с101-0002|Щебень|м3|0|-|-|-"),
        QStringLiteral("|Оплата труда рабочих-строителей||||2600,00|"),
        QStringLiteral("|Эксплуатация машин||||1200,00|"),
        QStringLiteral("|     в том числе оплата труда машинистов||||250,00|"),
        QStringLiteral("|Материальные ресурсы||||200,00|"),
        QStringLiteral("|Всего, прямые затраты||||4000,00|"),
        QStringLiteral("|Накладные расходы|%|120,00||3120,46|"),
        QStringLiteral("|Сметная прибыль|%|65,00||1690,10|"),
        QStringLiteral("|В С Е Г О||||8810,56|"),
        QStringLiteral("|Лимитированные затраты|%|2,00||100,50|"),
        // 8810,556 + 100,5: the total above with the limited costs.
        QStringLiteral("|Всего с лимитированными затратами||||8911,06|"),
        QString(),
        QStringLiteral("01-01-001-02|Дома кирпичные девятиэтажные"),
        head,
    };
    expected << zeroCosts;
    EXPECT_EQ(form.texts(), expected);

    // Widths: the name column takes what the others leave of 10205 twips.
    const auto at = [&](const QString& first) -> const Line& {
        // Finds the first line whose first cell is exactly this text, so "3" means the group
        // heading and not a code that contains a 3. The head and the blank rows occur more than
        // once, and just the first is looked at.
        for (const Line& l : form.lines)
            if (!l.texts.isEmpty() && l.texts[0] == first)
                return l;
        // A reference has to be returned even when nothing matches. The static empty line lets the
        // test go on and report its other differences.
        static const Line none;
        ADD_FAILURE() << first.toStdString();
        return none;
    };
    // In cm x 567, cut: 2.4 gives 1360, 2.5 gives 1417 and 2 gives 1134. The name gets 10205 -
    // 1360 - 1417 - 4 * 1134 = 2892.
    EXPECT_EQ(at(QStringLiteral("Шифр")).widths, (std::vector<int>{1360, 2892, 1417, 1134, 1134, 1134, 1134}));
    EXPECT_EQ(at(QStringLiteral("Таблица 01-01")).widths, (std::vector<int>{3402, 10205 - 3402}));
    EXPECT_EQ(at(QStringLiteral("3")).widths, (std::vector<int>{1360, 10205 - 1360}));
    // The position in `expected` serves as the index into form.lines, which holds because texts()
    // gives one entry a line and the two lists were compared above.
    const Line& cost = form.lines[size_t(expected.indexOf(QStringLiteral("|Всего, прямые затраты||||4000,00|")))];
    EXPECT_EQ(cost.widths, (std::vector<int>{567, 10205 - 567 - 1417 - 4 * 1134, 1417, 1134, 1134, 1134, 1134}));

    // Borders, bold and alignment of the groups and the cost table.
    const Line& labour = at(QStringLiteral("з1-0040"));
    EXPECT_EQ(labour.borders, QStringList(7, QStringLiteral("LR")));
    EXPECT_EQ(labour.bold, std::vector<bool>(7, false));
    EXPECT_EQ(labour.align, (std::vector<int>{1, 0, 1, 1, 2, 2, 1}));
    EXPECT_EQ(at(QStringLiteral("х91-02-002")).borders, QStringList(7, QStringLiteral("LR")));
    // Group 2 is left out: the machinists are printed as a full line of seven cells, not as a
    // two-cell heading over other lines.
    for (const char* heading : {"1", "3", "4"}) {
        EXPECT_EQ(at(QString::fromLatin1(heading)).borders,
                  (QStringList{QStringLiteral("LRTB"), QStringLiteral("RTB")}))
            << heading;
        EXPECT_EQ(at(QString::fromLatin1(heading)).bold, (std::vector<bool>{true, true})) << heading;
        EXPECT_TRUE(at(QString::fromLatin1(heading)).keep) << heading;
    }
    // Row n of the first norm's cost table, counted from 1. The amount 2600,00 in the search text
    // keeps it apart from the second norm's table, where that row shows "-".
    const auto row = [&](int n) -> const Line& {
        return form
            .lines[size_t(expected.indexOf(QStringLiteral("|Оплата труда рабочих-строителей||||2600,00|")) + n - 1)];
    };
    // The empty first cell has just a left edge and the name just a right one, so no line is drawn
    // between them.
    const QStringList sides{"L", "R", "LR", "LR", "LR", "LR", "LR"};
    // Adds one edge to the chosen cells of a copy. The letters are sorted into the order L, R, T,
    // B because the form's texts use it: "R" with B and then T would read "RBT" and has to become
    // "RTB".
    const auto with = [](QStringList b, const QString& add, const std::vector<int>& cells) {
        for (int c : cells) {
            QString s = b[c] + add;
            std::sort(s.begin(), s.end(), [](QChar x, QChar y) {
                return QStringLiteral("LRTB").indexOf(x) < QStringLiteral("LRTB").indexOf(y);
            });
            b[c] = s;
        }
        return b;
    };
    EXPECT_EQ(row(1).borders, with(sides, "T", {0, 1, 2, 3, 4, 5, 6}));
    for (int n : {2, 3, 4, 6, 7, 8})
        EXPECT_EQ(row(n).borders, sides) << n;
    // The direct costs close the first block with a line below; rows 2 to 4 have no horizontal
    // lines at all.
    EXPECT_EQ(row(5).borders, with(sides, "B", {0, 1, 2, 3, 4, 5, 6}));
    // The line between rows 9 and 10 comes from both rows in cells 2 to 6, but from row 9 alone in
    // cell 0 and from row 10 alone in cell 1. Giving both rows the same edges would break this
    // comparison.
    EXPECT_EQ(row(9).borders, with(with(sides, "T", {0, 1, 2, 3, 4, 5, 6}), "B", {0, 2, 3, 4, 5, 6}));
    EXPECT_EQ(row(10).borders, with(with(sides, "B", {0, 1, 2, 3, 4, 5, 6}), "T", {1, 2, 3, 4, 5, 6}));
    // The sums are bold; the "of which" row 3 and the percent rows 6, 7 and 9 are not.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(row(n).bold[1], n != 3 && n != 6 && n != 7 && n != 9) << n;
    EXPECT_EQ(row(6).align, (std::vector<int>{2, 0, 1, 2, 2, 2, 2}));
}

TEST_F(EnlargeForm, TheMachinistsLineIsTheLineOfItsKindWithoutPriceForNoQuantity)
{
    struct Case {
        QString rashod;
        QString row;
    };
    // The price is worked back from the cost: 250 / 2,5 = 100,00, and "4 ч" counts as 4, giving
    // 62,50. With "0" or "П" there is no quantity to divide by, so the price stays empty, while
    // the cost and the share are still printed. The quantity is printed as it was entered.
    const Case cases[] = {
        {QStringLiteral("2,5"), QStringLiteral("2|М|чел.-ч|2,5|100,00|250,00|100,00")},
        {QStringLiteral("0"), QStringLiteral("2|М|чел.-ч|0||250,00|100,00")},
        {QStringLiteral("П"), QStringLiteral("2|М|чел.-ч|П||250,00|100,00")},
        {QStringLiteral("4 ч"), QStringLiteral("2|М|чел.-ч|4 ч|62,50|250,00|100,00")},
    };
    for (const Case& c : cases) {
        CSbornikE m;
        m.GetRayons()[0] = {QStringLiteral("Р"), QStringLiteral("1")};
        CTable* t = m.AddTable();
        auto* n = static_cast<CNormaE*>(t->AddNorma());
        // The 250 given here is the cost expected in the row; the machinists' line itself is added
        // with zeros.
        enlarged_fixture::setPrices(*n, {1, 0, 0, 250, 0}, {});
        // An unclassified line first: it is not the machinists' line.
        enlarged_fixture::addLine(*n, 0, QStringLiteral("п1"), QStringLiteral("Прочее"), QStringLiteral("шт"),
                                  QStringLiteral("1"), 1, 1);
        enlarged_fixture::addLine(*n, kResKindMachinists, QStringLiteral("З1000-0001"), QStringLiteral("М"),
                                  QStringLiteral("чел.-ч"), c.rashod, 0, 0);
        RecordingForm form(feedback, dir.file("m.rtf"), m);
        ASSERT_TRUE(form.Run());
        EXPECT_TRUE(form.texts().contains(c.row)) << c.rashod.toStdString();
        // The unclassified line belongs to no printed group and must not appear anywhere in the
        // output.
        EXPECT_FALSE(form.texts().join(u'\n').contains(QStringLiteral("Прочее")));
    }
}

TEST_F(EnlargeForm, MeasureTextByFlags)
{
    struct Case {
        QString text;
        bool add, del, unchanged;
        QString printed;
    };
    // The leading word is dropped in any case, even under the third flag, which switches off the
    // other two. Deleting takes away a "1" that stands alone, so "100 м3" stays whole. Adding puts
    // "1 " before a text without a number, so "10 м2" is left as it is. An empty measure stays
    // empty under both flags.
    const Case cases[] = {
        {QStringLiteral("ИЗМЕРИТЕЛЬ: 1 м2"), false, true, false, QStringLiteral("м2")},
        {QStringLiteral("Измеритель: 1 м2"), false, true, false, QStringLiteral("м2")},
        {QStringLiteral("  1 м2 "), false, true, false, QStringLiteral("м2")},
        {QStringLiteral("100 м3"), false, true, false, QStringLiteral("100 м3")},
        {QStringLiteral("м2"), true, false, false, QStringLiteral("1 м2")},
        {QStringLiteral("10 м2"), true, false, false, QStringLiteral("10 м2")},
        {QStringLiteral("1 м2"), false, false, false, QStringLiteral("1 м2")},
        {QString(), true, false, false, QString()},
        {QString(), false, true, false, QString()},
        {QStringLiteral("м2"), true, false, true, QStringLiteral("м2")},
        {QStringLiteral("измеритель: 1 м2"), false, true, true, QStringLiteral("1 м2")},
    };
    for (const Case& c : cases) {
        CSbornikE m;
        m.GetRayons()[0] = {QStringLiteral("Р"), QStringLiteral("1")};
        // A table without norms prints two lines, its title and its measure, so the measure is
        // always lines[1].
        m.AddTable()->SetIzmeritel(c.text);
        RecordingForm form(feedback, dir.file("i.rtf"), m);
        form.set = {{"Add1WithSpace", c.add ? "1" : "0"},
                    {"Delete1WithSpace", c.del ? "1" : "0"},
                    {"NotChangedIzmeritel", c.unchanged ? "1" : "0"}};
        ASSERT_TRUE(form.Run());
        // Stops the test here if the count differs, because lines[1] is read next.
        ASSERT_EQ(form.lines.size(), 2u);
        EXPECT_EQ(form.lines[1].texts, (QStringList{QString(), QStringLiteral("Измеритель: ") + c.printed}))
            << c.text.toStdString();
        EXPECT_EQ(form.lines[1].widths[0], 425);
    }
}

TEST_F(EnlargeForm, WidthsOfThePageFormatInUse)
{
    struct Case {
        const char* page; // PageSize
        const char* portrait;
        int textWidth;   // paper width minus the margins of that orientation
        const char* key; // the width set to 3 cm
    };
    // Both papers are 16838 twips wide, A4 lying and A3 standing, but the margins differ: 1 and 1
    // cm leave 15704, 2 and 1 cm leave 15137.
    const Case cases[] = {
        {"0", "0", 16838 - 567 - 567, "01_ShifrA4LS"},
        {"1", "1", 16838 - 1134 - 567, "01_ShifrA3PT"},
    };
    for (const Case& c : cases) {
        CSbornikE m;
        enlarged_fixture::workedModel(m);
        RecordingForm form(feedback, dir.file("w.rtf"), m);
        form.set = {{"PageSize", c.page},
                    {"OrientPortrait", c.portrait},
                    {"OrientLandScape", c.portrait[0] == '1' ? "0" : "1"},
                    {c.key, "3"},
                    {"01_ShifrA4PT", "5"}};
        ASSERT_TRUE(form.Run());
        for (const Line& l : form.lines)
            if (!l.texts.isEmpty() && l.texts[0] == QStringLiteral("Шифр")) {
                EXPECT_EQ(l.widths[0], 1701) << c.key;
                // The name column again takes the rest: 15704 - 7654 = 8050 on the lying page and
                // 15137 - 7654 = 7483 on the standing one.
                EXPECT_EQ(l.widths[1], c.textWidth - 1701 - 1417 - 4 * 1134) << c.key;
                // The head is repeated for each norm, and the first one is enough.
                break;
            }
    }
}

TEST_F(EnlargeForm, ANormWithoutItsRegionEndsTheRunWithOutOfRange)
{
    model.GetRayons()[0] = {QStringLiteral("Р"), QStringLiteral("1")};
    auto* n = static_cast<CNormaE*>(model.AddTable()->AddNorma());
    // The model's region has index 0, but the norm gets prices under index 1, so the form finds
    // none for the region it prints.
    n->SetRegionPrices(1, {});
    RecordingForm form(feedback, dir.file("o.rtf"), model);
    // The error must pass through Run() as an exception and not turn into a false result. Catching
    // it by hand allows its text to be checked too.
    try {
        form.Run();
        ADD_FAILURE() << "no error";
    } catch (const ModelError& e) {
        EXPECT_STREQ(e.what(), "Out Of Range");
    }
}

TEST_F(EnlargeForm, TheTableTitleByTablUpperCase)
{
    for (const auto& [flag, title] : {std::pair<QString, QString>{"0", QStringLiteral("Таблица 01-01")},
                                      std::pair<QString, QString>{"1", QStringLiteral("ТАБЛИЦА 01-01")}}) {
        CSbornikE m;
        m.GetRayons()[0] = {QStringLiteral("Р"), QStringLiteral("1")};
        CTable* t = m.AddTable();
        // The title drops the first letter of the code: "У01-01" is printed as "01-01". The flag
        // changes the word before it and leaves the name in the second cell alone.
        t->SetKod(QStringLiteral("У01-01"));
        t->SetName(QStringLiteral("Жилые дома"));
        RecordingForm form(feedback, dir.file("t.rtf"), m);
        form.set = {{"TablUpperCase", flag}};
        ASSERT_TRUE(form.Run());
        ASSERT_FALSE(form.lines.empty());
        EXPECT_EQ(form.lines[0].texts, (QStringList{title, QStringLiteral("Жилые дома")})) << flag.toStdString();
    }
}
