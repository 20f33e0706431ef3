// The extended resource book kept in step with the norms: rows of a norm
// copied and pasted under a new key, bindings added, moved and deleted, the
// source and alternative codes and the name split over NAIM_W and NAIM_W1.

#include "domain/TExtendedBookBinding.h"

#include "core/DeclaredTable.h"
#include "platform/base/CodePage.h"
#include "schema/Schema.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Source literals are UTF-8, while the key letters and ALT_RES are stored in the OEM code page, so
// text goes through QString first; a raw literal would never match a stored key.
QByteArray oem(const char* text)
{
    return CodePage::toOem(QString::fromUtf8(text));
}

// Norms A and B differ in POZ alone, \x63 against \x64 in its middle byte. A search or range that
// stopped at TABL would take rows of both, and the counts below would show it.
const PositionKey kNormA{oem("Е"), "\x56\x61\x11", "\x56\x62\x11", "\x56\x63\x11"};
const PositionKey kNormB{oem("Е"), "\x56\x61\x11", "\x56\x62\x11", "\x56\x64\x11"};
const PositionKey kNormC{oem("Е"), "\x57\x11\x11", "\x56\x62\x11", "\x56\x65\x11"};
// The two resources differ in TABL alone, \x21 against \x22 in the middle byte, so TABL_RES is the
// field that tells them apart in the checks.
const PositionKey kRes1{oem("С"), "\x21\x11\x11", "\x21\x21\x11", "\x11\x11\x11"};
const PositionKey kRes2{oem("С"), "\x21\x11\x11", "\x21\x22\x11", "\x11\x11\x11"};

// SRC_RES, ALT_RES and KEI are the same constants in every row, so a copied or moved row can be
// checked against fixed values. Names go in as ANSI, unlike the OEM key letters and ALT_RES.
core_test::Row row(const PositionKey& norm, const PositionKey& res, const QByteArray& id, const char* naim,
                   const char* more = "")
{
    return {{"TIP", norm.tip},
            {"SBOR", norm.sbor},
            {"TABL", norm.tabl},
            {"POZ", norm.poz},
            {"TIP_RES", res.tip},
            {"SBOR_RES", res.sbor},
            {"TABL_RES", res.tabl},
            {"POZ_RES", res.poz},
            {"ID_RES", id},
            {"SRC_RES", "101.0101"},
            {"ALT_RES", oem("ФССЦ 101.0101")},
            {"NAIM_W", CodePage::toAnsi(QString::fromUtf8(naim))},
            {"NAIM_W1", CodePage::toAnsi(QString::fromUtf8(more))},
            {"KEI", "\x57\x11"}};
}

// Each test gets its own empty folder and an unopened book. A test that needs rows calls make()
// first, which writes the file and opens it through the binding's own OpenResursTable.
class ExtendedBook : public testing::Test {
protected:
    // The declared layout; NAIM_W and NAIM_W1 narrowed to 10 and 8 for the name cases.
    dbf::Table& make(const QList<core_test::Row>& rows, bool narrow = false)
    {
        QList<schema::Field> fields = schema::table(schema::TableId::Resursy).fieldsFor(QStringLiteral("G"), true);
        // Short widths let the name cases cross the border between the fields with short strings:
        // 10 + 8 keeps 18 characters, so a typed name of 21 loses its last three.
        if (narrow)
            for (schema::Field& f : fields) {
                if (f.name == "NAIM_W")
                    f.width = 10;
                if (f.name == "NAIM_W1")
                    f.width = 8;
            }
        // The file has to exist before OpenResursTable is called, because opening is what fills
        // book, and the reference returned below points into it.
        core_test::makeTableOfFields(dir.path() + QStringLiteral("/resursy.dbf"), fields, rows);
        EXPECT_TRUE(TExtendedBookBinding::OpenResursTable(book, dir.path() + u'/', 0));
        return *book;
    }
    // The rows of a norm, each as its resource table key and ID_RES, sorted.
    QList<QByteArray> rowsOf(const PositionKey& norm)
    {
        // Walks the table under whatever tag is active and compares the four norm fields itself,
        // so it checks the services without using their key search. It leaves the cursor at the
        // end; a test must position the table again before reading fields.
        QList<QByteArray> out;
        for (book->First(); !book->Eof(); book->Next())
            if (book->FieldByName("TIP").AsString() == norm.tip && book->FieldByName("SBOR").AsString() == norm.sbor &&
                book->FieldByName("TABL").AsString() == norm.tabl && book->FieldByName("POZ").AsString() == norm.poz)
                out << book->FieldByName("TABL_RES").AsString().toHex() + '/' +
                           book->FieldByName("ID_RES").AsString().toHex();
        // Sorting makes the result independent of the active tag and of the order in which rows
        // were added.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Members are destroyed in reverse order, so book gives up its hold on the table before the
    // folder is removed. Swapping the two declarations would reverse that.
    QTemporaryDir dir;
    WDbfFile::TablePtr book;
};

} // namespace

