// The list of resources without correspondence as the tool window reads it,
// on demo base G against a copy of it as the source base: the texts of a row
// against the generator's plan and prices the test sets in the source's price
// file, a key the source lost, the list search as a table, deleting rows and
// the pack on closing (the file's header and deletion marks read byte by
// byte), the rows taken again after a takeover removed one; the context
// marks as a table.

#include "correspondence/SootResProtocolList.h"

#include "SootPairFixture.h"
#include "correspondence/SootResProtocol.h"
#include "correspondence/SootResTakeover.h"
#include "platform/ui/Feedback.h"
#include "priceimport/SootFileList.h"
#include "support/FailEachWrite.h"

#include <QFile>

using namespace correspondence_test;

namespace {

// The record count of a dbf header and how many records carry the deletion mark.
struct FileRecords {
    quint32 count = 0;
    int deleted = 0;
};

// Reads the raw bytes because walking the table shows only live records, while the tests need to
// see the marked ones too. In a dbf header the record count is a 32-bit number at offset 4, the
// header length is at 8 and the record length at 10, all with the low byte first.
FileRecords readRecords(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    FileRecords r;
    // A file too short to hold these header fields gives zero counts and is not indexed past its
    // end.
    if (b.size() < 12)
        return r;
    // The bytes are made unsigned before they are combined, or a value above 127 would spread its
    // sign. Bytes 2C 01 give 44 + 256 = 300.
    auto u16 = [&](int at) { return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8; };
    r.count = u16(4) | u16(6) << 16;
    const quint32 header = u16(8), size = u16(10);
    // The first byte of a record is its deletion mark. With a header of 97 bytes and records of
    // 40, record 2 starts at 97 + 80 = 177.
    for (quint32 i = 0; i < r.count; ++i)
        if (b.at(int(header + i * size)) == '*')
            ++r.deleted;
    return r;
}

class SootResProtocolListTest : public SootPairFixture {
protected:
    void SetUp() override
    {
        SootPairFixture::SetUp();
        // A message box that no test asked for counts as a failure; a test that provokes some
        // replaces this handler.
        ui.messages.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        path = part<MainWindowState>().Base.BaseFile(soot::kBaseFile).str();
        folder = part<MainWindowState>().Base.BaseFolder().str();
        second.base = source;
        second.rayon = rayon;
        // Material 0 has a pair; 1, 2 and 3 are listed (4 and 5 are not in the source).
        write({{0, 0, "1", "", "база", ""}});
        // The prices go into the source's copy and not into the open base, so the texts checked
        // later show which base a row reads. The result 1 confirms that one record with this key
        // was changed.
        ASSERT_EQ(setPackedFields(*part<MainWindowState>().CommonDll, other + QStringLiteral("/ZEN/z_poz_c.dbf"),
                                  materials[1].key, {{"C5_R01", "12.5"}, {"TN5_R01", "3.125"}}),
                  1);
        ASSERT_EQ(setPackedFields(*part<MainWindowState>().CommonDll, other + QStringLiteral("/ZEN/z_poz_c.dbf"),
                                  materials[2].key, {{"C5_R01", "7"}, {"TN5_R01", "0"}}),
                  1);
        SootResProtocol::Kinds kinds;
        // With machines and labour left out, the list depends on the materials whose pairs and
        // prices are set above.
        kinds.mashine = kinds.labour = false;
        kinds.cxxx9xxx = false;
        ui::Feedback progress;
        // The list has to be made last, since it is worked out from the pairs and the source as
        // they stand now.
        ASSERT_EQ(SootResProtocol(*form).Make(second, kinds, progress).outcome, SootResProtocol::Outcome::Made);
    }
    // Finds a material by its stored key and not by its code or name, so it works for rows whose
    // texts are empty. The result -1 also serves as proof that a material is not listed.
    int rowOf(SootResProtocolList& list, int material)
    {
        for (int r = 0; r < list.RowCount(); ++r)
            if (list.Key(r).Stored() == materials[material].key)
                return r;
        return -1;
    }
    // The stored keys of the list file's live records, in file order.
    QList<QByteArray> fileKeys()
    {
        QList<QByteArray> keys;
        dbf::Table t;
        t.SetTableName(SootResProtocol::TablePath(folder));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            keys << storedKeyOf(t);
        t.Close();
        return keys;
    }

