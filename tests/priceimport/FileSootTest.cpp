// Correspondence tables of demo base G: codes converted through a table in
// both directions with and without priority marks, the chooser's answers and
// the setting it keeps, the list of a base folder and the versions deciding
// its reverse flags.

#include "ImportFixture.h"
#include "SootFiles.h"

#include "priceimport/SootFileList.h"
#include "priceimport/TForm1FileSoot.h"

#include "core/WIniFile.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"

#include <QDir>

#include <tuple>

using namespace priceimport_test;

namespace {

const QString kA = QStringLiteral("С999-0001"), kB = QStringLiteral("С999-0002");
const QString kX = QStringLiteral("С101-0001"), kY = QStringLiteral("С101-0002");

class FileSoot : public ImportFixture {
protected:
    // The codes and coefficients a code converts to through a table of the rows.
    QStringList convert(const QList<SootRow>& rows, const QString& kod, bool reverse, bool withMarks = true)
    {
        const QString path = dir.file(QStringLiteral("soot.dbf"));
        writeSoot(*form, path, rows, withMarks);
        const QList<WDbfFile::IndexDefinition> tags = {
            {QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("TIP")},
            {QStringLiteral("TSTPOLDIND"), QStringLiteral("TIP_OLD+SBOR_OLD+TABL_OLD+POZ_OLD"),
             QStringLiteral("TIP_OLD")}};
        WDbfFile::TablePtr t;
        EXPECT_TRUE(WDbfFile().OpenEx(t, path, 1, true, tags, QStringLiteral("TSTPOLDIND")));
        const PositionKey k = keyOf(kod);
        std::vector<stSootRes> out{stSootRes{}};
        const bool found = TForm1FileSoot(*form).ConvertKodBySoot(*t, k, out, reverse);
        EXPECT_EQ(found, !out.empty());
        EXPECT_EQ(t->RecordCount(), rows.size()) << "a range left behind";
        QStringList got;
        QString code;
        for (const stSootRes& r : out) {
            ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("G"))
                .MakeKod({r.Tip, r.Sbor, r.Tabl, r.Poz}, 'G', code);
            got << code + u' ' + WString::FloatToStr(r.Koef);
        }
        return got;
    }
};

