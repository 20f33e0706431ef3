// The matching options: the thirteen keys of section CompareNameDialog with
// their defaults, round-tripped, and what the dialog enables for the states.

#include "correspondence/CompareNameOptions.h"

#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(CompareNameOptions, TheThirteenKeysRoundTripAndMissingOnesTakeTheirDefaults)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    // The ini has not been written yet, so Read finds no key and what it returns consists of
    // defaults alone.
    const CompareNameParams defaults = CompareNameParams::Read(ini);
    // Defaults: every switch on, except the transport and storage and the zero prices.
    CompareNameParams expected;
    for (bool* b : {&expected.material, &expected.cxxx9xxx, &expected.mashine, &expected.zatratyTruda,
                    &expected.useFileSoot, &expected.compareKod, &expected.compareName, &expected.ignoreCase,
                    &expected.ignoreBlanks, &expected.ignorePunct, &expected.latinToCyr})
        *b = true;
    expected.perenosTrZsr = expected.replaceZeroPrice = false;
    EXPECT_EQ(defaults, expected);

    // Each key alone flipped, so that a key read into the wrong switch shows.
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        CompareNameParams p = defaults;
        bool* all[] = {&p.material,    &p.perenosTrZsr, &p.cxxx9xxx,        &p.mashine,    &p.zatratyTruda,
                       &p.useFileSoot, &p.compareKod,   &p.compareName,     &p.ignoreCase, &p.ignoreBlanks,
                       &p.ignorePunct, &p.latinToCyr,   &p.replaceZeroPrice};
        *all[i] = !*all[i];
        // Write also has to store the switches that stand at their default. After pass 0 the file
        // holds material as off; if pass 1 did not write it back as on, Read would still return it
        // off and the comparison would fail.
        p.Write(ini);
        EXPECT_EQ(CompareNameParams::Read(ini), p);
    }
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // A round trip alone would also pass with a key misspelled the same way in Read and Write, so
    // the names on disk are checked as text.
    for (const char* key :
         {"bMaterial", "bPerenosTrZsr", "bCheckMaterialsCxxx_9xxx", "bMashine", "bZatratyTruda", "bUseFileSoot",
          "bCompareKod", "bCompareName", "bRegister", "bProbel", "bComma", "bEngToRus", "bReplaceZeroPrice"})
        EXPECT_TRUE(text.contains(QByteArray(key) + '=')) << key;
    EXPECT_TRUE(text.contains("[CompareNameDialog]"));
}

TEST(CompareNameOptions, TheEnablingFollowsTheKindsTheNameSwitchAndTheHeight)
{
    auto params = [](bool material, bool mashine, bool labour, bool kod, bool name) {
        CompareNameParams p;
        p.material = material;
        p.mashine = mashine;
        p.zatratyTruda = labour;
        p.compareKod = kod;
        p.compareName = name;
        return p;
    };
    // The rules behind the rows: the name switches follow compareName; TR/ZSR needs materials and
    // trZsr; Сxxx-9xxx follows materials; OK needs at least one kind and, at full height, also a
    // comparison by code or by name. The two "no comparison" rows differ in compact alone, which
    // turns OK from off to on.
    const struct {
        const char* what;
        CompareNameParams p;
        bool compact, trZsr;
        CompareNameEnabling expected; // name switches, TR/ZSR, Сxxx-9xxx, OK
    } cases[] = {
        {"everything on", params(true, true, true, true, true), false, true, {true, true, true, true}},
        {"no kind", params(false, false, false, true, true), false, true, {true, false, false, false}},
        {"machines alone", params(false, true, false, true, true), false, true, {true, false, false, true}},
        {"labour alone", params(false, false, true, false, true), false, false, {true, false, false, true}},
        {"no comparison, full height", params(true, true, true, false, false), false, true, {false, true, true, false}},
        {"no comparison, compact", params(true, true, true, false, false), true, true, {false, true, true, true}},
        {"TR/ZSR not allowed", params(true, false, false, true, false), false, false, {false, false, true, true}},
        {"names off", params(true, false, false, true, false), false, true, {false, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EnableCompareNameControls(c.p, c.compact, c.trZsr), c.expected);
    }
}

} // namespace
