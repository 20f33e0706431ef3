/*
 * Computes CRC-32C eight bytes at a time, then byte by byte for the tail. crc32c picks the
 * processor instruction or the lookup tables at run time; both work on the same inverted running
 * value, so they are interchangeable.
 */
#include "platform/dbf/Checksum.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace dbf::detail {
namespace {

// The Castagnoli polynomial with its bits reversed, to suit the right shifts below.
constexpr quint32 kPolynomial = 0x82F63B78u;

std::array<std::array<quint32, 256>, 8> makeTables()
{
    std::array<std::array<quint32, 256>, 8> t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ kPolynomial : c >> 1;
        t[0][i] = c;
    }
    // t[s][i] is the effect of byte i followed by s zero bytes, which lets eight bytes be looked
    // up independently and combined.
    for (int s = 1; s < 8; ++s)
        for (quint32 i = 0; i < 256; ++i)
            t[size_t(s)][i] = (t[size_t(s - 1)][i] >> 8) ^ t[0][t[size_t(s - 1)][i] & 0xFF];
    return t;
}

quint32 crcTable(quint32 crc, const unsigned char* p, qint64 n)
{
    static const auto t = makeTables();
    while (n >= 8) {
        quint64 v;
        std::memcpy(&v, p, 8);
        // The running value lands on the first four bytes because the load is little-endian. The
        // first byte has seven more after it, hence t[7].
        v ^= crc;
        crc = t[7][v & 0xFF] ^ t[6][(v >> 8) & 0xFF] ^ t[5][(v >> 16) & 0xFF] ^ t[4][(v >> 24) & 0xFF] ^
              t[3][(v >> 32) & 0xFF] ^ t[2][(v >> 40) & 0xFF] ^ t[1][(v >> 48) & 0xFF] ^ t[0][v >> 56];
        p += 8;
        n -= 8;
    }
    while (n-- > 0)
        crc = (crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF];
    return crc;
}

#if defined(__x86_64__)
__attribute__((target("sse4.2"))) quint32 crcHardware(quint32 crc, const unsigned char* p, qint64 n)
{
    quint64 c = crc;
    while (n >= 8) {
        quint64 v;
        std::memcpy(&v, p, 8);
        c = _mm_crc32_u64(c, v);
        p += 8;
        n -= 8;
    }
    quint32 c32 = quint32(c);
    while (n-- > 0)
        c32 = _mm_crc32_u8(c32, *p++);
    return c32;
}

bool hasHardware()
{
    static const bool has = __builtin_cpu_supports("sse4.2");
    return has;
}
#endif

} // namespace

quint32 crc32c(quint32 crc, const void* data, qint64 n)
{
    const auto* p = static_cast<const unsigned char*>(data);
    // Inverted on the way in and out, so the result for one block can be passed in as crc for the
    // next.
    crc = ~crc;
#if defined(__x86_64__)
    if (hasHardware())
        return ~crcHardware(crc, p, n);
#endif
    return ~crcTable(crc, p, n);
}

} // namespace dbf::detail
