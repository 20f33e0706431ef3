// Both enlarged-rate forms as LibreOffice Writer reads them, converted to
// plain text: the worked model of EnlargedFixture.h ("Ресурсная модель")
// and a small unit-rate model ("НЦС"), the texts worked by hand.

#include "reportengine/OfficeConversion.h"

#include "../collections/SborFixture.h"
#include "EnlargedFixture.h"
#include "platform/ui/Feedback.h"
#include "reports/enlarged/CtOutFrmSborEnlarg2.h"
#include "reports/enlarged/CtOutFrmSborEnlarge.h"
#include "support/TestUi.h"

#include "support/RequiredTool.h"
#include <gtest/gtest.h>

using namespace PrintSbor;

namespace {

// The non-empty lines of a text, trimmed, without the contents marks
// (TC "...") Writer shows before a marked text.
QStringList linesOf(const QString& text)
{
    QStringList out;
    // Each table cell is expected on a line of its own in the converted text, so a number can
    // later be compared as a whole line.
    for (const QString& l : text.split(u'\n')) {
        QString t = l.trimmed();
        // The opening quote is at index 3, so the search from 4 finds the closing one and mid
        // keeps what follows: TC "Школы" Школы becomes Школы. With no closing quote indexOf gives
        // -1, mid starts at 0 and the line stays whole.
        if (t.startsWith(QStringLiteral("TC \"")))
            t = t.mid(t.indexOf(u'"', 4) + 1).trimmed();
        // Tested after the mark is cut, so a line holding nothing but a mark is dropped as well.
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// Whether `wanted` occurs in `lines` in this order (others may lie between).
::testing::AssertionResult inOrder(const QStringList& lines, const QStringList& wanted)
{
    // Index of the first line not yet used up; it moves forward only, which is what makes the
    // check one of order and not just of presence.
    int at = 0;
    for (const QString& w : wanted) {
        // The whole line must be equal, so "100,00" is not found inside "1100,00". The size test
        // comes first and keeps lines[at] in range.
        while (at < lines.size() && lines[at] != w)
            ++at;
        // The failure names the first text not found after the previous match. That text may still
        // stand earlier in the document, so the lines read are printed too.
        if (at == lines.size())
            return ::testing::AssertionFailure() << "missing in order: " << w.toStdString() << "\nread:\n"
                                                 << lines.join(u'\n').toStdString();
        // Steps past the match, so a text wanted twice needs two lines: "Всего с лимитированными
        // затратами" has to be there once for each norm.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(EnlargedFormsInOffice, BothDocumentsReadBack)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    // Holds both documents and their converted texts. The two RTF files need different base names,
    // as the converter names its output after the input.
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CSbornikE enlarged;
    enlarged_fixture::workedModel(enlarged);
    const QString first = dir.file("enlarge.rtf");
    // A form that does not run ends the test here, since the conversion below needs its file.
    ASSERT_TRUE(CtOutFrmSborEnlarge(feedback, first, enlarged).Run());
    CSbornik ncs;
    // One norm in region 0. The first of the five components, 1283822.63 roubles, is the price
    // looked for below; the small values 1 to 4 cannot be mistaken for it.
    sbor_fixture::Builder(ncs)
        .region(QStringLiteral("Район 1"), QStringLiteral("01"))
        .table(QStringLiteral("У02-01"), QStringLiteral("Школы"), QStringLiteral("1 место"))
        .generalName(QStringLiteral("Школы кирпичные"))
        .norm(QStringLiteral("У02-01-001-01"), QStringLiteral("на 100 мест"), {{0, {1283822.63L, 1, 2, 3, 4}}});
    const QString second = dir.file("ncs.rtf");
    ASSERT_TRUE(CtOutFrmSborEnlarg2(feedback, second, ncs, QStringLiteral("01.01.2024")).Run());

    QString error;
    // One call converts both files, and the results are read in the order of the inputs: texts[0]
    // is the resource model, texts[1] the price list.
    const QStringList texts = office::convert({first, second}, QStringLiteral("txt"), dir.path(), error);
    // Has to stop the test on a failed conversion, because both texts are indexed below.
    ASSERT_EQ(texts.size(), 2) << error.toStdString();
    // Shares are of the group's cost: 2000 of 2600 is 76,92 and 900 of 1200 is 75, and the larger
    // share comes first although it was added second. The machinists' price is 250 / 2,5 = 100,00.
    // Direct costs are 2600 + 1200 + 200 = 4000, not the stored C1 of 9000; the 250 of wages is
    // already within the 1200. Adding 3120,456 and 1690,1 gives 8810,556, and 100,5 more gives
    // 8911,056; rounding comes at printing. The second norm has only zeros, so its total is "-".
    EXPECT_TRUE(inOrder(linesOf(texts[0]), {
                                               // (Writer reads the document's first paragraph, the
                                               // heading here, as an empty line; a later heading
                                               // reads whole.)
                                               QStringLiteral("Таблица 01-01"),
                                               QStringLiteral("Жилые дома"),
                                               QStringLiteral("Измеритель: м2 общей площади"),
                                               QStringLiteral("01-01-001-01"),
                                               QStringLiteral("Дома кирпичные пятиэтажные"),
                                               QStringLiteral("Наименование элемента затрат"),
                                               QStringLiteral("ЗАТРАТЫ ТРУДА РАБОЧИХ-СТРОИТЕЛЕЙ"),
                                               QStringLiteral("з1-0040"),
                                               QStringLiteral("Рабочие разряда 4"),
                                               QStringLiteral("76,92"),
                                               QStringLiteral("Рабочие разряда 3"),
                                               QStringLiteral("23,08"),
                                               QStringLiteral("Машинисты"),
                                               QStringLiteral("100,00"),
                                               QStringLiteral("МАШИНЫ И МЕХАНИЗМЫ"),
                                               QStringLiteral("х91-02-002"),
                                               QStringLiteral("75,00"),
                                               QStringLiteral("х91-01-001"),
                                               QStringLiteral("25,00"),
                                               QStringLiteral("МАТЕРИАЛЫ"),
                                               QStringLiteral("с101-0001"),
                                               QStringLiteral("Песок"),
                                               QStringLiteral("Щебень"),
                                               QStringLiteral("Оплата труда рабочих-строителей"),
                                               QStringLiteral("2600,00"),
                                               QStringLiteral("в том числе оплата труда машинистов"),
                                               QStringLiteral("250,00"),
                                               QStringLiteral("Всего, прямые затраты"),
                                               QStringLiteral("4000,00"),
                                               QStringLiteral("Накладные расходы"),
                                               QStringLiteral("%"),
                                               QStringLiteral("120,00"),
                                               QStringLiteral("3120,46"),
                                               QStringLiteral("В С Е Г О"),
                                               QStringLiteral("8810,56"),
                                               QStringLiteral("Всего с лимитированными затратами"),
                                               QStringLiteral("8911,06"),
                                               QStringLiteral("01-01-001-02"),
                                               QStringLiteral("Всего с лимитированными затратами"),
                                               QStringLiteral("-"),
                                           }));
    // The price is printed in thousands: 1283822,63 / 1000 = 1283,82263, shown as 1283,82. The
    // date in the heading is the string given to the form. The table and norm codes lose their
    // leading "У", and the measure "1 место" loses its 1.
    EXPECT_TRUE(
        inOrder(linesOf(texts[1]),
                {
                    QStringLiteral("Номера расценок"), QStringLiteral("Наименование объекта, единица измерения"),
                    QStringLiteral("Нормативные цены строительства на 01.01.2024, тыс.руб. (без НДС)"),
                    QStringLiteral("Таблица 02-01. Школы"), QStringLiteral("место"), QStringLiteral("02-01-001-01"),
                    QStringLiteral("Школы кирпичные на 100 мест"),
                    QStringLiteral("1283,82"), // 1283822,63 руб.
                }));
}
