// The comparisons of the neighbour and the regional mean price checks over
// rows made here: the worked cases, the protocol texts written out by
// hand from their formats (codes and labels filled to 21, prices and
// percentages to 10, region codes of the mean to 10).
#include "checks/CheckProtocol.h"
#include "platform/base/CodePage.h"
#include "pricechecks/MeanPriceCheck.h"
#include "pricechecks/NeighbourPriceCheck.h"
#include "pricechecks/RegionPriceScope.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

namespace {

using Settings = NeighbourPriceCheck::Settings;

RegionState::sRayon region(const char* code, const char* name, const char* kod = nullptr)
{
    RegionState::sRayon r;
    r.RAYON = QString::fromLatin1(code);
    r.Naim = QString::fromUtf8(name);
    r.KOD_RAYON = QString::fromLatin1(kod ? kod : code);
    return r;
}

// A row of collection `sbor`, position `poz`, under `ded`, with its prices.
CenaResRow row(const char* sbor, const char* poz, const char* ded, std::vector<long double> cena)
{
    return {PositionKey(QByteArray("C"), QByteArray(sbor), QByteArray("1"), QByteArray(poz)), QByteArray(ded),
            std::move(cena)};
}

QString code(const PositionKey& key)
{
    return QStringLiteral("С%1-%2").arg(QString::fromLatin1(key.sbor), QString::fromLatin1(key.poz));
}

QString unit(const PositionKey&)
{
    return QStringLiteral("т");
}

class Comparisons : public ::testing::Test {
protected:
    // The lines written after the heading and its empty line.
    QStringList neighbour(const std::vector<CenaResRow>& rows, const std::vector<RegionState::sRayon>& chosen,
                          const Settings& s, bool* clean = nullptr)
    {
        return run([&](CheckProtocol& p) {
            const bool c = NeighbourPriceCheck::CheckCenaSosedResurs(p, rows, chosen, ref, s, code, unit);
            if (clean)
                *clean = c;
        });
    }
    QStringList mean(const std::vector<CenaResRow>& rows, const std::vector<RegionState::sRayon>& chosen,
                     long double share, bool* clean = nullptr)
    {
        return run([&](CheckProtocol& p) {
            const bool c = MeanPriceCheck::CheckCenaRayonResurs(p, rows, chosen, share, code);
            if (clean)
                *clean = c;
        });
    }
    template <typename F> QStringList run(F&& f)
    {
        CheckProtocol p(dir.file(QStringLiteral("protocol.txt")));
        EXPECT_TRUE(p.OpenHeading(QStringLiteral("Заголовок")));
        f(p);
        p.Close();
        QFile file(dir.file(QStringLiteral("protocol.txt")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = CodePage::fromAnsi(file.readAll());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Заголовок\r\n")));
        EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n")));
        text = text.mid(11);
        text.chop(2);
        return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    }
    testing_support::TempDir dir;
    RegionState::sRayon ref = region("01", "Московская область");
    RegionState::sRayon r2 = region("2", "Тверская область");
};

const QString kLine(49, u'-');

// An order finding (100 ≥ 120 is false, 130 ≥ 110 true), a horizontal one
// (|100 - 125| × 100 / 100 = 25.00 > 20) and a vertical one (gaps 50 and 70:
// 20.00 > 10) in one region, with every line of its block.
TEST_F(Comparisons, TheBlocksOfTheThreeFindings)
{
    const QStringList heading{QString(), QStringLiteral("Район 2 - Тверская область"), kLine,
                              QStringLiteral("         Шифр          |  Цена 01   |  Цена 2   "), kLine};
    bool clean = true;
    EXPECT_EQ(neighbour({row("1", "1", "N", {100, 130}), row("1", "2", "N", {120, 110})}, {r2}, {}, &clean),
              (heading + QStringList{QStringLiteral(" С1-1                  | 100        | 130        "),
                                     QStringLiteral(" С1-2                  | 120        | 110        "), kLine,
                                     QString(), QStringLiteral("Количество несоответствующих ресурсов: 1")}));
    EXPECT_FALSE(clean);

    Settings h;
    h.gorizont = true;
    h.gorizontPercent = 20;
    EXPECT_EQ(neighbour({row("1", "1", "N", {100, 125}), row("1", "2", "N", {200, 250})}, {r2}, h),
              (heading + QStringList{QStringLiteral(" С1-1                  | 100        | 125        "),
                                     QStringLiteral(" Расхождение горизонт. |            | 25.00%     "), kLine,
                                     QString(), QStringLiteral("Количество несоответствующих ресурсов: 1")}));

    Settings v;
    v.vertical = true;
    v.verticalPercent = 10;
    EXPECT_EQ(neighbour({row("1", "1", "N", {100, 100}), row("1", "2", "N", {150, 170})}, {r2}, v),
              (heading + QStringList{QStringLiteral(" С1-1                  | 100        | 100        | т"),
                                     QStringLiteral(" С1-2                  | 150        | 170        | т"),
                                     QStringLiteral(" Расхождение вертикал. |            | 20.00%     | "), kLine,
                                     QString(), QStringLiteral("Количество несоответствующих ресурсов: 1")}));
}

// The number of findings of two rows in one region, case by case.
TEST_F(Comparisons, WhichPairsAreFindings)
{
    const auto on = [](bool vertical, long double vp, bool gorizont, long double gp) {
        Settings s;
        s.vertical = vertical;
        s.verticalPercent = vp;
        s.gorizont = gorizont;
        s.gorizontPercent = gp;
        return s;
    };
    const struct {
        const char* what;
        long double a, b, c, d; // reference prices, region prices
        Settings settings;
        int findings;
    } cases[] = {
        {"equal is not smaller: 100 100 with 90 95", 100, 100, 90, 95, {}, 1},
        {"... with 95 90", 100, 100, 95, 90, {}, 0},
        {"100 and 80: the smaller price is the base, 25.00", 100, 200, 80, 160, on(false, 0, true, 20), 1},
        {"100 and 119: 19.00", 100, 200, 119, 238, on(false, 0, true, 20), 0},
        {"a region price 0: no base, 0", 100, 200, 0, 1, on(false, 0, true, 20), 0},
        {"both on: the horizontal test alone", 100, 150, 100, 170, on(true, 10, true, 20), 0},
        {"vertical alone", 100, 150, 100, 170, on(true, 10, false, 0), 1},
        {"vertical within its percentage", 100, 150, 100, 155, on(true, 10, false, 0), 0},
        {"neither on: only the order", 100, 150, 500, 9000, {}, 0},
        {"an empty percentage: any divergence", 100, 150, 100, 150.5, on(true, 0, false, 0), 1},
        {"... but none without one", 100, 150, 200, 300, on(true, 0, false, 0), 0},
    };
    for (const auto& c : cases) {
        const QStringList lines =
            neighbour({row("1", "1", "N", {c.a, c.c}), row("1", "2", "N", {c.b, c.d})}, {r2}, c.settings);
        const QString count = QStringLiteral("Количество несоответствующих ресурсов: %1").arg(c.findings);
        EXPECT_EQ(lines.isEmpty() ? 0 : c.findings, c.findings) << c.what;
        if (c.findings)
            EXPECT_EQ(lines.value(lines.size() - 1), count) << c.what;
        else
            EXPECT_TRUE(lines.isEmpty()) << c.what;
    }
}

// Neighbours: the same TIP, SBOR and node in book variant 1, the same node in
// variant 2; three findings in one region and one in another: two blocks each
// closed by the hyphens, the count 4.
TEST_F(Comparisons, NeighboursAndTheCount)
{
    const std::vector<CenaResRow> otherSbor{row("1", "1", "N", {100, 130}), row("2", "2", "N", {120, 110})};
    EXPECT_TRUE(neighbour(otherSbor, {r2}, {}).isEmpty());
    Settings variant2;
    variant2.variant2 = true;
    EXPECT_FALSE(neighbour(otherSbor, {r2}, variant2).isEmpty());
    const std::vector<CenaResRow> otherNode{row("1", "1", "N", {100, 130}), row("1", "2", "M", {120, 110})};
    EXPECT_TRUE(neighbour(otherNode, {r2}, variant2).isEmpty());

    // Region 2 inverts every pair of four rows; region 3 the last one only.
    const RegionState::sRayon r3 = region("03", "Третья");
    const std::vector<CenaResRow> rows{row("1", "1", "N", {10, 40, 10}), row("1", "2", "N", {20, 30, 20}),
                                       row("1", "3", "N", {30, 20, 30}), row("1", "4", "N", {40, 10, 5})};
    bool clean = true;
    const QStringList lines = neighbour(rows, {r2, r3}, {}, &clean);
    EXPECT_FALSE(clean);
    EXPECT_EQ(lines.count(kLine), 2 * 3);
    EXPECT_EQ(lines.count(QString()), 2 + 2 + 1); // before each region, between findings, before the count
    EXPECT_EQ(lines.last(), QStringLiteral("Количество несоответствующих ресурсов: 4"));
    EXPECT_EQ(lines.count(QStringLiteral("Район 03 - Третья")), 1);

    bool none = false;
    EXPECT_TRUE(neighbour({row("1", "1", "N", {1, 1}), row("1", "2", "N", {2, 2})}, {r2, r3}, {}, &none).isEmpty());
    EXPECT_TRUE(none);
}

// The regional mean: the worked cases.
TEST_F(Comparisons, TheRegionalMean)
{
    const std::vector<RegionState::sRayon> three{region("51", "", "01-T"), region("52", "", "02-T"),
                                                 region("53", "", "03-T")};
    // (10 + 10 + 40) / 3 = 20, band 16 .. 24: |10 - 20| / 20 = 50 %, 40: 100 %.
    bool clean = true;
    EXPECT_EQ(mean({row("1", "1", "N", {999, 10, 10, 40})}, three, 0.2L, &clean),
              (QStringList{QString(), QStringLiteral("Ресурс С1-1. Средняя цена 20.00"),
                           QStringLiteral("   Район 01-T       | 10                    | 50.00%"),
                           QStringLiteral("   Район 02-T       | 10                    | 50.00%"),
                           QStringLiteral("   Район 03-T       | 40                    | 100.00%"), QString(),
                           QStringLiteral("Количество несоответствующих ресурсов: 1")}));
    EXPECT_FALSE(clean);

    // 30 10 20 100: (20 + 30) / 2 = 25, band 20 .. 30: 10 (60 %) and 100 (300 %) in the chooser's order.
    std::vector<RegionState::sRayon> four = three;
    four.push_back(region("54", "", "04-T"));
    EXPECT_EQ(mean({row("1", "1", "N", {0, 30, 10, 20, 100})}, four, 0.2L),
              (QStringList{QString(), QStringLiteral("Ресурс С1-1. Средняя цена 25.00"),
                           QStringLiteral("   Район 02-T       | 10                    | 60.00%"),
                           QStringLiteral("   Район 04-T       | 100                   | 300.00%"), QString(),
                           QStringLiteral("Количество несоответствующих ресурсов: 1")}));

    // Equal prices, all 0, a price of the reference region alone: none;
    // percentage 0 lists every price apart from the centre (5, 6, 7: 6).
    EXPECT_TRUE(
        mean({row("1", "1", "N", {1, 7, 7, 7}), row("1", "2", "N", {0, 0, 0, 0}), row("1", "3", "N", {100, 0, 0, 0})},
             three, 0.2L, &clean)
            .isEmpty());
    EXPECT_TRUE(clean);
    const QStringList zero = mean({row("1", "1", "N", {0, 5, 6, 7})}, three, 0);
    EXPECT_EQ(zero.filter(QStringLiteral("   Район ")).size(), 2);

    // The count counts resources: two resources, three regions listed each.
    const QStringList two =
        mean({row("1", "1", "N", {0, 10, 10, 40}), row("1", "2", "N", {0, 10, 10, 40})}, three, 0.2L);
    EXPECT_EQ(two.filter(QStringLiteral("   Район ")).size(), 6);
    EXPECT_EQ(two.last(), QStringLiteral("Количество несоответствующих ресурсов: 2"));
}

} // namespace

namespace {

// The percentages as typed: the leading number of the trimmed text, or 0.
TEST(PercentTexts, TheLeadingNumberOrZero)
{
    const struct {
        const char* text;
        long double value;
    } cases[] = {{" 12.5 ", 12.5L}, {"20", 20}, {"abc", 0}, {"", 0}, {"7x", 7}, {"-1", -1}, {".5", 0.5L}, {"3,5", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(pricechecks::LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

} // namespace
