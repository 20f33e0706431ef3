// The root codes of the contents: every row with its bytes and the collection
// types each takes.

#include "domain/ContentsRoots.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Row {
    QByteArray bytes;
    int type;
    std::set<int> types;
    QByteArray mainRoot; // of a sub-root the model knows; empty otherwise
};

QByteArray b(const char* s)
{
    return QByteArray(s, 4);
}

// The root table with its bytes written out: the letters in OEM 866
// (С 91, Х 95, З 87, П 8F, Т 92, У 93, О 8E, о AE, И 88, Е 85, р E0, м AC,
// п AF, Р 90, Э 9D, т E2), D 44, F 46, R 52.
const Row kRows[] = {
    {b("\x91\x11\x11\x11"), 4, {4, 26}, {}},
    {b("\x91\x44\x44\x44"), 4, {}, b("\x91\x11\x11\x11")},
    {b("\x91\x46\x46\x46"), 4, {}, b("\x91\x11\x11\x11")},
    {b("\x95\x11\x11\x11"), 3, {3}, {}},
    {b("\x95\x44\x44\x44"), 3, {}, b("\x95\x11\x11\x11")},
    {b("\x95\x52\x52\x52"), 3, {}, b("\x95\x11\x11\x11")},
    {b("\x95\x46\x46\x46"), 3, {}, b("\x95\x11\x11\x11")},
    {b("\x87\x11\x11\x11"), 9, {9, 22}, {}},
    {b("\x87\x46\x46\x46"), 9, {}, b("\x87\x11\x11\x11")},
    {b("\x8F\x11\x11\x11"), 13, {13}, {}},
    {b("\x8F\x46\x46\x46"), 13, {}, b("\x8F\x11\x11\x11")},
    {b("\x92\x11\x11\x11"), 10, {10, 24, 25}, {}},
    {b("\x92\x46\x46\x46"), 10, {}, b("\x92\x11\x11\x11")},
    {b("\x93\x11\x11\x11"), 12, {12}, {}},
    {b("\x93\x46\x46\x46"), 0, {}, {}},
    {b("\x8E\x11\x11\x11"), 18, {18}, {}},
    {b("\x8E\x46\x46\x46"), 18, {}, b("\x8E\x11\x11\x11")},
    {b("\xAE\x11\x11\x11"), 19, {19}, {}},
    {b("\xAE\x46\x46\x46"), 0, {}, {}},
    {b("\x88\x11\x11\x11"), 20, {20}, {}},
    {b("\x88\x46\x46\x46"), 20, {}, b("\x88\x11\x11\x11")},
    {b("\x2A\x11\x11\x11"), 21, {}, {}},
    {b("\x2A\x46\x46\x46"), 21, {}, b("\x2A\x11\x11\x11")},
    {b("\x85\x11\x11\x11"), 5, {5, 11}, {}},
    {b("\xE0\x11\x11\x11"), 6, {6, 27}, {}},
    {b("\xAC\x11\x11\x11"), 7, {7}, {}},
    {b("\xAF\x11\x11\x11"), 8, {8}, {}},
    {b("\x90\x11\x11\x11"), 15, {15}, {}},
    {b("\x9D\x11\x11\x11"), 16, {16}, {}},
    {b("\xE2\x11\x11\x11"), 17, {17}, {}},
};

} // namespace

TEST(ContentsRoots, EveryRowHasItsBytesTypeAndMainRoot)
{
    const auto all = contents_roots::All();
    ASSERT_EQ(all.size(), std::size(kRows));
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QByteArray code(all[i].Code, 4);
        EXPECT_EQ(code.toHex(' '), kRows[i].bytes.toHex(' '));
        EXPECT_EQ(all[i].Type, kRows[i].type);
        EXPECT_EQ(contents_roots::MainRootOfSubRoot(code).toHex(), kRows[i].mainRoot.toHex());
        EXPECT_EQ(contents_roots::IsMainRoot(code), code.endsWith("\x11\x11\x11"));
    }
    EXPECT_EQ(contents_roots::SubRoots().size(), 11u);
    EXPECT_EQ(contents_roots::SubRootGroupNames().size(), 11u);
}

TEST(ContentsRoots, EveryCollectionTypeMapsToItsRootAndTheRestToTheStar)
{
    for (int type = 0; type <= 40; ++type) {
        SCOPED_TRACE(type);
        QByteArray expected = b("\x2A\x11\x11\x11");
        for (const Row& r : kRows)
            if (r.types.count(type))
                expected = r.bytes;
        EXPECT_EQ(contents_roots::RootOfType(type).toHex(' '), expected.toHex(' '));
    }
}

TEST(ContentsRoots, TheListedLettersAreTheFourteenOfTheOldRoots)
{
    int count = 0;
    for (int c = 1; c < 256; ++c)
        count += contents_roots::IsListedLetter1251(char(c));
    EXPECT_EQ(count, 14);
    // Е Ц У Р Э К Б е ц у р э к б in 1251
    for (unsigned char c : {0xC5, 0xD6, 0xD3, 0xD0, 0xDD, 0xCA, 0xC1, 0xE5, 0xF6, 0xF3, 0xF0, 0xFD, 0xEA, 0xE1})
        EXPECT_TRUE(contents_roots::IsListedLetter1251(char(c))) << int(c);
    EXPECT_FALSE(contents_roots::IsListedLetter1251(char(0xC0))); // А
}
