// The display code of a collection of kind "G": a table text that is empty
// once every trailing byte of code 32 or below is cut off gives the short
// code, type and number.

#include "collections/CcSbornikiView.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"

using namespace testing_support;

namespace {

class MakeKodTextTest : public DemoBaseFixture {};

} // namespace

TEST_F(MakeKodTextTest, ACollectionWithoutTableTextGivesTheShortCode)
{
    const NCommon::CcCommon common{part<MainWindowState>().CommonDll.get()};
    const QByteArray tip = CodePage::toOem(u"Е");
    // "    01" packed by the nibble table of docs/FORMATS.md: blank 1, "0" 5, "1" 6.
    const QByteArray sbor("\x11\x11\x56", 3);
    const struct {
        const char* what;
        QByteArray tabl;
    } cases[] = {
        {"empty", QByteArray()},
        {"blanks", QByteArray("   ")},
        {"packed empty", QByteArray("\x11\x11", 2)},
        {"blank and packed empty", QByteArray(" \x11\x11", 3)},
        {"other bytes below 33", QByteArray("\x11\x01\x1F", 3)},
        {"zero bytes", QByteArray("\0\0\0", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImpEx::MakeKodText({tip, sbor, c.tabl, QByteArray(), QByteArray()}, 'G', common),
                  QStringLiteral("Е01"))
            << c.what;
}
