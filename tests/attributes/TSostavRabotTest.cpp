// The work composition of a position: the norm's own rows first, else its
// table's; every row letter joined, a gap skipped; a base of type "4" finds
// the table through ZEN\84_91.dbf.

#include "attributes/TSostavRabot.h"
#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"
#include "tools/TableWriter.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// One row of sostav.dbf. The texts are kept in UTF-8 or Unicode and converted on writing; rost is
// cut to a single byte there.
struct Piece {
    const char* sbor;
    const char* tabl;
    int rost; // OEM code
    const char* norm;
    QString naim;
};

// The type is the Cyrillic letter in OEM bytes, the form in which it stands in the key fields of
// the tables.
const QByteArray kTip = CodePage::toOem(u"Е");

class TSostavRabotTest : public ::testing::Test {
protected:
    // The tag provider is installed before any table is opened, because makeSostav opens its table
    // by the tag TSTR_IND.
    static void SetUpTestSuite() { installSchemaTagProvider(); }
    void SetUp() override
    {
        folder = dir.path() + QStringLiteral("/NB");
        QDir().mkpath(folder + QStringLiteral("/ZEN"));
        base.SetFolders(folder, folder);
    }
    void TearDown() override { base.Forget(); }

    // ZEN\sostav.dbf; names in NAIM_W (1251) when `windows`, else in NAIM.
    dbf::Table& makeSostav(const QList<Piece>& pieces, bool windows)
    {
        const QString path = folder + QStringLiteral("/ZEN/sostav.dbf");
        {
            // The writer has a block of its own, so it is destroyed before the same file is opened
            // for reading.
            basegen::TableWriter w(path, schema::table(schema::TableId::Sostav).fieldsFor(u"G", windows));
            for (const Piece& p : pieces) {
                w.append();
                w.set("TIP", kTip);
                w.set("SBOR", p.sbor);
                w.set("TABL", p.tabl);
                w.set("ROST", QByteArray(1, char(p.rost)));
                if (windows) {
                    w.set("NORM", CodePage::toOem(QString::fromUtf8(p.norm)));
                    w.set("NAIM_W", CodePage::toAnsi(p.naim));
                    // In the layout with NAIM_W the old field holds a wrong text, so a reader that
                    // takes NAIM there fails the comparison.
                    w.set("NAIM", CodePage::toOem(u"не то поле"));
                } else {
                    w.set("NAIM", CodePage::toOem(p.naim));
                }
                w.post();
            }
        }
        OpenBase::Options options;
        options.index = QStringLiteral("TSTR_IND");
        EXPECT_TRUE(OpenBase::OpenFile(sostav, path, options));
        return *sostav;
    }

    QString text(TSostavRabot& reader, const char* sbor, const char* tabl, const char* poz, const char* code)
    {
        // The reader keeps its key in public fields between calls; all five are set here, so a
        // case doesn't inherit a part from the one before.
        reader.TIP = kTip;
        reader.SBOR = sbor;
        reader.TABL = tabl;
        reader.POZ = poz;
        reader.NORM = QString::fromUtf8(code);
        return reader.GetSostavText();
    }

    // The folder is declared first and so destroyed last, after the base and the table that use
    // files in it.
    TempDir dir;
    QString folder;
    OpenBase base;
    WDbfFile::TablePtr sostav;
};

// Consecutive OEM codes of the letters А, Б and В. The row with 0x7F in the test below lies just
// before this range and must not be read as a letter.
const int A = 0x80, B = 0x81, V = 0x82;

} // namespace

