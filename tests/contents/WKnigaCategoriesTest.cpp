// The category of book variant 1 a collection falls in, for the three
// families of base type codes.
#include "KnigaFixture.h"

#include "contents/WKniga.h"

using kniga_test::oem;

namespace {

using Categories = kniga_test::WithCommonDll;

// One expected placement: the parts of a collection's code and the name of the category that must
// take it. The texts are UTF-16 here and are turned into table bytes by oem() in the loop, so the
// rows stay readable.
struct Case {
    const char16_t* tip;
    // For kinds other than "M" this is the whole number and b is ignored.
    int a; // the collection number (kind "M": before the point)
    int b; // kind "M": after the point
    // The table part, of which the letter matters; an empty text stands for three blanks once it
    // has been padded.
    const char16_t* tabl;
    const char16_t* category;
};

// Each family of rows runs against its own set of ranges, because the same letter is placed
// differently by kind: Е100 is construction work in "G", while Е1.1 in "M" falls to "Прочие".
TEST_F(Categories, EachCollectionInTheCategoryItsCodeFallsIn)
{
    const struct {
        const char* type;
        QList<Case> cases;
    } families[] = {
        {"G",
         {
             {u"Е", 140, 0, u"", u"Реставрационные работы"},
             {u"Е", 141, 0, u"", u"Строительные работы"},
             {u"Е", 100, 0, u"", u"Строительные работы"},
             {u"Е", 300, 0, u"", u"Перевозка грузов"},
             {u"Е", 51, 0, u"", u"Ремонтно-строительные работы"},
             {u"Р", 5, 0, u"", u"Ремонтно-строительные работы"},
             {u"Б", 5, 0, u"", u"Ремонт оборудования"},
             {u"Ц", 45, 0, u"", u"Техническое обслуживание и ремонт"},
             {u"Ц", 120, 0, u"", u"Пусконаладочные работы"},
             {u"Ц", 200, 0, u"", u"Монтаж оборудования"},
             // "Прейскуранты" ("П999999"…"П999999") is not strictly inside
             // "Оборудование" ("П0"…"П999999"): the earlier category keeps it.
             {u"П", 999999, 0, u"", u"Оборудование"},
             {u"П", 5, 0, u"", u"Оборудование"},
             {u"Х", 400, 0, u"", u"Перевозка грузов"},
             {u"Х", 600, 0, u"", u"Эксплуатация машин"},
             {u"Ы", 5, 0, u"", u"Железобетон"},
             {u"Ж", 1, 0, u"", u"Железнодорожная перевозка"},
             {u"У", 1, 0, u"", u"Укрупненные нормативы"},
             {u"Э", 1, 0, u"", u"Техническая эксплуатация зданий и сооружений"},
             {u"З", 1000, 0, u"", u"Затраты труда"},
             {u"С", 101, 0, u"", u"Материалы, изделия и конструкции"},
             {u"О", 361100, 0, u"", u"Прочие"},
             {u"А", 1, 0, u"", u"Прочие"},
         }},
        {"M",
         {
             {u"С", 13, 5, u"", u"Оборудование"},
             {u"С", 12, 5, u"", u"Материалы, изделия и конструкции"},
             {u"С", 14, 0, u"", u"Материалы, изделия и конструкции"},
             {u"Е", 3, 1, u"", u"Строительные работы"},
             {u"Е", 6, 1, u"", u"Ремонтно-строительные работы"},
             {u"Е", 14, 2, u"", u"Техническое обслуживание и ремонт"},
             {u"Ц", 14, 2, u"", u"Техническое обслуживание и ремонт"},
             {u"Е", 16, 5, u"", u"Укрупненные нормативы"},
             {u"Ж", 0, 5, u"", u"Железобетон"},
             {u"Ж", 1, 1, u"", u"Прочие"}, // "Железнодорожная перевозка" has no range
             {u"Х", 15, 1, u"", u"Перевозка грузов"},
             {u"Х", 2, 3, u"", u"Эксплуатация машин"},
             {u"П", 0, 5, u"", u"Прейскуранты"},
             {u"Т", 5, 1, u"", u"Перевозка грузов"},
             {u"Е", 1, 1, u"", u"Прочие"},
         }},
        {"4",
         {
             {u"Е", 5, 0, u"Р", u"Ремонтно-строительные работы"}, // "Е5-Р"…"Е5-РЯЯЯ" inside "Е0"…"Е999999"
             {u"Е", 5, 0, u"А", u"Реставрационные работы"},
             {u"Е", 5, 0, u"", u"Строительные работы"},
             {u"Е", 5, 0, u"Я", u"Строительные работы"}, // "Я" padded to three is no letter
             {u"Е", 2210, 0, u"Р", u"Ремонтно-строительные работы"},
             {u"Ц", 41, 0, u"", u"Техническое обслуживание и ремонт"},
             {u"Ц", 42, 0, u"", u"Монтаж оборудования"},
             {u"Ц", 41, 0, u"Б", u"Монтаж оборудования"}, // a letter puts it above the to-bound "Ц41"
             {u"Ц", 300, 0, u"М", u"Пусконаладочные работы"},
             {u"Х", 5, 0, u"", u"Прочие"},
             {u"Х", 200, 0, u"", u"Эксплуатация машин"},
             {u"Х", 200, 0, u"Б", u"Эксплуатация машин"}, // equal to the from-bound, letter inside
             {u"Х", 44, 0, u"М", u"Перевозка грузов"},
             {u"Ж", 5, 0, u"", u"Железобетон"},
             {u"О", 5, 0, u"", u"Оборудование"},
         }},
        {"1", {{u"Е", 5, 0, u"Р", u"Ремонтно-строительные работы"}, {u"П", 5, 0, u"", u"Прейскуранты"}}},
    };
    // A failed ASSERT in this loop leaves the whole test, so the families after it aren't tried; a
    // failed EXPECT only reports its row.
    for (const auto& family : families) {
        // A new object for each family, so no ranges of the previous kind can take part in the
        // search.
        WKniga kniga;
        // The kind has to be set before InitCategories, since the ranges built there depend on it.
        kniga.Init(*dll, QString::fromLatin1(family.type), QString(), {});
        kniga.InitCategories();
        // The slots found below index this list, so its size is asserted before any of them is
        // used.
        ASSERT_EQ(kniga.GroupCount(), 18);
        for (const Case& c : family.cases) {
            // The view makes this a comparison of characters; two plain char pointers would be
            // compared by address. Kind "M" packs both halves of the number, so С13.5 and С12.5
            // are different collections with different categories.
            const QByteArray packed = family.type == QByteArrayView("M") ? sborM(c.a, c.b) : sbor(c.a);
            // Padded to the three bytes of a table field, as a code read from a row would be. The
            // blanks matter: a lone "Я" is a letter, but "Я" followed by two blanks isn't, which
            // is why Е5 with "Я" is placed like plain Е5.
            const QByteArray tabl = oem(c.tabl).leftJustified(3, ' ');
            // A code that lies in no range still gets a usable slot, that of "Прочие": Х5 of kind
            // "4" is such a row. Where ranges nest, the inner one wins, so Е5 with "Р" goes to
            // repair work although Е0…Е999999 covers it too.
            const int slot = kniga.FindGroupSbornikSlot(oem(c.tip), packed, tabl);
            EXPECT_EQ(kniga.Group(slot).Name, QString::fromUtf16(c.category))
                << family.type << " " << QString::fromUtf16(c.tip).toStdString() << c.a << "." << c.b << " "
                << QString::fromUtf16(c.tabl).toStdString();
        }
    }
}

// Looks at the ranges themselves for kind "4", where table letters divide one collection number
// between categories.
TEST_F(Categories, BoundsSplitAsTheContentsCodesDoAndSeventeenSlotsHaveRanges)
{
    WKniga kniga;
    kniga.Init(*dll, "4", QString(), {});
    kniga.InitCategories();
    EXPECT_TRUE(kniga.Group(17).Diapasons.empty()) << "Прочие takes what no range takes";
    // 1 + 25 + 1 = 27 ranges. The size is unsigned, hence the suffix on the number.
    EXPECT_EQ(kniga.Group(1).Diapasons.size(), 27u) << "Р0…Р9999, 25 parts Р, Е2201-Р…Е2218-РЯЯЯ";
    // The order of the ranges is part of what is checked: the one over Е2201-Р…Е2218-РЯЯЯ must
    // come last.
    const WKniga::DiapasonVec& last = kniga.Group(1).Diapasons.back();
    // From keeps the bound as text, while ToParts holds the other bound already split into packed
    // bytes.
    EXPECT_EQ(last.From, QStringLiteral("Е2201-Р"));
    EXPECT_EQ(last.ToParts.SBOR, sbor(2218));
    // Only the first letter of "РЯЯЯ" survives the split; the number 2218 is held apart in SBOR.
    EXPECT_EQ(last.ToParts.TABL, oem(u"Р"));
    // Four letters shrink to the single byte "Я", with no blanks after it.
    const WKnigaIDCodes::KodBound b = kniga.ParseDiapasonBound(QStringLiteral("Х200-ЯЯЯЯ"));
    EXPECT_EQ(b.TABL, oem(u"Я"));
    // The unpadded "Я" must count as a letter. If it were dropped, the bound would shrink to plain
    // Х200 and codes such as Х200 with "Б" would lie above it.
    EXPECT_EQ(WKniga::GetTablLetter(b.TABL), oem(u"Я"));
}

} // namespace
