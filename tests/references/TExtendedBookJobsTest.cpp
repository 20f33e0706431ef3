// The extended resource book of demo base G with planted rows: the check
// finds a resource in any slot and either case of its letter, the clean-up
// deletes every row that is not abstract from whichever row is current, and
// the statistics count rows, codes and contents nodes.

#include "references/TExtendedBookJobs.h"

#include "basefiles/ResursPartLayout.h"
#include "core/DeclaredTable.h"
#include "core/WDbfFile.h"
#include "domain/ResursKodParser.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Feedback.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// One row to plant: the norm goes to TIP, SBOR, TABL and POZ, the resource to the fields of the
// same names ending in _RES.
struct BookRow {
    PositionKey norm;
    PositionKey res;
};

// SetUp opens the base and removes its own book; a test then picks a norm with
// normWithTwoResources, plants rows for it and runs a job on the table that the reopened base
// holds. The last element of PriceTables, at kPriceFileCount, is that book throughout. Results are
// checked in the returned counts, in the rows left and in the protocol file.
class ExtendedBookJobs : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = false;
        open('G');
        // The planted books stand in for the one the base comes with.
        state().PriceTables[MainWindowState::kPriceFileCount].Close();
        // Only after the table is closed, so that it is not open on a file being deleted. The path
        // comes from the open base, so open('G') has to precede this as well.
        QFile::remove(bookPath());
    }
    MainWindowState& state() { return part<MainWindowState>(); }
    QString bookPath() { return state().Base.File(schema::TableId::Resursy).str(); }

    // The book planted and the base opened again, which opens it.
    dbf::Table& plant(const QList<BookRow>& rows)
    {
        QList<core_test::Row> out;
        // Gives each row its own ID_RES: 0x56 and 0x11 for the first row, 0x57 and 0x11 for the
        // second, and so on.
        int id = 0;
        for (const BookRow& r : rows)
            out << core_test::Row{{"TIP", r.norm.tip},
                                  {"SBOR", r.norm.sbor},
                                  {"TABL", r.norm.tabl},
                                  {"POZ", r.norm.poz},
                                  {"TIP_RES", r.res.tip},
                                  {"SBOR_RES", r.res.sbor},
                                  {"TABL_RES", r.res.tabl},
                                  {"POZ_RES", r.res.poz},
                                  {"ID_RES", QByteArray(1, char(0x56 + id++)) + "\x11"}};
        core_test::makeDeclaredTable(bookPath(), schema::TableId::Resursy, out);
        // The file must be complete before this, since opening the base is what opens the book.
        // Table references taken before plant belong to the closed base; fetch them from state()
        // again afterwards.
        reopen();
        return *state().PriceTables[MainWindowState::kPriceFileCount];
    }
    void reopen()
    {
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        ASSERT_EQ(opening().OpenNormBase(0), 1);
        ASSERT_TRUE(state().PriceTables[MainWindowState::kPriceFileCount].Active());
    }
    // A code that does not parse is recorded as a failure and gives an empty key, so the test runs
    // on instead of reading an empty optional.
    PositionKey parsed(const char* code)
    {
        const auto p = kod::ParseResursKod(*state().CommonDll, QString::fromUtf8(code), 'R', state().Install.TipNB);
        EXPECT_TRUE(p.has_value()) << code;
        return p ? PositionKey{p->tip, p->sbor, p->tabl, p->poz} : PositionKey{};
    }
    // A norm of the base whose first resource-part row holds two resources.
    void normWithTwoResources(PositionKey& norm, QByteArray& first, QByteArray& second, quint32& recNo)
    {
        dbf::Table& parts = *state().R_POZ_C_Table;
        const ResursPartLayout l = ResursPartLayout::Of(parts, state().Install.TipNB);
        for (parts.First(); !parts.Eof(); parts.Next()) {
            const QByteArray kod = l.Kod(parts.FieldByName("KOD").Bytes());
            if (!ResursPartLayout::IsFree(l.Slot(kod, 0)) && !ResursPartLayout::IsFree(l.Slot(kod, 1))) {
                norm = {parts.FieldByName("TIP").AsString(), parts.FieldByName("SBOR").AsString(),
                        parts.FieldByName("TABL").AsString(), parts.FieldByName("POZ").AsString()};
                first = l.Slot(kod, 0).toByteArray();
                second = l.Slot(kod, 1).toByteArray();
                // The record number finds the row again later, whichever index is active.
                recNo = parts.RecNo();
                return;
            }
        }
        FAIL() << "no row with two resources";
    }
    // Cuts a slot into its key parts: byte 0 is the type, bytes 1 to 3 SBOR, 4 to 6 TABL and 7 to
    // 9 POZ.
    static PositionKey resOf(const QByteArray& slot)
    {
        return {slot.left(1), slot.mid(1, 3), slot.mid(4, 3), slot.mid(7, 3)};
    }
    // A protocol that cannot be opened counts as having no lines. The last line must be ended as
    // well, and the empty string that split leaves after it is removed.
    QStringList protocolLines()
    {
        QFile f(state().ProtocolFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        QStringList lines = CodePage::fromAnsi(bytes).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }
};

} // namespace

