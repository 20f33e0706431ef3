// The price pair writer on demo base G: one price alone into the row the
// position has, or the pair routed by the resource's kind (the other price
// components of its file cleared) with a missing row appended; every other
// byte of the price file kept. The writer of many materials stores what the
// one-price form stores, posting only the rows that change.

#include "basefiles/TForm1ResursCena.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "PriceFiles.h"

#include "basefiles/TForm1CenaWriter.h"
#include "core/ClGetKod.h"
#include "edits/EditingFixture.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/TagScope.h"
#include "regions/model/RayonFields.h"
#include "support/FailEachWrite.h"
#include "undo/RunCommand.h"

using namespace testing_support;

namespace {

using Rows = std::map<quint32, std::vector<QByteArray>>;

class ResursCena : public EditingFixture {
protected:
    // The base has to be made before its collection is opened. Unexpected messages are then
    // ignored, since one test below provokes an error message and reads it from the list of shown
    // ones.
    void SetUp() override
    {
        EditingFixture::SetUp();
        make('G');
        openCollection(0);
        ui.messages.onUnexpected = [](const QString&) {};
    }

    // The letter picks the price file: c, p, x, l, t and e are the kinds used below.
    dbf::Table& priceTable(char kind) { return regions_test::priceTable(*form, kind); }

    // Maps record numbers to the bytes of each field, in field order, so two snapshots can be
    // compared record by record.
    Rows rows(char kind) { return regions_test::priceRows(*form, kind); }

    // The fields of a record that differ, by name, with their new bytes.
    std::map<QString, QByteArray> changed(char kind, const Rows& before, const Rows& after, quint32 recno)
    {
        // A record that the first snapshot lacks counts as changed in every field, which is how an
        // appended row can be examined in full.
        std::map<QString, QByteArray> out;
        const auto& now = after.at(recno);
        for (size_t f = 0; f < now.size(); ++f)
            if (!before.count(recno) || before.at(recno)[f] != now[f])
                out[priceTable(kind).Fields(int(f))->FieldName()] = now[f];
        return out;
    }

    // Finds the record through the key index, chosen for this scope. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value; after a failed search the number returned
    // is just the table's current record.
    quint32 recnoOf(char kind, const PositionKey& key)
    {
        dbf::Table& t = priceTable(kind);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
        return t.RecNo();
    }

    // Turns a component such as "C5_R" into the field name of the current region, so the tests do
    // not depend on which region that is.
    QString field(QByteArrayView component) const
    {
        return QString::fromLatin1(prices::RegionFieldName(part<RegionState>().CurRayon, component));
    }

