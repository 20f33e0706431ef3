// "Дополнить файл соответствия по кодам" on demo base G against a copy of it:
// every material of the source base that the open base holds under its code
// is appended once, mapping the code to itself (the codes of the table on
// either side left out); a second run appends nothing; a pair whose unit
// differs is asked about (Accept with a coefficient, Skip, Abort keeping what
// was appended, one undo taking it back); a failed write leaves the table.

#include "SootPairFixture.h"

#include "correspondence/SootResursTable.h"
#include "correspondence/UnitMatch.h"
#include "support/FailEachWrite.h"

#include <QFile>

#include <set>

using namespace correspondence_test;

namespace {

// Runs FillByCodes on a correspondence table and reads the files back through tables of its own,
// so the checks rest on what was stored and not on the object under test. sourceMaterials() gives
// the keys a fill should append, and records() gives the table as text lines. Each test first
// calls write() to set the starting records, then open(), then the fill with a callback that
// answers for pairs whose units differ.
class SootFill : public SootPairFixture {
protected:
    // The materials of the source base's positions table, by stored key, read from the file.
    std::set<QByteArray> sourceMaterials()
    {
        // A std::set keeps the keys sorted by their stored bytes, which the unit test below uses
        // when it takes the first one.
        std::set<QByteArray> keys;
        dbf::Table t;
        t.SetTableName(other + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray k = storedKeyOf(t);
            // The first byte of a stored key is the type letter, here the Cyrillic С in the
            // table's OEM code page.
            if (k.left(1) == CodePage::toOem(u"С"))
                keys.insert(k);
        }
        t.Close();
        return keys;
    }
    // The records of the table as "old>new koef", in record order.
    QStringList records()
    {
        QStringList out;
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            auto key = [&t](const char* a, const char* b, const char* c, const char* d) {
                // Padding to 1 + 3 + 3 + 3 characters restores blanks lost at the end of a part,
                // so the ten bytes can be compared with a stored key.
                return t.FieldByName(a).AsString().leftJustified(1, ' ') +
                       t.FieldByName(b).AsString().leftJustified(3, ' ') +
                       t.FieldByName(c).AsString().leftJustified(3, ' ') +
                       t.FieldByName(d).AsString().leftJustified(3, ' ');
            };
            const QByteArray o = key("TIP_OLD", "SBOR_OLD", "TABL_OLD", "POZ_OLD");
            const QByteArray n = key("TIP", "SBOR", "TABL", "POZ");
            // Hex keeps blanks and OEM letters of the keys out of the line. That leaves spaces
            // only between codes, coefficient and DA_NET, and the tests split on them.
            out << QString::fromLatin1(o.toHex()) + u'>' + QString::fromLatin1(n.toHex()) + u' ' +
                       QString::fromLatin1(
                           part<MainWindowState>().CommonDll->Upacks_r(t.FieldByName("KV_").Bytes(), 16))
                           .trimmed() +
                       u' ' + t.FieldByName("DA_NET").AsText();
        }
        t.Close();
        return out;
    }
    // Machines and labour are switched off, so the expected set can be made from the С keys alone.
    static CompareNameParams materialsOnly()
    {
        CompareNameParams o;
        o.mashine = o.zatratyTruda = false;
        o.cxxx9xxx = false;
        o.compareName = false;
        return o;
    }
    QString hexOf(const QByteArray& key) const { return QString::fromLatin1(key.toHex()); }
    soot::EIexTable units;
};

TEST_F(SootFill, EveryMaterialTheOpenBaseHoldsIsAppendedOnceAndASecondRunAppendsNothing)
{
    // One record is enough to take two materials out of the fill, as a code counts as present on
    // either side.
    write({{1, 2, "2.5", "", "база", ""}}); // material 1 stands as an old code, material 2 as a new one
    auto t = open();
    std::set<QByteArray> expected = sourceMaterials();
    expected.erase(materials[1].key);
    expected.erase(materials[2].key);
    int asked = 0;
    // The answer does not matter here; the callback is there to count, and any call means that two
    // equal units were seen as different.
    const SootResursTable::FillResult r = t->FillByCodes(materialsOnly(), units, [&](SootResursTable::FillPair&) {
        ++asked;
        return SootResursTable::FillAnswer::Skip;
    });
    EXPECT_TRUE(r.written);
    EXPECT_EQ(asked, 0) << "the same base: units agree";
    EXPECT_EQ(r.appended, int(expected.size()));
    const QStringList got = records();
    // The extra one is the record written at the start. This count also catches duplicates, which
    // the set compared below would hide.
    ASSERT_EQ(got.size(), int(expected.size()) + 1);
    std::set<QByteArray> appended;
    // Starts at 1 to pass over that first record, whose two codes differ.
    for (int i = 1; i < got.size(); ++i) {
        const QStringList parts = got[i].split(u' ');
        const QStringList codes = parts[0].split(u'>');
        EXPECT_EQ(codes[0], codes[1]) << "a code mapped to itself";
        EXPECT_EQ(parts[1], "1");
        EXPECT_EQ(parts[2], "*");
        appended.insert(QByteArray::fromHex(codes[0].toLatin1()));
    }
    EXPECT_EQ(appended, expected);
    EXPECT_EQ(t->Count(), got.size()) << "the change notice took the new records in";

    // By now every expected material stands in the table with its own code, so nothing is left to
    // append.
    const SootResursTable::FillResult again = t->FillByCodes(
        materialsOnly(), units, [](SootResursTable::FillPair&) { return SootResursTable::FillAnswer::Skip; });
    EXPECT_EQ(again.appended, 0);
    EXPECT_EQ(records(), got);
}

