#include "desk/ChatDatagram.h"

#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

namespace {

QByteArray ansi(const QString& text)
{
    return CodePage::toAnsi(text);
}

TEST(ChatDatagram, EncodesFourFieldsIn1251WithTheZeroByte)
{
    EXPECT_EQ(chat::Encode("0", "WS12", "Привет"), ansi("1.00#0#WS12#Привет") + QByteArray(1, '\0'));
    EXPECT_EQ(chat::Encode("1", "WS3", "доставлено"), ansi("1.00#1#WS3#доставлено") + QByteArray(1, '\0'));
    EXPECT_EQ(chat::Encode("0", "WS3", "a#b\r\nc"), ansi("1.00#0#WS3#a#b\r\nc") + QByteArray(1, '\0'))
        << "line breaks and # travel as typed";
}

TEST(ChatDatagram, DecodesWhatAReceiverTakes)
{
    const QByteArray zero(1, '\0');
    QByteArray long3000(3000, 'x');
    long3000.replace(0, 12, "1.00#0#WS1#");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* version;
        const char* kind;
        const char* computer;
        QString text;
    } cases[] = {
        {"message", ansi("1.00#0#WS12#Привет") + zero, "1.00", "0", "WS12", "Привет"},
        {"another version", ansi("2.00#0#WS12#hi") + zero, "2.00", "0", "WS12", "hi"},
        {"unknown kind", ansi("1.00#7#WS12#hi") + zero, "1.00", "7", "WS12", "hi"},
        {"no separator", ansi("hello") + zero, "", "", "", "hello"},
        {"two separators", ansi("1.00#0#WS12") + zero, "1.00", "0", "", "WS12"},
        {"text with #", ansi("1.00#0#WS12#a#b#c") + zero, "1.00", "0", "WS12", "a#b#c"},
        {"stops at the first zero", ansi("1.00#1#WS2#доставлено") + zero + "junk", "1.00", "1", "WS2", "доставлено"},
        {"no zero byte", ansi("1.00#1#WS2#ok"), "1.00", "1", "WS2", "ok"},
        {"3000 bytes", long3000, "1.00", "0", "WS1", QString(2015 - 11, u'x')},
        {"empty", QByteArray(), "", "", "", ""},
        {"line breaks and tab kept", ansi("1.00#0#WS1#a\r\nb\tc") + zero, "1.00", "0", "WS1", "a\r\nb\tc"},
        {"control characters dropped", QByteArray("1.00#0#W\x07S\n1#a\x1b[31mb\x01") + zero, "1.00", "0", "WS1",
         "a[31mb"},
    };
    for (const auto& c : cases) {
        const chat::Datagram d = chat::Decode(c.bytes);
        EXPECT_EQ(d.version, QString::fromUtf8(c.version)) << c.name;
        EXPECT_EQ(d.kind, QString::fromUtf8(c.kind)) << c.name;
        EXPECT_EQ(d.computer, QString::fromUtf8(c.computer)) << c.name;
        EXPECT_EQ(d.text, c.text) << c.name;
    }
}

TEST(ChatDatagram, KeepsAtMost2015BytesOfText)
{
    QByteArray bytes = "1.00#0#W#";
    bytes.append(QByteArray(5000, 'y'));
    const chat::Datagram d = chat::Decode(bytes);
    EXPECT_EQ(d.text.size(), chat::kMaxDatagram - 1 - 9);
}

} // namespace
