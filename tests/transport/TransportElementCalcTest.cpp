/*
 * Runs the price calculation of one transport element over a table of edge cases, with a small
 * in-memory price list in place of the norm base. Each case starts from the same valid road input,
 * changes a few fields and passes the result to CalcElement together with the lookup function. The
 * calculation builds a norm code from table, class and distance, or takes one entered by hand, and
 * asks the lookup for its price. The checks then compare success, message and norm code, and on
 * success also the tariff and the cost for the representative.
 */
#include "transport/TransportElementCalc.h"

#include <QHash>

#include <gtest/gtest.h>

#include <functional>

namespace {

using transport::ElementInput;
using transport::NormPrice;

// Prices of the norms the cases reach; "Ж1" does not split, "Х310-05014-1"
// has no price in the region, any other code is not in the base.
NormPrice Lookup(const QString& code)
{
    // The codes are the keys CalcElement has to build exactly, so a wrong digit, padding or letter
    // ends in NotInBase instead of a wrong price. The L suffix keeps 10.01 at long double
    // precision, which matters for the rounding cases.
    static const QHash<QString, long double> prices = {
        {QStringLiteral("Т03-05-02-013"), 10},   {QStringLiteral("Х310-05200-1"), 700},
        {QStringLiteral("Х310-05201-1"), 3},     {QStringLiteral("Т04-07-01-025"), 200},
        {QStringLiteral("Т04-07-01-026"), 6},    {QStringLiteral("Х310-05007-3"), 10.01L},
        {QStringLiteral("Х310-05000-1"), 4},     {QStringLiteral("Х310-05150-1"), 9},
        {QStringLiteral("Т03-22-01-001"), 1},    {QStringLiteral("Т03-22-01-002"), 2},
        {QStringLiteral("Т03-22-01-010"), 10},   {QStringLiteral("Т03-22-01-015"), 15},
        {QStringLiteral("Т03-22-01-100"), 100},  {QStringLiteral("Т03-05-01-200"), 500},
        {QStringLiteral("Т03-05-01-201"), 2.5L}, {QStringLiteral("С101-0001"), 10.01L},
    };
    if (code == QStringLiteral("Ж1"))
        return {NormPrice::BadCode, 0};
    // This code is what the road input gives at 14 km, while 15 km gives a code that is absent
    // from the list. The two distances thus reach two different failures.
    if (code == QStringLiteral("Х310-05014-1"))
        return {NormPrice::NoPrice, 0};
    const auto it = prices.find(code);
    return it == prices.end() ? NormPrice{NormPrice::NotInBase, 0} : NormPrice{NormPrice::Found, *it};
}

// Road transport, table "05" coded "Х", class 1, 0 %, 1 t of representative.
ElementInput RoadX()
{
    // Fields not set here, such as the choice, the coefficient, the mass unit and the distance
    // width, keep the defaults of ElementInput, and the cases rely on them.
    ElementInput in;
    in.group = QStringLiteral("1");
    in.cargoClass = QStringLiteral("1");
    in.mass = QStringLiteral("1");
    in.category = QStringLiteral("А");
    in.table = transport::TariffTableChoice{QStringLiteral("05"), QStringLiteral("Х")};
    in.variantChosen = true;
    in.percent = QStringLiteral("0");
    // 7 km with class 1 would give Х310-05007-1, which has no price in Lookup. A case meant to
    // succeed through the tariff must change the distance or the class.
    in.distance = QStringLiteral("7");
    in.rayon = QStringLiteral("02");
    return in;
}

TEST(TransportElementCalc, EdgeCasesOfTheTariff)
{
    struct Case {
        const char* what;
        // A std::function is used because some of the lambdas capture the table helper, which a
        // plain function pointer couldn't hold.
        std::function<void(ElementInput&)> change;
        // An empty string is not the same as nullptr: it stands for a calculation that fails
        // without giving a message.
        const char* message; // nullptr: success
        // Compared on failure too, so it states whether the code that was reached stays in the
        // result.
        const char* normCode;
        const char* tarif;
        const char* perRepresentative;
    };
    const auto table = [](const char* number, const char* vidTip) {
        return transport::TariffTableChoice{QString::fromUtf8(number), QString::fromUtf8(vidTip)};
    };
    // Road distances above 200 km take the 200 km norm plus one per-km norm for each whole
    // kilometre beyond it. At 200.5 km nothing is added and the tariff stays 700; at 201 km it is
    // 700 + 1 * 3 = 703.
    const Case cases[] = {
        {"Т table 05, class II, 12.3 km: 13 km",
         [&](ElementInput& in) {
             // Class II becomes 02 in the code, and 12.3 km is rounded up to 013. Below the limit
             // a started kilometre counts in full, unlike the kilometres beyond it.
             in.table = table("05", "Т");
             in.cargoClass = QStringLiteral("II");
             in.distance = QStringLiteral("12.3");
         },
         nullptr, "Т03-05-02-013", "10.00", "10.00"},
        {"road at 200 km: by distance", [](ElementInput& in) { in.distance = QStringLiteral("200"); }, nullptr,
         "Х310-05200-1", "700.00", "700.00"},
        {"road at 200.5 km: beyond, no whole km more", [](ElementInput& in) { in.distance = QStringLiteral("200.5"); },
         nullptr, "Х310-05200-1", "700.00", "700.00"},
        {"road at 201 km: one per-km norm more", [](ElementInput& in) { in.distance = QStringLiteral("201"); }, nullptr,
         "Х310-05200-1", "703.00", "703.00"},
        {"Т road beyond the limit",
         [&](ElementInput& in) {
             // 10.2 km beyond 200 count as 10, so the tariff is 500 + 10 * 2.5 = 525. The result
             // shows the base norm, not the per-km norm ending in 201.
             in.table = table("05", "Т");
             in.distance = QStringLiteral("210.2");
         },
         nullptr, "Т03-05-01-200", "525.00", "525.00"},
        {"tractor at 25 km",
         [&](ElementInput& in) {
             // For tractors the limit is 25 km, and 25 itself still belongs to the norm by
             // distance, so nothing is added.
             in.category = QStringLiteral("Т");
             in.table = table("07", "Т");
             in.distance = QStringLiteral("25");
         },
         nullptr, "Т04-07-01-025", "200.00", "200.00"},
        {"tractor at 30.9 km: five per-km norms",
         [&](ElementInput& in) {
             // 5.9 km beyond 25 count as 5, which gives 200 + 5 * 6 = 230.
             in.category = QStringLiteral("Т");
             in.table = table("07", "Т");
             in.distance = QStringLiteral("30.9");
         },
         nullptr, "Т04-07-01-025", "230.00", "230.00"},
        {"table 22 below 0.1 km",
         [&](ElementInput& in) {
             in.table = table("22", "Т");
             in.distance = QStringLiteral("0.05");
         },
         nullptr, "Т03-22-01-001", "1.00", "1.00"},
        {"table 22 at 0.1 km",
         [&](ElementInput& in) {
             // The bound 0.1 already belongs to the next step: 0.05 gives norm 001, while 0.1
             // gives 002.
             in.table = table("22", "Т");
             in.distance = QStringLiteral("0.1");
         },
         nullptr, "Т03-22-01-002", "2.00", "2.00"},
        {"table 22 at 0.8 km",
         [&](ElementInput& in) {
             in.table = table("22", "Т");
             in.distance = QStringLiteral("0.8");
         },
         nullptr, "Т03-22-01-010", "10.00", "10.00"},
        {"table 22 at 1.0 km",
         [&](ElementInput& in) {
             in.table = table("22", "Т");
             in.distance = QStringLiteral("1.0");
         },
         nullptr, "Т03-22-01-015", "15.00", "15.00"},
        {"table 22 at 10 km",
         [&](ElementInput& in) {
             // At the top of the table the bound is inclusive: 10 km still has norm 100, and 10.01
             // km is refused before a code is formed.
             in.table = table("22", "Т");
             in.distance = QStringLiteral("10");
         },
         nullptr, "Т03-22-01-100", "100.00", "100.00"},
        {"table 22 above 10 km",
         [&](ElementInput& in) {
             in.table = table("22", "Т");
             in.distance = QStringLiteral("10.01");
         },
         "Для данной таблицы перевозок введено недопустимое расстояние!", "", "", ""},
        {"blank coding, class 3, 7 km, 5 % on 10.01: rounded after the charge",
         [&](ElementInput& in) {
             // A blank coding builds the same form of code as "Х", with the class as its last
             // digit. The percent has a leading space, which must not matter: 10.01 * 1.05 =
             // 10.5105, shown as 10.51.
             in.table = table("05", " ");
             in.cargoClass = QStringLiteral("3");
             in.percent = QStringLiteral(" 5");
         },
         nullptr, "Х310-05007-3", "10.51", "10.51"},
        {"0 km is 000", [](ElementInput& in) { in.distance = QStringLiteral("0"); }, nullptr, "Х310-05000-1", "4.00",
         "4.00"},
        {"more digits than the width: unpadded",
         [](ElementInput& in) {
             // The width only pads and never cuts: 150 stays whole at width 2, whereas 7 at the
             // default width becomes 007.
             in.distance = QStringLiteral("150");
             in.distanceWidth = 2;
         },
         nullptr, "Х310-05150-1", "9.00", "9.00"},
        {"999.01 km", [](ElementInput& in) { in.distance = QStringLiteral("999.01"); },
         "Расстояние должно быть задано в пределах от 0 км до 999 км!", "", "", ""},
        {"below 0 km", [](ElementInput& in) { in.distance = QStringLiteral("-1"); },
         "Расстояние должно быть задано в пределах от 0 км до 999 км!", "", "", ""},
        {"mass in kg: the cost a thousandth",
         [](ElementInput& in) {
             // The tariff stays at 700 per tonne, and only the cost depends on the unit: 700 * 500
             // / 1000 = 350.
             in.distance = QStringLiteral("200");
             in.mass = QStringLiteral("500");
             in.massUnit = QStringLiteral("кг");
         },
         nullptr, "Х310-05200-1", "700.00", "350.00"},
        {"no representative: mass 0",
         [](ElementInput& in) {
             // A zero mass is not an error. The tariff is still found and shown, and the cost
             // comes out as 0.00.
             in.mass = QStringLiteral("0");
             in.distance = QStringLiteral("200");
         },
         nullptr, "Х310-05200-1", "700.00", "0.00"},
        {"by hand, coefficient 1.5 on 10.01: not rounded",
         [](ElementInput& in) {
             // The spaces around the code are trimmed before the lookup. The tariff 10.01 * 1.5 =
             // 15.015 keeps its third decimal, and rounding to 15.02 happens only in the cost.
             in.choice = ElementInput::ByHand;
             in.handCode = QStringLiteral(" С101-0001 ");
             in.koeff = QStringLiteral("1.5");
         },
         nullptr, "С101-0001", "15.015", "15.02"},
        {"neither choice: tariff 0", [](ElementInput& in) { in.choice = ElementInput::Neither; }, nullptr, "", "0.00",
         "0.00"},
        {"empty group", [](ElementInput& in) { in.group = QStringLiteral("  "); }, "Не задана группа!", "", "", ""},
        {"class out of the eight texts", [](ElementInput& in) { in.cargoClass = QStringLiteral("V"); },
         "Класс груза задан не правильно!", "", "", ""},
        {"no tariff table", [](ElementInput& in) { in.table.reset(); }, "Не выбрана таблица тарифа!", "", "", ""},
        {"no variant", [](ElementInput& in) { in.variantChosen = false; }, "Не выбран вариант надбавки!", "", "", ""},
        {"category neither road nor tractor", [](ElementInput& in) { in.category = QStringLiteral(" "); }, "", "", "",
         ""},
        {"unknown coding", [&](ElementInput& in) { in.table = table("05", "Q"); }, "", "", "", ""},
        {"a code not in the base stays shown", [](ElementInput& in) { in.distance = QStringLiteral("15"); },
         "Код перевозки Х310-05015-1 не найден в НБ!", "Х310-05015-1", "", ""},
        {"no price in the region", [](ElementInput& in) { in.distance = QStringLiteral("14"); },
         "Нет цены норматива перевозки Х310-05014-1 в районе 02!", "Х310-05014-1", "", ""},
        {"the per-km norm missing: the base norm shown",
         [&](ElementInput& in) {
             // 26 km is past the tractor limit, and Lookup has no norm of table 08. Both the
             // message and the result name the base norm ending in 025.
             in.category = QStringLiteral("Т");
             in.table = table("08", "Т");
             in.distance = QStringLiteral("26");
         },
         "Код перевозки Т04-08-01-025 не найден в НБ!", "Т04-08-01-025", "", ""},
        {"by hand without a code",
         [](ElementInput& in) {
             // A code made only of spaces counts as missing, so the message differs from that of a
             // code the lookup rejects.
             in.choice = ElementInput::ByHand;
             in.handCode = QStringLiteral(" ");
         },
         "Не задан код норматива перевозки!", "", "", ""},
        {"by hand, a code that does not split",
         [](ElementInput& in) {
             // The refusal comes from Lookup, which answers BadCode, and the entered code stays in
             // the result.
             in.choice = ElementInput::ByHand;
             in.handCode = QStringLiteral("Ж1");
         },
         "Код перевозки Ж1 задан неправильно!", "Ж1", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh input for each case keeps one case's changes from leaking into the next.
        ElementInput in = RoadX();
        c.change(in);
        const transport::ElementResult r = transport::CalcElement(in, Lookup);
        EXPECT_EQ(r.ok, c.message == nullptr);
        // QString compares a null string equal to an empty one, so this line can't tell a silent
        // failure from success; the check of r.ok above does that.
        EXPECT_EQ(r.message, c.message ? QString::fromUtf8(c.message) : QString());
        EXPECT_EQ(r.normCode, QString::fromUtf8(c.normCode));
        // The texts are compared only on success. The empty strings in the failing rows are
        // placeholders and say nothing about what the result holds.
        if (r.ok) {
            EXPECT_EQ(r.tarifText, QString::fromUtf8(c.tarif));
            EXPECT_EQ(r.perRepresentativeText, QString::fromUtf8(c.perRepresentative));
        }
    }
}

} // namespace