// Traced for the first case: С101-0101-0000 loses the letter, then the last group "-0000", leaving
// 101-0101, whose remaining dash becomes a dot: 101.0101. With no dash at all there is no group to
// drop, so С101 gives 101.
TEST(ExtendedBookCodes, TheSourceCodeDropsTheLetterAndTheLastGroup)
{
    const struct {
        const char* kod;
        const char* source;
    } cases[] = {
        {"С101-0101-0000", "101.0101"}, // the worked example
        {"С101-0000", "101"},
        {"с01.2-03-0005", "01.2.03"}, // dots kept, the inner "-" made "."
        {"С101", "101"},              // no "-": only the letter goes
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TExtendedBookBinding::GetDisplayCode(QString::fromUtf8(c.kod)), QString::fromUtf8(c.source)) << c.kod;
}

TEST_F(ExtendedBook, ABaseWithoutTheBookHasNoneAndTheServicesDoNothing)
{
    // No file was made in this folder, so opening answers false and book stays null. The calls
    // below pass a null table on purpose: the two services with a result answer false, the others
    // return quietly.
    EXPECT_FALSE(TExtendedBookBinding::OpenResursTable(book, dir.path() + u'/', 1));
    EXPECT_FALSE(book);
    ExtendedBookRows rows;
    EXPECT_FALSE(TExtendedBookBinding::GetNormResursRows(nullptr, kNormA, rows));
    EXPECT_FALSE(TExtendedBookBinding::AddNormResursRows(nullptr, kNormA, rows));
    TExtendedBookBinding::DeleteNormResursRows(nullptr, kNormA);
    TExtendedBookBinding::AddResursBinding(nullptr, kNormA, kRes1, "\x56\x11", QStringLiteral("С101-0000"));
    TExtendedBookBinding::SetResursBinding(nullptr, kNormA, kRes1, "\x56\x11", kRes2, QStringLiteral("С1-0000"), {});
    EXPECT_EQ(rows.count, 0);
}

TEST_F(ExtendedBook, RowsOfANormArePastedUnderTheNewKeyAndDeletedWithIt)
{
    // The foreign row stands between the two rows of norm A in the file, so copying has to select
    // by key and cannot rely on neighbouring records.
    dbf::Table& t = make({row(kNormA, kRes1, "\x56\x11", "первый"), row(kNormB, kRes1, "\x56\x11", "чужой"),
                          row(kNormA, kRes2, "\x57\x11", "второй", "хвост")});
    EXPECT_EQ(t.IndexName(), QStringLiteral("TSTPRS_IND"));

    ExtendedBookRows copied;
    // Assertions that stop the test are used here because names[0] is indexed next and would be
    // out of range if nothing had been copied.
    ASSERT_TRUE(TExtendedBookBinding::GetNormResursRows(&t, kNormA, copied));
    ASSERT_EQ(copied.count, 2);
    // A copied row carries one value per field of the table, so a paste can restore the whole row
    // and replace just the norm key.
    EXPECT_EQ(copied.names[0].size(), t.FieldCount());
    EXPECT_EQ(t.IndexName(), QStringLiteral("TSTPRS_IND")) << "the tag is put back";
    EXPECT_EQ(t.RecordCount(), 3) << "the range is cancelled";

    ASSERT_TRUE(TExtendedBookBinding::AddNormResursRows(&t, kNormC, copied));
    ASSERT_EQ(t.RecordCount(), 5);
    // Every field but the norm key equal to the source rows.
    t.SetIndexName(QStringLiteral("TSTPID_IND"));
    for (const PositionKey* res : {&kRes1, &kRes2}) {
        const QByteArray id = res == &kRes1 ? "\x56\x11" : "\x57\x11";
        ASSERT_TRUE(t.FindKey(
            {kNormC.tip, kNormC.sbor, kNormC.tabl, kNormC.poz, res->tip, res->sbor, res->tabl, res->poz, id}));
        // The second name was stored as two parts. Its first part does not fill NAIM_W, so GetNaim
        // puts a blank between them.
        EXPECT_EQ(TExtendedBookBinding::GetNaim(t),
                  res == &kRes1 ? QStringLiteral("первый") : QStringLiteral("второй хвост"));
        EXPECT_EQ(t.FieldByName("SRC_RES").AsString(), QByteArray("101.0101"));
        EXPECT_EQ(t.FieldByName("ALT_RES").AsString(), oem("ФССЦ 101.0101"));
        EXPECT_EQ(t.FieldByName("KEI").AsString(), QByteArray("\x57\x11"));
    }

    // Pasted twice: duplicates, all deleted with the norm; the others stay.
    ASSERT_TRUE(TExtendedBookBinding::AddNormResursRows(&t, kNormC, copied));
    EXPECT_EQ(t.RecordCount(), 7);
    TExtendedBookBinding::DeleteNormResursRows(&t, kNormC);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(rowsOf(kNormA).size(), 2);
    EXPECT_EQ(rowsOf(kNormB).size(), 1);
    EXPECT_EQ(t.IndexName(), QStringLiteral("TSTPID_IND"));

    // A norm without rows: true, nothing copied, nothing pasted, nothing deleted.
    ExtendedBookRows none;
    // An empty result is still a success. False is the answer for a missing table, so callers can
    // tell "no book" from "a norm without rows".
    ASSERT_TRUE(TExtendedBookBinding::GetNormResursRows(&t, kNormC, none));
    EXPECT_EQ(none.count, 0);
    EXPECT_TRUE(none.names.isEmpty());
    ASSERT_TRUE(TExtendedBookBinding::AddNormResursRows(&t, kNormA, none));
    TExtendedBookBinding::DeleteNormResursRows(&t, kNormC);
    EXPECT_EQ(t.RecordCount(), 3);
}

