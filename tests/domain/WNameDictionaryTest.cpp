// The name dictionary: free codes, entries written as rows "А", "Б", ... and
// read back whole, the 64-piece limit, and the search list kept in step.

#include "domain/WNameDictionary.h"

#include "edits/EditingFixture.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"

using namespace testing_support;

namespace {

// Builds small name tables in the fixture's folder and checks the dictionary from two sides:
// static calls that work straight on an open table, and an object that loads the table and is then
// changed through Put and Remove, neither of which takes the table.
class WNameDictionaryTest : public EditingFixture {
protected:
    // Writes one row per number, with row letter "А" in the OEM code page and the text "Имя n" in
    // the ANSI one, and returns the table opened on index NR_IND.
    WDbfFile::TablePtr makeNames(const QList<int>& taken)
    {
        const schema::Table& table = schema::table(schema::TableId::NPoz);
        const QString path = folder + QStringLiteral("/n_poz.dbf");
        QFile::remove(path);
        QList<core_test::Row> rows;
        for (int n : taken) {
            core_test::Row r;
            r["KOD_NAIM"] = WNameDictionary::KodOfNumber(*part<MainWindowState>().CommonDll, n);
            r["ROST"] = CodePage::toOem(u"А");
            r["NAIM_W"] = CodePage::toAnsi(QStringLiteral("Имя %1").arg(n));
            rows << r;
        }
        core_test::makeTableOfFields(path, table.fieldsFor(QStringLiteral("G"), true), rows);
        return openAt(path, QStringLiteral("NR_IND"));
    }
};

} // namespace

TEST_F(WNameDictionaryTest, NewCodesAreNeverUsedOnes)
{
    auto t = makeNames({1, 2, 4, 999999});
    const TCommonDLL& dll = *part<MainWindowState>().CommonDll;
    EXPECT_EQ(WNameDictionary::KodOfNumber(dll, 12), QByteArray("\x11\x11\x67", 3));
    // start is read and moved on: from 1 the call passes 1 and 2, returns the code of 3 and leaves
    // 4. The next call passes the taken 4 and returns 5.
    int start = 1;
    EXPECT_EQ(WNameDictionary::NewKodNaim(*t, dll, start), WNameDictionary::KodOfNumber(dll, 3));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(WNameDictionary::NewKodNaim(*t, dll, start), WNameDictionary::KodOfNumber(dll, 5));
    // The search must leave the caller's index selected.
    EXPECT_EQ(t->IndexName(), QStringLiteral("NR_IND"));
    start = 999999;
    EXPECT_TRUE(WNameDictionary::NewKodNaim(*t, dll, start).isEmpty()) << "nothing free: refused";
}

TEST_F(WNameDictionaryTest, EntriesAreWrittenAsRowsAndReadBackWhole)
{
    MainWindowState& state = part<MainWindowState>();
    auto t = makeNames({1});
    const int width = t->FieldByName("NAIM_W").Size();
    const QByteArray code = WNameDictionary::KodOfNumber(*state.CommonDll, 7);
    // One and a half field widths take two rows, so DeleteName below lowers the count by two.
    const QString text = QString(width, u'а') + QString(width / 2, u'б');
    ASSERT_TRUE(WNameDictionary::WriteName(*t, code, text));
    EXPECT_EQ(WNameDictionary::GetName(*t, code), text + u' ');
    EXPECT_EQ(WNameDictionary::GetName(*t, WNameDictionary::KodOfNumber(*state.CommonDll, 8)), QString());

    const quint32 rows = t->RecordCount();
    // One character past 64 full pieces would need a 65th row.
    EXPECT_FALSE(WNameDictionary::WriteName(*t, code, QString(64 * width + 1, u'я')));
    EXPECT_FALSE(WNameDictionary::WriteName(*t, code, QString()));
    EXPECT_EQ(t->RecordCount(), rows) << "nothing written";

    WNameDictionary::DeleteName(*t, code);
    EXPECT_EQ(t->RecordCount(), rows - 2);
    EXPECT_EQ(WNameDictionary::GetName(*t, WNameDictionary::KodOfNumber(*state.CommonDll, 1)),
              QStringLiteral("Имя 1 "));
}

TEST_F(WNameDictionaryTest, TheSearchListFollowsTheWrites)
{
    auto t = makeNames({3, 1, 2});
    WNameDictionary d;
    d.Load(*t);
    ASSERT_EQ(d.Entries().size(), 3);
    EXPECT_EQ(d.Entries().front().text, QStringLiteral("Имя 1 "));
    const QByteArray two = WNameDictionary::KodOfNumber(*part<MainWindowState>().CommonDll, 2);
    EXPECT_EQ(d.FindName(QStringLiteral("Имя 2")), two);
    // A whole name must match, though the stored text's trailing space need not be given.
    EXPECT_TRUE(d.FindName(QStringLiteral("Имя")).isEmpty());
    // Entries are ordered by text, not by the order 3, 1, 2 of the rows, so "Имя 3" stands at
    // index 2; the lower-case prefix still finds it.
    EXPECT_EQ(d.FindPrefix(QStringLiteral("имя 3"), false), 2);
    EXPECT_EQ(d.FindPrefix(QStringLiteral("имя 3"), true), -1);
    // Put under a known code replaces its text and moves the entry: "Арка" sorts before "Имя 1",
    // hence index 0.
    d.Put(two, QStringLiteral("Арка"));
    EXPECT_EQ(d.FindPrefix(QStringLiteral("ар"), false), 0);
    EXPECT_TRUE(d.FindName(QStringLiteral("Имя 2")).isEmpty());
    d.Remove(two);
    EXPECT_EQ(d.Entries().size(), 2);
}
