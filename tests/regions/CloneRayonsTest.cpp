// Cloning regions' field groups and transport calculations: the fields a
// price file gets, the limits of a header, the values of the new fields in
// each mode, the copies of the calculations with their links, and the change
// as a whole (all or nothing, one undo step) on demo base G.

#include "RegionChangeFixture.h"

#include "basefiles/TForm1Normativ.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/TForm1AddRayons.h"
#include "regions/TForm1CloneRayons.h"
#include "regions/model/RayonFields.h"
#include "schema/Schema.h"
#include "support/FailEachWrite.h"

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace region_change;

// Adds nothing to RegionChange; the separate name gives these tests their own suite, while the
// plan test below needs no base and uses plain TEST.
class CloneRayons : public RegionChange {};

// Builds header fields that differ in name only. With one width for all, a record's length can be
// reckoned from the count: three fields of width 6 give 1 + 3 * 6 = 19 bytes. The plan test relies
// on the default of 6.
QList<dbf::FieldDef> defs(const QStringList& names, int width = 6)
{
    QList<dbf::FieldDef> out;
    for (const QString& n : names) {
        dbf::FieldDef d;
        d.name = n;
        d.type = 'C';
        d.width = width;
        out << d;
    }
    return out;
}

// One planning case: the header's field names and the region pairs go in, and the names to be
// added come out in their exact order. An empty clash means that no new name is already taken.
struct PlanCase {
    const char* name;
    QStringList fields;
    QList<RayonPair> pairs;
    QStringList added;
    QString clash;
};