TEST_F(ExtendedBook, ANewBindingGetsItsCodesAndNameOnceAndIsDeletedByItsKey)
{
    // The row already there has the same resource and ID_RES under another norm. The new binding
    // must still be added, so the check for an existing row has to include the norm key.
    dbf::Table& t = make({row(kNormB, kRes1, "\x56\x11", "чужой")});
    TExtendedBookBinding::AddResursBinding(&t, kNormA, kRes1, "\x56\x11", QStringLiteral("С101-0101-0000"),
                                           QStringLiteral("Узел оглавления"));
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.IndexName(), QStringLiteral("TSTPRS_IND"));
    t.SetIndexName(QStringLiteral("TSTPID_IND"));
    // The order of the parts must follow the tag: the four norm fields, the four resource fields,
    // then ID_RES.
    const QList<QByteArray> key = {kNormA.tip, kNormA.sbor, kNormA.tabl, kNormA.poz, kRes1.tip,
                                   kRes1.sbor, kRes1.tabl,  kRes1.poz,   "\x56\x11"};
    ASSERT_TRUE(t.FindKey(key));
    EXPECT_EQ(t.FieldByName("SRC_RES").AsString(), QByteArray("101.0101"));
    // The alternative code is the source code with the prefix "ФССЦ " in front, stored as OEM.
    EXPECT_EQ(t.FieldByName("ALT_RES").AsString(), oem("ФССЦ 101.0101"));
    EXPECT_EQ(TExtendedBookBinding::GetNaim(t), QStringLiteral("Узел оглавления"));
    // AddResursBinding is given no unit, so KEI of a new row stays empty.
    EXPECT_TRUE(t.FieldByName("KEI").AsString().isEmpty());

    // The same key again changes nothing, not even the name.
    TExtendedBookBinding::AddResursBinding(&t, kNormA, kRes1, "\x56\x11", QStringLiteral("С101-0101-0000"),
                                           QStringLiteral("Другое"));
    EXPECT_EQ(t.RecordCount(), 2);
    ASSERT_TRUE(t.FindKey(key));
    EXPECT_EQ(TExtendedBookBinding::GetNaim(t), QStringLiteral("Узел оглавления"));

    // Another line of the same resource is its own row; deleting one keeps the other.
    TExtendedBookBinding::AddResursBinding(&t, kNormA, kRes1, "\x57\x11", QStringLiteral("С101-0101-0000"));
    EXPECT_EQ(t.RecordCount(), 3);
    TExtendedBookBinding::DeleteResursBinding(&t, kNormA, kRes1, "\x56\x11");
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(rowsOf(kNormA), QList<QByteArray>{"212111/5711"});
    EXPECT_EQ(t.IndexName(), QStringLiteral("TSTPID_IND"));
}

