// The text rules of the index forms: numbers of texts, fixed decimals, the
// cell widths, and the averages of a section over values at the edge of
// counting.

#include "IndexFixture.h"

#include "indices/CcIndexReport.h"
#include "reportengine/OfficeConversion.h"
#include "support/RequiredTool.h"

using namespace index_fixture;
using testing_support::u8;

namespace {

TEST(CcIndexReportNumbers, TextToNumberAndIsNumberText)
{
    const struct {
        const char* text;
        bool number;  // IsNumberText of the text as given
        double value; // TextToNumber with the default -1
    } cases[] = {
        {"2.5", true, 2.5},
        {"2,5", true, 2.5},
        {"+3", true, 3},
        {"-0.5", true, -0.5},
        {".5", true, 0.5},
        {"7", true, 7},
        {"-", false, -1},
        {".", false, -1},
        {"1.2.3", false, -1}, // two points
        {"1e5", false, -1},
        {"abc", false, -1},
        {"", false, -1},
        {" 4 5 ", false, 45}, // blanks are dropped before the
                              // test
        {"+.", true, -1},     // passes the test, is no number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CcIndexReport::IsNumberText(QString::fromLatin1(c.text)), c.number) << c.text;
        EXPECT_DOUBLE_EQ(CcIndexReport::TextToNumber(QString::fromLatin1(c.text), -1), c.value) << c.text;
    }
    EXPECT_DOUBLE_EQ(CcIndexReport::TextToNumber(u8("1,5 руб")), 1.5) << "letters outside ASCII dropped";
}

TEST(CcIndexReportNumbers, FormatFixedRoundsOnTheDecimalText)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.5, 2, "2.50"},        {3, 2, "3.00"},        {0.125, 2, "0.13"}, {99.995, 2, "100.00"},
        {1.005, 2, "1.01"},      {9.996, 2, "10.00"},   {0.004, 2, "0.00"}, {12.00003, 2, "12.00"},
        {6.450015, 2, "6.45"},   {1.23456, 3, "1.235"}, {7, 0, "7"},        {2.5, 0, "3"},
        {-99.995, 2, "-100.00"}, {-0.004, 2, "0.00"},   {-1.5, 2, "-1.50"}, {-2.345, 2, "-2.35"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CcIndexReport::FormatFixed(c.value, c.decimals), QString::fromLatin1(c.text))
            << c.value << " with " << c.decimals;
}

TEST(CcIndexReportNumbers, WidthsAreCutToWholeTwips)
{
    const struct {
        double fraction;
        int twips;
    } cases[] = {{0.005, 53},  {0.033, 355},  {0.05, 538},  {0.082, 883}, {0.085, 915},  {0.1, 1077},
                 {0.12, 1292}, {0.133, 1432}, {0.14, 1508}, {0.16, 1723}, {0.164, 1766}, {0.17, 1831},
                 {0.2, 2154},  {0.3, 3231},   {0.35, 3770}, {0.45, 4847}};
    for (const auto& c : cases)
        EXPECT_EQ(CcIndexReport::Width(c.fraction), c.twips) << c.fraction;
}

class IndexForms : public IndexFixture {};

// Two sections of "По единичной позиции": values that do not count (0,
// 0.0001, 0.00005, a non-number) and numbering from 1 in each section; the
// second heading gets a spacer before it, after the first section's averages.
TEST_F(IndexForms, SectionsAverageOnlyTheCountedValues)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    const QString path = makeIndexFile(
        QStringLiteral("sections.dbf"),
        {heading(u8("Индексы по каждой единичной позиции")), heading(u8("Раздел 1")),
         indexRow(u8("Е01-01-001-01"), "01", u8("Первая"), {"", "0.0001", "0.00005", "", "abc"}),
         indexRow(u8("Е01-01-001-02"), "01", u8("Вторая"), {"", "4.00", "0", "", "2.00"}), heading(u8("Раздел 2")),
         indexRow(u8("Е02-01-001-01"), "01", u8("Третья"), {"", "0", "0.0001", "", "0"})});
    CcIndexReport report;
    report.AddTitle(u8("Индексы по каждой единичной позиции"));
    const QString document = report.WriteReportForPosition(path, dir.file(QStringLiteral("out/new")));
    ASSERT_FALSE(document.isEmpty()) << "the missing folder is made";
    QString error;
    const QStringList texts =
        office::convert({document}, QStringLiteral("txt"), dir.file(QStringLiteral("txt")), error);
    ASSERT_EQ(texts.size(), 1) << error.toStdString();
    QStringList lines = texts[0].split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    const QStringList head = {u8("№ п/п"),
                              u8("Шифр"),
                              u8("Наименование видов работ"),
                              u8("Оплата труда"),
                              u8("Эксплуатация машин"),
                              u8("Материальные ресурсы")};
    // By hand: section 1 counts labour 4.00 alone (0.0001 is not above
    // 0.0001) and materials 2.00 alone ("abc" is no number, shown as it is);
    // 0.00005 shows "0.00". Section 2 counts nothing: no average row.
    const QStringList expected = QStringList{u8("Раздел 1")} + head +
                                 QStringList{"1",           u8("Е01-01-001-01"),
                                             u8("Первая"),  "0.0001",
                                             "0.00",        "abc",
                                             "2",           u8("Е01-01-001-02"),
                                             u8("Вторая"),  "4.00",
                                             "2.00",        u8("На весь комплекс работ"),
                                             "4.00",        "2.00",
                                             u8("Раздел 2")} +
                                 head + QStringList{"1", u8("Е02-01-001-01"), u8("Третья"), "0.0001"};
    EXPECT_EQ(lines, expected);
}

} // namespace
