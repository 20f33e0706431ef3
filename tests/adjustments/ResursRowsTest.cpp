// The rows of the resources frame: formula signs and checks, resource codes
// of demo base G parsed into their stored keys (the generator's), prices.

#include "support/DemoBaseFixture.h"

#include "adjustments/TFResursRows.h"

using namespace testing_support;
using BasAdjust::TFResursRows;

namespace {

// Runs TFResursRows without a window: the static formula helpers on plain strings, then Save, Load
// and SetResourceRow over demo base G. The fixture makes the base and picks two materials, whose
// codes are typed into rows and whose generated keys are the stored form expected back. Save turns
// typed rows into TResource records and Load turns records into text, so one test runs the two as
// a round trip. A refused row comes back as an ELocException.
TEST(ResursFormulas, EachSignOfTheListAndFailingFormulas)
{
    struct Case {
        QString typed;
        bool valid;
        QString sign;    // after SplitFormulaSign
        QString formula; // what is left
    };
    const Case cases[] = {
        {"=2*1.5", true, "=", "2*1.5"}, {"*1.2", true, "*", "1.2"}, {"-0.5", true, "-", "0.5"},
        {"+3", true, "+", "3"},         {"\\2", true, "\\", "2"},   {"", true, "", ""},
        {"=2*(", false, "", ""},        {"/2", false, "", ""},      {"2", false, "", ""},
    };
    for (const Case& c : cases) {
        QString error;
        // Starts at 0 so that the check for at least 1 shows that a refusal wrote the position.
        int position = 0;
        EXPECT_EQ(TFResursRows::CheckFormula(c.typed, &error, &position), c.valid) << c.typed.toStdString();
        if (!c.valid) {
            EXPECT_FALSE(error.isEmpty()) << c.typed.toStdString();
            EXPECT_GE(position, 1);
            continue;
        }
        // SplitFormulaSign edits its argument: "*1.2" returns "*" and leaves "1.2" in the
        // variable. Hence the copy of the const case.
        QString text = c.typed;
        EXPECT_EQ(TFResursRows::SplitFormulaSign(text), c.sign);
        EXPECT_EQ(text, c.formula);
    }
    QString error;
    int position = 0;
    TFResursRows::CheckFormula(QStringLiteral("2"), &error, &position);
    EXPECT_EQ(error, QStringLiteral("Формула должна начинаться со знаков: [=], [+], [-], [*] или [\\]"));
    // Positions count from 1, so a wrong first character is reported as 1.
    EXPECT_EQ(position, 1);
    // The splitter takes what CheckFormula refuses: a bare "1.5" gets "=" and stays whole. An
    // empty text differs, as the table above expects an empty sign for it.
    QString bare = QStringLiteral("1.5");
    EXPECT_EQ(TFResursRows::SplitFormulaSign(bare), QStringLiteral("=")) << "no sign of the list: \"=\"";
    EXPECT_EQ(bare, QStringLiteral("1.5"));
}

class ResursRows : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        // plan.materials holds indexes into plan.positions. The pointers kept here go into that
        // vector, so it must not grow or be rebuilt while a test uses them.
        for (int i : plan.materials)
            if (materials.size() < 2)
                materials.push_back(&plan.positions[size_t(i)]);
        // A fatal failure in SetUp keeps the test body from running, so the tests can index
        // materials[0] and materials[1] without a check.
        ASSERT_EQ(materials.size(), 2u);
    }
    const TCommonDLL& dll() { return *part<MainWindowState>().CommonDll; }
    // Joins the four parts of a code as ANSI bytes, the form of the generator's key. It is static
    // so that the lookup lambda below can call it without capturing this.
    static QByteArray stored(const CcKodSplit& c)
    {
        QByteArray out;
        for (int part = 1; part <= 4; ++part)
            out += c.GetPartText(part).toAnsi();
        return out;
    }
    std::vector<const basegen::Position*> materials;
};

