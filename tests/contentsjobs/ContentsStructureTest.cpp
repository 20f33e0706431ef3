// The structure control over small working contents and collections tables,
// one defect a case, the mask worked out from the defect list.

#include "contentsjobs/ContentsStructure.h"
#include "contentsjobs/TDmBase.h"
#include "ground/MainWindowState.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/DemoBaseFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace contents_structure_test {

using Row = std::map<QByteArray, QByteArray>;

// Builds a table from scratch and closes it, so that the control can open the file itself. A row
// lists only the fields it sets, each of which must be among the table's fields; the others stay
// blank.
void makeTable(const QString& path, const QList<std::pair<const char*, int>>& fields, const QList<Row>& rows)
{
    QList<dbf::FieldDef> defs;
    for (const auto& [name, width] : fields) {
        dbf::FieldDef d;
        d.name = QString::fromLatin1(name);
        d.width = width;
        defs.append(d);
    }
    dbf::createTable(path, defs);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const Row& r : rows) {
        t.Append();
        for (const auto& [f, v] : r)
            t.FieldByName(QString::fromLatin1(f)).SetAsString(v);
        t.Post();
    }
    t.Close();
}

// The explicit lengths fix the width of each key: four bytes for the root id, three each for SBOR
// and TABL.
const QByteArray E("\x85\x11\x11\x11", 4), SB("\x11\x11\x16", 3), TB("\x11\x11\x17", 3);
// The type byte and SBOR together make four bytes, which serve both as the collection node's id
// and as the DED of the table node under it.
const QByteArray COLLECTION = QByteArray("\x85") + SB; // Е and its SBOR

class Structure : public testing_support::DemoBaseFixture {
protected:
    ui::SilentFeedback feedback;
};

TEST_F(Structure, EachDefectSetsItsBits)
{
    // A sound table node: its id is the root's four bytes with a number after them, and all the
    // fields the control looks at are filled. Each case changes as little of it as its defect
    // needs.
    const Row tableNode{{"ID", E + "1"}, {"DED", COLLECTION}, {"VID", "T"},       {"ROST", "\x80"},   {"TIP", "\x85"},
                        {"SBOR", SB},    {"TABL", TB},        {"TABL_PREF", "T"}, {"TABL_KOD", "1-1"}};
    const Row collectionNode{{"ID", COLLECTION}, {"DED", E},      {"VID", "S"},
                             {"ROST", "\x80"},   {"TIP", "\x85"}, {"SBOR", SB}};
    const Row rateCollection{{"TIP", "\x85"}, {"SBOR", SB}, {"ROST", "\x80"}};
    // The row comes in by value, so the shared sound rows stay as they are. A field named in the
    // changes is overwritten, or added if the row didn't have it.
    auto with = [](Row r, const Row& changes) {
        for (const auto& [k, v] : changes)
            r[k] = v;
        return r;
    };
    const struct {
        const char* name;
        bool prefixField, codeField;
        QList<Row> contents, collections;
        // The bits of all defects found, joined. A missing prefix field gives 0x01 and a missing
        // code field 0x02, each together with 0x04, since no table row can then have both parts:
        // hence 0x05 and 0x06. The first of these cases also blanks VID, yet 0x08 stays unset
        // because the kind letter isn't looked at without the prefix field.
        int mask;
    } cases[] = {
        {"a sound base", true, true, {collectionNode, tableNode}, {rateCollection}, 0},
        {"an empty contents with a collection", true, true, {}, {rateCollection}, 0x40},
        {"a resource collection needs no node", true, true, {}, {{{"TIP", "\x91"}, {"SBOR", SB}, {"ROST", "\x80"}}}, 0},
        {"a continuation row of a collection needs no node",
         true,
         true,
         {},
         {with(rateCollection, {{"ROST", "\x81"}})},
         0},
        {"no prefix field: the kind letter is not looked at",
         false,
         true,
         {collectionNode, with(tableNode, {{"VID", ""}})},
         {},
         0x05},
        {"no code field", true, false, {collectionNode, tableNode}, {}, 0x06},
        {"a table without its prefix", true, true, {collectionNode, with(tableNode, {{"TABL_PREF", ""}})}, {}, 0x04},
        {"a continuation row without its code counts not",
         true,
         true,
         {collectionNode, with(tableNode, {{"TABL_KOD", ""}, {"ROST", "\x81"}})},
         {},
         0},
        {"a base row without kind letter", true, true, {collectionNode, with(tableNode, {{"VID", ""}})}, {}, 0x08},
        {"an old id", true, true, {collectionNode, with(tableNode, {{"ID", COLLECTION + "1"}})}, {}, 0x10},
        {"an id under a sub-root is of the new format",
         true,
         true,
         {collectionNode, with(tableNode, {{"ID", "\x91\x46\x46\x46"
                                                  "1"},
                                           {"DED", COLLECTION}})},
         {},
         0},
        {"a row under УFFF",
         true,
         true,
         {collectionNode, with(tableNode, {{"ID", "\x93\x46\x46\x46"
                                                  "1"},
                                           {"DED", E}})},
         {},
         0x20},
        {"a row under оFFF",
         true,
         true,
         {collectionNode, with(tableNode, {{"ID", "\xAE\x46\x46\x46"
                                                  "1"},
                                           {"DED", E}})},
         {},
         0x20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the tables of one case from reaching the next; it is
        // removed at the end of the round.
        QTemporaryDir work;
        QList<std::pair<const char*, int>> fields = {{"ID", 8},  {"DED", 8},  {"VID", 1},  {"ROST", 1},
                                                     {"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"NAIM", 30}};
        if (c.prefixField)
            fields.append({"TABL_PREF", 20});
        if (c.codeField)
            fields.append({"TABL_KOD", 15});
        QList<Row> contents;
        // The row is a copy, because the values for a left-out field have to be taken away before
        // the table without that field is filled. The case itself stays unchanged.
        for (Row r : c.contents) {
            if (!c.prefixField)
                r.erase("TABL_PREF");
            if (!c.codeField)
                r.erase("TABL_KOD");
            contents.append(r);
        }
        makeTable(work.path() + QStringLiteral("/n_tabl.dbf"), fields, contents);
        // The collections table never has the prefix and code fields; the two flags of a case
        // concern the contents table only.
        makeTable(work.path() + QStringLiteral("/n_knig.dbf"),
                  {{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"ROST", 1}, {"NAIM", 30}}, c.collections);
        // Each case gets a job of its own, so its step count starts at 0 and no state is carried
        // over.
        TDmBase job(*part<MainWindowState>().CommonDll, feedback);
        job.BaseKind = 'G';
        int steps = 0;
        job.OnStep = [&](TDmBase&) { ++steps; };
        EXPECT_EQ(int(contents_structure::CheckStructure(job, work.path())), c.mask);
        // 0x03 covers the two bits for missing fields. A mask of 0x05 leaves 0x01 and expects 6
        // steps; a mask of 0x04 leaves 0 and expects all 7, because a blank prefix is a defect in
        // a row and not a missing field.
        EXPECT_EQ(steps, c.mask & 0x03 ? 6 : 7); // without a field the split is not looked at
    }
}

} // namespace contents_structure_test
