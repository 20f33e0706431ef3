// The transfer of resource identifiers between two small bases made here: a
// norm matched by code and consumption (1.50 against 1.5, "---", the case of
// the type letter), by the name and unit of an abstract resource, an
// ambiguous source pair, two slots that match one source identifier, a norm
// of which nothing matches, a norm only the open base holds, a norm already
// carrying the source's identifiers; the protocol against
// golden/res_id_import.txt (written by hand), the source's bytes unchanged,
// the refusal of different ID_RES widths and the log kept when a value stops
// the run.

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/DemoBaseFixture.h"
#include "tabletools/TNbResource.h"
#include "tabletools/TResIdImport.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace res_id_test {

// Ten bytes laid out as TIP 1, SBOR 3, TABL 3, POZ 3: a blank, three 0x11, then twice 0x11 0x11
// and a blank. The length is given explicitly, and ids() compares whole slots with this value.
const QByteArray kBlank(" \x11\x11\x11\x11\x11 \x11\x11 ", 10);

// A file that cannot be opened reads as empty, so a caller cannot tell a missing file from one of
// no bytes.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Full paths are the keys, so comparing two snapshots of one folder finds added and removed files
// as well as changed bytes. Snapshots of two different folders never compare equal unless both are
// empty.
std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = bytesOf(path);
    }
    return files;
}

// An empty code makes a free slot. A null rash is stored as a packed blank value, and a null id as
// 0x11 bytes over the whole width.
struct Slot {
    const char16_t* code;
    const char* rash; // nullptr: no value
    const char* id;
};
// Six cells fit one resource row; makeBase fills missing ones with free slots and does not read
// past the sixth. Listing a norm twice would add a second resource row but no further position
// rows.
struct Norm {
    const char16_t* code;
    std::vector<Slot> cells;
};
// One row of resursy.dbf: it belongs to the slot with this code in this norm, and its id should be
// the one given in that slot, as the data below do.
struct Abstract {
    const char16_t* norm;
    const char16_t* code;
    const char* id;
    const char16_t* name;
    const char* unit;
};

