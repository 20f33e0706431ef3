// The prices of the ordinary rates (Е, Ц) of the demo bases G, M and 4, as
// the position pricing hands them to the engine, pinned by golden files: the
// rates of the first two collections of each letter in the regions 01 and 51
// line by line, every rate in every region by one checksum. A difference
// writes the whole text into the build folder; KALMORA_UPDATE_GOLDEN=1
// rewrites the files.

#include "support/DemoBaseFixture.h"
#include "support/RateInputs.h"

#include <QFile>
#include <QSet>

#include <cstdio>

using namespace testing_support;
using namespace LocalSmetaCalculation;

namespace {

const int kComponents[] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 14, 301, 302, 8005, 8006};

QByteArray setLine(const RateInput& in, const char* name, const CcPrices& set)
{
    QByteArray line = in.rate.kod.toUtf8() + ' ' + in.rayon.toUtf8() + ' ' + name;
    for (const int c : kComponents) {
        char text[64];
        std::snprintf(text, sizeof text, " %d=%.10Lf", c, set.GetValue(c));
        line += text;
    }
    return line + '\n';
}

QByteArray ratesText(const RateInput& in, const RateResults& r)
{
    char labour[64];
    std::snprintf(labour, sizeof labour, "%.10Lf", r.labour);
    return setLine(in, "first", r.first) + setLine(in, "second", r.second) + setLine(in, "third", r.third) +
           in.rate.kod.toUtf8() + ' ' + in.rayon.toUtf8() + " labour " + labour + '\n';
}

// FNV-1a over the text.
quint64 checksum(const QByteArray& text)
{
    quint64 h = 1469598103934665603ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

class GoldenPrices : public DemoBaseFixture, public ::testing::WithParamInterface<char> {
protected:
    std::vector<RateKey> rates() const
    {
        std::vector<std::pair<QByteArray, QString>> norms;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                norms.emplace_back(p.key, p.code);
        return OrdinaryRates(norms);
    }
    // Rows of rayon.dbf by region code.
    std::vector<int> regionRows(const QStringList& codes) const
    {
        std::vector<int> rows;
        for (int i = 0; i < plan.regions.size(); ++i)
            if (codes.isEmpty() || codes.contains(plan.regions[i].rayon.trimmed()))
                rows.push_back(i);
        return rows;
    }
};

TEST_P(GoldenPrices, MatchTheGoldenFile)
{
    open(GetParam());
    RateInputsLoader loader(*form);
    const RateDictionaries dictionaries = loader.Dictionaries();
    const std::vector<RateKey> all = rates();
    ASSERT_GT(all.size(), 20u);

    // The first two collections of each letter.
    std::vector<RateKey> shown;
    QHash<QChar, QSet<QByteArray>> collections;
    for (const RateKey& r : all) {
        QSet<QByteArray>& of = collections[r.kod.at(0).toUpper()];
        if (of.size() < 2)
            of.insert(r.key.left(4));
        if (of.contains(r.key.left(4)))
            shown.push_back(r);
    }
    std::vector<int> shownRegions = regionRows({QStringLiteral("01"), QStringLiteral("51")});
    if (shownRegions.empty())
        shownRegions = {0, int(plan.regions.size()) - 1};

    QByteArray text;
    for (const RateInput& in : loader.Load(shown, shownRegions)) {
        BuiltRate built = BuildRate(dictionaries, in);
        text += ratesText(in, PriceRate(built, dictionaries));
    }
    QByteArray everything;
    int lines = 0;
    for (const RateInput& in : loader.Load(all, regionRows({}))) {
        BuiltRate built = BuildRate(dictionaries, in);
        everything += ratesText(in, PriceRate(built, dictionaries));
        ++lines;
    }
    text += "checksum " + QByteArray::number(lines) + " rates x regions " +
            QByteArray::number(checksum(everything), 16) + '\n';

    const QString name = QStringLiteral("golden_%1.txt").arg(QChar::fromLatin1(GetParam()));
    const QString golden = sourceDir() + QStringLiteral("/tests/pricing/golden/") + name;
    if (qEnvironmentVariableIntValue("KALMORA_UPDATE_GOLDEN") == 1) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << golden.toStdString() << ": KALMORA_UPDATE_GOLDEN=1 writes it";
    const QByteArray expected = in.readAll();
    if (expected != text) {
        QFile out(stageDir() + QStringLiteral("/") + name);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(text);
        FAIL() << "the prices differ from " << golden.toStdString() << "; the text is in "
               << out.fileName().toStdString();
    }
}

// The same inputs give the same bits: each built rate priced twice, and an
// input loaded again.
TEST_P(GoldenPrices, PricingIsRepeatable)
{
    open(GetParam());
    RateInputsLoader loader(*form);
    const RateDictionaries dictionaries = loader.Dictionaries();
    std::vector<RateKey> some = rates();
    some.resize(std::min<size_t>(some.size(), 30));
    const std::vector<RateInput> first = loader.Load(some, {0});
    const std::vector<RateInput> again = loader.Load(some, {0});
    ASSERT_EQ(first.size(), again.size());
    int withLines = 0, withMtsn = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        BuiltRate a = BuildRate(dictionaries, first[i]);
        BuiltRate b = BuildRate(dictionaries, again[i]);
        EXPECT_EQ(ratesText(first[i], PriceRate(a, dictionaries)), ratesText(again[i], PriceRate(b, dictionaries)));
        withLines += !first[i].lines.empty();
        for (const RateLineInput& l : first[i].lines)
            withMtsn += l.hasMtsn && l.k2 >= 0.85L && l.k2 <= 1.25L;
    }
    EXPECT_GT(withLines, 20);
    EXPECT_EQ(withMtsn > 0, GetParam() == 'M') << "the coefficients of kind M lines, none elsewhere";
}

INSTANTIATE_TEST_SUITE_P(Kinds, GoldenPrices, ::testing::Values('G', 'M', '4'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

} // namespace
