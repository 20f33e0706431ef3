#include "domain/ContentsRoots.h"

#include <array>
#include <cstring>

namespace contents_roots {
namespace {

// Letters in OEM 866: С 91, Х 95, З 87, П 8F, Т 92, У 93, О 8E, о AE, И 88,
// Е 85, р E0, м AC, п AF, Р 90, Э 9D, т E2.
constexpr std::array<Root, 30> kRoots = {{
    {"\x91\x11\x11\x11", 4, "\x04\x1a", -1}, {"\x91\x44\x44\x44", 4, "", 0},
    {"\x91\x46\x46\x46", 4, "", 0},          {"\x95\x11\x11\x11", 3, "\x03", -1},
    {"\x95\x44\x44\x44", 3, "", 3},          {"\x95\x52\x52\x52", 3, "", 3},
    {"\x95\x46\x46\x46", 3, "", 3},          {"\x87\x11\x11\x11", 9, "\x09\x16", -1},
    {"\x87\x46\x46\x46", 9, "", 7},          {"\x8F\x11\x11\x11", 13, "\x0d", -1},
    {"\x8F\x46\x46\x46", 13, "", 9},         {"\x92\x11\x11\x11", 10, "\x0a\x18\x19", -1},
    {"\x92\x46\x46\x46", 10, "", 11},        {"\x93\x11\x11\x11", 12, "\x0c", -1},
    {"\x93\x46\x46\x46", 0, "", -1},         {"\x8E\x11\x11\x11", 18, "\x12", -1},
    {"\x8E\x46\x46\x46", 18, "", 15},        {"\xAE\x11\x11\x11", 19, "\x13", -1},
    {"\xAE\x46\x46\x46", 0, "", -1},         {"\x88\x11\x11\x11", 20, "\x14", -1},
    {"\x88\x46\x46\x46", 20, "", 19},        {"\x2A\x11\x11\x11", 21, "", -1},
    {"\x2A\x46\x46\x46", 21, "", 21},        {"\x85\x11\x11\x11", 5, "\x05\x0b", -1},
    {"\xE0\x11\x11\x11", 6, "\x06\x1b", -1}, {"\xAC\x11\x11\x11", 7, "\x07", -1},
    {"\xAF\x11\x11\x11", 8, "\x08", -1},     {"\x90\x11\x11\x11", 15, "\x0f", -1},
    {"\x9D\x11\x11\x11", 16, "\x10", -1},    {"\xE2\x11\x11\x11", 17, "\x11", -1},
}};

constexpr int kOtherTypes = 21; // the * root takes every type no other root names

constexpr std::array<int, 11> kSubRoots = {1, 2, 4, 5, 6, 8, 10, 12, 16, 20, 22};

constexpr std::array<const char*, 11> kGroupNames = {
    "Материалы, изделия и конструкции по приложениям к сборникам единичных расценок",
    "Материалы, изделия и конструкции не вошедшие в оглавление",
    "Машины по приложениям к сборникам единичных расценок",
    "Дополнения и изменения к ССНиР на эксплуатацию строительных машин и автотранспортных средств",
    "Машины не вошедшие в оглавление",
    "Затраты труда не вошедшие в оглавление",
    "Прейскуранты не вошедшие в оглавление",
    "Нормативы на перевозку грузов и транспортные затраты не вошедшие в оглавление",
    "Оборудование не вошедшее в оглавление",
    "Индивидуальные нормативы не вошедшие в оглавление",
    "Прочие нормативы не вошедшие в оглавление",
};

QByteArrayView codeOf(int index)
{
    return QByteArrayView(kRoots[size_t(index)].Code, 4);
}

} // namespace

std::span<const Root> All()
{
    return kRoots;
}
std::span<const int> SubRoots()
{
    return kSubRoots;
}
std::span<const char* const> SubRootGroupNames()
{
    return kGroupNames;
}

bool IsListedLetter1251(char ch)
{
    return ch != 0 && std::strchr(kListedLetters1251, ch) != nullptr;
}

QByteArray RootOfType(int type)
{
    for (const Root& r : kRoots) {
        for (const char* t = r.Types; *t; ++t)
            if (static_cast<unsigned char>(*t) == type)
                return QByteArray(r.Code, 4);
    }
    return QByteArray(kRoots[kOtherTypes].Code, 4);
}

bool IsMainRoot(QByteArrayView code)
{
    return code.size() == 4 && code.sliced(1) == QByteArrayView(kRootSuffix, 3);
}

QByteArray MainRootOfSubRoot(QByteArrayView code)
{
    for (int i : kSubRoots)
        if (codeOf(i) == code)
            return codeOf(kRoots[size_t(i)].MainRoot).toByteArray();
    return {};
}

QByteArray SubRootPrefixOf(QByteArrayView text)
{
    if (text.size() < 4)
        return {};
    return MainRootOfSubRoot(text.first(4)).isEmpty() ? QByteArray() : text.first(4).toByteArray();
}

} // namespace contents_roots