// Runs the planner on made-up headers without touching a file, so order, name length and clashes
// are checked apart from the base.
TEST(PlanRayonFields, NewFieldsFollowTheReadersRuleInGroupFileAndPairOrder)
{
    // Gives a region one code for all three of its keys. Only the belt case needs keys that
    // differ.
    const auto same = [](const char* c) { return region(c, c, c); };
    // In the belt case region("01", "02", "3") reads C3_X02 by its second code, AMORT_X01 by its
    // first and C5_P3 by its third, so C3_X01, AMORT_X02, C5_P01 and C2_R02 have no copy. In the
    // length case NR_PRC_R plus ABC would make 11 characters and is left out, while C2_RABC has 7.
    // In the clash case C5_RT1 is reported as the clash and is not among the added names.
    const QList<PlanCase> cases = {
        {"groups _R, _X, _P, each in the file's order; TEXEKPOK stays",
         {"TIP", "C3_X01", "C2_R01", "C5_P01", "NR_PRC_R01", "TEXEKPOK01"},
         {{same("01"), "T1"}},
         {"C2_RT1", "NR_PRC_RT1", "C3_XT1", "C5_PT1"},
         {}},
        {"one source to two regions: each field for every pair",
         {"C2_R01", "C5_R01"},
         {{same("01"), "A"}, {same("01"), "B"}},
         {"C2_RA", "C2_RB", "C5_RA", "C5_RB"},
         {}},
        {"machine prices by RAYON_X, cost parts by RAYON, belt by POYAS",
         {"C3_X02", "C3_X01", "AMORT_X01", "AMORT_X02", "C5_P3", "C5_P01", "C2_R02"},
         {{region("01", "02", "3"), "T1"}},
         {"C3_XT1", "AMORT_XT1", "C5_PT1"},
         {}},
        {"a code that is the start of another's",
         {"C2_R1", "C2_R11", "K2_R1"},
         {{same("1"), "T1"}},
         {"C2_RT1", "K2_RT1"},
         {}},
        {"a name past 10 characters is not made", {"NR_PRC_R01", "C2_R01"}, {{same("01"), "ABC"}}, {"C2_RABC"}, {}},
        {"lower-case names are the same fields", {"c2_r01"}, {{same("01"), "t1"}}, {"C2_RT1"}, {}},
        {"a name the file has is a clash", {"C2_R01", "C5_R01", "C5_RT1"}, {{same("01"), "T1"}}, {"C2_RT1"}, "C5_RT1"},
        {"a region without fields adds nothing", {"C2_R02"}, {{same("01"), "T1"}}, {}, {}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<dbf::FieldDef> fields = defs(c.fields);
        // The leading 1 is the deletion mark that opens each dBase record; the 6 must match the
        // default width in defs.
        const auto plan = TForm1CloneRayons::PlanRayonFields(fields, 1 + 6 * int(fields.size()), c.pairs);
        QStringList added;
        for (const auto& f : plan.added) {
            added << f.name;
            // The source index must point at the field the new one is made from. The header's name
            // is upper-cased first because one case has c2_r01 in the header and expects C2_RT1 in
            // the plan.
            EXPECT_EQ(fields[f.source].name.toUpper().left(2), f.name.left(2));
        }
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(plan.clash, c.clash);
        // Both totals cover the whole resulting file, not just the growth. The first case has 6
        // fields and gains 4, so it must give 10 fields and 1 + 6 * 10 = 61 bytes. A clashing name
        // counts in neither.
        EXPECT_EQ(plan.fieldCount, fields.size() + added.size());
        EXPECT_EQ(plan.recordLength, 1 + 6 * (fields.size() + added.size()));
    }
}

// Clones the same region once in each mode and compares every new field, row by row, with the
// source field as read before the first run. Undo between the modes is what lets one reading serve
// all three.
TEST_F(CloneRayons, NewFieldsHoldEmptyBytesSourceBytesOrTheCopiedPercentsByMode)
{
    const RegionState::sRayon source = first();
    const QList<RayonPair> pairs = {{source, QStringLiteral("T1")}};
    // The fields whose values mode 2 copies, by price file.
    const QHash<char, QList<QByteArray>> percents = {{'l', {"K2_R"}},
                                                     {'x', {"NR_PRC_X", "SP_PRC_X"}},
                                                     {'u', {"NR_PRC_R", "SP_PRC_R"}},
                                                     {'t', {"NR_PRC_R", "SP_PRC_R"}}};
    std::map<char, Rows> before;
    // The letters are wrapped in a QByteArray because a range-for over a bare string literal would
    // also visit its closing zero byte and ask for a price file of that name.
    for (char kind : QByteArray("ceglmoptuxz"))
        before[kind] = readRows(priceFile(kind));

    for (CloneMode mode : {CloneMode::Empty, CloneMode::Copy, CloneMode::Current}) {
        SCOPED_TRACE(int(mode));
        // Taken anew in each mode, before the change, for the comparison after the undo.
        const auto files = tablesUnder(base());
        ASSERT_TRUE(clone(pairs, mode, false));
        int newFields = 0;
        int copied = 0;
        for (char kind : QByteArray("ceglmoptuxz")) {
            SCOPED_TRACE(kind);
            const Rows after = readRows(priceFile(kind));
            // Cloning widens the records and must not add or drop any, which is what lets row r of
            // the new file be compared with row r of the old one.
            ASSERT_EQ(after.rows.size(), before[kind].rows.size());
            for (const QByteArray& component : prices::AllRegionComponents()) {
                const QByteArray from = prices::RegionFieldName(source, component);
                const QByteArray to = prices::RegionFieldName(region("T1", "T1", "T1"), component);
                // A component the file lacks for the source region must not appear for the new
                // one, and TEXEKPOK must not be cloned even where the source has it.
                if (!before[kind].names.contains(from) || component == "TEXEKPOK") {
                    EXPECT_FALSE(after.names.contains(to)) << to.constData();
                    continue;
                }
                ++newFields;
                ASSERT_TRUE(after.names.contains(to)) << to.constData();
                const bool percent = percents.value(kind).contains(component);
                for (int r = 0; r < after.rows.size(); ++r) {
                    const QByteArray src = before[kind].at(r, from);
                    const QByteArray got = after.at(r, to);
                    // Copy is compared byte for byte, padding included, so a value that was read
                    // and written again in another layout would fail here.
                    if (mode == CloneMode::Copy) {
                        EXPECT_EQ(got, src) << to.constData();
                    } else if (mode == CloneMode::Current && percent) {
                        // The percents are compared as numbers read through ReadFloatField, not as
                        // bytes, so a different layout of the same number passes. The table lives
                        // for one row only and is gone before the undo below puts the files back.
                        dbf::Table t;
                        t.SetTableName(priceFile(kind));
                        t.Open();
                        t.MoveBy(r);
                        const TForm1Normativ reader(*form);
                        EXPECT_EQ(reader.ReadFloatField(t, QString::fromLatin1(to), true),
                                  reader.ReadFloatField(t, QString::fromLatin1(from), true));
                        ++copied;
                    } else {
                        // Reached in mode Empty for every field and in mode Current for those
                        // outside the percents. The field must be filled over its whole width with
                        // byte 0x11, not with spaces.
                        EXPECT_EQ(got, QByteArray(src.size(), '\x11')) << to.constData();
                    }
                }
            }
        }
        // Guards against a run that proves nothing: if no source name were found in the files, the
        // loops above would pass without a single comparison.
        EXPECT_GT(newFields, 60);
        // The other modes never enter the branch that counts, so only here does zero mean that the
        // percents were not compared.
        if (mode == CloneMode::Current) {
            EXPECT_GT(copied, 0);
        }
        // The next mode starts from the base as it was.
        undo->UndoItem1Click();
        // An ASSERT, because the rows in before are valid for the next mode only if the undo has
        // restored every table.
        ASSERT_EQ(tablesUnder(base()), files);
    }
}

// Clones one region to two at once, so that a link leading into the other new region's copies
// would be noticed. Rows are paired by position: the nth copy with the nth source row.
TEST_F(CloneRayons, TransportCalculationsAreCopiedWithLinksAmongTheCopies)
{
    const Rows before = readRows(ktr());
    // Compared with trimmed values throughout, since dBase pads character fields with spaces.
    const QByteArray source = first().RAYON.toLatin1();
    // Row numbers of the source region's calculations in file order; the later pairing of copies
    // with sources depends on that order.
    QList<int> own;
    for (int r = 0; r < before.rows.size(); ++r)
        if (before.at(r, "RAYON").trimmed() == source)
            own << r;
    ASSERT_EQ(own.size(), 15) << "three calculations of five rows";

    ASSERT_TRUE(clone({{first(), "A"}, {first(), "B"}}, CloneMode::Empty));
    const Rows after = readRows(ktr());
    // Two new regions times 15 source rows make 30.
    ASSERT_EQ(after.rows.size(), before.rows.size() + 30);
    // Covers old and new rows together: a copy that kept its source's ID would make the set
    // smaller than the table.
    QSet<QByteArray> ids;
    for (int r = 0; r < after.rows.size(); ++r)
        ids.insert(after.at(r, "ID").trimmed());
    EXPECT_EQ(ids.size(), after.rows.size()) << "every ID once";
    for (const char* code : {"A", "B"}) {
        SCOPED_TRACE(code);
        // Filled completely before any link is looked at, so a row may name a parent that stands
        // after it.
        QHash<QByteArray, int> byId; // ID -> row, among this region's rows
        QList<int> copies;
        // Starts after the old rows, so copies count only if they were appended behind the
        // existing ones.
        for (int r = before.rows.size(); r < after.rows.size(); ++r)
            if (after.at(r, "RAYON").trimmed() == code) {
                copies << r;
                byId.insert(after.at(r, "ID").trimmed(), r);
                // The new code goes into both region columns, whatever RAYON_X the source row had.
                EXPECT_EQ(after.at(r, "RAYON_X").trimmed(), code);
                // In mode Empty the copied rows keep their names but not the values of C3 and
                // TR_RASHOD.
                EXPECT_TRUE(after.at(r, "C3").trimmed().isEmpty());
                EXPECT_TRUE(after.at(r, "TR_RASHOD").trimmed().isEmpty());
            }
        // Must hold before the loop below, which uses one index for both lists.
        ASSERT_EQ(copies.size(), own.size());
        for (int i = 0; i < copies.size(); ++i) {
            const int r = copies[i];
            const int o = own[i];
            EXPECT_EQ(after.at(r, "NAIM"), before.at(o, "NAIM"));
            // DED holds the ID of the row's parent. A source row without a parent must give a copy
            // without one.
            const QByteArray ded = after.at(r, "DED").trimmed();
            if (before.at(o, "DED").trimmed().isEmpty()) {
                EXPECT_TRUE(ded.isEmpty());
                continue;
            }
            // The parent is the copy of the source row's parent.
            ASSERT_TRUE(byId.contains(ded)) << ded.constData();
            // Follows the link back to the source. If the copy at position 4 names the copy at
            // position 0 as its parent, the source row at position 0 must have the ID that the
            // source row at position 4 holds in DED.
            EXPECT_EQ(before.at(own[copies.indexOf(byId[ded])], "ID").trimmed(), before.at(o, "DED").trimmed());
        }
    }
}

// Calls CloneTransportCalcs directly, inside RunRayonChange and without cloning any price fields.
// The links are left to the test above; here the number of rows and their region count.
TEST_F(CloneRayons, TheBookOfTransportCalculationsClonesThroughTheSameService)
{
    const Rows before = readRows(ktr());
    int own = 0;
    for (int r = 0; r < before.rows.size(); ++r)
        own += before.at(r, "RAYON").trimmed() == first().RAYON.toLatin1();
    ASSERT_EQ(own, 15);
    TForm1CloneRayons c(*form);
    // The result tells whether the whole change went through. The rows are read again only after
    // it, not inside the callback.
    ASSERT_TRUE(c.RunRayonChange(QStringLiteral("Клонировать"), [&] {
        TForm1CloneRayons::CloneTransportCalcs(ktr(), part<MainWindowState>().Base.File(schema::TableId::Rayon).str(),
                                               {{first(), "C"}});
    }));
    const Rows after = readRows(ktr());
    ASSERT_EQ(after.rows.size(), before.rows.size() + own);
    // With the row count checked above, this shows that the 15 new rows all belong to region C and
    // that nothing else was appended.
    for (int r = before.rows.size(); r < after.rows.size(); ++r)
        EXPECT_EQ(after.at(r, "RAYON").trimmed(), "C");
}

// The answer is true when cloning may go ahead. Cancel counts as No.
TEST_F(CloneRayons, TheQuestionIsAskedOnlyWhenTheBookHasRows)
{
    TForm1CloneRayons c(*form);
    for (auto [answer, clones] : {std::pair{ui::MsgResult::Yes, true}, std::pair{ui::MsgResult::No, false},
                                  std::pair{ui::MsgResult::Cancel, false}}) {
        // The answer has to be scripted before the call that shows the box. The two calls at the
        // end script none.
        ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), answer);
        EXPECT_EQ(c.AskCloneTrCalc(), clones);
    }
    // Makes an empty book with the same fields beside the real one and swaps it in. The old file
    // is removed first because QFile::rename does not overwrite an existing file.
    dbf::createTable(ktr() + QStringLiteral(".new"), dbf::readHeader(ktr()).fields);
    QFile::remove(ktr());
    QFile::rename(ktr() + QStringLiteral(".new"), ktr());
    EXPECT_TRUE(c.AskCloneTrCalc()) << "an empty book asks nothing";
    QFile::remove(ktr());
    // A missing book differs from an empty one: there is nothing to clone from, so the answer is
    // false, again without a question.
    EXPECT_FALSE(c.AskCloneTrCalc());
}

