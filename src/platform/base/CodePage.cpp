#include "platform/base/CodePage.h"

#include <array>
#include <cstdint>

namespace CodePage {
namespace {

// Upper halves of the two code pages (bytes 0x80..0xFF); the lower half is ASCII.
// Byte 0x98 of 1251 is unassigned and maps to U+0098 so that every byte round-trips.
constexpr char16_t kOemHigh[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};
constexpr char16_t kAnsiHigh[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

struct Tables {
    std::array<std::int16_t, 0x10000> toOem{};
    std::array<std::int16_t, 0x10000> toAnsi{};
    std::array<unsigned char, 256> oemToAnsi{};
    std::array<unsigned char, 256> ansiToOem{};

    Tables()
    {
        toOem.fill(-1);
        toAnsi.fill(-1);
        for (int b = 0; b < 256; ++b) {
            toOem[oemChar(static_cast<unsigned char>(b))] = static_cast<std::int16_t>(b);
            toAnsi[ansiChar(static_cast<unsigned char>(b))] = static_cast<std::int16_t>(b);
        }
        // Pair the bytes whose characters both pages hold, then the rest in order.
        std::array<bool, 256> ansiTaken{};
        std::array<bool, 256> oemPaired{};
        for (int b = 0; b < 256; ++b) {
            const int a = toAnsi[oemChar(static_cast<unsigned char>(b))];
            if (a >= 0) {
                oemToAnsi[b] = static_cast<unsigned char>(a);
                ansiTaken[a] = true;
                oemPaired[b] = true;
            }
        }
        int nextAnsi = 0;
        for (int b = 0; b < 256; ++b) {
            if (oemPaired[b])
                continue;
            while (ansiTaken[nextAnsi])
                ++nextAnsi;
            oemToAnsi[b] = static_cast<unsigned char>(nextAnsi);
            ansiTaken[nextAnsi] = true;
        }
        for (int b = 0; b < 256; ++b)
            ansiToOem[oemToAnsi[b]] = static_cast<unsigned char>(b);
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

template <char16_t (*Decode)(unsigned char)> void appendDecoded(QString& out, const char* data, qsizetype size)
{
    const qsizetype start = out.size();
    out.resize(start + size);
    QChar* dst = out.data() + start;
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = QChar(Decode(static_cast<unsigned char>(data[i])));
}

QByteArray encode(QStringView text, const std::array<std::int16_t, 0x10000>& table)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = table[text[i].unicode()];
        out[i] = b >= 0 ? static_cast<char>(b) : '?';
    }
    return out;
}

QByteArray mapBytes(QByteArrayView bytes, const std::array<unsigned char, 256>& table)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(bytes[i])]);
    return out;
}

} // namespace

char16_t oemChar(unsigned char byte)
{
    return byte < 0x80 ? char16_t(byte) : kOemHigh[byte - 0x80];
}

char16_t ansiChar(unsigned char byte)
{
    return byte < 0x80 ? char16_t(byte) : kAnsiHigh[byte - 0x80];
}

int oemByte(char16_t ch)
{
    return tables().toOem[ch];
}
int ansiByte(char16_t ch)
{
    return tables().toAnsi[ch];
}

void appendOem(QString& out, const char* data, qsizetype size)
{
    appendDecoded<oemChar>(out, data, size);
}

void appendAnsi(QString& out, const char* data, qsizetype size)
{
    appendDecoded<ansiChar>(out, data, size);
}

QString fromOem(QByteArrayView bytes)
{
    QString out;
    appendOem(out, bytes.data(), bytes.size());
    return out;
}

QString fromAnsi(QByteArrayView bytes)
{
    QString out;
    appendAnsi(out, bytes.data(), bytes.size());
    return out;
}

QByteArray toOem(QStringView text)
{
    return encode(text, tables().toOem);
}
QByteArray toAnsi(QStringView text)
{
    return encode(text, tables().toAnsi);
}

QByteArray oemToAnsi(QByteArrayView bytes)
{
    return mapBytes(bytes, tables().oemToAnsi);
}
QByteArray ansiToOem(QByteArrayView bytes)
{
    return mapBytes(bytes, tables().ansiToOem);
}
unsigned char oemToAnsiByte(unsigned char byte)
{
    return tables().oemToAnsi[byte];
}
unsigned char ansiToOemByte(unsigned char byte)
{
    return tables().ansiToOem[byte];
}

} // namespace CodePage