// Three rows are planted for one norm: the resources of its slots 0 and 1, and one it lacks. Only
// the last may be reported, and the check must leave the current row of the book and the index of
// the resource parts as they were.
TEST_F(ExtendedBookJobs, TheCheckFindsAResourceInAnySlotAndEitherCaseAndListsTheMissingOne)
{
    PositionKey norm;
    QByteArray first, second;
    quint32 recNo = 0;
    normWithTwoResources(norm, first, second, recNo);
    // A failure inside the helper does not stop this test, so an empty norm has to be caught here.
    ASSERT_FALSE(norm.tip.isEmpty());
    // The book keeps the letter upper case; the part may hold either.
    auto upper = [](QByteArray slot) {
        // The slot holds OEM bytes, so the letter goes through Unicode to change its case and then
        // back to one byte.
        slot[0] = CodePage::toOem(CodePage::fromOem(slot.left(1)).toUpper())[0];
        return slot;
    };
    // The type, SBOR and TABL of a real resource with another POZ: a match on the first seven
    // bytes alone would wrongly find it.
    const PositionKey missing = resOf(upper(first.left(7) + "\x99\x98\x97"));
    dbf::Table& book = plant({{norm, resOf(upper(first))}, {norm, resOf(upper(second))}, {norm, missing}});
    book.First();
    book.Next();
    // The second of three rows, so a check that merely stopped on the first or the last row would
    // be noticed.
    const quint32 current = book.RecNo();
    const QString tag = state().R_POZ_C_Table->IndexName();

    ui::SilentFeedback feedback;
    TExtendedBookJobs jobs(*form);
    // The result is the number of resources not found.
    ASSERT_EQ(jobs.CheckAbstractResurs(book, feedback), 1);
    const TForm1KodNormativa kod(*form);
    EXPECT_EQ(protocolLines(),
              QStringList{QStringLiteral("Ресурс %1 не найден в ресурсной части расценки %2.")
                              .arg(kod.MakeKodNormativa(missing).trimmed(), kod.MakeKodNormativa(norm).trimmed())});
    EXPECT_EQ(book.RecNo(), current) << "back on its row";
    EXPECT_EQ(state().R_POZ_C_Table->IndexName(), tag);

    // The second resource written with a small letter in the part still passes.
    dbf::Table& parts = *state().R_POZ_C_Table;
    // Without a range or an index the walk below goes through the whole table in record order and
    // is sure to meet recNo, which was read from this same table.
    parts.CancelRange();
    parts.SetIndexName(QString());
    parts.First();
    while (parts.RecNo() != recNo)
        parts.Next();
    const ResursPartLayout l = ResursPartLayout::Of(parts, state().Install.TipNB);
    QByteArray kodField = l.Kod(parts.FieldByName("KOD").Bytes());
    // Slot 1 begins l.W bytes into the field, and its first byte is the letter. The rest of the
    // field is written back unchanged.
    kodField[l.W] = CodePage::toOem(CodePage::fromOem(second.left(1)).toLower())[0];
    parts.Edit();
    parts.FieldByName("KOD").SetAsString(kodField);
    parts.Post();
    // The index goes back before the second check, which thus starts from the same order as the
    // first.
    parts.SetIndexName(tag);
    ASSERT_EQ(jobs.CheckAbstractResurs(book, feedback), 1);
    // One line and not two: the second run does not add to the lines of the first, and the small
    // letter has brought no new one.
    EXPECT_EQ(protocolLines().size(), 1);

    // Cancelled: -1.
    ui::SilentFeedback cancelled;
    // Cancelled before the check starts; -1 keeps this apart from 0, which would mean that nothing
    // is missing.
    cancelled.cancel();
    EXPECT_EQ(jobs.CheckAbstractResurs(book, cancelled), -1);
}

