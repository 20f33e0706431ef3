/*
 * Checks number parsing and formatting, typed cell values, cell names, the sheet grid with its
 * merged blocks, and the workbook's list of sheets. Each test builds its own data, so the tests
 * share no state and can run in any order. The number and name tests walk tables that pair inputs
 * with exact results, refused inputs included, and then convert values there and back. The sheet
 * and book tests instead run a sequence of edits on one object, so each expectation depends on the
 * steps above it in the same test.
 */
#include "platform/workbook/Workbook.h"

#include "WorkbookTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace workbook;

TEST(WorkbookNumbers, ParseNumberAcceptsDecimalNumbersOnly)
{
    // An empty expected value means the text must be refused, not read as zero.
    struct Case {
        const char16_t* text;
        std::optional<double> expected;
    };
    // The length limit is 15 significant digits: 123456789012345 passes and a 16th digit is
    // refused. Leading zeros after the point don't count, so 0.000123456789012345 passes as well.
    // An extra leading zero (007, 00.5), a comma, surrounding spaces, non-ASCII digits and an
    // exponent too large for a double are refused too.
    const Case cases[] = {
        {u"1234.5", 1234.5},
        {u"-0.125", -0.125},
        {u"+5", 5},
        {u".5", 0.5},
        {u"5.", 5},
        {u"0", 0},
        {u"0.5", 0.5},
        {u"1e5", 1e5},
        {u"2.5E-3", 0.0025},
        {u"123456789012345", 123456789012345.0},
        {u"0.000123456789012345", 0.000123456789012345},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u".", std::nullopt},
        {u"007", std::nullopt},
        {u"00.5", std::nullopt},
        {u"1,5", std::nullopt},
        {u" 12", std::nullopt},
        {u"12 ", std::nullopt},
        {u"1e", std::nullopt},
        {u"1e5000", std::nullopt},
        {u"1234567890123456", std::nullopt},
        {u"С101-0001", std::nullopt},
        {u"1010-0001", std::nullopt},
        {u"\u0661\u0662", std::nullopt},
        {u"0x10", std::nullopt},
        {u"inf", std::nullopt},
        {u"nan", std::nullopt},
        {u"=1+2", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto got = parseNumber(text);
        // Must be the fatal form: it ends the test on a mismatch, so the dereference of c.expected
        // below never meets an empty optional.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << text;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected) << text;
        }
    }
}

TEST(WorkbookNumbers, FormatNumberUsesGeneralFormat)
{
    // Fifteen significant digits are kept, so 0.1 + 0.2, stored as 0.30000000000000004, prints as
    // 0.3. Plain notation ends between 0.0001 and 0.00001 at the small end and before 1e15 at the
    // large end. The exponent carries a sign and at least two digits, and negative zero loses its
    // sign.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1234.5, "1234.5"},
        {-0.125, "-0.125"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1e-6, "1E-06"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatNumber(value), QString::fromLatin1(text)) << value;
    EXPECT_EQ(formatNumber(std::nan("")), QString());
}

TEST(WorkbookNumbers, FormattedNumbersReadBack)
{
    for (double v : {1234.5, -0.125, 1e20, -1e-7, 99999999999999.9, 0.1, 2.0 / 3}) {
        const auto back = parseNumber(formatNumber(v));
        ASSERT_TRUE(back.has_value()) << formatNumber(v);
        // The tolerance is relative because formatting may drop digits: 2.0 / 3 is written as
        // 0.666666666666667, which reads back as a slightly different double.
        EXPECT_NEAR(*back, v, std::abs(v) * 1e-14) << formatNumber(v);
    }
}

TEST(WorkbookValue, TypedTextBecomesNumberOnlyWhenItReadsAsOne)
{
    EXPECT_TRUE(Value::fromTyped(QString()).isEmpty());
    EXPECT_EQ(Value::fromTyped(QStringLiteral("1234.5")), Value::fromNumber(1234.5));
    // Turning this into 7 would lose the leading zeros, so it stays text.
    EXPECT_EQ(Value::fromTyped(QStringLiteral("007")), Value::fromText(QStringLiteral("007")));
    EXPECT_EQ(Value::fromTyped(QStringLiteral("С101-0001")).type(), Value::Type::Text);
    EXPECT_EQ(Value::fromTyped(QStringLiteral("=A1")).type(), Value::Type::Text);
    EXPECT_EQ(Value::fromBoolean(true).toText(), QStringLiteral("TRUE"));
    EXPECT_EQ(Value::fromBoolean(false).toText(), QStringLiteral("FALSE"));
    // Empty text and non-finite numbers collapse into the empty value, so neither exists as a text
    // or number value.
    EXPECT_TRUE(Value::fromText(QString()).isEmpty());
    EXPECT_TRUE(Value::fromNumber(INFINITY).isEmpty());
    // Equality includes the type: 1, TRUE and the text "1" are three different values.
    EXPECT_NE(Value::fromNumber(1), Value::fromBoolean(true));
    EXPECT_NE(Value::fromNumber(1), Value::fromText(QStringLiteral("1")));
}

