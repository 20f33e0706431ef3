// Finding a position in the second base: the candidates of a correspondence,
// its own key, its leading-zero variant, and the coefficient each gives.

#include "comparison/MatchOrder.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Only the group after the last hyphen is changed. A zero at its front is dropped, which turns
// "05" into "5" and "0" into nothing; another single digit gets a zero, so "5" becomes "05". A
// group like "15" and a code without a hyphen have no variant.
TEST(MatchOrder, TheLeadingZeroVariantOfACode)
{
    const struct {
        QString kod;
        std::optional<QString> variant;
    } cases[] = {
        {"Е01-01-001-05", "Е01-01-001-5"},
        {"Е01-01-001-5", "Е01-01-001-05"},
        {"Е01-01-001-15", std::nullopt},
        {"Е01-01-001-0", "Е01-01-001-"},
        {"Е01", std::nullopt},
        {"", std::nullopt},
        {"-5", "-05"},
        {"Е1-05-1", "Е1-05-01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VedZeroVariant(c.kod), c.variant) << c.kod.toStdString();
}

// Keys are tried in a fixed order: the candidates as listed, then the position's own key, then its
// variant. A candidate brings its own coefficient; the other two give 1, so the coefficient of a
// failed candidate must not leak into them.
TEST(MatchOrder, AMatchUnderItsOwnKeyAfterFailedCandidatesHasTheCoefficientOne)
{
    using C = MatchCandidate<QString>;
    const struct {
        const char* name;
        std::vector<C> candidates;
        QSet<QString> second;
        std::optional<QString> variant;
        std::optional<QString> key;
        // The 0 in the case without a match is a filler: the coefficient is compared only when
        // something was found.
        long double k;
    } cases[] = {
        {"the first candidate held", {{"X", 2}, {"Y", 3}}, {"X", "Y", "A"}, {}, "X", 2},
        {"the second candidate", {{"X", 2}, {"Y", 3}}, {"Y", "A"}, {}, "Y", 3},
        {"the own key after failed candidates", {{"X", 2}, {"Y", 3}}, {"A"}, {}, "A", 1},
        {"the variant after failed candidates", {{"X", 2}}, {"A0"}, "A0", "A0", 1},
        {"nothing", {{"X", 2}}, {"B"}, "A0", std::nullopt, 0},
        {"no candidates", {}, {"A"}, {}, "A", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = FindMatch(c.candidates, QStringLiteral("A"), c.variant,
                                 [&](const QString& key) { return c.second.contains(key); });
        // This has to stop the case on a mismatch, because the key is dereferenced right below.
        ASSERT_EQ(m.has_value(), c.key.has_value());
        if (m) {
            EXPECT_EQ(m->key, *c.key);
            EXPECT_EQ(m->k, c.k);
        }
    }
}

} // namespace
