// The rows of a contents node in a working contents table, against the key of
// the same table in demo base G's own contents and names cut by hand.

#include "contentsjobs/ContentsNodeRows.h"
#include "contentsjobs/TDmBase.h"
#include "contentsjobs/TNbContents.h"
#include "core/ClGetKod.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/DemoBaseFixture.h"

#include <gtest/gtest.h>

namespace contents_node_rows_test {

// One record with its fields as stored bytes. The last part of the name, the prefix and the code
// come from the _W fields when the table has them, otherwise from the OEM ones.
struct StoredRow {
    QByteArray tip, sbor, tabl, rost, vid, id, ded, name, prefix, code, poryadok;
};

class NodeRows : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        job = std::make_unique<TDmBase>(*part<MainWindowState>().CommonDll, feedback);
        job->BaseKind = 'G';
        job->SetLogFile(true, root + QStringLiteral("/protocol.txt"));
        codes = std::make_unique<ClGetKod>(*part<MainWindowState>().CommonDll, QStringLiteral("G"));
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT leaves the table open, and its file lies under the
        // fixture's folder, so it is closed before the base class tears down.
        if (table.Active())
            table.Close();
        DemoBaseFixture::TearDown();
    }
    // A working contents table; with windows the _W name fields, a name field of nameWidth.
    void makeTable(bool windows, int nameWidth)
    {
        QList<dbf::FieldDef> defs;
        auto add = [&](const char* name, int width) {
            dbf::FieldDef d;
            d.name = QString::fromLatin1(name);
            d.width = width;
            defs.append(d);
        };
        // The first element spells out std::pair to fix the type of the list; the braces after it
        // convert to that type.
        for (auto [name, width] : {std::pair("ID", 8),
                                   {"DED", 8},
                                   {"PORYADOK", 6},
                                   {"VID", 1},
                                   {"TIP", 1},
                                   {"SBOR", 3},
                                   {"TABL", 3},
                                   {"ROST", 1},
                                   {"TABL_PREF", 20},
                                   {"TABL_KOD", 15}})
            add(name, width);
        add("NAIM", nameWidth);
        if (windows) {
            add("NAIM_W", nameWidth);
            add("TABLPREF_W", 20);
            add("TABL_KOD_W", 15);
        }
        const QString path = root + QStringLiteral("/work_n_tabl.dbf");
        // A test may call this several times under the same path, so the earlier file goes first.
        // The table has to be closed by then, which is why the loops below end with Close.
        QFile::remove(path);
        dbf::createTable(path, defs);
        table.SetTableName(path);
        table.Open();
        // rows() picks the fields to read by this flag, so it has to match the table just made.
        this->windows = windows;
    }
    // Reads the records in the order they were appended, so an index into the result is also the
    // order of writing. The table is left at its end.
    std::vector<StoredRow> rows()
    {
        std::vector<StoredRow> out;
        auto f = [&](const char* name) { return table.FieldByName(name).AsString(); };
        for (table.First(); !table.Eof(); table.Next())
            out.push_back({f("TIP"), f("SBOR"), f("TABL"), f("ROST"), f("VID"), f("ID"), f("DED"),
                           f(windows ? "NAIM_W" : "NAIM"), f(windows ? "TABLPREF_W" : "TABL_PREF"),
                           f(windows ? "TABL_KOD_W" : "TABL_KOD"), f("PORYADOK")});
        return out;
    }
    // The literal of the id is split before the 7 because a hex escape takes every hex digit that
    // follows it: "\x117" would be one escape, not the byte 11 and a digit. The default sort of 3
    // is stored in the six-wide PORYADOK as 000003.
    void write(const TNormContentsNode& node,
               const QByteArray& id = "\x85\x11\x11\x11"
                                      "7",
               int sort = 3)
    {
        // Each call makes its own writer over the same table, so nothing is carried in the writer
        // from one node to the next. The last argument is the parent's id, stored in DED.
        ContentsNodeRows(table, *job, *codes).WriteNode(node, id, sort, "\x85\x11\x11\x11");
    }
    ui::SilentFeedback feedback;
    std::unique_ptr<TDmBase> job;
    std::unique_ptr<ClGetKod> codes;
    dbf::Table table;
    bool windows = false;
};