TEST_F(ExtendedBook, AMovedBindingKeepsItsLineAndTakesTheNewName)
{
    dbf::Table& t = make({row(kNormA, kRes1, "\x56\x11", "старое", "имя")});
    // The trailing {} is an empty name. It is written as such and does not mean "leave the name
    // alone", so the old two-part name must be gone afterwards.
    TExtendedBookBinding::SetResursBinding(&t, kNormA, kRes1, "\x56\x11", kRes2, QStringLiteral("С101-0102-0000"), {});
    // The count stays at 1 because the row is rewritten in place. A delete followed by an add
    // would lose fields such as KEI, which the call does not receive.
    ASSERT_EQ(t.RecordCount(), 1);
    t.First();
    EXPECT_EQ(t.FieldByName("TABL_RES").AsString(), kRes2.tabl);
    EXPECT_EQ(t.FieldByName("ID_RES").AsString(), QByteArray("\x56\x11"));
    EXPECT_EQ(t.FieldByName("SRC_RES").AsString(), QByteArray("101.0102"));
    EXPECT_EQ(t.FieldByName("ALT_RES").AsString(), oem("ФССЦ 101.0102"));
    EXPECT_TRUE(TExtendedBookBinding::GetNaim(t).isEmpty()) << "an empty name empties the row's";
    EXPECT_EQ(t.FieldByName("KEI").AsString(), QByteArray("\x57\x11")) << "the rest of the row stays";

    // No row for the old code (it was not abstract): one is added for the new.
    TExtendedBookBinding::SetResursBinding(&t, kNormB, kRes1, "\x58\x11", kRes2, QStringLiteral("С101-0102-0000"),
                                           QStringLiteral("новое"));
    EXPECT_EQ(t.RecordCount(), 2);
    // The added row takes the new resource's key but the ID_RES passed with the old one: 212211 is
    // kRes2's TABL and 5811 the given line.
    EXPECT_EQ(rowsOf(kNormB), QList<QByteArray>{"212211/5811"});
}

// The last case traced: without CR LF the text is "один дватри", 11 characters, so ten go to
// NAIM_W and "и" to NAIM_W1. Reading back adds no blank after a full NAIM_W; adding one there
// would break words that were cut at the border.
TEST_F(ExtendedBook, ANameIsSplitAtTheFieldWidthAndReadsBackWhole)
{
    // NAIM_W holds 10 characters, NAIM_W1 8.
    const struct {
        const char* typed;
        const char* first;
        const char* second;
        const char* read;
    } cases[] = {
        {"  короткое  ", "короткое", "", "короткое"},
        {"0123456789ab", "0123456789", "ab", "0123456789ab"},    // full NAIM_W: no blank at the border
        {"0123456789 ab", "0123456789", " ab", "0123456789 ab"}, // the blank after the border kept
        {"0123456789abcdefghXYZ", "0123456789", "abcdefgh", "0123456789abcdefgh"}, // beyond both dropped
        {"один два\r\nтри", "один дватр", "и", "один дватри"},                     // CR LF removed, words joined
    };
    // The row starts with both fields filled, so the first, short name also proves that SetNaim
    // empties NAIM_W1 and leaves no tail of the former name.
    dbf::Table& t = make({row(kNormA, kRes1, "\x56\x11", "0123456789", "длинный")}, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // SetNaim and GetNaim work on the current record. All cases reuse this one row, and each
        // has to overwrite what the case before it stored.
        t.First();
        TExtendedBookBinding::SetNaim(t, QString::fromUtf8(c.typed));
        EXPECT_EQ(t.FieldByName("NAIM_W").AsText(dbf::TextCodec::Ansi), QString::fromUtf8(c.first));
        EXPECT_EQ(t.FieldByName("NAIM_W1").AsText(dbf::TextCodec::Ansi), QString::fromUtf8(c.second));
        EXPECT_EQ(TExtendedBookBinding::GetNaim(t), QString::fromUtf8(c.read));
    }
}

TEST_F(ExtendedBook, AShortFirstFieldIsJoinedWithABlank)
{
    // "abc" takes 3 of the 10 characters, so the border was not a cut inside a word and a blank is
    // put in. The trailing blanks of the second part do not come back.
    dbf::Table& t = make({row(kNormA, kRes1, "\x56\x11", "abc", "def  ")}, true);
    t.First();
    EXPECT_EQ(TExtendedBookBinding::GetNaim(t), QStringLiteral("abc def"));
}