TEST_F(TSostavRabotTest, OwnRowsFirstThenTheTablesAndEveryLetterJoined)
{
    const QString full(100, u'ж'); // fills NAIM_W: no blank after it
    for (const bool windows : {true, false}) {
        SCOPED_TRACE(windows ? "NAIM_W" : "NAIM");
        // The rows are not written in letter order: table 003 has В before А, yet the text must
        // begin with "до".
        const QList<Piece> pieces = {
            {"001", "001", A, "", QStringLiteral("таблица")},
            {"001", "001", A, "Е1-1-1", QStringLiteral("своя")},
            {"001", "001", B, "Е1-1-1", QStringLiteral("часть")},
            {"001", "002", A, "", QStringLiteral("раз")}, // no "Б": a gap
            {"001", "002", V, "", QStringLiteral("три")},
            {"001", "003", V, "", full},
            {"001", "003", A, "", QStringLiteral("до")}, // written after, read first
            {"001", "003", 0x7F, "", QStringLiteral("не буква")},
        };
        dbf::Table& table = makeSostav(pieces, windows);
        TSostavRabot reader(base);
        ASSERT_TRUE(reader.OpenTables(&table, QStringLiteral("G")));
        // Without NORM every row of the table is the table's.
        const QString ofTable = windows ? QStringLiteral("таблица ") : QStringLiteral("таблица часть ");
        // A piece that doesn't fill its field is followed by a blank, hence "своя часть ". Without
        // NORM three rows belong to table 001, two of them with the letter А; the first written is
        // taken, which gives "таблица часть ". A code of blanks counts as no code.
        const struct {
            const char* name;
            const char* tabl;
            const char* code;
            QString expected;
        } cases[] = {
            {"own rows first", "001", "Е1-1-1", windows ? QStringLiteral("своя часть ") : ofTable},
            {"empty code", "001", "   ", ofTable},
            {"А and В without Б", "002", "Е1-2-1", QStringLiteral("раз три ")},
            {"a full piece takes no blank", "003", "", QStringLiteral("до ") + full},
            {"no rows", "004", "", QString()},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(text(reader, "001", c.tabl, "001", c.code), c.expected);
        }
        // The place and the order are noted before the call, as the reader works on the caller's
        // own table and has to restore both.
        const quint32 recno = table.RecNo();
        const QString index = table.IndexName();
        text(reader, "001", "001", "001", "Е1-1-1");
        EXPECT_EQ(table.RecNo(), recno) << "the caller's record stays";
        EXPECT_EQ(table.IndexName(), index);
        // The table is closed before its file is removed, so that the next pass can make the file
        // in the other layout.
        WDbfFile().Close(sostav);
        QFile::remove(folder + QStringLiteral("/ZEN/sostav.dbf"));
    }
}

TEST_F(TSostavRabotTest, TypeFourFindsTheTableThroughItsCorrespondence)
{
    dbf::Table& table = makeSostav(
        {{"091", "005", A, "", QStringLiteral("по таблице 91")}, {"001", "001", A, "", QStringLiteral("своя таблица")}},
        true);
    {
        basegen::TableWriter w(folder + QStringLiteral("/ZEN/84_91.dbf"),
                               schema::table(schema::TableId::N84_91).fields);
        w.append();
        // The old key holds the type and the parts 001, 001 and 002; the new one holds the type
        // and the table, 091 and 005. Position 002 is thus led to table 091-005, while 003 has no
        // entry and keeps its own table 001-001.
        w.set("N_84", kTip + "001001002");
        w.set("N_91", kTip + "091005");
        w.post();
    }
    TSostavRabot reader(base);
    ASSERT_TRUE(reader.OpenTables(&table, QStringLiteral("4")));
    EXPECT_EQ(text(reader, "001", "001", "002", ""), QStringLiteral("по таблице 91 ")) << "listed";
    EXPECT_EQ(text(reader, "001", "001", "003", ""), QStringLiteral("своя таблица ")) << "not listed";

    QFile::remove(folder + QStringLiteral("/ZEN/84_91.dbf"));
    // A second reader is used, since the first one has already opened the correspondence table.
    TSostavRabot without(base);
    ScopedScriptedUi ui;
    ui.messages.expect(QStringLiteral("не найден"));
    EXPECT_FALSE(without.OpenTables(&table, QStringLiteral("4")));
    // Table 001-001 does have a row for this position, but after the failed opening the reader
    // doesn't fall back on it.
    EXPECT_EQ(text(without, "001", "001", "003", ""), QString()) << "no correspondence table: no text";
}

TEST_F(TSostavRabotTest, NoTableNoText)
{
    TSostavRabot reader(base);
    // A null table is accepted as a base without compositions: opening succeeds and the text is
    // empty, unlike the missing correspondence table, which makes the opening fail.
    EXPECT_TRUE(reader.OpenTables(nullptr, QStringLiteral("G")));
    EXPECT_EQ(text(reader, "001", "001", "001", "Е1-1-1"), QString());
}
