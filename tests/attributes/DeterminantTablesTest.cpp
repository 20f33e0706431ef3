// The determinant letters and the component values read into memory.

#include "attributes/WSostavOpr.h"
#include "core/WOpred.h"
#include "platform/base/CodePage.h"
#include "support/TestUi.h"
#include "tools/TableWriter.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

schema::Field C(const char* name, int width)
{
    return {name, 'C', width, 0, schema::Text::Oem, false, {}};
}

// One row of the table. The letter and the name are UTF-8 here and converted on writing; oo is
// written byte for byte, so its blanks reach the file.
struct Value {
    const char* oo;
    const char* letter;
    const char* naim;
};

// <root>/Dop/sos_opr.dbf with O_I of the given width.
void writeValues(const QString& root, const QList<Value>& values, int letterWidth = 1)
{
    QDir().mkpath(root + QStringLiteral("/Dop"));
    const QString path = root + QStringLiteral("/Dop/sos_opr.dbf");
    QFile::remove(path);
    basegen::TableWriter w(path, {C("OO", 3), C("O_I", letterWidth), C("NAIM", 40)});
    for (const Value& v : values) {
        w.append();
        w.set("OO", QByteArray(v.oo));
        // set takes bytes, so the letter is converted to OEM first, whereas setText is given the
        // QString itself.
        w.set("O_I", CodePage::toOem(QString::fromUtf8(v.letter)));
        w.setText("NAIM", QString::fromUtf8(v.naim));
        w.post();
    }
}

// Letters are passed and compared as OEM bytes, so expected values need the same conversion as the
// stored ones.
QByteArray oem(const char* text)
{
    return CodePage::toOem(QString::fromUtf8(text));
}

} // namespace

// Numbering starts at Б, not А. The expected numbers equal the OEM byte minus 81 hex: Б is 81 and
// gives 0, Я is 9F and gives 30, а is A0 and gives 31, п is AF and gives 46.
TEST(OprLetter, NumbersAndLetters)
{
    const struct {
        int number;
        const char* letter;
    } cases[] = {{0, "Б"}, {1, "В"}, {30, "Я"}, {31, "а"}, {46, "п"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(WOpred::Letter(c.number), oem(c.letter));
        EXPECT_EQ(WOpred::Number(oem(c.letter)), c.number);
    }
    // Letter and Number have to be inverse over the whole range, both ends included.
    for (int n = 0; n <= WOpred::kLastNumber; ++n)
        EXPECT_EQ(WOpred::Number(WOpred::Letter(n)), n);
    // А is 80 hex, one below Б, and the result is 255 rather than -1; -1 is the answer for an
    // empty letter.
    EXPECT_EQ(WOpred::Number(oem("А")), 255) << "before the first letter";
    // In the OEM code page р does not follow п: it is E0 hex after AF, so its number lies well
    // past the last one.
    EXPECT_GT(WOpred::Number(oem("р")), WOpred::kLastNumber) << "past the last letter";
    EXPECT_EQ(WOpred::Number(QByteArray()), -1);
}

// Components match as text once blanks are trimmed, not as numbers, so "3" and "03" are different
// components. A blank letter is a value like any other.
TEST(WSostavOpr, FindsValuesByComponentAndLetter)
{
    TempDir dir;
    writeValues(dir.path(), {{" 3 ", "1", "  с краном  "}, {"03", "2", "нет"}, {"4", " ", "пустое"}, {"4", "Б", "Б"}});
    WSostavOpr values;
    ASSERT_TRUE(values.Load(dir.path()));
    const struct {
        const char* component;
        const char* letter;
        bool found;
        const char* name;
    } cases[] = {
        {"3", "1", true, "с краном"},                             // OO " 3 " trimmed, NAIM trimmed
        {"3", "2", false, ""},                                    // "03" is not "3"
        {"03", "2", true, "нет"},     {"4", " ", true, "пустое"}, // a blank letter
        {"4", "Б", true, "Б"},        {"5", "1", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.component) + "/" + c.letter);
        // The preset text shows that a failed search leaves the caller's string as it was.
        QString name = QStringLiteral("untouched");
        EXPECT_EQ(values.FindName(QString::fromUtf8(c.component), oem(c.letter), name), c.found);
        EXPECT_EQ(name, c.found ? QString::fromUtf8(c.name) : QStringLiteral("untouched"));
    }
    // Ranges holds the rows of the component asked for last, here in table order: the blank
    // letter, then Б.
    ASSERT_TRUE(values.GetRanges(QStringLiteral("4")));
    ASSERT_EQ(values.Ranges().size(), 2u);
    EXPECT_EQ(values.Ranges()[0].NAIM, QStringLiteral("пустое"));
    EXPECT_EQ(values.Ranges()[1].O_I, oem("Б"));
    EXPECT_FALSE(values.GetRanges(QStringLiteral("7"))) << "a component without values";
    // A failed GetRanges empties the list, so the two rows of component 4 do not linger.
    EXPECT_TRUE(values.Ranges().empty());
}

TEST(WSostavOpr, LettersArePaddedToTheFieldAndASecondLoadReplacesTheFirst)
{
    TempDir first, second;
    // With O_I two characters wide the letter "1" is kept as "1 ", yet FindName is given the bare
    // "2" and still finds its row.
    writeValues(first.path(), {{"0", "1", "раз"}, {"0", "2", "два"}}, 2);
    writeValues(second.path(), {{"1", "3", "три"}});
    WSostavOpr values;
    ASSERT_TRUE(values.Load(first.path()));
    ASSERT_EQ(values.Rows().size(), 2u);
    EXPECT_EQ(values.Rows()[0].O_I, QByteArray("1 "));
    QString name;
    EXPECT_TRUE(values.FindName(QStringLiteral("0"), "2", name));
    EXPECT_EQ(name, QStringLiteral("два"));

    ASSERT_TRUE(values.Load(second.path()));
    ASSERT_EQ(values.Rows().size(), 1u);
    EXPECT_EQ(values.Rows()[0].NAIM, QStringLiteral("три"));
    // Component 0 came from the first folder only, so finding it here would mean that Load had
    // added rows instead of replacing them.
    EXPECT_FALSE(values.FindName(QStringLiteral("0"), "2", name));
}

// A failed Load returns false and leaves the rows read earlier usable; only Clear drops them.
TEST(WSostavOpr, AMissingTableIsReportedAndKeepsTheRows)
{
    TempDir dir, empty;
    writeValues(dir.path(), {{"0", "1", "раз"}});
    WSostavOpr values;
    ASSERT_TRUE(values.Load(dir.path()));
    ScopedScriptedUi ui;
    // Each message is announced before the call that shows it.
    ui.messages.expect(QStringLiteral("не найден"));
    EXPECT_FALSE(values.Load(empty.path()));
    EXPECT_EQ(values.Rows().size(), 1u);
    ui.messages.expect(QStringLiteral("Таблица с составляющими определителя не открыта!"));
    // ReadRows needs an open table; without one it reports that and returns false.
    EXPECT_FALSE(values.ReadRows());
    values.Clear();
    EXPECT_TRUE(values.Rows().empty());
}
