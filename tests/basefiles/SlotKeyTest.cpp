// Slot keys and their map: a key made from a position key is the one made
// from its stored bytes; the map finds every key it was given, through its
// growth, with keys alike but for one byte, and none it was not.

#include "basefiles/SlotKey.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(SlotKey, APositionKeyGivesTheKeyOfItsStoredBytes)
{
    const PositionKey keys[] = {
        {"\x95", "\x11\x22\x33", "\x44\x55\x66", "\x77\x88\x99"},
        {"\x95", "\x11", "", "\x07"},                 // short parts are padded with blanks
        {"", "\x11\x22\x33", "\x44\x55\x66", "\x77"}, // no type letter
        {"\x95", "\x11\x22\x33", "\x44\x55\x66", "\x77\x88\x99", "\x80"},
        {"\x95", "\x11\x22\x33\x44", "\x44\x55\x66", "\x77\x88\x99"}, // a long part is cut
    };
    for (const PositionKey& key : keys) {
        SCOPED_TRACE(key.ToString().toStdString());
        SlotKey fromBytes;
        ASSERT_TRUE(SlotKey::Of(key.Stored(), fromBytes));
        EXPECT_EQ(SlotKey::Of(key), fromBytes);
    }
    std::array<unsigned char, 256> upper;
    for (int c = 0; c < 256; ++c)
        upper[size_t(c)] = static_cast<unsigned char>(c == 0xA5 ? 0x85 : c);
    SlotKey lowered;
    ASSERT_TRUE(SlotKey::Of(PositionKey("\x85", "abc", "def", "ghi").Stored(), lowered));
    EXPECT_EQ(SlotKey::Of(PositionKey("\xA5", "abc", "def", "ghi"), &upper), lowered) << "the letter through the table";
    SlotKey tooLong;
    EXPECT_FALSE(SlotKey::Of(QByteArray(16, 'x'), tooLong));
    SlotKey a, b;
    ASSERT_TRUE(SlotKey::Of("ab", a));
    ASSERT_TRUE(SlotKey::Of(QByteArray("ab\0", 3), b));
    EXPECT_FALSE(a == b) << "the length is part of the key";
}

TEST(SlotMap, FindsEveryKeyGivenThroughItsGrowthAndNoneElse)
{
    SlotMap<int> map;
    EXPECT_EQ(map.Find(SlotKey{}), nullptr) << "an empty map";
    // Keys that differ in one byte only, at every place, and random ones.
    std::vector<SlotKey> keys;
    for (int place = 0; place < 10; ++place)
        for (int v = 0; v < 200; ++v) {
            QByteArray bytes(10, '\x20');
            bytes[place] = char(v);
            SlotKey k;
            SlotKey::Of(bytes, k);
            keys.push_back(k);
        }
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        QByteArray bytes(int(random() % 15) + 1, '\0');
        for (char& c : bytes)
            c = char(random());
        SlotKey k;
        SlotKey::Of(bytes, k);
        if (!map.Find(k) && std::find(keys.begin(), keys.end(), k) == keys.end())
            keys.push_back(k);
    }
    const size_t given = keys.size() / 2;
    for (size_t i = 0; i < given; ++i) {
        if (std::find(keys.begin(), keys.begin() + ptrdiff_t(i), keys[i]) != keys.begin() + ptrdiff_t(i))
            continue; // a repeat of the byte rows
        map.Emplace(keys[i], int(i));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto first = std::find(keys.begin(), keys.end(), keys[i]);
        const size_t at = size_t(first - keys.begin());
        const int* value = map.Find(keys[i]);
        if (at < given) {
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(*value, int(at));
        } else {
            EXPECT_EQ(value, nullptr) << i;
        }
    }
    map.Clear();
    EXPECT_EQ(map.Size(), 0u);
    EXPECT_EQ(map.Find(keys.front()), nullptr);
}

} // namespace