TEST(WorkbookCellNames, EveryColumnNameReadsBack)
{
    for (int column = 1; column <= kMaxColumns; ++column) {
        int r = 0;
        int c = 0;
        ASSERT_TRUE(parseCellName(cellName(7, column), r, c)) << column;
        ASSERT_EQ(c, column);
        ASSERT_EQ(r, 7);
    }
    // Column letters count in base 26 without a zero digit: Z is 26, AA is 1*26 + 1 = 27, ZZ is
    // 26*26 + 26 = 702, and AAA follows at 703.
    EXPECT_EQ(columnName(1), QStringLiteral("A"));
    EXPECT_EQ(columnName(26), QStringLiteral("Z"));
    EXPECT_EQ(columnName(27), QStringLiteral("AA"));
    EXPECT_EQ(columnName(702), QStringLiteral("ZZ"));
    EXPECT_EQ(columnName(703), QStringLiteral("AAA"));
    EXPECT_EQ(columnName(kMaxColumns), QStringLiteral("XFD"));
}

TEST(WorkbookCellNames, ParseCellName)
{
    struct Case {
        const char* text;
        bool ok;
        int row;
        int column;
    };
    // Lower case and dollar signs are accepted and don't change the result. XFE1 and A1048577 each
    // lie one step past the last column or row, and the row in A99999999999 doesn't fit a 32-bit
    // int.
    const Case cases[] = {
        {"A1", true, 1, 1},
        {"b3", true, 3, 2},
        {"$B$3", true, 3, 2},
        {"AA10", true, 10, 27},
        {"XFD1048576", true, kMaxRows, kMaxColumns},
        {"", false, 0, 0},
        {"1A", false, 0, 0},
        {"A0", false, 0, 0},
        {"XFE1", false, 0, 0},
        {"A1048577", false, 0, 0},
        {"A1B", false, 0, 0},
        {"AAAAA1", false, 0, 0},
        {"A", false, 0, 0},
        {"A99999999999", false, 0, 0},
    };
    for (const Case& c : cases) {
        int r = 0;
        int col = 0;
        EXPECT_EQ(parseCellName(QString::fromLatin1(c.text), r, col), c.ok) << c.text;
        // The outputs are compared only after success; what they hold after a refusal is not
        // pinned down here.
        if (c.ok) {
            EXPECT_EQ(r, c.row) << c.text;
            EXPECT_EQ(col, c.column) << c.text;
        }
    }
}

TEST(WorkbookSheet, CellsInAnyOrderAndUsedRange)
{
    Sheet sheet(QStringLiteral("Лист1"));
    EXPECT_EQ(sheet.lastRow(), 0);
    EXPECT_EQ(sheet.lastColumn(), 0);
    // Row 3 is filled as E, B, D and before row 1, so ordered results can't come from insertion
    // order. B3 is written twice, and the later text must replace the earlier one.
    sheet.setText(3, 5, QStringLiteral("e3"));
    sheet.setText(3, 2, QStringLiteral("b3"));
    sheet.setNumber(3, 4, 4);
    sheet.setText(1, 1, QStringLiteral("a1"));
    sheet.setText(3, 2, QStringLiteral("B3"));
    EXPECT_EQ(sheet.text(3, 2), QStringLiteral("B3"));
    EXPECT_EQ(sheet.text(3, 4), QStringLiteral("4"));
    EXPECT_EQ(sheet.text(3, 5), QStringLiteral("e3"));
    EXPECT_TRUE(sheet.value(2, 2).isEmpty());
    // Row 0 is outside the 1-based grid, yet reading it gives an empty value, like reading an
    // unused cell.
    EXPECT_TRUE(sheet.value(0, 1).isEmpty());
    EXPECT_TRUE(sheet.value(99, 99).isEmpty());
    EXPECT_EQ(sheet.lastRow(), 3);
    EXPECT_EQ(sheet.lastColumn(), 5);

    QStringList order;
    // Cells are visited row by row and left to right within a row, with empty ones skipped.
    sheet.forEachCell([&](int r, int c, const Value&) { order << cellName(r, c); });
    EXPECT_EQ(order, QStringList({"A1", "B3", "D3", "E3"}));

    // Emptying the last cells shrinks the used range.
    sheet.setValue(3, 5, Value());
    EXPECT_EQ(sheet.lastColumn(), 4);
    sheet.setValue(3, 2, Value());
    sheet.setValue(3, 4, Value());
    EXPECT_EQ(sheet.lastRow(), 1);
    EXPECT_EQ(sheet.lastColumn(), 1);

    // Outside the sheet nothing is stored.
    sheet.setText(kMaxRows + 1, 1, QStringLiteral("x"));
    sheet.setText(1, kMaxColumns + 1, QStringLiteral("x"));
    EXPECT_EQ(sheet.lastRow(), 1);
    EXPECT_EQ(sheet.lastColumn(), 1);
}