    // The packed bytes of a price text in a field of the kind's file.
    QByteArray packed(char kind, const QString& name, const QString& text)
    {
        // The width handed to the packer is twice the stored size, for example 10 for a field of 5
        // bytes.
        const int size = priceTable(kind).FieldByName(name).Size();
        return TForm1CenaWriter(*form).PackFieldText(text, 2 * size);
    }
};

TEST_F(ResursCena, ThePriceTextHasTwoDecimals)
{
    const std::pair<long double, const char*> cases[] = {
        {0, "0.00"},      {-1, "-1.00"},   {12.5L, "12.50"}, {123456.789L, "123456.79"},
        {0.004L, "0.00"}, {7.125L, "7.12"} // an exact half goes to the even digit, as in C
    };
    // 123456.789 becomes 123456.79 and 0.004 becomes 0.00; 7.125 is exact in binary, so it is a
    // true tie and goes to 7.12.
    for (auto [value, text] : cases)
        EXPECT_EQ(TForm1ResursCena::CenaText(value), QLatin1String(text)) << double(value);
    // Whole digits past any small buffer are all there: the field's check refuses such a text.
    const QString huge = TForm1ResursCena::CenaText(1e70L);
    // 1e70 has 71 whole digits, and the point with two decimals adds 3. Only the first digit and
    // the end are checked next, because a long double cannot hold this power of ten exactly.
    EXPECT_EQ(huge.size(), 71 + 3);
    EXPECT_TRUE(huge.startsWith(u'1') && huge.endsWith(QStringLiteral(".00"))) << huge.toStdString();
}

// The one-price form and the writer of many materials store the same bytes;
// the latter hands the other kinds to the former.
TEST_F(ResursCena, OnePriceGoesIntoItsOwnFieldOfTheRowThePositionHas)
{
    using C = TForm1ResursCena::Cena;
    // The same request lands in different fields by kind: C1 goes to C5_R for a material, C3_X for
    // a machine and C2_R for labour.
    const struct {
        const char* name;
        char kind;
        C which;
        long double value;
        const char* component; // null: nothing written
    } cases[] = {
        {"a material's C1", 'c', C::C1, 101.756L, "C5_R"},
        {"a material's C2", 'c', C::C2, 99, "TN5_R"},
        {"a negative C1", 'c', C::C1, -0.5L, "C5_R"},
        {"a machine's C1", 'x', C::C1, 12.5L, "C3_X"},
        {"a machine's C2", 'x', C::C2, 0, "C4_X"},
        {"a labour C1", 'l', C::C1, 33.1L, "C2_R"},
        {"a labour C2 has no field", 'l', C::C2, 5, nullptr},
    };
    // Runs the whole table twice, first through the one-price form and then through the writer of
    // many materials.
    for (const bool many : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (many ? ", many" : ", one"));
            const PositionKey key = plannedResource(c.kind);
            // The second pass adds 1 so that it really changes the row. The first stores 101.76
            // for 101.756; the second has to store 102.76 and could not pass on what the first
            // left behind.
            const long double value = c.value + (many ? 1 : 0);
            const Rows before = rows(c.kind);
            bool wrote = false;
            ASSERT_TRUE(RunCommand(*form, QStringLiteral("test"), [&] {
                if (many)
                    wrote = TForm1ResursCena::MaterialPrices(*form, c.which).Write(key, value);
                else
                    wrote = TForm1ResursCena(*form).WriteResursCena(key, c.which, value);
            }));
            // The result is false exactly where the kind has no field for the price.
            EXPECT_EQ(wrote, c.component != nullptr);
            const Rows after = rows(c.kind);
            if (!c.component) {
                EXPECT_EQ(after, before);
                continue;
            }
            // One price alone must not add a row; the equal count also allows the comparison of
            // each record with its earlier self.
            ASSERT_EQ(after.size(), before.size());
            const quint32 recno = recnoOf(c.kind, key);
            for (const auto& [r, fields] : after)
                if (r != recno) {
                    ASSERT_EQ(fields, before.at(r)) << r;
                }
            const QString name = field(c.component);
            const std::map<QString, QByteArray> expected{
                {name, packed(c.kind, name, TForm1ResursCena::CenaText(value))}};
            // Compares the complete set of changed fields, so an extra changed field fails just as
            // a missing one does.
            EXPECT_EQ(changed(c.kind, before, after, recno), expected);
        }
    }
}