QByteArray ansi(const char16_t* s)
{
    return CodePage::toAnsi(QString::fromUtf16(s));
}
QByteArray oem(const char16_t* s)
{
    return CodePage::toOem(QString::fromUtf16(s));
}

// The key of a table node is the one demo base G stores for the same table.
TEST_F(NodeRows, ATableNodeGetsItsKeyAndTheWordCodeAndRestOfItsName)
{
    make('G');
    QByteArray tip, sbor, tabl;
    {
        dbf::Table demo;
        demo.SetTableName(root + QStringLiteral("/NB/DEMO_G/ZEN/n_tabl.dbf"));
        demo.Open();
        // The first table node of type 85 will do, since the test needs just one key that the base
        // really stores. If there is none, tabl stays empty and the check after the block stops
        // the test.
        for (demo.First(); !demo.Eof(); demo.Next())
            if (demo.FieldByName("VID").AsString() == "T" && demo.FieldByName("TIP").AsString() == "\x85") {
                tip = demo.FieldByName("TIP").AsString();
                sbor = demo.FieldByName("SBOR").AsString();
                tabl = demo.FieldByName("TABL").AsString();
                break;
            }
    }
    ASSERT_FALSE(tabl.isEmpty());
    // The stored key is turned into its text code here and WriteNode packs that code again, so the
    // comparison below is a round trip from key to code to key.
    const QString code = job->MakeTableCode(tip, sbor, tabl);
    ASSERT_TRUE(code.contains(u'-')) << code.toStdString();
    // The node carries a code and a name with a code of its own. The key fields come from the
    // first; the second is cut out of the name into TABL_KOD, with the word before it in TABL_PREF
    // and the rest in the name field.
    const TNormContentsNode node('T', CodePage::toAnsi(code), ansi(u"Таблица 01-01-001 Разработка грунта"), 0);
    for (bool windows : {true, false}) {
        SCOPED_TRACE(windows ? "with the Windows fields" : "OEM fields alone");
        makeTable(windows, 100);
        write(node);
        const auto r = rows();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].tip.toHex(), tip.toHex());
        EXPECT_EQ(r[0].sbor.toHex(), sbor.toHex());
        EXPECT_EQ(r[0].tabl.toHex(), tabl.toHex());
        // The expected text has to be in the code page of the fields that rows() reads: ANSI for
        // the _W fields, OEM for the others.
        auto t = [&](const char16_t* s) { return windows ? ansi(s) : oem(s); };
        EXPECT_EQ(r[0].prefix, t(u"Таблица"));
        EXPECT_EQ(r[0].code, QByteArray("01-01-001"));
        EXPECT_EQ(r[0].name, t(u"Разработка грунта"));
        // 80 marks the first row of a node; continuation rows count up from it.
        EXPECT_EQ(r[0].rost, QByteArray("\x80"));
        EXPECT_EQ(r[0].vid, QByteArray("T"));
        EXPECT_EQ(r[0].id, QByteArray("\x85\x11\x11\x11"
                                      "7"));
        EXPECT_EQ(r[0].ded, QByteArray("\x85\x11\x11\x11"));
        EXPECT_EQ(r[0].poryadok, QByteArray("000003"));
        table.Close();
    }
    // A name that splits into its parts leaves no remark in the protocol, with either table
    // layout.
    EXPECT_TRUE(job->LogLines().isEmpty()) << job->LogLines().join(u'|').toStdString();
}