// Codes ending in -0000 are the abstract ones. Of the five rows planted two are such, so three
// must go and two stay.
TEST_F(ExtendedBookJobs, TheCleanUpFromAMiddleRowDeletesEveryRowThatIsNotAbstract)
{
    PositionKey norm;
    QByteArray first, second;
    quint32 recNo = 0;
    normWithTwoResources(norm, first, second, recNo);
    const PositionKey group1 = parsed("С101-0101-0000");
    const PositionKey group2 = parsed("С101-0102-0000");
    const PositionKey plain1 = parsed("С101-0101-0001");
    const PositionKey plain2 = parsed("С101-0102-0002");
    const PositionKey plain3 = parsed("С101-0102-0003");
    // Order of TSTPRS_IND: by the resource key within the norm.
    dbf::Table& book = plant({{norm, plain1}, {norm, group1}, {norm, plain2}, {norm, group2}, {norm, plain3}});
    // The current row the last one in the window's order: all rows still examined.
    book.Last();
    TExtendedBookJobs jobs(*form);
    EXPECT_EQ(jobs.DeleteNoAbstractResurs(book), 3);
    EXPECT_EQ(book.RecordCount(), 2);
    const TForm1KodNormativa kod(*form);
    // The count alone would not show which rows were left, so the code of each one is written out
    // and its ending checked.
    for (book.First(); !book.Eof(); book.Next())
        EXPECT_TRUE(
            kod.MakeKodNormativa({book.FieldByName("TIP_RES").AsString(), book.FieldByName("SBOR_RES").AsString(),
                                  book.FieldByName("TABL_RES").AsString(), book.FieldByName("POZ_RES").AsString()})
                .endsWith(QStringLiteral("-0000")));
    // A second run finds only abstract rows and must report 0 without harm to them.
    EXPECT_EQ(jobs.DeleteNoAbstractResurs(book), 0) << "nothing left to delete";
}

TEST_F(ExtendedBookJobs, AFailedWriteOfTheCleanUpLeavesTheBookAsItWas)
{
    PositionKey norm;
    QByteArray first, second;
    quint32 recNo = 0;
    normWithTwoResources(norm, first, second, recNo);
    plant({{norm, parsed("С101-0101-0001")}, {norm, parsed("С101-0101-0000")}, {norm, parsed("С101-0102-0002")}});
    const QString folder = QFileInfo(bookPath()).absolutePath();
    // Collects the bytes of each file named resursy with any extension, so that files kept beside
    // the table are compared along with it.
    auto files = [&] {
        FileBytes out;
        for (const QString& name : QDir(folder).entryList({QStringLiteral("resursy.*")}, QDir::Files))
            out[name] = readFile(folder + u'/' + name);
        return out;
    };
    ui.messages.onUnexpected = [](const QString&) {}; // the failure box of each failed run
    // The job counts as done only when both plain rows were deleted; the third planted row is
    // abstract.
    failEachWriteReopenedOn(norm.Stored(), files, [&] {
        // Fetched within the job and not kept from plant, so that each run uses the table that is
        // open at that moment.
        dbf::Table& book = *state().PriceTables[MainWindowState::kPriceFileCount];
        book.Last();
        return TExtendedBookJobs(*form).DeleteNoAbstractResurs(book) == 2;
    });
}