TEST_F(ResursCena, ThePairGoesWhereTheKindKeepsItAndClearsTheOtherComponentsOfItsFile)
{
    MainWindowState& state = part<MainWindowState>();
    ClGetKod split(*state.CommonDll, QStringLiteral("G"));
    // Splits a printed code into its key parts.
    auto keyOf = [&](const char16_t* code, bool lower = false) {
        ClGetKod::Parts p;
        EXPECT_TRUE(split.SplitKod(QString::fromUtf16(code), 'G', false, p));
        // The letter goes through Unicode to be lowered, because a byte-wise conversion would
        // change ASCII letters only.
        const QByteArray tip = lower ? CodePage::toOem(CodePage::fromOem(p.tip).toLower()) : p.tip;
        return PositionKey{tip, p.sbor, p.tabl, p.poz};
    };
    const PositionKey freight = plannedResource('t');
    const PositionKey t02 = keyOf(u"Т02-1-1");
    // Every component of the freight rows set, TRUD_2 too, before each case.
    auto setFreight = [&] {
        // Sets both freight rows in a command of its own, before the snapshot, so these writes do
        // not count as changes of the case.
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            TForm1CenaWriter writer(*form);
            TForm1CenaWriter::CenaTexts all;
            // 9.99 is a text no case writes, so each component that is replaced or cleared shows
            // up as a change.
            all.c2 = all.c3 = all.c4 = all.c5 = QStringLiteral("9.99");
            for (const PositionKey& k : {freight, t02})
                writer.WriteCenaNormativa(k, all, 2);
            dbf::Table& t = priceTable('t');
            TagScope tag(t, QStringLiteral("TSTP_IND"));
            for (const PositionKey& k : {freight, t02}) {
                ASSERT_TRUE(t.FindKey({k.tip, k.sbor, k.tabl, k.poz}));
                t.Edit();
                // No case lists TRUD_2 among its written fields, so clearing it along with the
                // price components would fail the comparison.
                t.FieldByName("TRUD_2").SetAsString(packed('t', QStringLiteral("TRUD_2"), QStringLiteral("1.5")));
                t.Post();
            }
        }));
    };
    using F = std::map<QString, QString>; // component: text written ("" cleared)
    // Each case writes 12.345 and -3, stored as 12.35 and -3.00. Labour and freight keep the first
    // price only, and a price-list resource in a base of type M puts the second one into C5_R.
    // Freight goes to C3_R, except for an upper-case Т02 outside type M, which goes to C5_R.
    const struct {
        const char* name;
        char kind;
        PositionKey key;
        const char* baseType;
        F written; // empty: nothing written
    } cases[] = {
        {"a material", 'c', plannedResource('c'), "G", {{"C5_R", "12.35"}, {"TN5_R", "-3.00"}}},
        {"a material of a base of type 4", 'c', plannedResource('c'), "4", {{"C5_R", "12.35"}}},
        {"a price-list resource", 'p', plannedResource('p'), "G", {{"C5_R", "12.35"}, {"TN5_R", "-3.00"}}},
        {"a price-list resource of a base of type M", 'p', plannedResource('p'), "M", {{"C5_R", "-3.00"}}},
        {"a machine", 'x', plannedResource('x'), "G", {{"C3_X", "12.35"}, {"C4_X", "-3.00"}}},
        {"labour", 'l', plannedResource('l'), "G", {{"C2_R", "12.35"}}},
        {"freight", 't', freight, "G", {{"C3_R", "12.35"}, {"C2_R", ""}, {"C4_R", ""}, {"C5_R", ""}}},
        {"freight of Т02", 't', t02, "G", {{"C5_R", "12.35"}, {"C2_R", ""}, {"C3_R", ""}, {"C4_R", ""}}},
        {"freight of Т02 in a base of type M",
         't',
         t02,
         "M",
         {{"C3_R", "12.35"}, {"C2_R", ""}, {"C4_R", ""}, {"C5_R", ""}}},
        {"freight of т02, a lower-case letter",
         't',
         keyOf(u"Т02-1-1", true),
         "G",
         {{"C3_R", "12.35"}, {"C2_R", ""}, {"C4_R", ""}, {"C5_R", ""}}},
        {"a unit rate", 'e', plannedResource('e'), "G", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setFreight();
        // The base type is changed for the write alone and put back right after it, so the set-up
        // of the next case and the look-ups run under G again.
        state.Install.TipNB = QLatin1String(c.baseType);
        const Rows before = rows(c.kind);
        bool wrote = false;
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("test"),
                               [&] { wrote = TForm1ResursCena(*form).WriteResursCena(c.key, 12.345L, -3); }));
        state.Install.TipNB = QStringLiteral("G");
        EXPECT_EQ(wrote, !c.written.empty());
        const Rows after = rows(c.kind);
        if (c.written.empty()) {
            EXPECT_EQ(after, before);
            continue;
        }
        // The row is stored under the upper-case letter. The lower-case key must reach that same
        // row, although its letter changes which field receives the price.
        const quint32 recno = recnoOf(c.kind, c.key.WithUpperTip());
        for (const auto& [r, fields] : after)
            if (r != recno) {
                ASSERT_EQ(fields, before.at(r)) << r;
            }
        std::map<QString, QByteArray> expected;
        for (const auto& [component, text] : c.written) {
            const QString name = field(component.toLatin1());
            const QByteArray bytes = packed(c.kind, name, text);
            // A field that already holds the wanted bytes cannot appear as changed. The material
            // in a base of type 4, for instance, gets the 12.35 that the case before may have left
            // there, so only real differences are expected.
            if (before.at(recno)[size_t(priceTable(c.kind).FieldByName(name).Index())] != bytes)
                expected[name] = bytes;
        }
        EXPECT_EQ(changed(c.kind, before, after, recno), expected);
    }
}

