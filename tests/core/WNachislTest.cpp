/*
 * Checks loading the list of accruals from an H00 table and looking up a code's name and kinds in
 * it. The fixture writes six rows whose codes mix Cyrillic and Latin letters, case and padding,
 * and loads them before each test. Lookups then run on the normalised codes in memory, and a last
 * test shows when a new Load replaces the list.
 */
#include "core/WNachisl.h"
#include "DeclaredTable.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using core_test::makeDeclaredTable;
using core_test::oem;
using schema::TableId;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

core_test::Row accrual(const char* code, const char* name, const char* type)
{
    return {{"H_", oem(code)}, {"NAIM", oem(name)}, {"TYPE_VALUE", oem(type)}};
}

// Owns the table file and the loaded list. The assertion in SetUp is fatal, so a test body does
// not run on a list that failed to load.
class Accruals : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeDeclaredTable(dir.file("h00_loc.dbf"), TableId::H00,
                          {
                              accrual(" н12 ", "Накладные расходы", "%"), // Cyrillic, lower case
                              accrual("H13", "Сметная прибыль", "K"),     // Latin
                              accrual("Н13", "Прибыль по видам работ", "%"), accrual("Нab", "Прочие", "R"),
                              accrual("Н", "Итого", "R"),
                              accrual("Н20", "Коэффициент", "К"), // Cyrillic К: no kind of the list
                          });
        ASSERT_TRUE(list.Load(dir.file("h00_loc.dbf")));
    }

    TempDir dir;
    ScopedScriptedUi ui;
    WNachisl list;
};

} // namespace

TEST_F(Accruals, CodesAreStoredTrimmedInUpperCase)
{
    ASSERT_EQ(list.Nachisl.size(), 6);
    EXPECT_EQ(list.Nachisl[0].Kod, QStringLiteral("Н12"));
    // Only the letter case changes: the Cyrillic first letter stays Cyrillic and the Latin "ab"
    // becomes "AB".
    EXPECT_EQ(list.Nachisl[3].Kod, QStringLiteral("НAB"));
    EXPECT_EQ(list.Nachisl[0].Naim, QStringLiteral("Накладные расходы"));
    EXPECT_EQ(list.Nachisl[0].Type, QStringLiteral("%"));
}

TEST_F(Accruals, Lookups)
{
    struct Case {
        const char* code;
        const char* name; // nullptr: not found
        bool percent, k, r;
    };
    // A lookup drops the first character of the code and compares the rest with the rest of each
    // stored code. "Z12" therefore finds the first row through "12", while "Н1" finds nothing
    // because "1" equals no whole remainder. The searched code is not upper-cased, unlike the
    // stored ones. The kinds are gathered over all matching rows, so "Н13" is both percent and K.
    const Case cases[] = {
        {"Н12", "Накладные расходы", true, false, false}, // found through the lower-case row
        {"H12", "Накладные расходы", true, false, false}, // Latin letter
        {"Z12", "Накладные расходы", true, false, false}, // the first letter is not compared
        {"Н13", "Сметная прибыль", true, true, false},    // two rows: the first names it, both kinds count
        {"Нab", nullptr, false, false, false},            // the remainder is compared exactly
        {"НAB", "Прочие", false, false, true},
        {"Н", "Итого", false, false, true}, // an empty remainder matches the single letter
        {"", "Итого", false, false, true},
        {"Н1", nullptr, false, false, false},
        {"Н20", "Коэффициент", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Starts with a leftover value to show that a failed lookup clears the name instead of
        // leaving it untouched.
        QString name = QStringLiteral("old");
        EXPECT_EQ(list.GetName(QString::fromUtf8(c.code), name), c.name != nullptr);
        EXPECT_EQ(name, c.name ? QString::fromUtf8(c.name) : QString());
        EXPECT_EQ(list.IsTypePercent(QString::fromUtf8(c.code)), c.percent);
        EXPECT_EQ(list.IsTypeK(QString::fromUtf8(c.code)), c.k);
        EXPECT_EQ(list.IsTypeR(QString::fromUtf8(c.code)), c.r);
    }
}

TEST_F(Accruals, AFailedLoadKeepsTheList)
{
    // Load reports the missing file in a message box, which has to be expected beforehand.
    ui.messages.expect(QStringLiteral("не найден!"));
    EXPECT_FALSE(list.Load(dir.file("none.dbf")));
    EXPECT_EQ(list.Nachisl.size(), 6);

    makeDeclaredTable(dir.file("empty.dbf"), TableId::H00, {});
    // An empty table is a successful load, so it does replace the six rows, unlike the missing
    // file above.
    EXPECT_TRUE(list.Load(dir.file("empty.dbf")));
    EXPECT_TRUE(list.Nachisl.isEmpty());
    QString name;
    EXPECT_FALSE(list.GetName("Н12", name));
}