// The three rows hold two different resource codes, one of them abstract and listed under two
// norms. Three contents nodes, one of each kind used here, are then bound to these codes.
TEST_F(ExtendedBookJobs, TheStatisticsCountRowsCodesAndNodesByKind)
{
    PositionKey norm;
    QByteArray first, second;
    quint32 recNo = 0;
    normWithTwoResources(norm, first, second, recNo);
    const PositionKey group = parsed("С101-0101-0000");
    const PositionKey plain = parsed("С101-0101-0001");
    PositionKey other = norm;
    // A second norm made by changing POZ alone, so that the number of rows and the number of codes
    // differ.
    other.poz = QByteArray("\x99\x98\x97");
    plant({{norm, group}, {other, group}, {norm, plain}});

    // Contents nodes: a table and a group bound by KOD_RES (the stored key), a collection by
    // the source code 101.0101 of С101-0101-0001 shortened to 101.
    WDbfFile::TablePtr contents;
    ASSERT_TRUE(WDbfFile().Open(contents, state().Base.BaseFile(u"ZEN\\n_tabl.dbf").str(), 0));
    ASSERT_NE(contents->FindField("KOD_RES"), nullptr);
    ASSERT_NE(contents->FindField("SRC_KOD"), nullptr);
    const QByteArray mainRow = CodePage::toOem(u"А");
    // Maps a kind letter to the ID of the node bound for it. A kind already present is skipped,
    // which keeps each count in the message at 1.
    QMap<char, QByteArray> bound;
    for (contents->First(); !contents->Eof(); contents->Next()) {
        const QByteArray vid = contents->FieldByName("VID").AsString();
        if (contents->FieldByName("ROST").AsString() != mainRow || vid.isEmpty() || bound.contains(vid[0]))
            continue;
        const char kind = vid[0];
        if (kind != 'T' && kind != 'G' && kind != 'S')
            continue;
        contents->Edit();
        // The collection is reached through a shortened source code, the other two through the
        // full stored key, so both ways of binding are covered.
        if (kind == 'S')
            contents->FieldByName("SRC_KOD").SetAsString("101");
        else
            contents->FieldByName("KOD_RES").SetAsString(group.Stored());
        contents->Post();
        bound[kind] = contents->FieldByName("ID").AsString();
    }
    // If a kind were absent from the contents, the expected message could not come out; this tells
    // it from a fault in the counting.
    ASSERT_EQ(bound.size(), 3) << "demo base G has tables, groups and collections";
    // The test's own handle on the contents is closed before the statistics are taken.
    WDbfFile().Close(contents);

    ExtendedBookStatistics s;
    ASSERT_TRUE(TExtendedBookJobs(*form).Statistics(s));
    EXPECT_EQ(s.Message(), QStringLiteral("Всего ресурсов: 3\n"
                                          "Уникальных кодов ресурсов: 2\n"
                                          "Количество не абстрактных ресурсов: 1\n"
                                          "\n"
                                          "Количество используемых позиций оглавления:\n"
                                          "Групп: 1\n"
                                          "Сборников: 1\n"
                                          "Таблиц: 1\n"));
    // The group writes no line.
    QStringList lines = protocolLines();
    // Sorted because the lines may come in the order of the nodes, which the test does not fix.
    // The abstract code ending in 0000 then comes before the one ending in 0001.
    lines.sort();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(s.protocolLines, 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Ресурс С101-0101-0000 привязан к \""))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Ресурс С101-0101-0001 привязан к \""))) << lines[1].toStdString();
    // A closing quote that directly follows the opening one would mean a node without a name.
    for (const QString& l : lines)
        EXPECT_TRUE(l.endsWith(u'"') && !l.endsWith(QStringLiteral("\"\""))) << "a named node";
}

// The line for resources that are not abstract is left out at zero too, while the heading of the
// contents part stays even with nothing below it.
TEST(ExtendedBookStatisticsMessage, KindsThatStayZeroHaveNoLine)
{
    ExtendedBookStatistics s;
    s.rows = 2;
    s.codes = 1;
    EXPECT_EQ(s.Message(), QStringLiteral("Всего ресурсов: 2\nУникальных кодов ресурсов: 1\n\n"
                                          "Количество используемых позиций оглавления:\n"));
    // An empty kind and an unknown letter both fall to 11, after the numbers of the known kinds.
    const struct {
        const char* vid;
        int kind;
    } cases[] = {{"T", 10}, {"S", 9}, {"U", 2}, {"B", 2}, {"K", 1}, {"V", 0}, {"G", 7}, {"D", 8}, {"", 11}, {"X", 11}};
    for (const auto& c : cases)
        EXPECT_EQ(TExtendedBookJobs::KindOf(c.vid), c.kind) << c.vid;
}