// Tells two things apart: whether the writer reports success, and whether anything reaches the
// disk.
TEST_F(ResursCena, TheMaterialWriterPostsOnlyRowsThatChangeAndNeverAppends)
{
    using C = TForm1ResursCena::Cena;
    const PositionKey key = plannedResource('c');
    PositionKey missing = key;
    // A position code without a row in the price file, used to show that this writer does not
    // append.
    missing.poz = QByteArray("\x7f\x7f\x7f");
    const long double stored = 17.25L;
    ASSERT_TRUE(
        RunCommand(*form, QStringLiteral("set"), [&] { TForm1ResursCena(*form).WriteResursCena(key, C::C1, stored); }));
    const Rows before = rows('c');
    // The same price, a missing row, then a new price.
    const struct {
        // Repeating the stored price reports true with no disk write, because the row exists and
        // already holds it. The missing row reports false, and 18.25 is the one case that must
        // write.
        const PositionKey& key;
        long double value;
        bool written;
        bool disk;
    } cases[] = {{key, stored, true, false}, {missing, 3, false, false}, {key, stored + 1, true, true}};
    // Injects no failure here and serves to count writes. It is declared outside the inner block,
    // so it outlives the handles opened through it.
    dbf::FaultyFileSystem counting;
    {
        dbf::ScopedFileSystem scope(&counting);
        // Reopens the tables inside the scope, since handles opened earlier would not go through
        // the counting file system.
        ASSERT_TRUE(reopenOn(key.Stored()));
        for (const auto& c : cases) {
            SCOPED_TRACE(double(c.value));
            counting.arm(dbf::FaultyFileSystem::Fault::None, 0);
            bool written = false;
            ASSERT_TRUE(RunCommand(*form, QStringLiteral("test"), [&] {
                written = TForm1ResursCena::MaterialPrices(*form, C::C1).Write(c.key, c.value);
            }));
            EXPECT_EQ(written, c.written);
            // The count covers the whole command, so anything stored around the price write would
            // be noticed too.
            EXPECT_EQ(counting.writes() > 0, c.disk);
        }
    }
    ASSERT_TRUE(reopenOn(key.Stored())); // the handles let go of the counting file system
    // The count is compared with the one taken before the three writes: neither the missing
    // position nor the others added a row.
    EXPECT_EQ(rows('c').size(), before.size());
}

// Another program holding the price file: the writes go through the
// window's handle, with the record locks it takes.
class ResursCenaShared : public EditingFixture {
protected:
    // Unlike the other fixture, this one does not open the collection: the test has to let the
    // other program open the file first.
    void SetUp() override
    {
        EditingFixture::SetUp();
        ui.messages.onUnexpected = [](const QString&) {};
    }
};

TEST_F(ResursCenaShared, AnotherProgramHoldingTheFileLeavesTheWritesToTheWindowsHandle)
{
    make('G');
    const QString path = root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_c.dbf");
    ASSERT_TRUE(QFileInfo::exists(path));
    // Declared outside the callback, so the table stays open after the callback returns.
    std::unique_ptr<dbf::Table> held;
    dbf_test::Child other([&] {
        held = std::make_unique<dbf::Table>();
        held->SetTableName(path);
        held->Open();
        return true;
    });
    // The other program must hold the file before the window opens its collection; otherwise the
    // window would open it unshared.
    ASSERT_TRUE(other.ready());
    openCollection(0);
    const PositionKey key = plannedResource('c');
    const QString name = QString::fromLatin1(prices::RegionFieldName(part<RegionState>().CurRayon, "C5_R"));
    bool wrote = false;
    EXPECT_TRUE(RunCommand(*form, QStringLiteral("test"), [&] {
        wrote = TForm1ResursCena::MaterialPrices(*form, TForm1ResursCena::Cena::C1).Write(key, 4.5L);
    }));
    EXPECT_TRUE(wrote);
    dbf::Table& t = regions_test::priceTable(*form, 'c');
    TagScope tag(t, QStringLiteral("TSTP_IND"));
    ASSERT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
    // Reads the row back through the window's own table and compares the packed bytes of 4.50.
    EXPECT_EQ(t.FieldByName(name).AsString(),
              TForm1CenaWriter(*form).PackFieldText(QStringLiteral("4.50"), 2 * t.FieldByName(name).Size()));
    // The other program is let go only after the write and the read, so both happen while it holds
    // the file.
    EXPECT_TRUE(other.finish());
}

