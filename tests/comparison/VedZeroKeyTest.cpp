// The key a unit rate is looked up under by its leading-zero variant.

#include "comparison/VedZeroKey.h"

#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

struct StageProgramDir {
    StageProgramDir() { TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_TEST_PROGRAM_DIR)); }
    ~StageProgramDir() { TCommonDLL::SetProgramDir(QString()); }
};

} // namespace

TEST(VedZeroKey, AVariantOfABaseOfKindGSplitsIntoItsKeyAndNothingElseHasOne)
{
    StageProgramDir programDir;
    testing_support::ScopedScriptedUi ui;
    TCommonDLL dll;
    const ClGetKod codes(dll, QStringLiteral("G"));

    // Worked from the packing (two digit characters a byte, blank 1, "0".."9"
    // 5..E): collection «01» right-aligned in four is "  01" = 11 11 56 with
    // its third byte; the table «01-001» is 56 55 31; the position right-aligned
    // in four, packed into two bytes, then 20: «5» is "   5" = 11 1A 20, «05»
    // is "  05" = 11 5A 20.
    const QByteArray e = CodePage::toOem(QStringLiteral("Е"));
    const struct {
        QString kod, baseType;
        std::optional<ClGetKod::Parts> key;
    } cases[] = {
        {"Е01-01-001-05", "G", ClGetKod::Parts{e, hex("11 11 56"), hex("56 55 31"), hex("11 1A 20")}},
        {"Е01-01-001-5", "G", ClGetKod::Parts{e, hex("11 11 56"), hex("56 55 31"), hex("11 5A 20")}},
        {"Е01-01-001-15", "G", std::nullopt},
        {"Е01-01-001-05", "M", std::nullopt},
        {"Е01-01-001-05", "1", std::nullopt},
        {"", "G", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<ClGetKod::Parts> key = ChangeVedZeroInKod(codes, c.kod, c.baseType);
        ASSERT_EQ(key.has_value(), c.key.has_value()) << c.kod.toStdString() << " " << c.baseType.toStdString();
        if (key) {
            EXPECT_EQ(key->joined().toHex(' '), c.key->joined().toHex(' ')) << c.kod.toStdString();
        }
    }
}
