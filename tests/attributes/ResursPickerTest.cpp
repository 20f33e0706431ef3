// The rows of the resource chooser on the demo bases: the letters offered,
// first rows only, the code search, the name search, the keys of the code
// box, and the names and units of a base other than the open one.

#include "attributes/ResursPicker.h"

#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "support/DemoBaseFixture.h"

#include <QSet>

#include <algorithm>

namespace {

using testing_support::DemoBaseFixture;

// The picker is checked against two sources that do not pass through it: a direct read of the
// positions table by its index (stored) and the plan the base was generated from (planned,
// plannedName). rows turns the picker's own list back into keys, so the two sides can be compared
// item by item. Tests that open a picker call open first, because *form and the install paths are
// taken from the open base.
class ResursPickerTest : public DemoBaseFixture {
protected:
    QString folderOf(char kind) const { return root + QStringLiteral("/NB/DEMO_%1/").arg(QChar::fromLatin1(kind)); }
    const MainWindowState::stInstall& install() const { return part<MainWindowState>().Install; }

    // The key of a row, each part padded to its field.
    static QByteArray keyOf(dbf::Table& t)
    {
        // Padding keeps the parts apart: without it SBOR "1" with TABL "23" and SBOR "12" with
        // TABL "3" would both read 123. With equal lengths, comparing two keys byte by byte also
        // orders them by letter, then SBOR, TABL and POZ.
        return t.FieldByName("TIP").AsString().left(1) + KeyPart3(t.FieldByName("SBOR").AsString()) +
               KeyPart3(t.FieldByName("TABL").AsString()) + KeyPart3(t.FieldByName("POZ").AsString());
    }
    // The positions of a base read as stored: per main row its letter and
    // key; rows of each letter that continue a name.
    struct Stored {
        // The order counts as well as the content, since the list is compared element by element
        // with the rows of the picker.
        QList<QByteArray> keys; // TSTPR_IND order
        // Letters are enough here, because the test only asks whether the set is empty.
        QSet<QString> continued;
    };
    static Stored stored(const QString& folder, const QString& letters)
    {
        Stored s;
        dbf::Table t;
        t.SetTableName(ResursPicker::PositionsPath(folder));
        t.Open();
        // Without the index the pass would follow the record order of the file, and the comparison
        // with the picker's rows would depend on how the base was written.
        t.SetIndexName(QStringLiteral("TSTPR_IND"));
        for (t.First(); !t.Eof(); t.Next()) {
            const QString tip = CodePage::fromOem(t.FieldByName("TIP").AsString());
            if (!letters.contains(tip))
                continue;
            const QByteArray key = keyOf(t);
            // ROST holds "А" on the first row of a position; a row with another value carries on
            // the name of a position and must not add a second key.
            if (CodePage::fromOem(t.FieldByName("ROST").AsString()) == u"А")
                s.keys << key;
            else
                s.continued << tip;
        }
        return s;
    }
    static QList<QByteArray> rows(const ResursPicker& picker)
    {
        QList<QByteArray> keys;
        for (int r = 0; r < picker.RowCount(); ++r)
            picker.Model().ReadRecord(r, [&](dbf::Table& t) {
                // Checked for each row read, so a continuation row that slipped into the list is
                // reported even if its key looks right.
                EXPECT_EQ(CodePage::fromOem(t.FieldByName("ROST").AsString()), u"А");
                keys << keyOf(t);
            });
        return keys;
    }
    // The planned name of a position as the name column shows it.
    static QString plannedName(const basegen::Plan& plan, const basegen::Position& p)
    {
        // A negative common means the position has no shared name part; otherwise it is an index
        // into commonNames, and the shared part comes first. Trimming drops the joining blank when
        // one of the two is empty.
        return (p.common < 0 ? p.name : plan.commonNames[p.common] + u' ' + p.name).trimmed();
    }
    // Gives the first position of the role in plan order. The result refers into the plan passed
    // in, so that plan must outlive it.
    const basegen::Position& planned(const basegen::Plan& in, basegen::Role role) const
    {
        for (const basegen::Position& p : in.positions)
            if (p.role == role)
                return p;
        // A fatal assertion needs a function returning void, so the failure is only recorded and
        // some position is still returned; that needs a plan with at least one.
        ADD_FAILURE() << "no position of the role";
        return in.positions.front();
    }
};

TEST_F(ResursPickerTest, OnlyTheOfferedLettersAndEachPositionOnce)
{
    open('G');
    // The cases show what each flag offers: the first С and П together, the second Х, the third З
    // and the fourth Т. With all four off, Open must still succeed and the list is empty.
    const struct {
        ResursPicker::Kinds kinds;
        const char16_t* letters;
    } cases[] = {
        {{true, true, true, false}, u"СПХЗ"}, {{true, false, false, false}, u"СП"},
        {{true, true, false, false}, u"СПХ"}, {{false, false, false, true}, u"Т"},
        {{false, true, false, false}, u"Х"},  {{false, false, false, false}, u""},
    };
    // Gathered over all cases: if no listed letter had continuation rows, the check that a
    // position appears once would prove nothing.
    bool continuedSeen = false;
    for (const auto& c : cases) {
        const QString letters = QString::fromUtf16(c.letters);
        SCOPED_TRACE(letters.toStdString());
        ResursPicker picker(*form);
        ASSERT_TRUE(picker.Open(install().PathNB, install().TipNB, c.kinds));
        const Stored s = stored(install().PathNB, letters);
        EXPECT_EQ(rows(picker), s.keys);
        continuedSeen = continuedSeen || !s.continued.isEmpty();
    }
    EXPECT_TRUE(continuedSeen) << "some listed position has continuation rows, listed once";
    // Every letter of the filter has positions in the demo base.
    for (const char16_t* l : {u"С", u"Х", u"З"})
        EXPECT_FALSE(stored(install().PathNB, QString::fromUtf16(l)).keys.isEmpty())
            << QString::fromUtf16(l).toStdString();
}

TEST_F(ResursPickerTest, TheCodeBoxKeys)
{
    // Latin letters turn into the Cyrillic ones they look like (c to С, p to Р), while j, { and [
    // go by their place on the Russian keyboard (О and Х). Letters come out as capitals, with [ as
    // the exception that stays a small х; z has no counterpart here and becomes a capital Z.
    // Digits, comma and dash pass unchanged.
    const struct {
        char16_t typed;
        char16_t becomes;
    } cases[] = {{u'c', u'С'}, {u'C', u'С'}, {u'x', u'Х'}, {u'e', u'Е'}, {u't', u'Т'}, {u'o', u'О'},
                 {u'p', u'Р'}, {u'a', u'А'}, {u'h', u'Н'}, {u'k', u'К'}, {u'b', u'В'}, {u'm', u'М'},
                 {u'j', u'О'}, {u'J', u'О'}, {u'{', u'Х'}, {u'[', u'х'}, {u'х', u'Х'}, {u'с', u'С'},
                 {u',', u','}, {u'1', u'1'}, {u'-', u'-'}, {u'z', u'Z'}};
    for (const auto& c : cases)
        EXPECT_EQ(ResursPicker::KodKey(QChar(c.typed)), QChar(c.becomes)) << int(c.typed);
}

TEST_F(ResursPickerTest, ACodeFindsItsRowOrTheNearestFollowing)
{
    open('G');
    ResursPicker picker(*form);
    ASSERT_TRUE(picker.Open(install().PathNB, install().TipNB, {}));
    ASSERT_GT(picker.RowCount(), 3);
    // The loop walks back from the middle until the part after the last dash has at least four
    // characters, as in С101-0001.
    int middle = picker.RowCount() / 2;
    // A code of four-digit positions, whose last digits can be changed (a carriage norm ends in its class).
    while (middle > 0 && picker.KodOfRow(middle).section(u'-', -1).size() < 4)
        --middle;
    const QString code = picker.KodOfRow(middle);
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(picker.FindByKod(code), middle);
    EXPECT_EQ(picker.FindByKod(code.toLower()), middle) << "upper-cased before it is parsed";
    // A code no position has stands before the first key above it.
    const QString free = freeCode(code);
    ASSERT_FALSE(free.isEmpty());
    ClGetKod::Parts parts;
    ASSERT_TRUE(TForm1KodNormativa(*form).ParseKod(free, 'G', false, parts));
    const QByteArray freeKey = parts.tip.left(1) + KeyPart3(parts.sbor) + KeyPart3(parts.tabl) + KeyPart3(parts.poz);
    const QList<QByteArray> keys = rows(picker);
    // The free key is not in the list, so the first greater key is its nearest follower: between
    // the keys at 4 and 5 it gives 5. Past the last key it gives the size of the list, which the
    // expectation limits to the last row. The search needs the keys in ascending byte order.
    const int following = int(std::upper_bound(keys.begin(), keys.end(), freeKey) - keys.begin());
    EXPECT_EQ(picker.FindByKod(free), std::min(following, picker.RowCount() - 1)) << free.toStdString();
    const QString last = picker.KodOfRow(picker.RowCount() - 1);
    EXPECT_EQ(picker.FindByKod(last.left(1) + QStringLiteral("999-9999")), picker.RowCount() - 1)
        << "past the end: the last row";
    // The nearest-row rule does not apply to an empty code: it finds nothing instead of the first
    // row.
    EXPECT_EQ(picker.FindByKod(QString()), -1);
}

TEST_F(ResursPickerTest, TheNameSearchGoesOnFromTheRowAfterTheCurrent)
{
    open('G');
    ResursPicker picker(*form);
    ASSERT_TRUE(picker.Open(install().PathNB, install().TipNB, {}));
    // A word most names hold less often: the own name of the first row.
    const QString word = picker.NaimOfRow(0).split(u' ', Qt::SkipEmptyParts).last();
    // The expected rows come from a plain scan of the names. Row 0 is among them, since the word
    // was taken from its name.
    QList<int> holding;
    for (int r = 0; r < picker.RowCount(); ++r)
        if (picker.NaimOfRow(r).toLower().contains(word.toLower()))
            holding << r;
    ASSERT_GE(holding.size(), 1);
    // The search starts behind the row it is given, so -1 makes row 0 the first candidate. If rows
    // 0, 5 and 9 hold the word, the calls start from -1, 0 and 5 and return 0, 5 and 9.
    int at = -1;
    for (int expected : holding) {
        at = picker.FindByName(QStringLiteral("  ") + word.toUpper() + u' ', at);
        EXPECT_EQ(at, expected) << "trimmed, any letter case";
    }
    // The search does not wrap round to the matches at the top.
    EXPECT_EQ(picker.FindByName(word, holding.last()), -1) << "nothing after the last match";
    EXPECT_EQ(picker.FindByName(QStringLiteral("нет такого слова"), -1), -1);
}

TEST_F(ResursPickerTest, AnotherBaseShowsItsOwnNamesAndUnits)
{
    make('M');
    // Copied before the next open, because plan is used below as the plan of the G base.
    const basegen::Plan other = plan;
    open('G');
    const basegen::Position& material = planned(other, basegen::Role::Material);
    ResursPicker picker(*form);
    // The form still has the G base open; only the folder and the kind passed here lead to the M
    // base, so names or units looked up in the open base would show up as differences.
    ASSERT_TRUE(picker.Open(folderOf('M'), QStringLiteral("M"), {}));
    const int row = picker.FindByKod(material.code.trimmed());
    ASSERT_GE(row, 0);
    EXPECT_EQ(picker.KodOfRow(row), material.code.trimmed());
    EXPECT_EQ(picker.NaimOfRow(row), plannedName(other, material));
    QString unit;
    for (const basegen::Unit& u : other.units)
        if (u.code == material.kei)
            unit = u.name;
    ASSERT_FALSE(unit.isEmpty());
    // The unit is asked for inside the callback, while the table stands on the row in question.
    picker.Model().ReadRecord(row, [&](dbf::Table& t) { EXPECT_EQ(picker.EdIzm(t), unit); });

    // The open base's own rows for comparison: its names, not the other's.
    const basegen::Position& own = planned(plan, basegen::Role::Material);
    ResursPicker mine(*form);
    ASSERT_TRUE(mine.Open(install().PathNB, install().TipNB, {}));
    const int ownRow = mine.FindByKod(own.code.trimmed());
    ASSERT_GE(ownRow, 0);
    EXPECT_EQ(mine.NaimOfRow(ownRow), plannedName(plan, own));
}

TEST_F(ResursPickerTest, AFolderWithoutPositionsOpensNothing)
{
    open('G');
    ResursPicker picker(*form);
    // After a failed Open the picker must remain usable: no rows, and both searches answer -1.
    EXPECT_FALSE(picker.Open(root + QStringLiteral("/NB/NONE/"), QStringLiteral("G"), {}));
    EXPECT_EQ(picker.RowCount(), 0);
    EXPECT_EQ(picker.FindByKod(QStringLiteral("С101-0001")), -1);
    EXPECT_EQ(picker.FindByName(QStringLiteral("а"), -1), -1);
}

} // namespace
