// The layouts of the protocol's heading, byte by byte in Windows-1251 with
// CR LF: the plain heading with its empty line, and the heading alone.
#include "checks/CheckProtocol.h"
#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray protocolBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// "Протокол" in Windows-1251.
const QByteArray kProtocolWord = "\xcf\xf0\xee\xf2\xee\xea\xee\xeb";

// The old file goes; the numbered lines follow the heading with or without
// the empty line, an unnumbered empty line between them.
TEST(CheckProtocolHeading, EmptyLineOrNone)
{
    const struct {
        bool blankLine;
        QByteArray expected;
    } cases[] = {{true, kProtocolWord + "\r\n\r\n1: x\r\n\r\n2: y\r\n"},
                 {false, kProtocolWord + "\r\n1: x\r\n\r\n2: y\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blankLine ? "OpenBare" : "OpenHeading");
        testing_support::TempDir dir;
        const QString path = dir.file(QStringLiteral("Kalmora/protocol.txt"));
        {
            CheckProtocol old(path);
            ASSERT_TRUE(old.OpenBare(QStringLiteral("старый")));
            old.Line(QStringLiteral("a"));
        }
        CheckProtocol protocol(path);
        const QString heading = QStringLiteral("Протокол");
        ASSERT_TRUE(c.blankLine ? protocol.OpenBare(heading) : protocol.OpenHeading(heading));
        EXPECT_TRUE(protocol.Clean());
        protocol.Line(QStringLiteral("x"));
        protocol.Unnumbered(QString());
        protocol.Line(QStringLiteral("y"));
        protocol.Close();
        EXPECT_FALSE(protocol.Clean());
        EXPECT_EQ(protocol.Number(), 2);
        EXPECT_EQ(protocolBytes(path), c.expected);
    }
}

// Only the heading: the heading line alone is the whole file.
TEST(CheckProtocolHeading, AloneIsOneLine)
{
    testing_support::TempDir dir;
    const QString path = dir.file(QStringLiteral("protocol.txt"));
    CheckProtocol protocol(path);
    ASSERT_TRUE(protocol.OpenHeading(QStringLiteral("Протокол")));
    protocol.Close();
    EXPECT_TRUE(protocol.Clean());
    EXPECT_EQ(protocolBytes(path), kProtocolWord + "\r\n");
}

} // namespace
