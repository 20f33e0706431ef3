// "Сравнение значений полей" without its window, on demo base G and planted
// files: rows matched by the key with ROST ("Б" meets "Б"), the protocol of
// planted differences and that of a differing count against golden files
// (written by hand), the fields named in selected-fields mode, identical
// files, texts compared byte for byte, a file without the key fields, a
// protocol that cannot be created, a cancel keeping what was written.

#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "tabletools/PlantedDbf.h"
#include "tabletools/TCompareFields.h"

#include <gtest/gtest.h>

namespace {

using namespace planted;
using testing_support::readFile;

// key holds ten bytes that plantRows cuts into TIP (1), SBOR (3), TABL (3) and POZ (3). rost is
// converted to OEM when written, while name and price go in as the bytes given here.
struct Rec {
    QByteArray key;
    const char* rost;
    const char* name;
    const char* price;
};

// Makes the table and appends the rows in list order, so the order of the list is the record order
// that a test relies on. nameField lets two files hold the same column under different names.
// Without withRost the rost of a row is ignored.
void plantRows(const QString& path, const QList<Rec>& rows, const char* nameField = "NAME", bool withRost = true)
{
    QList<dbf::FieldDef> fields{{QStringLiteral("TIP"), 'C', 1},
                                {QStringLiteral("SBOR"), 'C', 3},
                                {QStringLiteral("TABL"), 'C', 3},
                                {QStringLiteral("POZ"), 'C', 3}};
    if (withRost)
        fields << dbf::FieldDef{QStringLiteral("ROST"), 'C', 1};
    fields << dbf::FieldDef{QString::fromLatin1(nameField), 'C', 10} << dbf::FieldDef{QStringLiteral("PRICE"), 'C', 8};
    dbf::createTable(path, fields);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const Rec& r : rows) {
        t.Append();
        t.FieldByName("TIP").SetAsString(r.key.mid(0, 1));
        t.FieldByName("SBOR").SetAsString(r.key.mid(1, 3));
        t.FieldByName("TABL").SetAsString(r.key.mid(4, 3));
        t.FieldByName("POZ").SetAsString(r.key.mid(7, 3));
        if (withRost)
            t.FieldByName("ROST").SetAsString(CodePage::toOem(u8(r.rost)));
        t.FieldByName(nameField).SetAsString(r.name);
        t.FieldByName("PRICE").SetAsString(r.price);
        t.Post();
    }
    t.Close();
}

class CompareFields : public testing_support::DemoBaseFixture {
protected:
    // The base is opened before anything else, because protocol() takes its path from the state of
    // the main window. Here b is only a path: a test plants its own second file there.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        a = files.file(QStringLiteral("a.dbf"));
        b = files.file(QStringLiteral("b.dbf"));
        plantRows(a, base);
    }
    QByteArray protocol() const { return readFile(part<MainWindowState>().ProtocolFile()); }
    // The golden text holds {A} and {B} where the protocol names the files, since the temporary
    // folder differs from run to run. The paths go in as ANSI bytes, the encoding in which the
    // protocol is compared.
    QByteArray golden(const char* name) const
    {
        QByteArray text =
            readFile(testing_support::sourceDir() + QStringLiteral("/tests/tabletools/golden/") + QLatin1String(name));
        return text.replace("{A}", CodePage::toAnsi(a)).replace("{B}", CodePage::toAnsi(b));
    }
    // A new comparer and a feedback that nobody cancels for each call; the cancel test builds its
    // own pair instead.
    CompareFieldsResult compare(const CompareFieldsRequest& r)
    {
        ui::SilentFeedback feedback;
        return TCompareFields(*form).Compare(r, feedback);
    }
    // The first two rows share one key and differ by ROST, so matching by the key alone could not
    // tell them apart.
    const QList<Rec> base{{kE01, "А", "first", "1.5"}, {kE01, "Б", "second", "2.5"}, {kZ1000, "А", "third", "3.5"}};
    testing_support::TempDir files;
    QString a, b;
};

} // namespace

TEST_F(CompareFields, RowsMeetTheirPartnersByGrowthLetterAndTheProtocolNamesEachDifference)
{
    // The second file in another order: "Б" first, then "А".
    plantRows(b, {{kZ1000, "А", "third", "3.50"}, {kE01, "Б", "second!", "2.5"}, {kE01, "А", "first", "1.5"}});
    // The third value chooses all common fields; the two names after it matter when it is false
    // and stay empty here.
    const CompareFieldsResult r = compare({a, b, true, {}, {}});
    EXPECT_EQ(r.end, CompareFieldsResult::End::Done);
    // One difference is "second" against "second!", the other "3.5" against "3.50", which are
    // equal as numbers but not as texts. Pairing the rows by their place in the file would give
    // five.
    EXPECT_EQ(r.differences, 2);
    EXPECT_EQ(r.comparedFields, 2) << "NAME and PRICE: ROST is the key's";
    EXPECT_TRUE(r.ShowProtocol());
    EXPECT_EQ(protocol(), golden("compare_rows.txt"));
}

TEST_F(CompareFields, ADifferingCountIsWrittenAndShown)
{
    // The three rows of the first file all have equal partners, and the fourth row here has none.
    // So no field differs, yet the counts are 3 and 4.
    plantRows(b, base + QList<Rec>{{kZ1000, "Б", "fourth", "4"}});
    const CompareFieldsResult r = compare({a, b, false, QStringLiteral("NAME"), QStringLiteral("NAME")});
    EXPECT_EQ(r.differences, 0);
    EXPECT_TRUE(r.countsDiffer);
    EXPECT_TRUE(r.ShowProtocol()) << "the count line is shown, not \"Различий не обнаружено.\"";
    EXPECT_EQ(protocol(), golden("compare_count.txt"));
}

