// The rows of the code ranges frame: printable norm codes of demo base G made
// into stored key parts and back; the stored parts expected are the keys the
// generator gave its norms.

#include "support/DemoBaseFixture.h"

#include "adjustments/TFRangeRows.h"
#include "platform/base/CodePage.h"

using namespace testing_support;
using BasAdjust::TFRangeRows;

namespace {

class RangeRows : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // The base has to be made before a test body runs, since the tests read the plan's
        // positions and pass dll() to TFRangeRows.
        make('G');
    }
    const TCommonDLL& dll() { return *part<MainWindowState>().CommonDll; }
    // Joins key parts 1 to 4 into one byte string to compare with a generated key. A part that is
    // not set leaves a "|", so an open part shows up in the comparison instead of vanishing.
    QByteArray stored(const CcKodSplit& c)
    {
        QByteArray out;
        for (int part = 1; part <= 4; ++part)
            out += c.Contains(part) ? c.GetPartText(part).toAnsi() : QByteArray("|");
        return out;
    }
};

TEST_F(RangeRows, NormCodesBecomeTheirStoredKeysAndBack)
{
    TFRangeRows rows(dll(), 'G');
    std::vector<const basegen::Position*> norms;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Norm && norms.size() < 5)
            norms.push_back(&p);
    ASSERT_EQ(norms.size(), 5u);
    std::vector<TFRangeRows::Row> typed;
    for (const basegen::Position* p : norms)
        typed.emplace_back(p->code, p->code);
    typed.emplace_back(QStringLiteral("   "), QStringLiteral(" ")); // blanks: dropped
    // With the blank row dropped, this row becomes range 5, the last of the six, and its end must
    // be filled in from its start.
    typed.emplace_back(norms[0]->code, QString());                  // the start only: that one norm
    const BasAdjust::TRange r = rows.Save(typed);
    ASSERT_EQ(r.Count(), 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stored(r.Begin(i)), norms[size_t(i)]->key) << norms[size_t(i)]->code.toStdString();
        EXPECT_EQ(stored(r.End(i)), norms[size_t(i)]->key);
    }
    EXPECT_EQ(stored(r.End(5)), norms[0]->key);
    const std::vector<TFRangeRows::Row> shown = rows.Load(r);
    ASSERT_EQ(shown.size(), 6u);
    // Only the five fully typed rows are compared as text. The sixth was typed without an end, and
    // just its presence is checked, by the size above.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shown[size_t(i)], (TFRangeRows::Row{norms[size_t(i)]->code, norms[size_t(i)]->code}));
}

TEST_F(RangeRows, ACollectionLeavesTheTableAndPositionOpen)
{
    TFRangeRows rows(dll(), 'G');
    const basegen::Position& norm =
        *std::find_if(plan.positions.begin(), plan.positions.end(),
                      [](const basegen::Position& p) { return p.role == basegen::Role::Norm; });
    // The text before the first "-" names the whole collection, so the range made from it must not
    // be narrowed to one table or position.
    const QString code = norm.code.section(u'-', 0, 0); // "Е01" of "Е01-01-001-01"
    const BasAdjust::TRange r = rows.Save({{code, code}});
    ASSERT_EQ(r.Count(), 1);
    // In the stored key, part 1 is the first byte and part 2 the next three. The code of a
    // collection settles these two and nothing after them.
    EXPECT_EQ(r.Begin(0).GetPartText(1).toAnsi(), norm.key.left(1));
    EXPECT_EQ(r.Begin(0).GetPartText(2).toAnsi(), norm.key.mid(1, 3)) << code.toStdString();
    // The later parts must be absent, not merely empty. Load relies on no table or position here
    // to give back the short code just as it was typed.
    EXPECT_FALSE(r.Begin(0).Contains(3)) << stored(r.Begin(0)).toHex().toStdString();
    EXPECT_FALSE(r.Begin(0).Contains(4));
    EXPECT_EQ(rows.Load(r).front(), (TFRangeRows::Row{code, code}));
}

TEST_F(RangeRows, RefusedRows)
{
    TFRangeRows rows(dll(), 'G');
    std::vector<const basegen::Position*> norms;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Norm && norms.size() < 2)
            norms.push_back(&p);
    struct Case {
        TFRangeRows::Row row;
        QString message;
    };
    // The first case swaps two norms taken in plan order, so its end lies below its start. The
    // second has no readable code, and the message must quote the typed text.
    const Case cases[] = {
        {{norms[1]->code, norms[0]->code}, QStringLiteral("меньше его начала")},
        {{QStringLiteral("?!"), QString()}, QStringLiteral("Неверный код нормы: ?!")},
    };
    for (const Case& c : cases) {
        try {
            rows.Save({c.row});
            // Reached only when Save accepts the row. The failure is not fatal, so the remaining
            // case still runs.
            ADD_FAILURE() << c.row.first.toStdString() << " taken";
        } catch (const ELocException& e) {
            EXPECT_TRUE(e.Message().contains(c.message)) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(rows.Load({}).size(), 1u) << "no ranges: one empty row";
}

TEST(RangeRowsTyping, LatinLettersThatLookCyrillicAreTakenAsCyrillic)
{
    // Letters come out in upper case, and Latin ones that look Cyrillic are swapped. "j", "{" and
    // "[" go by their keys on the Russian keyboard layout instead, where they type О, Х and х; "["
    // keeps its lower case. "z" has no Cyrillic twin and is only raised to upper case, while
    // digits and "-" pass unchanged.
    const std::pair<QChar, QChar> cases[] = {{u'a', u'А'}, {u'A', u'А'}, {u'e', u'Е'}, {u'o', u'О'},
                                             {u'j', u'О'}, {u'x', u'Х'}, {u'{', u'Х'}, {u'[', u'х'},
                                             {u'т', u'Т'}, {u'1', u'1'}, {u'-', u'-'}, {u'z', u'Z'}};
    for (const auto& [typed, taken] : cases)
        EXPECT_EQ(TFRangeRows::TypedChar(typed), taken) << QString(typed).toStdString();
}

} // namespace