// Runs the same change again and again through failEachWrite. The run passed to it checks the
// program's own state after each attempt, whether that failed or succeeded, while the first
// argument supplies the picture of the files.
TEST_F(CloneRayons, AFailedWriteLeavesEveryFileAsItWasAndTheBaseOpen)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regionState = part<RegionState>();
    const QList<RayonPair> pairs = {{first(), QStringLiteral("T1")}};
    const size_t regions = regionState.RayonList.size();
    // Each failed run shows one box.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return tablesUnder(base()); },
                                   [&] {
                                       // The list of shown boxes grows from run to run, so each
                                       // run is measured against its own start: one more box after
                                       // a failure, none after success.
                                       const qsizetype boxes = ui.messages.shown().size();
                                       const bool done = clone(pairs, CloneMode::Copy);
                                       EXPECT_EQ(ui.messages.shown().size(), boxes + (done ? 0 : 1));
                                       // Checked after a failure too: the tables must be open
                                       // again, or the program would go on with a closed base. The
                                       // Resursy slot is exempt from the check.
                                       EXPECT_TRUE(state.O_POZ_Table.Active());
                                       for (const TableSlot& slot : state.PriceTables) {
                                           if (slot.slot().id != schema::TableId::Resursy) {
                                               EXPECT_TRUE(slot.Active());
                                           }
                                       }
                                       // Holds for successful runs as well, because this call
                                       // clones fields and calculations but adds no region to the
                                       // list.
                                       EXPECT_EQ(regionState.RayonList.size(), regions);
                                       return done;
                                   });
}