TEST_F(NodeRows, ANameIsCutIntoRowsOfTheFieldsWidthUpTo128)
{
    // With a field of 10 bytes the rows are the length divided by 10 and rounded up, but at least
    // 1 and at most 128. So 0 gives 1 row, 11 gives 2, and 1285 would give 129, of which the last
    // piece of 5 bytes is dropped with a remark.
    const struct {
        const char* name;
        int length;
        int rows;
        bool remark;
    } cases[] = {{"empty", 0, 1, false},
                 {"as long as the field", 10, 1, false},
                 {"one longer", 11, 2, false},
                 {"128 pieces", 1280, 128, false},
                 {"129 pieces: the rest dropped", 1285, 128, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The job outlives the cases, so its lines are cleared to let the count below cover this
        // case alone.
        job->ClearLog();
        makeTable(true, 10);
        QByteArray name;
        // The letters repeat every 26 bytes and the pieces are 10 long, so the same piece comes
        // back only after 130 bytes, or 13 rows. A piece written one row too early or late is
        // therefore noticed.
        for (int i = 0; i < c.length; ++i)
            name += char('a' + i % 26);
        write(TNormContentsNode('G', {}, name, 0));
        const auto r = rows();
        ASSERT_EQ(int(r.size()), c.rows);
        for (int i = 0; i < c.rows; ++i) {
            // ROST is a single byte counted from 80: row 0 has 80 and row 127 has FF. No value is
            // left for a 129th row, which is where the limit of 128 comes from.
            EXPECT_EQ(r[size_t(i)].rost, QByteArray(1, char(0x80 + i)));
            EXPECT_EQ(r[size_t(i)].name, name.mid(i * 10, 10));
            // A node without a code gets no key, in its continuation rows as well as in its first.
            EXPECT_TRUE(r[size_t(i)].tip.isEmpty());
        }
        EXPECT_EQ(job->LogLines().size(), c.remark ? 1 : 0);
        if (c.remark) {
            EXPECT_TRUE(
                job->LogLines().value(0).startsWith(u"Наименование узла оглавления превышает допустимую длину:"))
                << job->LogLines().value(0).toStdString();
        }
        table.Close();
    }
}

TEST_F(NodeRows, ATableNameWithoutItsPartsIsWrittenWholeWithARemark)
{
    // In the first name the word runs on with further letters, in the second the name opens with
    // another word. Neither can be split, so prefix and code stay empty and the name loses
    // nothing.
    const struct {
        const char16_t* name;
        const char16_t* remark;
    } cases[] = {
        {u"Таблицааааааааааааааааааа 12 текст", u"префикс кода и код таблицы не установлены: "},
        {u"Раздел 1", u"префикс кода и код таблицы не установлены: "},
    };
    for (const auto& c : cases) {
        job->ClearLog();
        makeTable(true, 100);
        write(TNormContentsNode('T', {}, ansi(c.name), 0));
        const auto r = rows();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_TRUE(r[0].prefix.isEmpty());
        EXPECT_TRUE(r[0].code.isEmpty());
        EXPECT_EQ(r[0].name, ansi(c.name));
        ASSERT_EQ(job->LogLines().size(), 1);
        // The remark ends with the full name, which lets the user find the node it concerns.
        EXPECT_TRUE(job->LogLines()[0].contains(QString::fromUtf16(c.remark) + QString::fromUtf16(c.name)))
            << job->LogLines()[0].toStdString();
        table.Close();
    }
}

TEST_F(NodeRows, ACodeThatDoesNotPackWritesNoRow)
{
    makeTable(true, 100);
    // The first code has a collection but no table part, although the node is a table node; the
    // second has letters where digits belong.
    for (const char16_t* code : {u"Е12", u"Е01-ЖЖ-ЖЖЖ"}) {
        SCOPED_TRACE(QString::fromUtf16(code).toStdString());
        // The inner handler checks the text and throws again, because EXPECT_THROW has to see the
        // exception itself and can only check its type.
        EXPECT_THROW(
            try { write(TNormContentsNode('T', ansi(code), "x", 0)); } catch (const EBaseLocExcept& e) {
                EXPECT_TRUE(
                    e.Message().startsWith(QStringLiteral("Ошибка при упаковке кода ") + QString::fromUtf16(code)));
                throw;
            },
            EBaseLocExcept);
    }
    // Both refused codes must leave the table empty: a record appended before the code was packed
    // would show up here.
    EXPECT_TRUE(rows().empty());
}

// A collection node's code, as the contents are read ("Е07": type letter and
// collection, no table), gives the key demo base G stores for that collection.
TEST_F(NodeRows, ACollectionNodeGetsTheKeyOfItsCollection)
{
    make('G');
    QByteArray tip, sbor;
    {
        dbf::Table demo;
        demo.SetTableName(root + QStringLiteral("/NB/DEMO_G/ZEN/n_tabl.dbf"));
        demo.Open();
        // The condition on tip ends the search at the first match, since the key is taken from
        // that record only.
        for (demo.First(); !demo.Eof() && tip.isEmpty(); demo.Next())
            if (demo.FieldByName("VID").AsString() == "S" && demo.FieldByName("TIP").AsString() == "\x85") {
                tip = demo.FieldByName("TIP").AsString();
                sbor = demo.FieldByName("SBOR").AsString();
            }
    }
    // This also stops the test when no collection node was found, as sbor would then be empty.
    ASSERT_EQ(sbor.size(), 3);
    // An empty table part gives a code without a hyphen, the form in which a collection node's
    // code is read from the contents.
    const QString code = job->StoredKeyToCode(tip, sbor, QByteArray());
    ASSERT_FALSE(code.contains(u'-')) << code.toStdString();
    makeTable(true, 100);
    write(TNormContentsNode('S', CodePage::toAnsi(code), ansi(u"Земляные работы"), 0));
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].tip.toHex(), tip.toHex());
    EXPECT_EQ(r[0].sbor.toHex(), sbor.toHex());
    EXPECT_EQ(r[0].tabl, QByteArray());
    EXPECT_EQ(r[0].vid, QByteArray("S"));
}

