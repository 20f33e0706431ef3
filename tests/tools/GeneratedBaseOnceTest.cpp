// A base made once and written again from what was kept holds the bytes, the
// folders and the result a generation of its own gives, for each option that
// tells two generations apart and for a root that held files before.

#include "support/GeneratedBaseOnce.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <functional>

using namespace testing_support;

namespace {

struct Case {
    const char* name;
    std::function<void(basegen::Options&)> change;
};
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class GeneratedOnce : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { qputenv("KALMORA_TEST_BASES", cache.path().toUtf8()); }
    void TearDown() override { qunsetenv("KALMORA_TEST_BASES"); }

    static basegen::Options options(const QString& root)
    {
        basegen::Options o;
        o.seed = 7;
        o.kind = 'G';
        o.size = {120, 300, 2};
        o.installRoot = root;
        return o;
    }
    // The root made by `make` without the cache and with it, twice (the second
    // written from what the first kept): the same files, folders and result.
    void expectSame(const std::function<basegen::Result(const QString&, bool)>& make)
    {
        TempDir own, first, second;
        qunsetenv("KALMORA_TEST_BASES");
        const basegen::Result fresh = make(own.path(), false);
        qputenv("KALMORA_TEST_BASES", cache.path().toUtf8());
        make(first.path(), true);
        const int kept = int(QDir(cache.path()).entryList(QDir::Files).size());
        ASSERT_GT(kept, 0);
        const basegen::Result again = make(second.path(), true);
        EXPECT_EQ(QDir(cache.path()).entryList(QDir::Files).size(), kept) << "the second made another";
        EXPECT_EQ(QDir(second.path()).relativeFilePath(again.baseFolder),
                  QDir(own.path()).relativeFilePath(fresh.baseFolder));
        EXPECT_EQ(again.storedDir, fresh.storedDir);
        EXPECT_EQ(again.positions, fresh.positions);
        EXPECT_EQ(again.resourceRows, fresh.resourceRows);
        EXPECT_EQ(again.regions, fresh.regions);
        EXPECT_EQ(generated_detail::foldersUnder(second.path()), generated_detail::foldersUnder(own.path()));
        const QMap<QString, QByteArray> want = filesUnder(own.path()), got = filesUnder(second.path());
        EXPECT_EQ(got.keys(), want.keys());
        for (auto f = want.begin(); f != want.end(); ++f)
            EXPECT_TRUE(got.value(f.key()) == f.value()) << f.key().toStdString();
    }

    TempDir cache;
    ScopedScriptedUi ui;
};

TEST_P(GeneratedOnce, AKeptBaseIsTheGeneratedOneAndAnotherOptionMakesItsOwn)
{
    // The base of the defaults kept first: an option of the case that the key
    // left out would write it in place of the case's own.
    {
        TempDir defaults;
        ui::SilentFeedback feedback;
        generateBaseOnce(options(defaults.path()), feedback);
    }
    expectSame([](const QString& root, bool once) {
        basegen::Options o = options(root);
        GetParam().change(o);
        ui::SilentFeedback feedback;
        return once ? generateBaseOnce(o, feedback) : basegen::generateBase(o, feedback);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Options, GeneratedOnce,
    ::testing::
        Values(
            Case{"seed", [](basegen::Options& o) { o.seed = 8; }},
            Case{"kind", [](basegen::Options& o) { o.kind = 'M'; }},
            Case{"size", [](basegen::Options& o) { o.size.positions = 140; }},
            Case{"optional", [](basegen::Options& o) { o.withOptional = false; }},
            Case{"folder", [](basegen::Options& o) { o.baseFolder = QStringLiteral("NB\\OTHER"); }},
            Case{"name", [](basegen::Options& o) { o.baseName = QStringLiteral("Другая"); }},
            Case{"prices",
                 [](basegen::Options& o) {
                     o.storedPrices = sourceDir() + QStringLiteral("/tests/pricing/golden/golden_G.txt");
                 }},
            Case{"modes", [](basegen::Options& o) { o.ownModes = true; }},
            Case{"faults", [](basegen::Options& o) { o.plantFaults = true; }},
            Case{"contents", [](basegen::Options& o) { o.oldContents = true; }},
            Case{"adjustments", [](basegen::Options& o) { o.adjustments = 2; }},
            Case{"history", [](basegen::Options& o) { o.zamenaHistory = -1; }},
            Case{
                "heldEnds",
                [](basegen::Options& o) {
                    o.zamenaHistory = -1;
                    o.zamenaHeldEnds = true;
                }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A second base over a root the first was generated in: the installation
// table and the dictionaries it holds are part of the key.
TEST_F(GeneratedOnce, ABaseOverAnotherIsTheGeneratedOne)
{
    expectSame([](const QString& root, bool once) {
        ui::SilentFeedback feedback;
        basegen::Options m = options(root);
        m.kind = 'M';
        basegen::Options g = options(root);
        if (!once) {
            basegen::generateBase(m, feedback);
            return basegen::generateBase(g, feedback);
        }
        generateBaseOnce(m, feedback);
        return generateBaseOnce(g, feedback);
    });
}

// Without the folder named nothing is kept.
TEST_F(GeneratedOnce, NothingIsKeptWithoutItsFolder)
{
    qunsetenv("KALMORA_TEST_BASES");
    TempDir root;
    ui::SilentFeedback feedback;
    EXPECT_FALSE(generateBaseOnce(options(root.path()), feedback).baseFolder.isEmpty());
    EXPECT_TRUE(QDir(cache.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