    QString folder;
    SecondBase second;
};

TEST_F(SootResProtocolListTest, ARowShowsTheSourceResourceWithItsPrices)
{
    SootResProtocolList list(*form);
    ASSERT_TRUE(list.Open(second));
    EXPECT_EQ(list.RowCount(), fileKeys().size());
    EXPECT_EQ(rowOf(list, 0), -1) << "it has a pair";
    const int r1 = rowOf(list, 1), r2 = rowOf(list, 2);
    ASSERT_GE(r1, 0);
    ASSERT_GE(r2, 0);
    EXPECT_EQ(list.Text(r1, SootResProtocolList::Kod), materials[1].code);
    EXPECT_EQ(list.Text(r1, SootResProtocolList::Naim).trimmed(), materials[1].name.trimmed());
    // The two price columns are formatted differently: 12.5 and 7 are filled up to two decimals,
    // while 3.125 keeps all three.
    EXPECT_EQ(list.Text(r1, SootResProtocolList::C1), "12.50");
    EXPECT_EQ(list.Text(r1, SootResProtocolList::C2), "3.125");
    EXPECT_EQ(list.Text(r2, SootResProtocolList::C1), "7.00");
    EXPECT_EQ(list.Text(r2, SootResProtocolList::C2), "") << "not above 0";
    // A column or row outside the list gives an empty text, including the row just past the last
    // one.
    EXPECT_EQ(list.Text(r1, 6), "") << "no such column";
    EXPECT_EQ(list.Text(list.RowCount(), 0), "") << "no such row";
    list.Close();
}

TEST_F(SootResProtocolListTest, AKeyTheSourceLostShowsEmptyTexts)
{
    // Material 3 leaves the source after the list was made.
    dbf::Table t;
    t.SetTableName(other + QStringLiteral("/ZEN/o_poz.dbf"));
    t.Open();
    // After a deletion the table already stands on the following record, so Next is called only
    // for a record that stays. Calling it in both cases would skip one.
    for (t.First(); !t.Eof();)
        if (storedKeyOf(t) == materials[3].key)
            t.Delete();
        else
            t.Next();
    t.Close();
    SootResProtocolList list(*form);
    ASSERT_TRUE(list.Open(second));
    const int r3 = rowOf(list, 3);
    // The list file keeps its own keys, so the row is still there although its resource is gone.
    // Its code column is empty as well, which shows that the code comes from the source too.
    ASSERT_GE(r3, 0);
    for (int c = 0; c < SootResProtocolList::ColumnCount; ++c)
        EXPECT_EQ(list.Text(r3, c), "") << c;
}

TEST_F(SootResProtocolListTest, TheListSearchGoesForwardWithoutWrapping)
{
    SootResProtocolList list(*form);
    ASSERT_TRUE(list.Open(second));
    const int r1 = rowOf(list, 1), r2 = rowOf(list, 2);
    ASSERT_GE(r1, 0);
    const QString name1 = list.Text(r1, SootResProtocolList::Naim);
    // Five letters from inside the name, in capitals: only the soft search may accept them, and it
    // has to ignore case to do so.
    const QString upper = name1.toUpper(), middle = name1.mid(2, 5).toUpper();
    ASSERT_FALSE(middle.trimmed().isEmpty());
    struct Case {
        const char* what;
        int from;
        QString text;
        bool soft;
        int expected;
    };
    // The search begins at the row after the given one, so -1 starts it at row 0. Starting from r1
    // does not find r1 again, and starting from the last row finds nothing even for a name that
    // stands in row 0.
    const Case cases[] = {
        {"strict: the whole name, any case", -1, upper, false, r1},
        {"strict: some letters are not the name", -1, middle, false, -1},
        {"soft: some letters of the name", -1, middle, true, r1},
        {"the search starts after the current row", r1, upper, false, -1},
        {"no wrap to the top", list.RowCount() - 1, list.Text(0, SootResProtocolList::Naim), true, -1},
        {"soft: an empty text matches only an empty name", -1, QString(), true, -1},
        {"strict: an empty text", -1, QString(), false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.FindInList(c.from, c.text, c.soft), c.expected) << c.what;
    EXPECT_NE(r1, r2);
}

TEST_F(SootResProtocolListTest, DeletedRowsLeaveTheFileWhenTheListCloses)
{
    const QList<QByteArray> before = fileKeys();
    ASSERT_GE(before.size(), 3);
    const qsizetype steps = undo->ListUndoSnapshots().size();
    {
        SootResProtocolList list(*form);
        ASSERT_TRUE(list.Open(second));
        // The rows are given out of order on purpose: both numbers refer to the list before the
        // call, so the former row 1 has to become row 0.
        ASSERT_TRUE(list.DeleteRows({2, 0}));
        EXPECT_EQ(list.RowCount(), before.size() - 2);
        EXPECT_EQ(list.Key(0).Stored(), before[1]);
        EXPECT_EQ(readRecords(SootResProtocol::TablePath(folder)).deleted, 2) << "marked, not yet packed";
        list.Close();
    }
    // Closing rewrites the file without the marked records, so the header's count falls by two and
    // no mark is left.
    const FileRecords after = readRecords(SootResProtocol::TablePath(folder));
    EXPECT_EQ(after.count, quint32(before.size() - 2));
    EXPECT_EQ(after.deleted, 0);
    QList<QByteArray> expected = before;
    // The higher index goes first, because removing row 0 would move the former row 2 to index 1.
    expected.removeAt(2);
    expected.removeAt(0);
    EXPECT_EQ(fileKeys(), expected);
    EXPECT_EQ(undo->ListUndoSnapshots().size(), steps) << "the list is a work file";
}

TEST_F(SootResProtocolListTest, AFailedDeleteLeavesTheListAsItWas)
{
    ui.messages.onUnexpected = [](const QString&) {}; // the failure boxes
    const QString file = SootResProtocol::TablePath(folder);
    SootResProtocolList list(*form);
    ASSERT_TRUE(list.Open(second));
    const int rows = list.RowCount();
    // One open list serves all the attempts, so after a failed deletion it has to match the file
    // again before the next one.
    failEachWrite(
        [&] {
            QFile f(file);
            return FileBytes{{file, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()}};
        },
        [&] {
            const bool done = list.DeleteRows({0, 1});
            if (!done) {
                EXPECT_EQ(list.RowCount(), rows) << "the rows taken again as they are";
            }
            return done;
        });
    // Only two rows are gone after all the attempts together, so the failed ones took none away.
    EXPECT_EQ(list.RowCount(), rows - 2);
    list.Close();
}

TEST_F(SootResProtocolListTest, ATakeoverElsewhereIsSeenThroughTheChangeNotice)
{
    SootResProtocolList list(*form);
    ASSERT_TRUE(list.Open(second));
    int changes = 0;
    // The takeover below does not go through this list object, so the notice is the sign that the
    // object has heard of the change.
    list.changed = [&] { ++changes; };
    const int rows = list.RowCount();
    const int r1 = rowOf(list, 1);
    ASSERT_GE(r1, 0);
    ASSERT_EQ(list.Text(r1, SootResProtocolList::C1), "12.50");
    // Material 1 of the source taken over into material 1 of the open base.
    const std::optional<SootResTakeover::Target> target = SootResTakeover::TargetOf(*form, list.Key(r1));
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->kod, materials[1].code);
    // The callback accepts the pair of prices offered to it, so the takeover runs to its end.
    ASSERT_TRUE(SootResTakeover(*form).Run(second, list.Key(r1), *target, true, QStringLiteral("Иванов"),
                                           [](PriceTransfer::Pair&) { return true; }));
    // How often the notice comes is left open; what counts is that the row has gone without the
    // list being opened again.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(list.RowCount(), rows - 1);
    EXPECT_EQ(rowOf(list, 1), -1);
}

// Works on strings alone, so it needs neither the fixture nor a base.
TEST(ProtocolContext, CaptionAndMarks)
{
    // No words still give one blank. An empty word adds nothing, and the words end up one blank
    // apart whether or not they carried blanks of their own.
    EXPECT_EQ(protocolcontext::Caption({}), " ");
    EXPECT_EQ(protocolcontext::Caption({QStringLiteral(" бетон "), QString(), QStringLiteral("тяжел")}),
              "  бетон тяжел");
    using Marks = QList<std::pair<int, int>>;
    struct Case {
        const char* what;
        QString text;
        QStringList words;
        bool caseSensitive;
        Marks expected;
    };
    // A mark is a start and a length in characters: in "бетон и бетон" the second word starts at 5
    // + 3 = 8. Marks follow the order of the words and not of the text, so {8, 5} comes before {0,
    // 3}. After a hit the search goes on behind it: in "ааа" the word "аа" is found at 0, and the
    // single letter left at 2 is too short for another.
    const Case cases[] = {
        {"a word twice", QStringLiteral("бетон и бетон"), {QStringLiteral("бетон")}, false, Marks{{0, 5}, {8, 5}}},
        {"capitals mark the lower case",
         QStringLiteral("Бетон тяжелый"),
         {QStringLiteral("ТЯЖЕЛ")},
         false,
         Marks{{6, 5}}},
        {"case kept when asked", QStringLiteral("Бетон бетон"), {QStringLiteral("бетон")}, true, Marks{{6, 5}}},
        {"the words in their order, blanks trimmed",
         QStringLiteral("щебень, песок"),
         {QStringLiteral(" песок "), QStringLiteral("щеб")},
         false,
         Marks{{8, 5}, {0, 3}}},
        {"an empty word marks nothing", QStringLiteral("песок"), {QStringLiteral("  ")}, false, Marks{}},
        {"a hit goes on after the last one", QStringLiteral("ааа"), {QStringLiteral("аа")}, false, Marks{{0, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(protocolcontext::Highlights(c.text, c.words, c.caseSensitive), c.expected) << c.what;
}

} // namespace