// A resource code has no table part: the group of the transport rates
// "Т1-0001".. is read back with the code "Т1" and gets the key demo base G's
// positions store for their table (the blank one), a collection node of the
// same code its key without a table.
TEST_F(NodeRows, AResourceTablesCodeWithoutATablePartGetsTheKeyOfItsPositions)
{
    make('G');
    QByteArray tip, sbor, tabl;
    {
        dbf::Table demo;
        demo.SetTableName(root + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf"));
        demo.Open();
        // The demo table stores the type letter in OEM bytes, so the letter is converted before it
        // is compared.
        for (demo.First(); !demo.Eof() && tip.isEmpty(); demo.Next())
            if (demo.FieldByName("TIP").AsString() == oem(u"Т")) {
                tip = demo.FieldByName("TIP").AsString();
                sbor = demo.FieldByName("SBOR").AsString();
                tabl = demo.FieldByName("TABL").AsString();
            }
    }
    // The two bytes 11 11 are the key of the blank table. That differs from an empty field, and
    // the last check of this test relies on the difference.
    ASSERT_EQ(tabl, QByteArray("\x11\x11"));
    makeTable(true, 100);
    // Both nodes have the same code and only the kind differs: G gets the blank table's key in
    // TABL, S leaves the field empty.
    write(TNormContentsNode('G', ansi(u"Т1"), ansi(u"Группа 1. Перевозка грузов автомобилями"), 0));
    write(TNormContentsNode('S', ansi(u"Т1"), ansi(u"Перевозка грузов автомобильным транспортом"), 0));
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].tip.toHex(), tip.toHex());
    EXPECT_EQ(r[0].sbor.toHex(), sbor.toHex());
    EXPECT_EQ(r[0].tabl.toHex(), tabl.toHex());
    EXPECT_EQ(r[1].tip.toHex(), tip.toHex());
    EXPECT_EQ(r[1].sbor.toHex(), sbor.toHex());
    EXPECT_EQ(r[1].tabl, QByteArray());
}

// An equipment position's product code keeps its digits in its table: the
// group of "О3611000001" is read back with that code and gets the key demo
// base G's position stores for its table (8E 8B6655 555655, as dbfread reads
// o_poz.dbf); a code a digit short, or with a letter among its digits, does
// not pack.
TEST_F(NodeRows, AProductCodeGetsTheTableKeyOfItsPosition)
{
    makeTable(true, 100);
    write(TNormContentsNode('G', ansi(u"О3611000001"), ansi(u"Насосы центробежные консольные"), 0));
    // These attempts come between the good write and the reading, so the single row found below
    // also shows that a refused code appends nothing.
    for (const char16_t* code : {u"О361100000", u"О36110000А1"}) {
        SCOPED_TRACE(QString::fromUtf16(code).toStdString());
        EXPECT_THROW(write(TNormContentsNode('G', ansi(code), ansi(u"Насосы"), 0)), EBaseLocExcept);
    }
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].tip.toHex(), "8e");
    EXPECT_EQ(r[0].sbor.toHex(), "8b6655");
    EXPECT_EQ(r[0].tabl.toHex(), "555655");
    EXPECT_EQ(r[0].vid, QByteArray("G"));
}