// Pads a real price file until the clone lands exactly on a limit or one past it. A dBase header
// has 16 bits for its own length and 16 for the record's. With 32 bytes to start, 32 per field and
// 1 to end, 2046 fields take 65505 bytes and 2047 would take 65537, more than the 65535 that fit.
TEST_F(CloneRayons, TheFieldCheckAdmitsAHeadersLimitAndRefusesOneMore)
{
    MainWindowState& state = part<MainWindowState>();
    // z_poz_c.dbf padded so that cloning the first region's fields brings it
    // exactly to the case's count of fields or record length.
    const QString path = priceFile('c');
    const QList<RayonPair> pairs = {{first(), QStringLiteral("T1")}};
    const dbf::Header h = dbf::readHeader(path);
    // The plan for the untouched file serves only to measure what the clone adds. Padding fields
    // belong to no region, so the growth stays the same once they are in.
    const auto plan = TForm1CloneRayons::PlanRayonFields(h.fields, h.recordLength, pairs);
    const int addedFields = plan.fieldCount - int(h.fields.size());
    const int addedBytes = plan.recordLength - h.recordLength;
    ASSERT_GT(addedFields, 0);
    // Exactly one of fields and recordLength is set in each case. The other is zero, and a zero in
    // fields makes the loop below pad by bytes.
    struct Case {
        const char* name;
        int fields;
        int recordLength;
        bool admitted;
    };
    const QList<Case> cases = {
        {"2046 fields", dbf::kMaxFieldCount, 0, true},
        {"2047 fields", dbf::kMaxFieldCount + 1, 0, false},
        {"65535 bytes", 0, dbf::kMaxRecordLength, true},
        {"65536 bytes", 0, dbf::kMaxRecordLength + 1, false},
    };
    // The file is rewritten under the program, so the base tables stay closed until the original
    // bytes are back. What CloseBaseTables returns is needed to reopen them.
    const auto parked = state.Base.CloseBaseTables();
    const QByteArray original = bytesOf(path);
    // The file object closes at the end of the lambda, so the bytes are written out before the
    // file is used again. A failed ASSERT leaves only the lambda, not the test.
    const auto restore = [&] {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(original);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to start from the original file, because the layout below refers to its
        // fields by their old positions.
        restore();
        // The second member is the old field that a column takes its data from. The padding fields
        // below set none.
        QList<dbf::RestructField> layout;
        for (int i = 0; i < h.fields.size(); ++i)
            layout.append(dbf::RestructField{h.fields[i], i});
        int fields = int(h.fields.size());
        int length = h.recordLength;
        // What the file must have before the clone so that the growth brings it to the target: if
        // the clone added 5 fields, the target 2046 would need 2041 here. Only one of the two
        // numbers is used in each case.
        const int wantFields = c.fields - addedFields;
        const int wantLength = c.recordLength - addedBytes;
        for (int n = 0; c.fields ? fields < wantFields : length < wantLength; ++n) {
            dbf::RestructField f;
            f.def.name = QStringLiteral("F%1").arg(n);
            f.def.type = 'C';
            // Width 1 keeps the record short while the fields are counted. When bytes are counted,
            // wide fields keep the number of fields low and the last takes what is left: 600
            // missing bytes become 254, 254 and 92.
            f.def.width = c.fields ? 1 : std::min(254, wantLength - length);
            layout.append(f);
            ++fields;
            length += f.def.width;
        }
        dbf::restructureTable(path, layout);
        const dbf::Header p = dbf::readHeader(path);
        const auto after = TForm1CloneRayons::PlanRayonFields(p.fields, p.recordLength, pairs);
        // Proves that the padding hit the target exactly. Without it a refusal could come from a
        // file far over the limit.
        EXPECT_EQ(c.fields ? after.fieldCount : after.recordLength, c.fields ? c.fields : c.recordLength);
        if (!c.admitted)
            ui.messages.expect(QStringLiteral("Превышение максимально возможного количества полей в файле: "
                                              "z_poz_c.dbf!\nУменьшите количество добавляемых районов."));
        EXPECT_EQ(TForm1CloneRayons(*form).CheckRayonFieldCount(pairs), c.admitted);
    }
    restore();
    state.Base.ReopenBaseTables(parked);
}