TEST_F(CompareFields, SelectedFieldsAreNamedByTheSecondFilesField)
{
    plantRows(b, {{kE01, "А", "first", "1.5"}, {kE01, "Б", "other", "2.5"}, {kZ1000, "А", "third", "3.5"}}, "NAIM");
    const CompareFieldsResult r = compare({a, b, false, QStringLiteral("NAME"), QStringLiteral("NAIM")});
    // The row with "Б" holds "second" in NAME and "other" in NAIM; the other two rows agree.
    EXPECT_EQ(r.differences, 1);
    // Only the end is compared, because the text before it names the files of this run.
    EXPECT_TRUE(protocol().endsWith(CodePage::toAnsi(u8("1: Код Е01-01-001-01 имеет отличие в поле NAIM\r\n"))));
}

TEST_F(CompareFields, IdenticalFilesAndTextsComparedByteForByte)
{
    plantRows(b, base);
    CompareFieldsRequest all{a, b, true, {}, {}};
    CompareFieldsResult r = compare(all);
    EXPECT_EQ(r.differences, 0);
    EXPECT_FALSE(r.ShowProtocol());
    EXPECT_EQ(TCompareFields::DoneMessage(all, r),
              u8("Сравнение полей закончено. Совпало 2 полей. Различий не обнаружено."));
    CompareFieldsRequest one{a, b, false, QStringLiteral("PRICE"), QStringLiteral("PRICE")};
    // The result of the all-fields run is passed with a selected-fields request, so the missing
    // count of fields comes from the request, not from the result.
    EXPECT_EQ(TCompareFields::DoneMessage(one, r), u8("Сравнение полей закончено. Различий не обнаружено."));

    const QString c = files.file(QStringLiteral("c.dbf"));
    plantRows(c, {{kE01, "А", "first", "1,5"}, {kE01, "Б", "second", "2.5"}, {kZ1000, "А", "third", "3.5"}});
    b = c;
    r = compare({a, c, false, QStringLiteral("PRICE"), QStringLiteral("PRICE")});
    EXPECT_EQ(r.differences, 1) << "1,5 and 1.5 differ";
}

TEST_F(CompareFields, WithoutGrowthLettersTheKeyAloneAndTheFirstPartner)
{
    const QString c = files.file(QStringLiteral("c.dbf")), d = files.file(QStringLiteral("d.dbf"));
    plantRows(c, {{kE01, "", "first", "1"}}, "NAME", false);
    // Two rows with one key and no ROST to part them. The single row of the first file meets
    // "first", and "other" shows up only as the differing count, 1 against 2.
    plantRows(d, {{kE01, "", "first", "1"}, {kE01, "", "other", "2"}}, "NAME", false);
    a = c;
    b = d;
    const CompareFieldsResult r = compare({c, d, true, {}, {}});
    EXPECT_EQ(r.differences, 0) << "the first partner in key order";
    EXPECT_EQ(r.comparedFields, 2);
    EXPECT_TRUE(r.countsDiffer);
}

TEST_F(CompareFields, AFileWithoutTheKeyAProtocolThatCannotBeMadeAndACancel)
{
    const QString noKey = files.file(QStringLiteral("nokey.dbf"));
    plant(noKey, {{kE01, "", "x"}}, false);
    // The message is announced before the call, since it is shown while the comparison runs.
    ui.messages.expect(u8("В файле ") + noKey + u8(" нет комбинации полей TIP, SBOR, TABL, POZ!"));
    EXPECT_EQ(compare({a, noKey, true, {}, {}}).end, CompareFieldsResult::End::Failed);
    EXPECT_FALSE(TCompareFields::HasPositionKey(noKey));

    plantRows(b, base);
    const QString path = part<MainWindowState>().ProtocolFile();
    QFile::remove(path);
    // A folder standing at the path of the protocol makes creating the file fail without touching
    // access rights. An old protocol file must go first, as mkpath cannot make a folder over a
    // file.
    ASSERT_TRUE(QDir().mkpath(path));
    ui.messages.expect(u8("Не удалось создать файл протокола: ") + path);
    EXPECT_EQ(compare({a, b, true, {}, {}}).end, CompareFieldsResult::End::Failed);
    // The folder is taken away again so that the cancelled run below can write its protocol.
    QDir().rmdir(path);

    ui::SilentFeedback cancelled;
    // The cancel is set before the comparison starts, so the run has to end early however many of
    // the 200 rows it has read.
    cancelled.cancel();
    QList<Rec> many;
    for (int i = 0; i < 200; ++i)
        many << Rec{kE01, "А", "x", "1"};
    plantRows(files.file(QStringLiteral("m.dbf")), many);
    const CompareFieldsResult r =
        TCompareFields(*form).Compare({files.file(QStringLiteral("m.dbf")), b, true, {}, {}}, cancelled);
    EXPECT_EQ(r.end, CompareFieldsResult::End::Cancelled);
    EXPECT_FALSE(r.ShowProtocol());
    // The heading must be there although the result does not ask for the protocol to be shown.
    EXPECT_TRUE(protocol().startsWith(CodePage::toAnsi(u8("Протокол сравнения значений полей файлов: "))))
        << "what was written stays";
}
