// The determinant letter range of Dop\Opred.dbf: the first letter of OPR (OEM
// text, read as its Windows byte), compared as signed bytes, so a Cyrillic
// letter (192..255, negative) is below a digit, and an empty OPR (0) is above
// every Cyrillic letter. Worked by hand from the cp1251 codes: А 0xC0 = -64,
// Б 0xC1 = -63, Я 0xDF = -33, '1' = 49.

#include "checks/OpredRange.h"

#include "core/DeclaredTable.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(OpredRange, TheSmallestAndLargestLetterAsSignedBytes)
{
    struct Case {
        const char* name;
        QStringList oprs; // empty list: no rows
        bool fileThere;
        bool result;
        int low, high;
    };
    const QList<Case> cases = {
        {"no file", {}, false, false, -63, -63},
        {"no rows", {}, true, true, -63, -63},
        {"one row", {QStringLiteral("Я3")}, true, true, -33, -33},
        {"Cyrillic letters", {QStringLiteral("Б"), QStringLiteral("Я"), QStringLiteral("А")}, true, true, -64, -33},
        {"a digit above every letter",
         {QStringLiteral("Б"), QStringLiteral("1"), QStringLiteral("Я")},
         true,
         true,
         -63,
         49},
        {"an empty OPR above the Cyrillic letters",
         {QStringLiteral("Я"), QString(), QStringLiteral("А")},
         true,
         true,
         -64,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Opred.dbf"));
        if (c.fileThere) {
            QList<core_test::Row> rows;
            for (const QString& opr : c.oprs)
                rows << core_test::Row{{"OPR", core_test::oem(opr)}};
            core_test::makeDeclaredTable(path, schema::TableId::Opred, rows);
        }
        signed char low = 1, high = 1;
        EXPECT_EQ(OpredRange::GetOpredRange(path, low, high), c.result);
        EXPECT_EQ(int(low), c.low);
        EXPECT_EQ(int(high), c.high);
    }
}