// Goes through AddNewRayon, not the check alone, to show that the refusal stops the whole command:
// no question, no changed file, no counted change.
TEST_F(CloneRayons, ARegionClonedFromTheFirstIsRefusedByTheLargeBasesPriceFileOfParameters)
{
    MainWindowState& state = part<MainWindowState>();
    // z_poz_u.dbf with the large base's 2,042 fields: the first region's
    // calculation parameters no longer fit.
    const QString path = priceFile('u');
    const QList<RayonPair> pairs = {{first(), QStringLiteral("T1")}};
    const dbf::Header h = dbf::readHeader(path);
    const auto plan = TForm1CloneRayons::PlanRayonFields(h.fields, h.recordLength, pairs);
    // There is room for 2046 - 2042 = 4 more fields, so the clone must add at least 5 for the
    // refusal to be due.
    ASSERT_GT(plan.fieldCount - int(h.fields.size()), dbf::kMaxFieldCount - 2042);
    const auto parked = state.Base.CloseBaseTables();
    QList<dbf::RestructField> layout;
    for (int i = 0; i < h.fields.size(); ++i)
        layout.append(dbf::RestructField{h.fields[i], i});
    for (int n = 0; layout.size() < 2042; ++n) {
        dbf::RestructField f;
        f.def.name = QStringLiteral("F%1").arg(n);
        f.def.type = 'C';
        f.def.width = 1;
        layout.append(f);
    }
    dbf::restructureTable(path, layout);
    // The command has to find the base open, as in normal use, and the snapshot that follows must
    // already contain the padding.
    state.Base.ReopenBaseTables(parked);
    const auto files = tablesUnder(base());
    ui.messages.expect(QStringLiteral("Превышение максимально возможного количества полей в файле: z_poz_u.dbf!"));
    EXPECT_FALSE(TForm1AddRayons(*form).AddNewRayon({{"T1", "T1", "Новый", "", first().RAYON}}, CloneMode::Copy));
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(ui.messages.unexpected().isEmpty()) << "refused before the question";
    EXPECT_EQ(tablesUnder(base()), files);
    EXPECT_EQ(state.ChangeCount, 0);
}