// Tests describe two bases as Norm and Abstract lists, makeBase writes them as tables, run()
// transfers from source to target, and ids() or the file snapshots show the outcome. The demo base
// is opened only for its library, which splits codes and packs values; the transfer itself works
// in the temporary folder.
class ResIdImport : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        ASSERT_TRUE(dir.isValid());
        // Only the paths are set here. The folders appear when a test calls makeBase, which lets
        // each test choose its own contents and widths.
        source = dir.path() + QStringLiteral("/SRC");
        target = dir.path() + QStringLiteral("/TGT");
        log = dir.path() + QStringLiteral("/protocol.txt");
    }
    const TCommonDLL& dll() { return *part<MainWindowState>().CommonDll; }
    ClGetKod::Parts split(const QString& code)
    {
        ClGetKod::Parts p;
        // A code that cannot be split marks the test as failed but does not stop it, so the parts
        // returned may then be incomplete.
        EXPECT_TRUE(ClGetKod(dll(), QStringLiteral("G")).SplitKod(code, 'G', false, p)) << code.toStdString();
        return p;
    }
    QByteArray packed(const char* value)
    {
        // Twelve characters go in, blanks filling the rest. RASH_6 has 36 bytes for six slots, so
        // each packed value must take exactly 6, or the later slots would shift.
        return dll().Upacks_u(QByteArray(value ? value : "").leftJustified(12, ' '));
    }
    // Fills the key of the record being appended and leaves Post to the caller. Positions,
    // resource rows and abstract resources share these four field names, so it serves all three
    // tables.
    static void key(dbf::Table& t, const ClGetKod::Parts& p)
    {
        t.FieldByName("TIP").SetAsString(p.tip);
        t.FieldByName("SBOR").SetAsString(p.sbor);
        t.FieldByName("TABL").SetAsString(p.tabl);
        t.FieldByName("POZ").SetAsString(p.poz);
    }
    // A base of kind "G" with its positions, resource part (six slots, two
    // bytes of ID_RES a slot, or `idWidth`) and abstract resources.
    void makeBase(const QString& folder, const std::vector<Norm>& norms, const std::vector<Abstract>& abstracts,
                  int idWidth = 2, const QByteArray& freeSlot = kBlank)
    {
        QDir().mkpath(folder + QStringLiteral("/ZEN"));
        // The table of units is created without rows; the unit of an abstract resource goes
        // straight into its KEI field.
        dbf::createTable(folder + QStringLiteral("/Ei1.dbf"), {{"KEI", 'C', 2, 0, 0}, {"ED_IZ", 'C', 10, 0, 0}});
        dbf::createTable(folder + QStringLiteral("/ZEN/o_poz.dbf"), {{"TIP", 'C', 1, 0, 0},
                                                                     {"SBOR", 'C', 3, 0, 0},
                                                                     {"TABL", 'C', 3, 0, 0},
                                                                     {"POZ", 'C', 3, 0, 0},
                                                                     {"ROST", 'C', 1, 0, 0}});
        // The three wide fields are parallel arrays of six slots: slot i has its code at i * 10 in
        // KOD, its consumption at i * 6 in RASH_6 and its identifier at i * idWidth in ID_RES. A
        // width of 2 gives ID_RES 12 bytes, and 3 gives 18.
        dbf::createTable(folder + QStringLiteral("/ZEN/r_poz_c.dbf"), {{"TIP", 'C', 1, 0, 0},
                                                                       {"SBOR", 'C', 3, 0, 0},
                                                                       {"TABL", 'C', 3, 0, 0},
                                                                       {"POZ", 'C', 3, 0, 0},
                                                                       {"KOD", 'C', 60, 0, 0},
                                                                       {"RASH_6", 'C', 36, 0, 0},
                                                                       {"ID_RES", 'C', 6 * idWidth, 0, 0}});
        // Here a row describes one resource, so it has two keys, that of the norm and that of the
        // resource, and ID_RES is one identifier wide instead of six.
        dbf::createTable(folder + QStringLiteral("/resursy.dbf"), {{"TIP", 'C', 1, 0, 0},
                                                                   {"SBOR", 'C', 3, 0, 0},
                                                                   {"TABL", 'C', 3, 0, 0},
                                                                   {"POZ", 'C', 3, 0, 0},
                                                                   {"TIP_RES", 'C', 1, 0, 0},
                                                                   {"SBOR_RES", 'C', 3, 0, 0},
                                                                   {"TABL_RES", 'C', 3, 0, 0},
                                                                   {"POZ_RES", 'C', 3, 0, 0},
                                                                   {"ID_RES", 'C', idWidth, 0, 0},
                                                                   {"KEI", 'C', 2, 0, 0},
                                                                   {"NAIM_W", 'C', 10, 0, 0},
                                                                   {"NAIM_W1", 'C', 10, 0, 0}});
        dbf::Table o, r, a;
        o.SetTableName(folder + QStringLiteral("/ZEN/o_poz.dbf"));
        r.SetTableName(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
        a.SetTableName(folder + QStringLiteral("/resursy.dbf"));
        o.Open();
        r.Open();
        a.Open();
        // Codes already given position rows, so that a norm repeated in the list gets them once.
        std::set<QString> positions;
        for (const Norm& n : norms) {
            const ClGetKod::Parts p = split(QString::fromUtf16(n.code));
            // insert().second is true only when the code was not yet in the set.
            if (positions.insert(QString::fromUtf16(n.code)).second)
                for (const char* rost : {"\x81", "\x80"}) { // a continuation row, then the first row
                    // The continuation row goes in ahead of the first row on purpose: a reader
                    // that took whatever row comes first for a norm, or counted both, would be
                    // noticed when the norms are walked.
                    o.Append();
                    key(o, p);
                    o.FieldByName("ROST").SetAsString(rost);
                    o.Post();
                }
            QByteArray kod, rash, ids;
            for (size_t i = 0; i < 6; ++i) {
                // Positions past the end of the list become free slots, so the three strings
                // always cover six slots and fill their fields.
                const Slot s = i < n.cells.size() ? n.cells[i] : Slot{u"", nullptr, nullptr};
                const QString code = QString::fromUtf16(s.code);
                kod += code.isEmpty() ? freeSlot : split(code).joined().leftJustified(10, ' ');
                rash += packed(s.rash);
                // Short identifiers are filled with 0x11, not blanks: "s1" in a width of 3 is
                // stored as 's', '1', 0x11.
                ids += s.id ? QByteArray(s.id).leftJustified(idWidth, '\x11') : QByteArray(idWidth, '\x11');
            }
            r.Append();
            key(r, p);
            r.FieldByName("KOD").SetAsString(kod);
            r.FieldByName("RASH_6").SetAsString(rash);
            r.FieldByName("ID_RES").SetAsString(ids);
            r.Post();
        }
        for (const Abstract& x : abstracts) {
            a.Append();
            // The norm's own key; the resource's code goes into the separate _RES fields below.
            key(a, split(QString::fromUtf16(x.norm)));
            const ClGetKod::Parts c = split(QString::fromUtf16(x.code));
            a.FieldByName("TIP_RES").SetAsString(c.tip);
            a.FieldByName("SBOR_RES").SetAsString(c.sbor);
            a.FieldByName("TABL_RES").SetAsString(c.tabl);
            a.FieldByName("POZ_RES").SetAsString(c.poz);
            // Filled with 0x11 in the same way as in the resource row, so that the two copies of
            // an identifier stay equal byte for byte.
            a.FieldByName("ID_RES").SetAsString(QByteArray(x.id).leftJustified(idWidth, '\x11'));
            a.FieldByName("KEI").SetAsString(x.unit);
            a.FieldByName("NAIM_W").SetAsText(QString::fromUtf16(x.name));
            a.Post();
        }
    }
    // The identifiers of every slot of a norm, in slot order (empty slots out).
    QList<QByteArray> ids(const QString& folder, const char16_t* norm)
    {
        // Reads identifiers two bytes at a time, so it suits only bases made with the default
        // width. Free slots are recognised by kBlank alone; one of ten blanks would be listed as
        // if it were used.
        const ClGetKod::Parts p = split(QString::fromUtf16(norm));
        dbf::Table r;
        r.SetTableName(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
        r.Open();
        QList<QByteArray> out;
        for (r.First(); !r.Eof(); r.Next()) {
            // Both sides are filled to three bytes before comparing, because a part may end in a
            // blank that is lost when the field is read. The one-byte TIP gets the same filling on
            // both sides, which does not alter the result.
            const auto is = [&r](const char* f, const QByteArray& v) {
                return r.FieldByName(f).AsString().leftJustified(3, ' ') == v.leftJustified(3, ' ');
            };
            if (!is("TIP", p.tip) || !is("SBOR", p.sbor) || !is("TABL", p.tabl) || !is("POZ", p.poz))
                continue;
            // Restores the full 60 bytes if trailing blanks were dropped, so that the last slot is
            // still ten bytes long when cut out.
            const QByteArray kod = r.FieldByName("KOD").AsString().leftJustified(60, ' ');
            const QByteArray id = r.FieldByName("ID_RES").AsString();
            for (int i = 0; i < 6; ++i)
                if (kod.mid(i * 10, 10) != kBlank)
                    out << id.mid(i * 2, 2);
        }
        return out;
    }
    // Returns the number of changed slots. An exception from opening or from the transfer passes
    // to the test, and the readers and the job are destroyed on the way, before the test looks at
    // the files.
    int run()
    {
        // Declared first, so it outlives the readers and the job that are given it.
        ui::SilentFeedback feedback;
        TNbResource t(dll(), feedback);
        TNbResourceSrc s(dll(), feedback);
        t.Open(target, QStringLiteral("G"), false);
        s.Open(source, QStringLiteral("G"), true);
        TResIdImport job(dll(), feedback);
        // The log is named before Run, which writes the protocol as it goes; a run that is stopped
        // midway still leaves its earlier lines there.
        job.SetLogFile(true, log);
        job.Run(s, t);
        return job.Changed();
    }

    // Removes the folder and both bases when the fixture is destroyed.
    QTemporaryDir dir;
    QString source, target, log;
};

// In the first norm С101-0003 stands twice with consumption 2, so neither s3 nor s4 can be chosen.
// С101-0009 has no consumption and can be matched only through its abstract resource. Norm 02 is
// absent, 03 shares no code with the target, and 04 is the same in both.
const std::vector<Norm> kSource = {
    {u"Е01-01-001-01",
     {{u"С101-0001", "1.5", "s1"},
      {u"с101-0002", "---", "s2"},
      {u"С101-0003", "2", "s3"},
      {u"С101-0003", "2", "s4"},
      {u"С101-0009", nullptr, "s9"}}},
    {u"Е01-01-001-03", {{u"С101-0005", "1", "v1"}}},
    {u"Е01-01-001-04", {{u"С101-0001", "1", "w1"}}},
};
const std::vector<Abstract> kSourceAbstract = {{u"Е01-01-001-01", u"С101-0009", "s9", u"Бетон", "M3"}};
// Expected for the first norm, slot by slot: t1 becomes s1, t2 becomes s2, t3 is ambiguous and
// gets a new identifier, t9 becomes s9 by name and unit, and t5 gets a new one because s1 is
// already taken by slot 0. Changing the order of the slots changes the indexes used in the test.
const std::vector<Norm> kTarget = {
    {u"Е01-01-001-01",
     {{u"С101-0001", "1.50", "t1"},
      {u"С101-0002", "---", "t2"},
      {u"С101-0003", "2", "t3"},
      {u"С101-0009", "0.5", "t9"},
      {u"С101-0001", "1.5", "t5"}}},
    {u"Е01-01-001-02", {{u"С101-0001", "1", "x1"}}},
    {u"Е01-01-001-03", {{u"С101-0004", "1", "u1"}}},
    {u"Е01-01-001-04", {{u"С101-0001", "1", "w1"}}},
};
const std::vector<Abstract> kTargetAbstract = {{u"Е01-01-001-01", u"С101-0009", "t9", u"Бетон", "M3"}};

TEST_F(ResIdImport, IdentifiersAreTakenOverByCodeAndConsumptionThenByNameAndUnit)
{
    makeBase(source, kSource, kSourceAbstract);
    makeBase(target, kTarget, kTargetAbstract);
    // Taken before the run, to be compared with the same folder afterwards.
    const auto sourceFiles = filesUnder(source);
    const QList<QByteArray> untouched = ids(target, u"Е01-01-001-02");
    // Norm 02 adds nothing because the source lacks it, and 04 adds nothing because it already has
    // w1.
    EXPECT_EQ(run(), 6); // five slots of the first norm, one of the third
    EXPECT_EQ(filesUnder(source), sourceFiles) << "the source is only read";

    const QList<QByteArray> first = ids(target, u"Е01-01-001-01");
    // The checks below index up to 4, so a wrong count has to stop the test here.
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(first[0], "s1") << "1.50 against 1.5";
    EXPECT_EQ(first[1], "s2") << "\"---\" and the case of the type letter";
    EXPECT_EQ(first[3], "s9") << "the abstract resource by name and unit";
    // The ambiguous pair and the second slot of s1 get new identifiers, none
    // of the source norm's and not each other's.
    for (int i : {2, 4}) {
        // The slots' own old identifiers t3 and t5 are in the list too: keeping the old value
        // would be as wrong as taking one of the source's.
        EXPECT_FALSE(QList<QByteArray>({"s1", "s2", "s3", "s4", "s9", "t3", "t5"}).contains(first[i])) << i;
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be negative
        // and fail the comparison.
        EXPECT_GE((unsigned char)first[i][0], 0x11);
        EXPECT_GE((unsigned char)first[i][1], 0x11);
    }
    // Both were made in the same norm, so the second has to take account of the first.
    EXPECT_NE(first[2], first[4]);
    EXPECT_EQ(ids(target, u"Е01-01-001-02"), untouched) << "a norm the source does not hold";
    const QList<QByteArray> third = ids(target, u"Е01-01-001-03");
    ASSERT_EQ(third.size(), 1);
    // Nothing matched, yet the old identifier may not stay: the slot gets one that is neither its
    // own former value nor the source's.
    EXPECT_NE(third[0], "u1");
    EXPECT_NE(third[0], "v1");
    EXPECT_EQ(ids(target, u"Е01-01-001-04"), QList<QByteArray>{"w1"});
    {
        dbf::Table a;
        a.SetTableName(target + QStringLiteral("/resursy.dbf"));
        a.Open();
        // The target was made with a single abstract row, so the first record is the one to check.
        a.First();
        EXPECT_EQ(a.FieldByName("ID_RES").AsString(), "s9") << "the abstract row follows its slot";
    }
    EXPECT_EQ(bytesOf(log),
              bytesOf(testing_support::sourceDir() + QStringLiteral("/tests/tabletools/golden/res_id_import.txt")));
}

TEST_F(ResIdImport, FromAnIdenticalBaseNothingChangesAndFreeSlotsOfTenBlanksAreLeftAlone)
{
    // A free slot is one whose code begins with a blank: the empty code, or
    // ten blanks as some bases store it.
    for (const QByteArray& free : {kBlank, QByteArray(10, ' ')}) {
        SCOPED_TRACE(free.toHex().toStdString());
        // Each pass starts from an empty folder at the same path, which keeps source, target and
        // log valid and leaves no tables or protocol from the pass before.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        const std::vector<Norm> norms = {{u"Е01-01-001-02", {{u"С101-0001", "1", "x1"}}},
                                         {u"Е01-01-001-03", {{u"С101-0004", "1", "u1"}, {u"С101-0005", "2", "u2"}}}};
        makeBase(source, norms, {}, 2, free);
        makeBase(target, norms, {}, 2, free);
        const auto before = filesUnder(target);
        EXPECT_EQ(run(), 0);
        // Compares every file's bytes, so even rewriting a record with a different filler in its
        // free slots would fail. EXPECT_TRUE keeps the binary contents out of the failure text.
        EXPECT_TRUE(filesUnder(target) == before);
        // Passes both for an empty protocol and for one that was never created.
        EXPECT_TRUE(bytesOf(log).isEmpty()) << bytesOf(log).constData();
    }
}

