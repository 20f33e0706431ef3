// The report trees of comparison protocol files: each line case by its
// number of fields and the "data started" state, the root from the first
// header line, further headers before the data, and files in their order.

#include "comparison/CcCustomReports.h"

#include "platform/base/CodePage.h"
#include "support/ReportTreeText.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using testing_support::treeText;

// Fields joined by tabs, lines by CR LF, in the OEM code page.
QByteArray protocol(const QList<QStringList>& lines)
{
    QString text;
    // Each line, the last one too, ends in CR LF, so an empty list gives an empty byte array. That
    // array is the input of the case without a header.
    for (const QStringList& l : lines)
        text += l.join(u'\t') + QStringLiteral("\r\n");
    return CodePage::toOem(text);
}

// Ten fields are the width of a data line; the cases cut one field off or append an eleventh to
// get the ignored widths. From the third on, the fields carry their own number after `rest`, x3 to
// x10, so an attribute filled from a neighbouring field shows at once. The sixth has a fixed text
// instead, which no expected tree holds.
QStringList ten(const QString& f1, const QString& f2, const QString& rest = QStringLiteral("x"))
{
    return {f1,          f2,
            rest + u'3', rest + u'4',
            rest + u'5', QStringLiteral("шестое"),
            rest + u'7', rest + u'8',
            rest + u'9', rest + QStringLiteral("10")};
}

// The root that kFirstHeader must give under the file name "p": the third field becomes Name
// without its outer blanks, the fourth Value. The first two fields, "a" and "b", turn up nowhere.
const QString kHeader = QStringLiteral("0 [] Name=Протокол; Value=сравнения; ReportFileName=p\n");
const QStringList kFirstHeader = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" Протокол "),
                                  QStringLiteral("сравнения")};

} // namespace