TEST_F(ResursRows, RowsBecomeResourcesWithTheirStoredCodes)
{
    TFResursRows rows(dll(), 'G');
    const QString a = materials[0]->code, b = materials[1]->code;
    const std::vector<TFResursRows::Row> typed = {
        {a, b, QStringLiteral("м3"), Str::CStr::fromAnsi(QByteArray("\x11\x12")), QStringLiteral("2*1,5"), "", "10,5"},
        {QString(), QString(), QString(), {}, QString(), QString(), QString()}, // empty: dropped
        {b, QString(), QString(), {}, QStringLiteral("*1.1"), QStringLiteral("7"), QString()},
    };
    const std::vector<BasAdjust::TResource> r = rows.Save(typed);
    // Three rows go in and two come out, so r[1] is the third typed row.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(stored(r[0].mCodeOld), materials[0]->key);
    EXPECT_EQ(stored(r[0].mCodeNew), materials[1]->key);
    EXPECT_EQ(r[0].mSign, '=') << "a formula without a sign gets \"=\"";
    // The decimal comma becomes a point in the formula, and the price "10,5" is read as 10.5 too.
    EXPECT_EQ(r[0].mFormula, QStringLiteral("2*1.5"));
    // -2.0 is a marker and no amount; Load turns it back into an empty cell.
    EXPECT_EQ(r[0].mC1, -2.0) << "empty: the base's price";
    EXPECT_EQ(r[0].mC2, 10.5);
    EXPECT_EQ(r[0].mEI.mName, QStringLiteral("м3"));
    EXPECT_EQ(r[1].mCodeNew.Count(), 0);
    EXPECT_EQ(r[1].mSign, '*');
    EXPECT_EQ(r[1].mC1, 7.0);

    // The round trip gives the normal form, not the typed text: "2*1,5" returns as "=2*1.5" and
    // "10,5" as "10.5".
    const std::vector<TFResursRows::Row> shown = rows.Load(r);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].codeOld.toUpper(), a.toUpper());
    EXPECT_EQ(shown[0].formula, QStringLiteral("=2*1.5"));
    EXPECT_EQ(shown[0].c1, QString()) << "the base's price shows empty";
    EXPECT_EQ(shown[0].c2, QStringLiteral("10.5"));
    EXPECT_EQ(rows.Load({}).size(), 1u) << "no resources: one empty row";
}

TEST_F(ResursRows, RefusedRowsSaveNothing)
{
    TFResursRows rows(dll(), 'G');
    const QString a = materials[0]->code;
    struct Case {
        TFResursRows::Row row;
        QString message;
    };
    const Case cases[] = {
        {{a, QString(), QString(), {}, QStringLiteral("=2*("), QString(), QString()}, "ошибка в формуле"},
        {{a, QString(), QString(), {}, QStringLiteral("/2"), QString(), QString()}, "ошибка в формуле"},
        {{QStringLiteral("Ж!!"), QString(), QString(), {}, QStringLiteral("=1"), QString(), QString()},
         "неверный код ресурса: Ж!!"},
        {{a, QString(), QString(), {}, QStringLiteral("=1"), QStringLiteral("abc"), QString()}, "неверное значение"},
    };
    for (const Case& c : cases) {
        try {
            // A good row goes first, so the refused one is the second and the message must count
            // rows from 1.
            rows.Save({{a, QString(), QString(), {}, QStringLiteral("=1"), QString(), QString()}, c.row});
            // Reached when Save did not throw. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << c.message.toStdString() << ": taken";
        } catch (const ELocException& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Строка 2: "))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.message)) << e.Message().toStdString();
        }
    }
}

TEST_F(ResursRows, AChosenResourceFillsWhatTheRowLacks)
{
    // The base as the stand-in has it: the first material at С1 12.5 and no С2.
    const QByteArray known = materials[0]->key;
    // The lookup answers by the stored key, and nullopt means that the base has no such resource.
    // The -1.0 given for the second price must leave that cell empty.
    TFResursRows rows(dll(), 'G', [known](const CcKodSplit& c) -> std::optional<TFResursRows::BaseResource> {
        if (stored(c) != known)
            return std::nullopt;
        return TFResursRows::BaseResource{{}, 12.5, -1.0};
    });
    const QString a = materials[0]->code, b = materials[1]->code;
    using Row = TFResursRows::Row;
    struct Case {
        const char* what;
        Row before;
        QString code;
        int column;
        Row after;
    };
    // The consumption " 1,5 " goes trimmed into an empty formula, comma kept. Prices come from the
    // base when the resource fills a row without another code; beside a code to replace, the
    // replacing one adds nothing but itself. A resource unknown to the base still gives its
    // consumption.
    const Case cases[] = {
        {"an empty row", {}, a.toUpper(), 0, {a, {}, {}, {}, "1,5", "12.5", ""}},
        {"the replacing one beside a code", {a, {}, {}, {}, {}, {}, {}}, a, 1, {a, a, {}, {}, {}, {}, {}}},
        {"the replacing one alone", {}, a, 1, {{}, a, {}, {}, "1,5", "12.5", ""}},
        {"typed cells kept", {{}, b, {}, {}, "*2", "3", "4"}, a, 0, {a, b, {}, {}, "*2", "3", "4"}},
        {"a resource the base lacks", {}, b, 0, {b, {}, {}, {}, "1,5", {}, {}}},
    };
    for (const Case& c : cases) {
        Row row = c.before;
        // Column 0 is the code to replace and column 1 the replacing code.
        rows.SetResourceRow(row, c.code, QStringLiteral(" 1,5 "), c.column);
        EXPECT_EQ(row, c.after) << c.what;
    }
    Row row;
    EXPECT_THROW(rows.SetResourceRow(row, QStringLiteral("Ж!!"), QString(), 0), ELocException);
}

} // namespace