TEST(WorkbookSheet, MergesRefuseOverlapsAndSingleCells)
{
    Sheet sheet(QStringLiteral("Лист1"));
    EXPECT_TRUE(sheet.addMerge({1, 1, 1, 3}));
    EXPECT_FALSE(sheet.addMerge({1, 3, 2, 4})); // overlaps at C1
    EXPECT_FALSE(sheet.addMerge({5, 5, 5, 5}));
    // The first row comes after the last one; such a reversed block is refused, not swapped.
    EXPECT_FALSE(sheet.addMerge({3, 2, 2, 2}));
    EXPECT_FALSE(sheet.addMerge({1, kMaxColumns, 1, kMaxColumns + 1}));
    EXPECT_TRUE(sheet.addMerge({2, 1, 4, 1}));
    EXPECT_EQ(sheet.merges().size(), 2);
    // Merged blocks count in the used range.
    EXPECT_EQ(sheet.lastRow(), 4);
    // The width comes from A1:C1 and the height from A2:A4, although no cell holds a value.
    EXPECT_EQ(sheet.lastColumn(), 3);
}

TEST(WorkbookBook, SheetNames)
{
    Workbook book;
    book.addSheet(QStringLiteral("Лист1"));
    // The long name has 32 characters, one over the limit; the 31-character name added later is
    // accepted. The last two differ from the existing sheet only in case, which counts as a
    // duplicate for Cyrillic letters too.
    const char16_t* invalid[] = {u"",      u"a:b",  u"a\\b", u"a/b", u"a?b",
                                 u"a*b",   u"[a]",  u"'a",   u"a'",  u"1234567890123456789012345678901x",
                                 u"лист1", u"ЛИСТ1"};
    for (const char16_t* name : invalid) {
        try {
            book.addSheet(QString::fromUtf16(name));
            ADD_FAILURE() << "accepted " << QString::fromUtf16(name);
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::InvalidArgument);
        }
    }
    EXPECT_EQ(book.sheetCount(), 1);
    book.addSheet(QStringLiteral("1234567890123456789012345678901"));
    EXPECT_EQ(book.indexOf(QStringLiteral("лИСТ1")), 0);
    // With two sheets present the result is Лист3 even though Лист2 is unused, so the suffix is
    // not the lowest free number.
    EXPECT_EQ(book.freeSheetName(QStringLiteral("Лист")), QStringLiteral("Лист3"));
    book.renameSheet(0, QStringLiteral("ЛИСТ1")); // its own name in other case
    EXPECT_EQ(book.sheet(0).name(), QStringLiteral("ЛИСТ1"));
    EXPECT_THROW(book.renameSheet(1, QStringLiteral("лист1")), Error);
}

TEST(WorkbookBook, InsertingKeepsTheActiveSheet)
{
    Workbook book;
    book.addSheet(QStringLiteral("A"));
    book.addSheet(QStringLiteral("B"));
    book.setActiveSheet(1);
    // Inserting in front moves B from index 1 to 2, so the active index has to move with it.
    book.insertSheet(0, QStringLiteral("C"));
    EXPECT_EQ(book.sheet(book.activeSheet()).name(), QStringLiteral("B"));
    // An index equal to the sheet count appends, and the active index stays as it is.
    book.insertSheet(3, QStringLiteral("D"));
    EXPECT_EQ(book.sheet(book.activeSheet()).name(), QStringLiteral("B"));
    book.setActiveSheet(7);
    // An index out of range is ignored: with four sheets, 7 leaves B active at 2 and is not
    // clamped to 3.
    EXPECT_EQ(book.activeSheet(), 2);
}