TEST_F(FileSoot, ACodeConvertsToItsCounterpartsUnlessAPriorityMarkChoosesOne)
{
    const struct {
        const char* name;
        QList<SootRow> rows;
        QString kod;
        bool reverse;
        bool withMarks;
        QStringList expected;
    } cases[] = {
        {"one counterpart", {{kA, kX, "2"}}, kA, false, true, {kX + " 2"}},
        {"a blank coefficient is 0", {{kA, kX, ""}}, kA, false, true, {kX + " "}},
        {"no record", {{kA, kX, "1"}}, kB, false, true, {}},
        {"two counterparts", {{kA, kX, "1"}, {kA, kY, "3"}}, kA, false, true, {kX + " 1", kY + " 3"}},
        {"two counterparts, the second marked", {{kA, kX, "1"}, {kA, kY, "3", "*"}}, kA, false, true, {kY + " 3"}},
        {"a table without marks", {{kA, kX, "1"}, {kA, kY, "3"}}, kA, false, false, {kX + " 1", kY + " 3"}},
        {"a group of two, none marked", {{kA, kX, "1"}, {kB, kX, "2"}}, kA, false, true, {kX + " 1"}},
        {"a group of two, the other marked", {{kA, kX, "1"}, {kB, kX, "2", "*"}}, kA, false, true, {}},
        {"a group of two, this one marked", {{kA, kX, "1"}, {kB, kX, "2", "*"}}, kB, false, true, {kX + " 2"}},
        {"reversed: a new code to its old codes",
         {{kA, kX, "1"}, {kB, kX, "2"}},
         kX,
         true,
         true,
         {kA + " 1", kB + " 2"}},
        {"reversed: the mark of the reverse reading",
         {{kA, kX, "1"}, {kB, kX, "2", "*", ""}, {kA, kY, "4", "", "*"}},
         kX,
         true,
         true,
         {kA + " 1", kB + " 2"}},
        {"reversed: a marked old code", {{kA, kX, "1", "", "*"}, {kB, kX, "2"}}, kX, true, true, {kA + " 1"}},
        {"reversed: a group of the old code, another marked",
         {{kA, kX, "1"}, {kA, kY, "4", "", "*"}},
         kX,
         true,
         true,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(convert(c.rows, c.kod, c.reverse, c.withMarks), c.expected);
    }
}

TEST_F(FileSoot, TheChooserKeepsItsSwitchOnlyWhenAcceptedAndAMissingTableIsNamed)
{
    MainWindowState& state = part<MainWindowState>();
    const QString ini = state.GetIniFileName();
    const QString list = state.Base.BaseFile(u"sootlist.dbf").str();
    TForm1FileSoot soot(*form);
    bool add = true, reverse = true;
    QString path = QStringLiteral("kept");

    scripted.soot.reset();
    EXPECT_FALSE(soot.SelectFileSoot(scripted, list, add, path, reverse));
    EXPECT_TRUE(path.isEmpty());
    bool stored = false;
    EXPECT_FALSE(WIniFile().ReadBool(ini, QStringLiteral("Smeta"), QStringLiteral("AddFileSoot"), stored))
        << "a cancel writes no setting";

    path = QStringLiteral("kept");
    scripted.soot = QString();
    EXPECT_TRUE(soot.SelectFileSoot(scripted, list, add, path, reverse)) << "accepted without a table";
    EXPECT_EQ(path, QStringLiteral("kept"));
    EXPECT_FALSE(reverse);
    EXPECT_TRUE(WIniFile().ReadBool(ini, QStringLiteral("Smeta"), QStringLiteral("AddFileSoot"), stored));
    EXPECT_TRUE(stored);

    const QString missing = state.Base.BaseFile(u"absent.dbf").str();
    scripted.soot = missing;
    scripted.sootReverse = true;
    WDbfFile::TablePtr table;
    ui.messages.expect(TForm1FileSoot::kNotFound + missing);
    EXPECT_FALSE(soot.OpenFileSoot(scripted, table, add, reverse));
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(FileSoot, ACancelledChooserChoosesNothingAndAnAcceptedOneGivesTheEntrysReverseFlag)
{
    const QString list = part<MainWindowState>().Base.BaseFile(u"sootlist.dbf").str();
    const QString highlighted = part<MainWindowState>().Base.BaseFile(u"soot_r.dbf").str();
    TForm1FileSoot soot(*form);
    bool add = false, reverse = false;
    QString path;

    scripted.soot.reset();
    scripted.sootHighlighted = highlighted;
    scripted.sootReverse = true;
    EXPECT_FALSE(soot.SelectFileSoot(scripted, list, add, path, reverse)) << "a highlighted entry is not a choice";
    WDbfFile::TablePtr table;
    EXPECT_FALSE(soot.OpenFileSoot(scripted, table, add, reverse));
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(ui.messages.pending(), 0) << "nothing chosen, nothing named";

    for (const bool entryReverse : {true, false}) {
        SCOPED_TRACE(entryReverse);
        scripted.soot = highlighted;
        scripted.sootReverse = entryReverse;
        reverse = !entryReverse;
        EXPECT_TRUE(soot.SelectFileSoot(scripted, list, add, path, reverse));
        EXPECT_EQ(path, highlighted);
        EXPECT_EQ(reverse, entryReverse);
    }
}

TEST_F(FileSoot, ATableOfTheListIsOpenedOnItsTwoCodeTags)
{
    const QString path = part<MainWindowState>().Base.BaseFile(u"sootetal.dbf").str();
    writeSoot(*form, path, {{kA, kX, "1"}}, false);
    scripted.soot = path;
    scripted.sootReverse = true;
    WDbfFile::TablePtr table;
    bool add = false, reverse = false;
    ASSERT_TRUE(TForm1FileSoot(*form).OpenFileSoot(scripted, table, add, reverse));
    EXPECT_TRUE(reverse);
    EXPECT_EQ(table->IndexName(), QStringLiteral("TSTPOLDIND"));
    QStringList tags;
    for (const dbf::IndexDef& d : table->IndexDefs())
        tags << d.name;
    EXPECT_TRUE(tags.contains(QStringLiteral("TSTP_IND"))) << tags.join(u',').toStdString();
}

TEST(SootVersions, ARangeIsReadFromItsLeadingIntegers)
{
    const struct {
        const char* text;
        long lower, upper;
    } ranges[] = {{"3", 3, 3}, {"2.1-4.7", 2, 4}, {"", 0, 0}, {" 7 - 9", 7, 9}, {"5-", 5, 0}, {"x", 0, 0}};
    for (const auto& r : ranges) {
        const soot::VersionRange got = soot::VersionRange::Of(QLatin1String(r.text));
        EXPECT_EQ(got.lower, r.lower) << r.text;
        EXPECT_EQ(got.upper, r.upper) << r.text;
    }
    const struct {
        const char* version;
        const char* version2;
        long base;
        int reverse;
    } flags[] = {
        {"1-3", "3-5", 3, 0}, // both hold it: VERSION2 wins
        {"1-3", "3-5", 2, 1}, {"1-3", "3-5", 6, 0}, {"", "", 0, 0}, {"", "4", 0, 1},
    };
    for (const auto& f : flags) {
        stParam p;
        p.VERSION = QLatin1String(f.version);
        p.VERSION2 = QLatin1String(f.version2);
        EXPECT_EQ(soot::DefineReverse(p, f.base), f.reverse) << f.version << " / " << f.version2 << " @" << f.base;
    }
}

TEST_F(FileSoot, TheChooserListsTheBaseListOrItsBaseFileAlone)
{
    const QString folder = dir.file(QStringLiteral("nb"));
    QDir().mkpath(folder);
    const QString list = folder + QStringLiteral("/sootlist.dbf");
    EXPECT_FALSE(soot::BaseFileList(list, folder, 0)) << "neither a list nor a base file";

    writeSoot(*form, folder + QStringLiteral("/sootetal.dbf"), {});
    std::optional<std::vector<stParam>> entries = soot::BaseFileList(list, folder, 0);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().File, QStringLiteral("sootetal.dbf"));
    EXPECT_TRUE(entries->front().NAIM.isEmpty());

    {
        // A list without the optional descriptions of the second base.
        QList<schema::Field> layout;
        for (const schema::Field& f : schema::table(schema::TableId::SootList).fields)
            if (f.name != "NAIM2" && f.name != "VERSION2")
                layout << f;
        basegen::TableWriter t(list, layout);
        for (auto [file, naim, version] : {std::tuple{"a.dbf", "Исходная", "1-3"}, {"b.dbf", "", "7"}}) {
            t.append();
            t.setText("FILE", QString::fromLatin1(file));
            t.setText("NAIM", QString::fromUtf8(naim));
            t.setText("VERSION", QString::fromLatin1(version));
            t.post();
        }
    }
    entries = soot::BaseFileList(list, folder, 2);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].File, QStringLiteral("a.dbf"));
    EXPECT_EQ((*entries)[0].NAIM, QStringLiteral("Исходная"));
    EXPECT_EQ((*entries)[0].Reverse, 1);
    EXPECT_EQ((*entries)[1].Reverse, 0);

    writeText(folder + QStringLiteral("/nb.ini"), QStringLiteral("[Version]\r\nNumber=3.2\r\n"));
    EXPECT_EQ(soot::ReadVersionNB(folder + QStringLiteral("/nb.ini")), 3);
    EXPECT_EQ(soot::ReadVersionNB(folder + QStringLiteral("/none.ini")), 0);
}

} // namespace