// Puts the field that the clone would create into the labour price file beforehand and expects the
// check to name both field and file.
TEST_F(CloneRayons, ANameAFileHasIsRefusedBeforeAnyWrite)
{
    MainWindowState& state = part<MainWindowState>();
    const auto files = tablesUnder(base());
    const QByteArray name = prices::RegionFieldName(region("T1", "T1", "T1"), "C2_R");
    ui.messages.expect(QStringLiteral("Поле %1 уже есть в файле z_poz_l.dbf!").arg(QString::fromLatin1(name)));
    // z_poz_l.dbf already has the new region's labour price field.
    const auto parked = state.Base.CloseBaseTables();
    const dbf::Header h = dbf::readHeader(priceFile('l'));
    QList<dbf::RestructField> layout;
    for (int i = 0; i < h.fields.size(); ++i)
        layout.append(dbf::RestructField{h.fields[i], i});
    dbf::RestructField f;
    // Takes type and width from the first region's own field, so that only the name sets the added
    // column apart.
    f.def = h.fields[h.indexOf(prices::RegionFieldName(first(), "C2_R"))];
    f.def.name = QString::fromLatin1(name);
    layout.append(f);
    dbf::restructureTable(priceFile('l'), layout);
    state.Base.ReopenBaseTables(parked);
    const auto padded = tablesUnder(base());
    EXPECT_FALSE(TForm1CloneRayons(*form).CheckRayonFieldCount({{first(), "T1"}}));
    EXPECT_EQ(tablesUnder(base()), padded);
    // Shows that the extra field really reached the disk, so the refusal was tested on a changed
    // file.
    EXPECT_NE(padded, files);
}

} // namespace