// A case compares the whole tree, so an element too many fails just as a missing one does. What
// came before decides how a line is read: a line with the code Е01 is dropped right after the
// header but becomes a Norm once a contents line has been met.
TEST(CcCustomReports, EachLineIsReadByItsFieldsAndWhetherTheDataHaveStarted)
{
    const struct {
        const char* name;
        QList<QStringList> lines;
        QString tree;
    } cases[] = {
        {"no header: a root without attributes", {}, QStringLiteral("0 []\n")},
        {"the first header fills the root, trimmed", {kFirstHeader}, kHeader},
        {"9 and 11 fields are ignored",
         {kFirstHeader, ten(QStringLiteral("ГЭСН01"), QStringLiteral("x")).mid(0, 9),
          ten(QStringLiteral("ГЭСН01"), QStringLiteral("x")) << QStringLiteral("11")},
         kHeader},
        {"a code before any contents or ГЭСН line is ignored, a resource line too",
         {kFirstHeader, ten(QStringLiteral("Е01"), QStringLiteral("x")), ten(QString(), QStringLiteral("x"))},
         kHeader},
        {"a section line before the data is contents; the lines after it are data",
         {kFirstHeader, ten(QStringLiteral(""), QStringLiteral("Раздел 1"), QStringLiteral("Земляные работы")),
          ten(QStringLiteral("Е01"), QStringLiteral("y"))},
         kHeader + QStringLiteral("1 [] Code=Раздел 1; Name=Земляные работы3; Type=Contents; Contents=1\n") +
             QStringLiteral("1 [] Code=Е01; OldCode=y; OldName=x3; OldUnit=x4; OldRash=x5; NewCode=x7; NewName=x8; "
                            "NewUnit=x9; NewRash=x10; Type=Norm\n")},
        {"a ГЭСН line starts the data; a resource line has no Code; the sixth field is not read",
         {kFirstHeader, ten(QStringLiteral("ГЭСН01-01"), QStringLiteral("o")), ten(QString(), QStringLiteral("r"))},
         kHeader +
             QStringLiteral("1 [] Code=ГЭСН01-01; OldCode=o; OldName=x3; OldUnit=x4; OldRash=x5; NewCode=x7; "
                            "NewName=x8; NewUnit=x9; NewRash=x10; Type=Norm\n") +
             QStringLiteral("1 [] OldCode=r; OldName=x3; OldUnit=x4; OldRash=x5; NewCode=x7; NewName=x8; NewUnit=x9; "
                            "NewRash=x10; Type=Norm\n")},
        {"tables, subsections and departments in any case are contents",
         {kFirstHeader, ten(QString(), QStringLiteral("ТАБЛИЦА 01-01-001"), QStringLiteral("n")),
          ten(QString(), QStringLiteral("подраздел 1.1"), QStringLiteral("n")),
          ten(QString(), QStringLiteral("Отдел 2"), QStringLiteral("n"))},
         kHeader + QStringLiteral("1 [] Code=ТАБЛИЦА 01-01-001; Name=n3; Type=Contents; Contents=1\n") +
             QStringLiteral("1 [] Code=подраздел 1.1; Name=n3; Type=Contents; Contents=1\n") +
             QStringLiteral("1 [] Code=Отдел 2; Name=n3; Type=Contents; Contents=1\n")},
        {"later headers come before every data child",
         {kFirstHeader,
          ten(QStringLiteral("ГЭСН01"), QStringLiteral("o")),
          {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Дата"), QStringLiteral("01.01.2026")}},
         kHeader + QStringLiteral("1 [] Name=Дата; Value=01.01.2026; Type=Header\n") +
             QStringLiteral("1 [] Code=ГЭСН01; OldCode=o; OldName=x3; OldUnit=x4; OldRash=x5; NewCode=x7; "
                            "NewName=x8; NewUnit=x9; NewRash=x10; Type=Norm\n")},
        {"adjacent tabs give an empty field",
         {kFirstHeader,
          {QStringLiteral("ГЭСН02"), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
           QString(), QStringLiteral("5")}},
         kHeader + QStringLiteral("1 [] Code=ГЭСН02; OldCode=; OldName=; OldUnit=; OldRash=; NewCode=; NewName=; "
                                  "NewUnit=; NewRash=5; Type=Norm\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected text goes through inTreeOrder, so a case may list its attributes in the
        // order of the fields and need not know the order in which the tree text prints them.
        EXPECT_EQ(treeText(*CcCustomReports::ProtocolTree(protocol(c.lines), QStringLiteral("p"))),
                  testing_support::inTreeOrder(c.tree));
    }
}

TEST(CcCustomReports, TwoFilesGiveTwoTreesInTheChosenOrderAndAMissingOneIsSkipped)
{
    testing_support::TempDir dir;
    // The QFile closes when the lambda returns, so the bytes are on disk before LoadProtocols
    // opens the file. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    const auto write = [&dir](const QString& name, const QString& value) {
        QFile f(dir.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(protocol({{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Протокол"), value}}));
        return f.fileName();
    };
    const QString first = write(QStringLiteral("first.prot.txt"), QStringLiteral("1"));
    const QString second = write(QStringLiteral("second.txt"), QStringLiteral("2"));
    std::vector<std::unique_ptr<CcReportElement>> trees;
    // The missing file stands between two existing ones, and the two are not in name order.
    // Sorting the list, or leaving an empty entry for the missing file, would fail the size or the
    // order checked below.
    CcCustomReports::LoadProtocols({second, dir.file(QStringLiteral("gone.txt")), first}, trees);
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(treeText(*trees[0]),
              testing_support::inTreeOrder(QStringLiteral("0 [] Name=Протокол; Value=2; ReportFileName=second\n")));
    // Just the last suffix is cut from the file name: first.prot.txt gives first.prot, while
    // second.txt gives second.
    EXPECT_EQ(treeText(*trees[1]),
              testing_support::inTreeOrder(QStringLiteral("0 [] Name=Протокол; Value=1; ReportFileName=first.prot\n")));
}

TEST(CcCustomReports, AFileThatExistsButCannotBeReadGivesNoTreeAndIsNamed)
{
    testing_support::TempDir dir;
    QFile f(dir.file(QStringLiteral("one.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(protocol({kFirstHeader}));
    // Closing writes the buffered bytes out; LoadProtocols opens the file by its name and would
    // otherwise possibly find it empty.
    f.close();
    // A folder under a protocol's name exists but is no file to read.
    const QString folder = dir.file(QStringLiteral("folder.txt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    std::vector<std::unique_ptr<CcReportElement>> trees;
    QStringList unreadable;
    // The three paths are a folder, a missing file and a good file. Only the folder comes back in
    // `unreadable`: a missing file is passed over silently, and a failure does not stop the files
    // after it.
    CcCustomReports::LoadProtocols({folder, dir.file(QStringLiteral("gone.txt")), f.fileName()}, trees, &unreadable);
    EXPECT_EQ(unreadable, QStringList{folder});
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(treeText(*trees[0]), testing_support::inTreeOrder(
                                       QStringLiteral("0 [] Name=Протокол; Value=сравнения; ReportFileName=one\n")));
}
