// The checks of an enlarged rate before it is written, as a table of rates
// on demo base G: each rejection with its protocol text, and the packed key
// of a rate that passes.
#include "whereused/BurRateCheck.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"

#include <gtest/gtest.h>

namespace {

class BurRateCheckOfBaseG : public testing_support::DemoBaseFixture {};

TEST_F(BurRateCheckOfBaseG, TheFirstFailedCheckNamesTheRejection)
{
    const ClGetKod codes(*part<MainWindowState>().CommonDll, QStringLiteral("G"));
    const QString notLoaded = QStringLiteral(" [НОРМАТИВ НЕ ЗАГРУЖЕН]");
    const QString badRate = QStringLiteral("недопустимый код укрупненного норматива") + notLoaded;
    const QString noPacking = QStringLiteral("ошибка упаковки кода") + notLoaded;
    const QString noTable = QStringLiteral("не определен код таблицы укрупненного норматива") + notLoaded;
    const QString badTable = QStringLiteral("недопустимый код таблицы укрупненного норматива") + notLoaded;
    const auto mismatch = [&](const char16_t* table) {
        return QStringLiteral("код укрупненного норматива не соответствует коду таблицы ") + QString::fromUtf16(table) +
               notLoaded;
    };
    const struct {
        const char16_t* rate;
        const char16_t* table;
        QString rejection;
    } cases[] = {
        {u"У01-01-001-01", u"01-01-001", QString()},
        {u"У01-01-001-01", u" 01-01-001 ", QString()}, // the table code is trimmed
        {u"у01-01-001-01", u"01-01-001", badRate},     // a small у
        {u"", u"01-01-001", badRate},                  // nothing read
        {u"Е01-01-001-01", u"01-01-001", badRate},
        {u"У", u"01-01-001", noPacking},
        {u"У01-01-001-01", u"", noTable},
        {u"У01-01-001-01", u"01-01", badTable},
        {u"У01-01-001-01", u"01-01-001-01", badTable},
        {u"У01-01-001-01", u"А1-01-001", badTable},
        {u"У01-01-001-01", u"01-01-002", mismatch(u"01-01-002")},
        {u"У01-01-001-01", u"1-01-001", mismatch(u"1-01-001")}, // found, but not right after "У"
    };
    for (const auto& c : cases) {
        TNormForDornelReader::CsNorm rate;
        rate.rateCode = QString::fromUtf16(c.rate);
        rate.tableCode = QString::fromUtf16(c.table);
        ClGetKod::Parts key;
        EXPECT_EQ(CheckBurRate(rate, codes, 'G', key), c.rejection)
            << rate.rateCode.toStdString() << " / " << rate.tableCode.toStdString();
    }

    // A rate that passes gets the key the code packs to.
    TNormForDornelReader::CsNorm rate;
    rate.rateCode = QStringLiteral("У01-01-001-01");
    rate.tableCode = QStringLiteral("01-01-001");
    ClGetKod::Parts key, packed;
    ASSERT_TRUE(CheckBurRate(rate, codes, 'G', key).isEmpty());
    ASSERT_TRUE(codes.SplitKod(rate.rateCode, 'G', false, packed));
    EXPECT_EQ(key, packed);
    EXPECT_FALSE(key.tip.isEmpty());
}

} // namespace
