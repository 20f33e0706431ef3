// The form "SbornikEnlarge2" ("НЦС") over small unit-rate models: the one
// header row with the price date, a row a norm (number, general part and
// name, price), the number's first letter dropped and a leading digit kept,
// the measure after every title, and the general part printed once when it
// is joined into the names. Expected texts are worked by hand.

#include "reports/enlarged/CtOutFrmSborEnlarg2.h"

#include "../collections/SborFixture.h"
#include "EnlargedFixture.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using namespace PrintSbor;
using enlarged_fixture::Line;

namespace {

using RecordingNcs = enlarged_fixture::Recording<CtOutFrmSborEnlarg2>;

void build(CSbornik& m)
{
    sbor_fixture::Builder(m)
        .region(QStringLiteral("Район 1"), QStringLiteral("01"))
        .table(QStringLiteral("У02-01"), QStringLiteral("Школы"), QStringLiteral("1 место"))
        .norm(QStringLiteral("У02-01-001-01"), QStringLiteral("на <40> мест"), {{0, {1283822.63L, 1, 2, 3, 4}}})
        .generalName(QStringLiteral("Школы кирпичные"))
        .norm(QStringLiteral("1-01"), QStringLiteral("на 100 мест"), {{0, {0, 0, 0, 0, 0}}})
        .table(QStringLiteral("У02-02"), QStringLiteral("Сады"), QStringLiteral("Измеритель: 1 место"));
}

class NcsForm : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CSbornik model;
};

} // namespace

TEST_F(NcsForm, HeadRowsAndMeasures)
{
    build(model);
    struct Case {
        QString date, header;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("Нормативные цены строительства на 01.01.2011, тыс.руб. (без НДС)")},
        {QStringLiteral("01.01.2024"),
         QStringLiteral("Нормативные цены строительства на 01.01.2024, тыс.руб. (без НДС)")},
    };
    for (const Case& c : cases) {
        RecordingNcs form(feedback, dir.file("n.rtf"), model, c.date);
        form.set = {{"ShowColsNums", "0"}};
        ASSERT_TRUE(form.Run());
        const QStringList expected{
            QStringLiteral("Номера расценок|Наименование объекта, единица измерения|") + c.header,
            QStringLiteral("Таблица 02-01. Школы"),
            QStringLiteral("|Измеритель:|место"),
            QStringLiteral("02-01-001-01| на \"40\" мест|1283,82"),
            QStringLiteral("1-01|Школы кирпичные на 100 мест|"),
            QStringLiteral("Таблица 02-02. Сады"),
            QStringLiteral("|Измеритель:|место"),
        };
        EXPECT_EQ(form.texts(), expected);
        // Widths: 2.4 and 2 cm, the name the rest of 10205 twips.
        EXPECT_EQ(form.lines[0].widths, (std::vector<int>{1360, 10205 - 1360 - 1134, 1134}));
        EXPECT_EQ(form.lines[3].bold, (std::vector<bool>{false, false, false}));
        EXPECT_EQ(form.lines[1].borders, QStringList{QStringLiteral("LR")});
    }
}

TEST_F(NcsForm, JoinedGeneralPartPrintedOnce)
{
    build(model);
    RecordingNcs form(feedback, dir.file("j.rtf"), model);
    form.set = {{"ShowColsNums", "0"}, {"SbrnShowObshChast", "1"}};
    ASSERT_TRUE(form.Run());
    EXPECT_TRUE(form.texts().contains(QStringLiteral("1-01|Школы кирпичные на 100 мест|")));
    EXPECT_TRUE(form.texts().contains(QStringLiteral("02-01-001-01| на \"40\" мест|1283,82")));
}

TEST_F(NcsForm, ColumnNumbersFollowTheHead)
{
    build(model);
    RecordingNcs form(feedback, dir.file("c.rtf"), model);
    form.set = {{"ShowColsNums", "1"}, {"ShowOnPagesNum", "0"}};
    ASSERT_TRUE(form.Run());
    ASSERT_GE(form.lines.size(), 2u);
    EXPECT_EQ(form.lines[1].joined(), QStringLiteral("1|2|3"));
}