TEST_F(ResursCena, AMissingRowIsAppendedForThePairOnly)
{
    PositionState& position = part<PositionState>();
    PositionKey key = plannedResource('c');
    key.poz = QByteArray("\x7f\x7f\x7f");
    const Rows before = rows('c');
    // Starts as true, so the false expected below has to come from the writer.
    bool wrote = true;
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("test"), [&] {
        wrote = TForm1ResursCena(*form).WriteResursCena(key, TForm1ResursCena::Cena::C1, 5);
    }));
    EXPECT_FALSE(wrote);
    // A single price for a position without a row is refused and leaves the rows exactly as they
    // were.
    EXPECT_EQ(rows('c'), before);

    // Fills the masses of the window's current record with a text that is easy to recognise,
    // before the pair is written for a different position.
    position.Normativ.MasBrutto = position.Normativ.MasNetto = QStringLiteral("9.99");
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("test"),
                           [&] { wrote = TForm1ResursCena(*form).WriteResursCena(key, 7.125L, -1); }));
    EXPECT_TRUE(wrote);
    const Rows after = rows('c');
    // The pair form appends exactly one row, found again below by its key.
    ASSERT_EQ(after.size(), before.size() + 1);
    const quint32 recno = recnoOf('c', key);
    // The new record is not in the first snapshot, so this holds all of its fields, changed or
    // not.
    const std::map<QString, QByteArray> written = changed('c', before, after, recno);
    EXPECT_EQ(written.at(QStringLiteral("POZ")), key.poz);
    // The exact half 7.125 is stored as 7.12, the rounding that the price text test shows.
    EXPECT_EQ(written.at(field("C5_R")), packed('c', field("C5_R"), QStringLiteral("7.12")));
    EXPECT_EQ(written.at(field("TN5_R")), packed('c', field("TN5_R"), QStringLiteral("-1.00")));
    // The window's record belongs to another position: its masses stay out.
    for (const auto& [name, bytes] : written)
        EXPECT_FALSE(bytes.contains("9.99")) << name.toStdString();
}

TEST_F(ResursCena, EveryFailedWriteOfThePairLeavesThePriceFileAsItWas)
{
    PositionKey key = plannedResource('c');
    // This code has no row either, so the command takes the appending path, where there is more to
    // put back than a changed field.
    key.poz = QByteArray("\x7f\x7f\x7e");
    // The tables are reopened on a position that exists, since the key being written has no row
    // yet.
    const QByteArray at = plannedResource('c').Stored();
    const QString path = priceTable('c').FilePath();
    // Takes two callbacks: the first gives the bytes to compare, the second runs the command and
    // reports whether it succeeded.
    testing_support::failEachWrite(
        [&] {
            return FileBytes{{path, bytesOf(path)}};
        },
        [&] {
            // Reopens before each run, so that the command does not continue on handles left from
            // a failed one; if reopening fails, the command is not started.
            return reopenOn(at) && RunCommand(*form, QStringLiteral("test"),
                                              [&] { TForm1ResursCena(*form).WriteResursCena(key, 1, 2); });
        });
}

TEST_F(ResursCena, APriceTooLongForItsFieldPutsTheCommandBack)
{
    const PositionKey key = plannedResource('c');
    const Rows before = rows('c');
    // 1e15 gives sixteen whole digits, and with ".00" nineteen characters. The refusal inside the
    // command makes RunCommand return false, and the exception does not reach the test.
    EXPECT_FALSE(RunCommand(*form, QStringLiteral("test"),
                            [&] { TForm1ResursCena(*form).WriteResursCena(key, TForm1ResursCena::Cena::C1, 1e15L); }));
    EXPECT_EQ(rows('c'), before);
    ASSERT_FALSE(ui.messages.shown().isEmpty());
    // The message has to contain the refused price as it would have been written, with both
    // decimals, so the user can see which value did not fit.
    EXPECT_TRUE(ui.messages.shown().back().text.contains(QStringLiteral("1000000000000000.00")))
        << ui.messages.shown().back().text.toStdString();
}

} // namespace