TEST_F(ResIdImport, DifferentWidthsAreRefusedBeforeAnyWrite)
{
    // Width 3 for the source against the default 2: the message gives the whole field, 6 * 3 = 18
    // against 6 * 2 = 12.
    makeBase(source, kSource, kSourceAbstract, 3);
    makeBase(target, kTarget, kTargetAbstract);
    const auto targetFiles = filesUnder(target);
    try {
        run();
        // Reached only if no exception came; without it a run that accepted the widths would pass
        // the try block unnoticed.
        ADD_FAILURE() << "the widths differ";
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ширина поля ID_RES в НБ-источнике (18) не совпадает с текущей НБ "
                                              "(12). Замена ID ресурсов не возможна."));
    }
    // The snapshot covers the whole target folder, so the refusal has to come before the first
    // norm is touched.
    EXPECT_EQ(filesUnder(target), targetFiles);
}

// A value that is no number stops the run in the third norm: the lines of the
// first are in the protocol.
TEST_F(ResIdImport, AValueThatStopsTheRunKeepsTheLogSoFar)
{
    // A copy, since kTarget is shared by the other tests. Index 2 is norm 03, which both bases
    // hold, so its value is actually read.
    std::vector<Norm> target3 = kTarget;
    target3[2].cells[0].rash = "1.2.3";
    makeBase(source, kSource, kSourceAbstract);
    makeBase(target, target3, kTargetAbstract);
    try {
        run();
        ADD_FAILURE() << "1.2.3 was taken";
    } catch (const EBaseLocExcept& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Недопустимое число"))) << e.Message().toStdString();
    }
    // The protocol is Windows text with CR LF line ends, so it is decoded before it is split.
    // Skipping empty parts drops the piece after the last line end, which would otherwise be
    // counted as a line.
    const QStringList lines = CodePage::fromAnsi(bytesOf(log)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Е01-01-001-01 для ресурса С101-0003")));
}

TEST_F(ResIdImport, TheReadersWalkFirstRowsAndRefuseALayoutWithoutIdentifiers)
{
    makeBase(source, kSource, kSourceAbstract);
    ui::SilentFeedback feedback;
    TNbResourceSrc s(dll(), feedback);
    s.Open(source, QStringLiteral("G"), true);
    EXPECT_TRUE(s.CheckIdResField());
    QStringList walked;
    // FirstNorm and NextNorm both move and tell whether a norm is there, so the loop body is not
    // entered for a base without norms.
    for (bool more = s.FirstNorm(); more; more = s.NextNorm())
        walked << s.Printable(s.NormKey());
    // Three entries from six position rows: each norm is met once although its continuation row
    // stands first.
    EXPECT_EQ(walked, (QStringList{"Е01-01-001-01", "Е01-01-001-03", "Е01-01-001-04"}));
    ASSERT_TRUE(s.FindNorm({split("Е01-01-001-01").tip, split("Е01-01-001-01").sbor, split("Е01-01-001-01").tabl,
                            split("Е01-01-001-01").poz}));
    // FindNorm selects the norm and LoadNorm reads its slots; FindResId searches what was loaded,
    // so the three go in this order.
    s.LoadNorm();
    // Only the type letter comes from the lower-case code; the other parts are those of С101-0001,
    // which the source holds with consumption 1.5 and identifier s1.
    TNbResource::TResId probe{
        {split("с101-0001").tip, split("С101-0001").sbor, split("С101-0001").tabl, split("С101-0001").poz},
        {},
        QStringLiteral("1.5")};
    // ASSERT, because the next line dereferences the result.
    ASSERT_NE(s.FindResId(probe), nullptr) << "the case of the letter aside";
    EXPECT_EQ(s.FindResId(probe)->id, "s1");
    probe.key = {split("С101-0003").tip, split("С101-0003").sbor, split("С101-0003").tabl, split("С101-0003").poz};
    probe.rash = QStringLiteral("2");
    // A null result therefore means either no match or more than one; the caller gets no arbitrary
    // choice between s3 and s4.
    EXPECT_EQ(s.FindResId(probe), nullptr) << "two source slots of that code and consumption";
    s.Close();

    QTemporaryDir empty;
    // The tables exist with all their fields but without rows, so the base opens and only the walk
    // finds nothing.
    makeBase(empty.path(), {}, {});
    TNbResource e(dll(), feedback);
    e.Open(empty.path(), QStringLiteral("G"), true);
    EXPECT_FALSE(e.FirstNorm());
}

} // namespace res_id_test
