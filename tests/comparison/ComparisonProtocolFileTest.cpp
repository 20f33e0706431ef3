// The protocol file of a run: made afresh over an old one, or a box naming
// the file that cannot be made; a full device stops the writes.

#include "comparison/ComparisonProtocol.h"

#include "support/TestUi.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(ComparisonProtocolFile, AnOldProtocolIsReplacedAndOneThatCannotBeMadeIsNamedInABox)
{
    TempDir dir;
    ScopedScriptedUi screen;
    const QString path = dir.file(QStringLiteral("protocol.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old text is longer than the six bytes written later. If Create did not cut the file,
        // the rest of the old text would stay behind the new line and the comparison of all bytes
        // would fail.
        old.write("an old protocol, longer than the new one\r\n");
    }
    ComparisonProtocolFile file(path);
    ASSERT_TRUE(file.Create(QStringLiteral("Kalmora")));
    ComparisonProtocol protocol(file.file());
    protocol.Line(QStringLiteral("a"));
    // QFile buffers its writes, so the file is closed before it is read back through a second
    // object.
    file.Close();
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("1: a\r\n"));
    EXPECT_FALSE(protocol.Failed());

    // A folder in the place of the file.
    const QString blocked = dir.file(QStringLiteral("blocked"));
    // The folder inside makes the blocked path a folder that is not empty, so it can neither be
    // opened for writing nor removed like a plain file.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    // The expected box is announced before the call that shows it; the check for nothing pending
    // further down then proves that it came.
    screen.messages.expect(QStringLiteral("Не удается создать файл протокола \"") + blocked);
    ComparisonProtocolFile cannot(blocked);
    EXPECT_FALSE(cannot.Create(QStringLiteral("Kalmora")));
    EXPECT_EQ(screen.messages.pending(), 0);
    ASSERT_EQ(screen.messages.shown().size(), 1);
    EXPECT_EQ(screen.messages.shown().back().caption, QStringLiteral("Kalmora"));
}

TEST(ComparisonProtocolFile, AWriteToAFullDeviceFailsAndIsNamedInABox)
{
    // Linux offers /dev/full as a device that opens normally but refuses each write for lack of
    // space. Where it is absent the test fails and is not skipped.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        FAIL() << "no /dev/full here";
    ScopedScriptedUi screen;
    QFile full(QStringLiteral("/dev/full"));
    // Without Unbuffered the text would rest in the buffer of QFile, and the failure would appear
    // only at a later flush, after Failed has been asked.
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ComparisonProtocol protocol(full);
    protocol.Line(QStringLiteral("a"));
    EXPECT_TRUE(protocol.Failed());
    screen.messages.expect(QStringLiteral("Не удается записать файл протокола \"/dev/full\""));
    ComparisonProtocolFile(QStringLiteral("/dev/full")).ShowWriteFailed(QStringLiteral("Kalmora"));
    EXPECT_EQ(screen.messages.pending(), 0);
}

} // namespace
