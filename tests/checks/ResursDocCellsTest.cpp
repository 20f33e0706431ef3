// The cells of a printed collection's resource tables, case by case:
// which cells hold a code, and the machines' and materials' code rules.

#include "checks/ResursDocCells.h"

#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace ResursDocCells;

std::string text(const char16_t* s)
{
    return QString::fromUtf16(s).toStdString();
}

TEST(ResursDocCells, CleaningDropsNonBreakingSpacesAndTheEndOfCellMarks)
{
    EXPECT_EQ(CleanCellText(QStringLiteral("Код\r\a")), QStringLiteral("Код"));
    EXPECT_EQ(CleanCellText(QString::fromUtf16(u"\u00A0Код\u00A0 ")), QStringLiteral("Код"));
    EXPECT_EQ(CleanCellText(QString::fromUtf16(u"Код\u00A0машины")), QStringLiteral("Кодмашины"));
    EXPECT_EQ(CleanCellText(QStringLiteral("  ")), QString());
}

TEST(ResursDocCells, TheCellsThatHoldACode)
{
    const struct {
        const char16_t* cell;
        int machines, materials;
    } cases[] = {
        {u"", 3, 3},           {u"01-0101", 2, 1}, // four digits after the dash: passed over for machines
        {u"010101", 1, 1},     {u"0101-01", 1, 1}, {u"01-01-001", 1, 1},
        {u"101-0001", 2, 1},   {u"1010001", 1, 1}, {u"(101-0001)", 2, 2}, // a bracket first
        {u"101-0001АБ", 0, 0},                                            // two letters
        {u"12", 0, 0},                                                    // fewer than three digits
        {u"Код", 0, 0},                                                   // a heading: two letters at once
        {u"101-0001а", 2, 1}, // one letter after the four digits closes the part
        {u"10-1а01", 1, 1},   // a letter closes the part after the dash
        {u"101-00Ё01", 2, 1}, // Ё is no letter here
        {u"С101-0001", 2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyCellText(QString::fromUtf16(c.cell), Kind::Machines), c.machines) << text(c.cell);
        EXPECT_EQ(ClassifyCellText(QString::fromUtf16(c.cell), Kind::Materials), c.materials) << text(c.cell);
    }
}

TEST(ResursDocCells, TheCodeRules)
{
    EXPECT_EQ(ParseMachineCode(QStringLiteral("010101")), QStringLiteral("Х01-0101"));
    EXPECT_EQ(ParseMachineCode(QStringLiteral("0101-01")), QStringLiteral("Х01-0101"));
    EXPECT_EQ(ParseMachineCode(QStringLiteral("01 0101")), QStringLiteral("Х01-0101"));
    EXPECT_EQ(ParseMaterialCode(QStringLiteral("101-0001")), QStringLiteral("С101-0001"));
    EXPECT_EQ(ParseMaterialCode(QStringLiteral("1010001")), QStringLiteral("С101-0001"));
    EXPECT_EQ(ParseMaterialCode(QStringLiteral("101 - 0001")), QStringLiteral("С101-0001"));
    // 16 characters and more: cut at the last dash.
    EXPECT_EQ(ParseMaterialCode(QStringLiteral("101-0001-1234567")), QStringLiteral("С101-0001"));
    EXPECT_EQ(ParseMaterialCode(QStringLiteral("101-00011234567")), QStringLiteral("С101-00011234567"))
        << "15 characters stay whole";

    const struct {
        const char16_t* cell;
        bool machine;
        const char16_t* message;
    } refused[] = {
        {u"01-01-001", true, u" Код 01-01-001 не соответствует формату"},
        {u"0101010", true, u" Код 0101010 не соответствует формату"},
        {u"101-000", false, u" Код 101-000 не соответствует допустиму формату"},
        {u"10100", false, u" Код 10100 не соответствует допустиму формату"},
        {u"101-0001234567890-1", false,
         u" Код 101-0001234567890-1 не соответствует допустиму формату"},                            // last dash at 18
        {u"101-1234567890123", false, u" Код 101-1234567890123 не соответствует допустиму формату"}, // last dash at 4
    };
    for (const auto& c : refused) {
        try {
            const QString cell = QString::fromUtf16(c.cell);
            c.machine ? ParseMachineCode(cell) : ParseMaterialCode(cell);
            ADD_FAILURE() << "accepted " << text(c.cell);
        } catch (const EBaseLocExcept& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf16(c.message));
        }
    }
}

} // namespace
