/*
 * Checks how free unit codes are generated and how units are looked up in their table. For the
 * generator, codes in use are registered first with AddUsedKey; NextKey then hands out the free
 * ones in ascending order, gaps before the codes above, and throws when none is left. For the
 * lookups, a table is built, opened through openUnits with its two tags, and searched by code and
 * by name, where "!" stands for a code that was not found. The last tests cover which folder the
 * units file is taken from and how it is copied out of the dictionary folder.
 */
#include "DeclaredTable.h"
#include "core/TEdIzKei.h"
#include "core/WEdIzm.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>

using core_test::ansi;
using core_test::makeDeclaredTable;
using core_test::oem;
using schema::TableId;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

// Builds a code from byte values, since codes use control characters and values above 127. The
// cast keeps one byte per number: 200 becomes the byte 0xC8.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Draws n codes in the order they are handed out. The generator moves on with each one, so a
// second call on the same generator continues where this one ended.
QList<QByteArray> take(TEdIzKei& gen, int n)
{
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i)
        out << gen.NextKey();
    return out;
}

} // namespace

// Codes run from 17 upward. With 17 and 19 registered, 18 fills the gap and then 20 and 21 follow,
// whatever the order of registration.
TEST(TEdIzKei, OneByteCodes)
{
    struct Case {
        const char* name;
        QList<QByteArray> used;
        QList<QByteArray> next;
    };
    const QList<Case> cases = {
        {"nothing registered", {}, {bytes({17}), bytes({18}), bytes({19})}},
        {"gaps first", {bytes({17}), bytes({19})}, {bytes({18}), bytes({20}), bytes({21})}},
        {"order of registration does not matter",
         {bytes({21}), bytes({17})},
         {bytes({18}), bytes({19}), bytes({20}), bytes({22})}},
        {"blank and empty codes are not registered", {" ", "", "  "}, {bytes({17}), bytes({18})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEdIzKei gen(1);
        for (const QByteArray& u : c.used)
            gen.AddUsedKey(u);
        EXPECT_EQ(take(gen, int(c.next.size())), c.next);
    }

    // The blank is never handed out, neither from the gaps nor above them.
    for (const int used : {0, 34}) {
        // With 0 nothing is registered, and 32 is passed on the way up. With 34 registered, 32
        // lies among the gaps 17 to 33, and the codes go on at 35.
        TEdIzKei gen(1);
        if (used)
            gen.AddUsedKey(bytes({used}));
        QList<QByteArray> expected;
        // The expected run is 17 to 36 without the blank: 19 codes, or 18 when 34 is taken as
        // well.
        for (int b = 17; b <= 36; ++b) {
            if (b != 32 && b != used)
                expected << bytes({b});
        }
        EXPECT_EQ(take(gen, int(expected.size())), expected) << used;
    }
}

// The first byte counts highest, and each byte runs from 17 to 255, so {17, 255} is followed by
// {18, 17}. A single blank byte is allowed; just the pair of blanks is left out. A one-character
// code is filled up with a blank: "a" counts as {97, 32}, and the next code is {97, 33}, which is
// "a!".
TEST(TEdIzKei, TwoByteCodes)
{
    struct Case {
        const char* name;
        QByteArray used;
        QByteArray next;
    };
    const Case cases[] = {
        {"first code", "", bytes({17, 17})},
        {"after the last low byte", bytes({17, 255}), bytes({18, 17})},
        {"the pair of blanks is skipped", bytes({32, 31}), bytes({32, 33})},
        {"a code with a byte below 17", bytes({5, 5}), bytes({17, 17})},
        {"a short code reads a blank", "a", QByteArray("a!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEdIzKei gen(2);
        gen.AddUsedKey(c.used);
        // Codes come in ascending order: the gaps below the registered code, then the codes above it.
        QByteArray code = gen.NextKey();
        // Walks through the gaps until the code is no longer below the registered one. Nothing is
        // skipped when no code was given, or for {5, 5}, which lies below the first code {17, 17}.
        while (!c.used.isEmpty() && gen.KeyValue(code) < gen.KeyValue(c.used)) {
            const QByteArray next = gen.NextKey();
            // The strict rise also keeps the loop finite: a generator that repeated a code would
            // stop the test here.
            ASSERT_GT(gen.KeyValue(next), gen.KeyValue(code));
            code = next;
        }
        EXPECT_EQ(code, c.next);
    }
}

// A byte has 239 values from 17 to 255. Without the blank that makes 238 codes of one byte; for
// two bytes it is 239 * 239 = 57121 less the pair of blanks, 57120.
TEST(TEdIzKei, HandsOutEveryCodeOfTheRangeOnceThenOverflows)
{
    struct Case {
        int width;
        int count;
    };
    for (const Case c : {Case{1, 238}, Case{2, 57120}}) {
        SCOPED_TRACE(c.width);
        TEdIzKei gen(c.width);
        std::set<QByteArray> seen;
        for (int i = 0; i < c.count; ++i) {
            const QByteArray code = gen.NextKey();
            ASSERT_EQ(code.size(), c.width);
            for (char b : code)
                ASSERT_GE(quint8(b), 17) << i;
            // No byte is below 17 at this point, so the blank is the one character trimmed() can
            // remove; an empty result means an all-blank code.
            ASSERT_NE(code.trimmed(), QByteArray()) << i;
            // insert reports false for a code already in the set, so a repeated code fails here
            // with its position.
            ASSERT_TRUE(seen.insert(code).second) << i;
        }
        try {
            gen.NextKey();
            FAIL() << "no overflow";
        } catch (const EBaseLocExcept& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Переполнение генератора значений ключевых полей"));
        }
    }
}

// With 255 taken there is nothing above the highest registered code, so the gaps are all that is
// left. The generator has to throw after them and not start again from the bottom.
TEST(TEdIzKei, LastCodeRegisteredOverflowsAfterTheGaps)
{
    TEdIzKei gen(1);
    gen.AddUsedKey(bytes({255}));
    gen.AddUsedKey(bytes({100}));
    EXPECT_EQ(take(gen, 236).size(), 236); // 17..254 without 32 and 100
    EXPECT_THROW(gen.NextKey(), EBaseLocExcept);
}

// Successor gives the next valid code value above any value, valid or not. 0x11FF carries into the
// high byte and restarts the low one at 17: 0x1211. 0x10FF has a high byte below the range and
// goes to the first code, 0x1111. 8223 is 0x201F, and its successor skips 0x2020, the pair of
// blanks. 0 means that no code is left; it cannot be mistaken for a code, whose bytes are at least
// 17.
TEST(TEdIzKei, Successor)
{
    struct Case {
        int width;
        int value;
        int successor;
    };
    const Case cases[] = {
        {1, 0, 17},          {1, 16, 17},         {1, 31, 33},         {1, 254, 255},   {1, 255, 0},
        {2, 0, 4369},        {2, 16, 4369},       {2, 4369, 4370},     {2, 8223, 8225}, {2, 0x11FF, 0x1211},
        {2, 0x10FF, 0x1111}, {2, 0xFEFF, 0xFF11}, {2, 0xFFFE, 0xFFFF}, {2, 0xFFFF, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEdIzKei(c.width).Successor(quint16(c.value)), c.successor) << c.width << " " << c.value;
}

namespace {

// A units table opened as the main window opens it.
WDbfFile::TablePtr openUnits(const QString& path)
{
    WDbfFile w;
    WDbfFile::TablePtr t;
    // Both lists use the same tag names and differ in the field behind ED_IZ_IND, so a test can
    // select the name index without knowing the form of the table.
    const QList<WDbfFile::IndexDefinition> tags = {{"KEI_IND", "KEI", "KEI"}, {"ED_IZ_IND", "ED_IZ_W", "ED_IZ_W"}};
    const QList<WDbfFile::IndexDefinition> oldTags = {{"KEI_IND", "KEI", "KEI"}, {"ED_IZ_IND", "ED_IZ", "ED_IZ"}};
    auto probe = dbf_test::open(path);
    const bool windows = probe->FindField("ED_IZ_W") != nullptr;
    // The probe only answers whether ED_IZ_W exists. It is let go before OpenEx, so that no second
    // handle holds the table.
    probe.reset();
    EXPECT_TRUE(w.OpenEx(t, path, 1, true, windows ? tags : oldTags, "KEI_IND"));
    return t;
}

} // namespace

// Runs the same lookups on both forms of the table, with and without ED_IZ_W, and expects the same
// answers from each.
TEST(WEdIzm, LookupsByCodeAndName)
{
    for (const bool windows : {true, false}) {
        SCOPED_TRACE(windows ? "ED_IZ_W" : "ED_IZ only");
        TempDir dir;
        ScopedScriptedUi ui;
        const QString path = dir.file("Ei1.dbf");
        // ED_IZ is filled in the OEM code page in both forms; ED_IZ_W, when present, holds the
        // same name in the ANSI one.
        const auto unit = [&](QByteArray kei, const char* name) {
            core_test::Row r{{"KEI", kei}, {"ED_IZ", oem(name)}};
            if (windows)
                r["ED_IZ_W"] = ansi(name);
            return r;
        };
        makeDeclaredTable(
            path, TableId::Ei1,
            {unit(bytes({18, 200}), "м2"), unit(bytes({17}), "шт."), unit("A", "100 м3"), unit(bytes({240}), "т")},
            windows);
        auto units = openUnits(path);
        ASSERT_TRUE(units);

        EXPECT_EQ(WEdIzm::GetEdIzmName(units.get(), bytes({18, 200})), QStringLiteral("м2"));
        EXPECT_EQ(WEdIzm::GetEdIzmName(units.get(), bytes({17})), QStringLiteral("шт."));
        EXPECT_EQ(WEdIzm::GetEdIzmName(units.get(), bytes({240})), QStringLiteral("т"));
        // {18} is just the first byte of the registered code {18, 200}, and a partial match must
        // not count.
        EXPECT_EQ(WEdIzm::GetEdIzmName(units.get(), bytes({18})), QString());
        EXPECT_EQ(WEdIzm::GetEdIzmName(units.get(), "!"), QString());

        // GetEdIzmKod is called with each of the two indexes current, and has to leave the table
        // on the index it found.
        units->SetIndexName("ED_IZ_IND");
        EXPECT_EQ(WEdIzm::GetEdIzmKod(units.get(), "м2"), bytes({18, 200}));
        EXPECT_EQ(units->IndexName(), QStringLiteral("ED_IZ_IND"));
        units->SetIndexName("KEI_IND");
        EXPECT_EQ(WEdIzm::GetEdIzmKod(units.get(), "шт."), bytes({17}));
        EXPECT_EQ(WEdIzm::GetEdIzmKod(units.get(), "100 м3"), QByteArray("A"));
        // "м" is the beginning of "м2", yet it is not the name of a unit here, so the answer is
        // the same as for "кг".
        EXPECT_EQ(WEdIzm::GetEdIzmKod(units.get(), "м"), QByteArray("!"));
        EXPECT_EQ(WEdIzm::GetEdIzmKod(units.get(), "кг"), QByteArray("!"));
        EXPECT_EQ(units->IndexName(), QStringLiteral("KEI_IND"));
        // The name lookup works whatever index the table stands on.
        EXPECT_EQ(WEdIzm::GetEdIzmName(units.get(), QByteArray("A")), QStringLiteral("100 м3"));
    }
}

// A null table gives the same answers as a search without a match, so callers need no check of
// their own.
TEST(WEdIzm, LookupsOnAClosedTable)
{
    EXPECT_EQ(WEdIzm::GetEdIzmName(nullptr, "!"), QString());
    EXPECT_EQ(WEdIzm::GetEdIzmName(nullptr, "A"), QString());
    EXPECT_EQ(WEdIzm::GetEdIzmKod(nullptr, "м2"), QByteArray("!"));
}

// Type "M" leads to Ei2.dbf, the types "G" and "4" to Ei1.dbf. A file in the base folder wins over
// the one in DOP, and its name is matched without regard to case. Ei1.dbf in the base folder does
// not help type "M".
TEST(WEdIzm, FileNameFallsBackToTheTemplate)
{
    struct Case {
        const char* type;
        const char* inBase; // file made in the base folder
        const char* expected;
    };
    const Case cases[] = {
        {"M", nullptr, "dict/DOP\\Ei2.dbf"}, {"M", "ei2.dbf", "base/Ei2.dbf"},    {"M", "Ei1.dbf", "dict/DOP\\Ei2.dbf"},
        {"G", "EI1.DBF", "base/Ei1.dbf"},    {"4", nullptr, "dict/DOP\\Ei1.dbf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + (c.inBase ? c.inBase : "-"));
        TempDir dir;
        const QString base = dir.path() + "/base", dict = dir.path() + "/dict";
        if (c.inBase) {
            ASSERT_TRUE(testing_support::writeFile(base + "/" + c.inBase, "x"));
        }
        QString expected = QString::fromUtf8(c.expected);
        // Both prefixes, "base/" and "dict/", are five characters long, so mid(5) leaves the rest:
        // "base/Ei2.dbf" becomes the base folder, a backslash and "Ei2.dbf".
        expected = (expected.startsWith(u"base/") ? base : dict) + u'\\' + expected.mid(5);
        EXPECT_EQ(WEdIzm(c.type, base, dict).GetFileName(), expected);
    }
}

TEST(WEdIzm, CopyFromDop)
{
    TempDir dir;
    ScopedScriptedUi ui;
    // Here the folders end with a slash, unlike in the test above; the message checked below shows
    // no second separator after them.
    const QString base = dir.path() + "/base/", dict = dir.path() + "/dict/";
    makeDeclaredTable(dict + "DOP/Ei2.dbf", TableId::Ei2, {{{"KEI", "A"}, {"ED_IZ", oem("м")}}}, true, "M");
    // An index left from a former table would not match the copied one. Its name differs in case
    // from Ei2.dbf and still has to be found and removed.
    ASSERT_TRUE(testing_support::writeFile(base + "EI2.MDX", "stale"));

    WEdIzm units("M", base, dict);
    ASSERT_TRUE(units.CopyFromDop());
    EXPECT_EQ(testing_support::readFile(base + "Ei2.dbf"), testing_support::readFile(dict + "DOP/Ei2.dbf"));
    EXPECT_FALSE(QFileInfo::exists(base + "EI2.MDX"));

    // An existing table is kept as it is.
    ASSERT_TRUE(testing_support::writeFile(base + "Ei2.dbf", "own"));
    EXPECT_TRUE(units.CopyFromDop());
    EXPECT_EQ(testing_support::readFile(base + "Ei2.dbf"), QByteArray("own"));

    // Type "G" needs Ei1.dbf, which is in neither folder, so the copy has no source.
    WEdIzm missing("G", base, dict);
    ui.messages.expect("Ошибка при копировании файла: ");
    EXPECT_FALSE(missing.CopyFromDop());
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].text,
              "Ошибка при копировании файла: " + dict + "DOP\\Ei1.dbf в " + base + "Ei1.dbf!");
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Error);
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Класс для работы с единицами измерения"));
    EXPECT_FALSE(QFileInfo::exists(base + "Ei1.dbf"));
}