TEST_F(SootFill, ADisagreeingUnitIsAskedAndAbortKeepsWhatWasAppendedUntilOneUndo)
{
    write({});
    // The source's first material gets another unit.
    const std::set<QByteArray> all = sourceMaterials();
    // The lowest stored key, chosen so that the question comes before anything has been appended.
    const QByteArray first = *all.begin();
    QByteArray otherKei;
    {
        dbf::Table t;
        t.SetTableName(other + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        // Three passes over the table: find the material's unit, find any other unit that is not
        // blank, then store that one in the material's row. Using a unit from the file itself
        // keeps the value one that the base already has.
        QByteArray firstKei;
        for (t.First(); !t.Eof(); t.Next())
            if (storedKeyOf(t) == first)
                firstKei = t.FieldByName("KEI").AsString();
        for (t.First(); !t.Eof() && otherKei.isEmpty(); t.Next())
            if (!t.FieldByName("KEI").AsString().trimmed().isEmpty() && t.FieldByName("KEI").AsString() != firstKei)
                otherKei = t.FieldByName("KEI").AsString();
        for (t.First(); !t.Eof(); t.Next())
            if (storedKeyOf(t) == first) {
                t.Edit();
                t.FieldByName("KEI").SetAsString(otherKei);
                t.Post();
            }
        t.Close();
    }
    ASSERT_FALSE(otherKei.isEmpty());
    // Its prices in region 01: 7.77 in the source, 3.33 in the open base.
    const TCommonDLL& dll = *part<MainWindowState>().CommonDll;
    // The two prices differ from each other so that the callback can tell the source's from the
    // open base's. The result 1 means that exactly one row was changed.
    ASSERT_EQ(setPackedFields(dll, other + QStringLiteral("/ZEN/z_poz_c.dbf"), first, {{"C5_R01", "7.77"}}), 1);
    ASSERT_EQ(setPackedFields(dll, part<MainWindowState>().Base.BaseFolder().file(u"ZEN/z_poz_c.dbf").str(), first,
                              {{"C5_R01", "3.33"}}),
              1);
    // The prices were put into C5_R01, so the callback sees them only if 01 is the current region.
    ASSERT_EQ(part<RegionState>().CurRayon.RAYON, QStringLiteral("01"));
    // With N materials, Accept appends N and Skip N - 1. Abort appends 0, because the question
    // comes at the very first material.
    const struct {
        const char* what;
        SootResursTable::FillAnswer answer;
        long double koef;
        const char* koefText;
        int appended;      // the asked material is the first of the walk
        bool firstWritten; // the asked material among them
    } cases[] = {
        {"Accept with 0.5", SootResursTable::FillAnswer::Accept, 0.5L, "0.5", int(all.size()), true},
        {"Skip", SootResursTable::FillAnswer::Skip, 1, "1", int(all.size()) - 1, false},
        {"Abort", SootResursTable::FillAnswer::Abort, 1, "1", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table; otherwise the codes appended by Accept would leave
        // nothing to ask about in the next one.
        write({});
        auto t = open();
        QStringList asked;
        const SootResursTable::FillResult r = t->FillByCodes(materialsOnly(), units, [&](SootResursTable::FillPair& p) {
            asked << p.sourceKod;
            EXPECT_NE(p.unit, p.sourceUnit);
            EXPECT_EQ(double(p.sourcePrice), 7.77);
            EXPECT_EQ(double(p.price), 3.33);
            // The pair is passed by reference, and the coefficient set here is the one an accepted
            // record is stored with.
            p.koef = c.koef;
            return c.answer;
        });
        // Only one row had its unit changed, so a second question would mean that a matching pair
        // was taken as different.
        EXPECT_EQ(asked.size(), 1);
        EXPECT_EQ(r.appended, c.appended);
        EXPECT_EQ(r.aborted, c.answer == SootResursTable::FillAnswer::Abort);
        const QStringList got = records();
        EXPECT_EQ(got.size(), c.appended);
        bool hasFirst = false;
        for (const QString& g : got)
            if (g.startsWith(hexOf(first) + u'>')) {
                hasFirst = true;
                // The spaces on both sides make this a match of the whole coefficient, so "0.5" is
                // not found inside "10.5".
                EXPECT_TRUE(g.contains(u' ' + QString::fromLatin1(c.koefText) + u' ')) << g.toStdString();
            }
        EXPECT_EQ(hasFirst, c.firstWritten);
        t.reset();
    }
}

TEST_F(SootFill, OneUndoTakesAFillBackAndAFailedWriteLeavesTheTable)
{
    write({});
    {
        auto t = open();
        // The fill has to append something, or an empty table after the undo would prove nothing.
        ASSERT_GT(t->FillByCodes(materialsOnly(), units,
                                 [](SootResursTable::FillPair&) { return SootResursTable::FillAnswer::Accept; })
                      .appended,
                  0);
        // However many records were appended, the fill leaves a single undo step.
        ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
        undo->UndoItem1Click();
        EXPECT_TRUE(records().isEmpty());
    }
    // Declared outside the lambdas, so every attempt runs on the same open table object and not on
    // a newly opened one.
    std::unique_ptr<SootResursTable> t;
    write({});
    t = open();
    failEachWrite(
        [&] {
            // The state to compare is the table file's full content; a file that cannot be opened
            // counts as empty bytes.
            FileBytes files;
            QFile f(path);
            files[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            return files;
        },
        [&] {
            // A failed write may bring up messages, and the empty handler takes them without a
            // list of expected texts. The attempt reports its outcome through `written`.
            ScopedScriptedUi ui;
            ui.messages.onUnexpected = [](const QString&) {};
            return t
                ->FillByCodes(materialsOnly(), units,
                              [](SootResursTable::FillPair&) { return SootResursTable::FillAnswer::Accept; })
                .written;
        });
}

} // namespace