// The model's nodes in the byte order of their ids, one step each; a root
// converted from an old one is written as that old root again.
TEST_F(NodeRows, TheContentsOfAModelAreWrittenInTheOrderOfTheirIds)
{
    makeTable(true, 100);
    // Starting at -1 tells a reported maximum of 0 from no report at all, which matters for the
    // empty model below.
    qint64 maximum = -1;
    int steps = 0;
    job->OnProgress = [&](TDmBase&, qint64 max, qint64) { maximum = max; };
    job->OnStep = [&](TDmBase&) { ++steps; };
    TNbContents empty;
    ContentsNodeRows::WriteContents(empty, table, *job, *codes);
    EXPECT_EQ(maximum, 0);
    EXPECT_TRUE(rows().empty());

    // The length is given with the bytes, and "old" is split so that the A isn't taken into the
    // hex escape.
    const QByteArray x("\x95\x11\x11\x11", 4), old("\x85"
                                                   "A01");
    // The callback answers every id it is asked about with type 5 and true, so the model needs no
    // table behind it.
    TNbContents model([](const QByteArray&, uint8_t& type) {
        type = 5;
        return true;
    });
    // The nodes are added out of id order on purpose. Those given a sort of 0 are numbered in the
    // order of adding, so "2" gets 000001 and "10" gets 000002, while the rows follow the bytes of
    // the ids and put "10" first. The root given 4 keeps 000004.
    model.AddNodeEx('G', {}, "b", x + "2", x, 0, true, {});
    model.AddNodeEx('G', {}, "a", x + "10", x, 0, true, {});
    model.AddNodeEx('S', {}, "c", old, "\x85\x11\x11\x11", 4, true, {});
    ContentsNodeRows::WriteContents(model, table, *job, *codes);
    EXPECT_EQ(maximum, 3);
    EXPECT_EQ(steps, 3);
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    // Byte order: 85 11 11 11 "16384" (the old root), 95 11 11 11 "10", then "2".
    EXPECT_EQ(r[0].id, old);
    EXPECT_EQ(r[0].poryadok, QByteArray("000004"));
    EXPECT_EQ(r[1].id, x + "10");
    EXPECT_EQ(r[1].poryadok, QByteArray("000002"));
    EXPECT_EQ(r[2].id, x + "2");
    EXPECT_EQ(r[2].ded, x);
    EXPECT_EQ(r[2].poryadok, QByteArray("000001"));
}

TEST_F(NodeRows, AModelWithNumberedOldIdsIsNotWritten)
{
    makeTable(true, 100);
    TNbContents model([](const QByteArray&, uint8_t& type) {
        type = 5;
        return true;
    });
    // The first node has an old root id, and the second has that id with a 7 after it and the
    // first as its parent. Such a numbered id under an old root is what stops the writing.
    model.AddNodeEx('S', {}, "c",
                    "\x85"
                    "A01",
                    "\x85\x11\x11\x11", 0, true, {});
    model.AddNodeEx('T', {}, "d",
                    "\x85"
                    "A017",
                    "\x85"
                    "A01",
                    0, true, {});
    ASSERT_TRUE(model.HasNumberedIds());
    // The refusal has to come before the first append, so that the working table is still empty
    // afterwards.
    EXPECT_THROW(ContentsNodeRows::WriteContents(model, table, *job, *codes), EBaseLocExcept);
    EXPECT_TRUE(rows().empty());
    // The same model can be written once its ids are renumbered; nothing has to be added again.
    model.RenumberContentsIds();
    ContentsNodeRows::WriteContents(model, table, *job, *codes);
    EXPECT_EQ(rows().size(), 2u);
}

} // namespace contents_node_rows_test
