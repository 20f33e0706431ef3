// The base-free pieces of the price transfer's step: the prices of a pair
// accepted with a coefficient and the protocol text of a skipped pair.

#include "correspondence/PriceTransferStep.h"

#include <gtest/gtest.h>

namespace {

// Both prices of a pair go through the same multiplication and rounding, independently of each
// other: in the third row the first comes to 1.23 while the second, 4.9 * 0.001 = 0.0049, falls to
// 0. A price above zero can therefore end as zero.
TEST(TransferScaledPrices, EachPriceTimesTheCoefficientToCentsHalvesAwayFromZero)
{
    struct Case {
        long double price, second, koef, wantPrice, wantSecond;
    };
    const Case cases[] = {
        // 1.23456 * 1000 = 1234.56 exactly; 0.5 * 1000 = 500.
        {1.23456L, 0.5L, 1000, 1234.56L, 500},
        // 0.265 and 1.045 are halves in decimal: 0.27 and 1.05 (both lie just
        // below in binary, so a plain round of the hundredfold gives 0.26 and
        // 1.04).
        {0.265L, 1.045L, 1, 0.27L, 1.05L},
        // 1234.5 / 1000 = 1.2345 -> 1.23; 0.0049 -> 0.
        {1234.5L, 4.9L, 0.001L, 1.23L, 0},
        // A coefficient of 1 keeps a price already in cents.
        {104, 80, 1, 104, 80},
    };
    for (const Case& c : cases) {
        const auto [price, second] = soot::ScaledSourcePrices(c.price, c.second, c.koef);
        // The tolerance takes up the binary error of figures such as 0.27 and is far below a cent,
        // so a half rounded the wrong way, 0.26 for 0.27, still fails.
        EXPECT_NEAR(double(price), double(c.wantPrice), 1e-9) << double(c.price) << " x " << double(c.koef);
        EXPECT_NEAR(double(second), double(c.wantSecond), 1e-9) << double(c.second) << " x " << double(c.koef);
    }
}

TEST(TransferSkipText, NamesOnlyWhenComparedAndDifferentUnitsOnlyWhenDifferent)
{
    // The order is code, name, unit. The two sides differ in all three, so what is left out of a
    // text below is left out because of the flags and not because the values agree.
    const soot::TransferSide source{QStringLiteral("С101-0001"), QStringLiteral("Цемент М400"),
                                    QStringLiteral("тонна")};
    const soot::TransferSide current{QStringLiteral("С101-0002"), QStringLiteral("Цемент М500"), QStringLiteral("кг")};
    struct Case {
        bool names, units;
        const char* want;
    };
    // The source side is written first, then the current one, each with its name before its unit.
    // Lines are separated by a plain line feed and carry no number; the protocol file has the same
    // text numbered and with CRLF.
    const Case cases[] = {
        {false, true,
         "Ресурс со старым кодом С101-0001\n"
         "\tс единицей измерения: тонна\n"
         "\tи новым кодом С101-0002\n"
         "\tс единицей измерения: кг\n"
         "\tпропущен при замене."},
        {true, false,
         "Ресурс со старым кодом С101-0001\n"
         "\tс наименованием: \"Цемент М400\"\n"
         "\tи новым кодом С101-0002\n"
         "\tс наименованием: \"Цемент М500\"\n"
         "\tпропущен при замене."},
        {true, true,
         "Ресурс со старым кодом С101-0001\n"
         "\tс наименованием: \"Цемент М400\"\n"
         "\tс единицей измерения: тонна\n"
         "\tи новым кодом С101-0002\n"
         "\tс наименованием: \"Цемент М500\"\n"
         "\tс единицей измерения: кг\n"
         "\tпропущен при замене."},
    };
    // The expected texts are narrow UTF-8 literals, hence the conversion before comparing.
    for (const Case& c : cases)
        EXPECT_EQ(soot::SkipText(source, current, c.names, c.units), QString::fromUtf8(c.want)) << c.names << c.units;
}

} // namespace

namespace {

TEST(TransferTexts, TheQuestionTheProtocolHeadingAndTheClosingBox)
{
    // The blanks around two of the names are there on purpose: the texts below show them trimmed.
    const soot::TransferBase source{QStringLiteral("  Исходная  "), QStringLiteral("77"), QStringLiteral("Москва")};
    const soot::TransferBase current{QStringLiteral("Демо G"), QStringLiteral("01"), QStringLiteral("Центр")};
    const soot::TransferBase reference{QStringLiteral("Ruvudoduv "), QStringLiteral("02"), QStringLiteral("Север")};
    // The arguments go in the order source, current, reference. The question and the heading share
    // their three lines; only the first words and the closing question mark differ.
    EXPECT_EQ(soot::TransferQuestion(source, current, reference),
              QStringLiteral("Внести цены соответствующих ресурсов\n"
                             "из исходной НБ Исходная район 77: Москва\n"
                             "в текущую НБ Демо G район 01: Центр\n"
                             "с контролем по НБ Ruvudoduv район 02: Север?"));
    EXPECT_EQ(soot::TransferProtocolHeading(source, current, reference),
              QStringLiteral("Протокол внесения цен ресурсов\n"
                             "из исходной НБ Исходная район 77: Москва\n"
                             "в текущую НБ Демо G район 01: Центр\n"
                             "с контролем по НБ Ruvudoduv район 02: Север"));
    // A count of zero is still written out, and prices written are counted apart from the
    // resources processed.
    EXPECT_EQ(soot::TransferDoneText(12, 0),
              QStringLiteral("Внесение цен ресурсов завершено.\nОбработано ресурсов: 12\nВнесено цен: 0"));
}

} // namespace
